/*
 * Holds a picture's header together with its planes, and derives layout, pitches and line
 * addresses from them. The planes are either borrowed from the caller or allocated here; a storage
 * that has a block owns its memory, one without only points to it. Pitches are kept as stored, and
 * the getters turn address and pitch around when the wanted line order runs against the origin.
 * Most answers depend on the header being valid, and a bitmap whose creation failed reports that
 * through IsAllocated.
 */
#include "overlay/overlay_bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "runtime/arithmetic.h"

namespace Ixo2::Mixup2 {
namespace {

constexpr uint32_t kFallbackAlignment = 4;
constexpr uint64_t kSpareBytes = 1056;  // After every plane that a bitmap allocates.
constexpr uint64_t kLongestLine = std::numeric_limits<int32_t>::max();

// The size is tested first because a shorter header does not reach as far as the sub-sampling
// fields.
bool HasSubSampling(const tagBITMAPINFOHEADEREX& header, uint32_t subSampling) {
  return header.biSize >= kYuvHeaderSize && header.biCompression == BI_YUV && header.dwYUVHSubSampling == subSampling &&
         header.dwYUVVSubSampling == 0;
}

// Counts the colour plane only: 24 bits in two planes give 3 - 1 = 2, while 32 bits in one plane
// give 4 with the alpha inside. Planar pictures have no such number and give 0.
int32_t BytesPerPixel(const tagBITMAPINFOHEADEREX& header) {
  if (header.biPlanes >= kPlanesPlanar) return 0;
  return std::max(header.biBitCount / 8 - (header.biPlanes == kPlanesPackedWithAlpha ? 1 : 0), 0);
}

// An odd width in 4:2:2 still needs its last pair whole: 5 pixels take 6 * 2 = 12 bytes, where RGB
// with 24 bits takes 15. A negative width counts as 0.
uint64_t PackedRowBytes(const tagBITMAPINFOHEADEREX& header) {
  const uint64_t width = std::max(header.biWidth, 0);
  const bool inPairs = HasSubSampling(header, kSubSamplingPacked422) && BytesPerPixel(header) == 2;
  return (inPairs ? RoundUp(width, 2) : width) * BytesPerPixel(header);
}

bool HasBits(const tagBITMAPINFOHEADEREX& header, uint16_t bitCount, uint16_t planes) {
  return header.biBitCount == bitCount && header.biPlanes == planes;
}

}  // namespace

COverlayBitmap::COverlayBitmap(const tagBITMAPINFOHEADEREX& header, OriginEnum origin, uint8_t* color,
                               int32_t colorPitch, uint8_t* alpha, int32_t alphaPitch, uint32_t alphaAlignment)
    : origin_(origin) {
  // With no memory given, the bitmap allocates its own. The outcome of Create is not returned
  // here; callers ask IsAllocated.
  if (!color) {
    Create(&header, colorPitch, alphaPitch, alphaAlignment);
    return;
  }
  header_ = header;
  header_.dwUser1 = colorPitch;
  // The null block marks the memory as borrowed, so Free leaves it alone.
  color_ = {nullptr, color, colorPitch};
  alpha_ = {nullptr, alpha, alphaPitch};
  alphaAlignment_ = alphaAlignment;
  // Stricter than for planes of its own, where the counts alone decide.
  hasAlpha_ = (IsRGB() && HasBits(header_, 32, kPlanesPacked)) || header_.biPlanes == kPlanesPlanarWithAlpha ||
              (Is422Packed() && HasBits(header_, 24, kPlanesPackedWithAlpha));

  // What the header says about alignment gives way to what the address and pitch really have.
  header_.dwAlignment = MeasureAlignment(GetColorPointer(LineOrder::TopDown), colorPitch);
  // Alpha inside a packed pixel has no plane of its own to measure.
  if (hasAlpha_ && header_.biPlanes != kPlanesPacked) {
    const Plane plane = PlaneAt(kAlphaPlane, LineOrder::TopDown);
    alphaAlignment_ = MeasureAlignment(plane.data, plane.pitch);
  }
}

COverlayBitmap& COverlayBitmap::operator=(const COverlayBitmap& other) {
  // Create drops the old planes first, so assigning a bitmap to itself would lose the picture
  // before it could be copied.
  if (this != &other) {
    // A deep copy: even if the other bitmap borrows its memory, this one asks for planes of its
    // own.
    Create(&other.header_, other.color_.pitch, other.alpha_.pitch, other.alphaAlignment_);
    secondLuma_ = other.secondLuma_;
    Copy(*this, other, Field::Frame);
  }
  return *this;
}

// Resetting the storages releases the former planes at once, so the old picture is gone even when
// the call fails. A pointer taken from the bitmap earlier is invalid from then on.
bool COverlayBitmap::Create(const tagBITMAPINFOHEADEREX* header, int32_t colorPitch, int32_t alphaPitch,
                            uint32_t alphaAlignment) {
  header_ = *header;
  header_.dwUser1 = colorPitch;
  color_ = {nullptr, nullptr, colorPitch};
  alpha_ = {nullptr, nullptr, alphaPitch};
  planar_ = {};
  hasAlpha_ = HasBits(header_, 32, kPlanesPacked) || HasBits(header_, 24, kPlanesPackedWithAlpha) ||
              header_.biPlanes == kPlanesPlanarWithAlpha;
  alphaAlignment_ = alphaAlignment;
  // An alignment of 0 leaves the choice to the header, and failing that to the fallback of 4.
  if (hasAlpha_ && alphaAlignment == 0) {
    alphaAlignment_ = header_.dwAlignment ? header_.dwAlignment : kFallbackAlignment;
  }
  placement_ = region_ = {0, 0, header_.biWidth, header_.biHeight};

  // If a later plane is refused, the ones before it are released as well, so no half-built picture
  // remains.
  if (IsHeaderValid() && (IsPlanar() ? AllocatePlanar() : AllocatePacked())) return true;
  Free();
  return false;
}

bool COverlayBitmap::AllocatePacked() {
  // One alpha byte per pixel is enough for the second plane, and a picture of one plane stops
  // before it.
  return AllocatePlane(color_, color_.pitch, PackedRowBytes(header_), header_.dwAlignment) &&
         (header_.biPlanes == kPlanesPacked ||
          AllocatePlane(alpha_, StoredPlanePitch(kAlphaPlane), header_.biWidth, alphaAlignment_));
}

bool COverlayBitmap::AllocatePlanar() {
  if (header_.dwAlignment == 0) return false;
  for (uint32_t plane = 0; plane < header_.biPlanes; ++plane) {
    // Chroma planes have half the width, rounded up: 5 pixels need 3 bytes. Their height is not
    // halved.
    const uint64_t rowBytes = DivideRoundingUp(header_.biWidth, plane == 0 || plane == kAlphaPlane ? 1 : 2);
    // Must be stored before StoredPlanePitch is called below, which reads it back.
    planar_[plane].pitch = AlignUp(rowBytes, header_.dwAlignment);
    if (planar_[plane].pitch == 0) return false;
    if (!AllocatePlane(planar_[plane], StoredPlanePitch(plane), rowBytes, header_.dwAlignment)) return false;
  }
  return true;
}

// The pitch does not tell the length of a line: that of a one-line picture is 0.
bool COverlayBitmap::AllocatePlane(Storage& plane, int32_t pitch, uint64_t rowBytes, uint32_t alignment) {
  if (pitch < 0 || alignment == 0 || rowBytes > kLongestLine) return false;
  // The extra alignment bytes leave room to move the start up to a boundary. The product cannot
  // wrap in 64 bits, as both factors stay below 2^31.
  const uint64_t bytes = std::max<uint64_t>(pitch, rowBytes) * header_.biHeight + alignment + kSpareBytes;
  if (bytes > static_cast<uint64_t>(std::numeric_limits<ptrdiff_t>::max())) return false;

  // Exhausted memory throws std::bad_alloc here; false is kept for sizes and alignments that are
  // refused.
  plane.block.reset(new uint8_t[static_cast<size_t>(bytes)]);
  const auto address = reinterpret_cast<uintptr_t>(plane.block.get());
  // With an alignment of 16, a block at address 1003 starts its data at 1008, 5 bytes in.
  plane.data = plane.block.get() + (RoundUp(address, alignment) - address);
  return true;
}

void COverlayBitmap::Free() {
  for (Storage* plane : {&color_, &alpha_}) {
    if (plane->block) *plane = {};
  }
  planar_ = {};
}

// Turns Yuv24 into Yuv16 without touching a colour byte: both store 2 bytes per pixel in the
// colour plane, so its pitch stays valid. Other layouts are left as they are.
void COverlayBitmap::DropAlphaPlane() {
  if (!Is422Packed() || header_.biPlanes != kPlanesPackedWithAlpha) return;
  alpha_ = {};
  alphaAlignment_ = 0;
  header_.biPlanes = kPlanesPacked;
  header_.biBitCount = 16;
  hasAlpha_ = false;
  SetStraight();
}

bool COverlayBitmap::IsHeaderValid() const {
  const uint16_t bits = header_.biBitCount;
  return header_.biSize >= kPlainHeaderSize && header_.biWidth > 0 && header_.biHeight > 0 &&
         header_.biPlanes >= kPlanesPacked && header_.biPlanes <= kPlanesPlanarWithAlpha &&
         (bits == 16 || bits == 24 || bits == 32 || bits == 48) && (IsRGB() || header_.biCompression == BI_YUV);
}

// A separate alpha plane is as necessary as the colour: without it the picture does not count as
// allocated.
bool COverlayBitmap::IsAllocated() const {
  if (!IsHeaderValid()) return false;
  if (!IsPlanar()) return color_.data && (header_.biPlanes == kPlanesPacked || alpha_.data);
  return std::all_of(planar_.begin(), planar_.begin() + header_.biPlanes,
                     [](const Storage& plane) { return plane.data != nullptr; });
}

bool COverlayBitmap::GetHeader(tagBITMAPINFOHEADEREX* header) const {
  *header = IsAllocated() ? header_ : tagBITMAPINFOHEADEREX{};
  return IsAllocated();
}

bool COverlayBitmap::GetBitmapInfoHeader(PlainBitmapHeader* header) const {
  tagBITMAPINFOHEADEREX whole;
  const bool allocated = GetHeader(&whole);
  // The copy ends after the plain header, so its size field must not promise the fields that
  // follow.
  if (allocated) whole.biSize = kPlainHeaderSize;
  std::memcpy(header->data(), &whole, header->size());
  return allocated;
}

int32_t COverlayBitmap::GetBytesPerPixel() const { return IsHeaderValid() ? BytesPerPixel(header_) : 0; }

// Asks for a longer header than GetLayout does, which goes by colour space and counts.
bool COverlayBitmap::IsRGB32() const {
  return header_.biSize >= kRgbHeaderSize && IsRGB() && HasBits(header_, 32, kPlanesPacked);
}

bool COverlayBitmap::Is422Packed() const { return HasSubSampling(header_, kSubSamplingPacked422); }

bool COverlayBitmap::Is444Packed() const { return HasSubSampling(header_, kSubSamplingPacked444); }

// A bitmap without memory is Other, so the renderer's layout checks turn it down too.
PixelLayout COverlayBitmap::GetLayout() const {
  if (!IsAllocated()) return PixelLayout::Other;
  if (IsRGB() && HasBits(header_, 24, kPlanesPacked)) return PixelLayout::Rgb24;
  if (IsRGB() && HasBits(header_, 32, kPlanesPacked)) return PixelLayout::Rgb32;
  if (Is422Packed() && HasBits(header_, 16, kPlanesPacked)) return PixelLayout::Yuv16;
  if (Is422Packed() && HasBits(header_, 24, kPlanesPackedWithAlpha)) return PixelLayout::Yuv24;
  return PixelLayout::Other;
}

// The second test is an else, since it would otherwise see the flag just written and could switch
// it back.
void COverlayBitmap::ToggleFieldOrder() {
  if (IsFormatInterlaced()) {
    header_.dwFormatFlag = kFormatFlagOddFirst;
  } else if (IsFormatOddEvenCrono()) {
    header_.dwFormatFlag = kFormatFlagEvenFirst;
  }
}

// Against the stored order, the first line is the last in memory: with 480 lines and a pitch of
// 2160 it starts 479 * 2160 = 1,034,640 bytes in. It must be used with the negated pitch for the
// same order.
uint8_t* COverlayBitmap::FirstLine(uint8_t* data, int32_t storedPitch, LineOrder order) const {
  if (!data || !RunsUpwards(order) || header_.biHeight <= 0) return data;
  return Plane{data, storedPitch}.Row(header_.biHeight - 1);
}

uint8_t* COverlayBitmap::GetColorPointer(LineOrder order) const { return FirstLine(color_.data, color_.pitch, order); }

int32_t COverlayBitmap::GetPitch(LineOrder order) const { return RunsUpwards(order) ? -color_.pitch : color_.pitch; }

uint8_t* COverlayBitmap::GetPlanePointer(uint32_t plane, LineOrder order) const {
  if (!IsHeaderValid() || plane > kAlphaPlane) return nullptr;
  // Packed pictures keep their alpha in a storage of its own, planar ones among the planes.
  const bool separateAlpha = plane == kAlphaPlane && header_.biPlanes == kPlanesPackedWithAlpha;
  return FirstLine(separateAlpha ? alpha_.data : planar_[plane].data, StoredPlanePitch(plane), order);
}

int32_t COverlayBitmap::GetPlanePitch(uint32_t plane, LineOrder order) const {
  return RunsUpwards(order) ? -StoredPlanePitch(plane) : StoredPlanePitch(plane);
}

// Returns 0 where the layout has no such plane, including all pictures of a single plane, whose
// pitch comes from GetPitch.
int32_t COverlayBitmap::StoredPlanePitch(uint32_t plane) const {
  if (!IsHeaderValid() || header_.biPlanes == kPlanesPacked || plane > kAlphaPlane) return 0;
  if (IsRGB()) return color_.pitch;
  if (header_.biSize < kYuvHeaderSize) return 0;
  switch (header_.dwYUVHSubSampling) {
    case kSubSamplingPlanar: return planar_[plane].pitch;
    case kSubSamplingPacked444:
      return plane != kAlphaPlane || header_.biPlanes == kPlanesPlanarWithAlpha ? color_.pitch : 0;
    case kSubSamplingPacked422: return plane == kAlphaPlane ? alpha_.pitch : 0;
    default: return 0;
  }
}

// Packed pictures count their colour plane alone: Yuv16 or Yuv24 with a pitch of 1440 and 480
// lines gives 691,200. Layouts without a rule here give 0.
uint64_t COverlayBitmap::GetImageSize() const {
  if (!IsHeaderValid()) return 0;
  if (IsPlanar() && HasSubSampling(header_, kSubSamplingPlanar)) {
    // The two chroma planes have the same width, so the second is counted by doubling the first.
    return GetPlaneSize(0) + 2 * GetPlaneSize(1) + GetPlaneSize(kAlphaPlane);
  }
  const bool onePitch = IsRGB() ? header_.biPlanes == kPlanesPacked : Is444Packed() || (Is422Packed() && !IsPlanar());
  return onePitch ? std::abs(int64_t{color_.pitch} * header_.biHeight) : 0;
}

uint64_t COverlayBitmap::GetPlaneSize(uint32_t plane) const {
  return std::abs(int64_t{StoredPlanePitch(plane)} * header_.biHeight);
}

// A line of 5 pixels at 24 bits has 15 bytes and gets a pitch of 16 with the fallback. The
// alignment field is read only if the header is long enough to hold it.
int32_t COverlayBitmap::ComputePitch(const tagBITMAPINFOHEADEREX* header) {
  const bool hasAlignment = header->biSize >= kRgbHeaderSize && header->dwAlignment > 0;
  return AlignUp(PackedRowBytes(*header), hasAlignment ? header->dwAlignment : kFallbackAlignment);
}

// Gives 0 without a separate alpha plane. A width of 723 at an alignment of 16 becomes 736.
int32_t COverlayBitmap::ComputeAlphaPitch(const tagBITMAPINFOHEADEREX* header, int32_t alignment) {
  if (header->biPlanes != kPlanesPackedWithAlpha) return 0;
  return AlignUp(std::max(header->biWidth, 0), alignment < 2 ? kFallbackAlignment : alignment);
}

// Returns 0 for a line that does not fit in 31 bits, which CreateLike and AllocatePlanar take as
// failure.
int32_t COverlayBitmap::AlignUp(uint64_t value, uint32_t alignment) {
  const uint64_t aligned = RoundUp(value, alignment);
  return aligned <= kLongestLine ? static_cast<int32_t>(aligned) : 0;
}

}  // namespace Ixo2::Mixup2
