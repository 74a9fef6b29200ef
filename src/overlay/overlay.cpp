// The renderer's control: the passes of a call, and the road of a pass to its blend.

#include "overlay/overlay.h"

#include <new>
#include <utility>

#include "ixo2/mixup.h"
#include "overlay/premultiplier.h"

namespace Ixo2::Mixup2 {
namespace {

using MixupPosition2::Mixup;

// Allocates a bitmap with the layout, origin and rectangles of another.
void CreateLike(COverlayBitmap& bitmap, const COverlayBitmap& model) {
  // The pixels of the new bitmap are left unset; the caller has to fill them.
  constexpr int32_t kAlignment = COverlayBitmap::GetDefaultAlignment();
  tagBITMAPINFOHEADEREX header;
  model.GetHeader(&header);
  const int32_t pitch = COverlayBitmap::ComputePitch(&header);
  // A pitch of 0 stands for an empty line or one too long for 31 bits, and ends like a refused
  // allocation.
  if (pitch == 0 ||
      !bitmap.Create(&header, pitch, COverlayBitmap::ComputeAlphaPitch(&header, kAlignment), kAlignment)) {
    throw std::bad_alloc();
  }
  bitmap.SetSecondLuma(model.GetSecondLuma());
  bitmap.SetOrigin(model.GetOrigin());
  // Create resets both rectangles to the whole bitmap at the origin, so they are set after it.
  bitmap.SetPlacement(model.GetPlacement());
  bitmap.SetRegionOfInterest(model.GetRegionOfInterest());
}

// Compares the top lines in memory, so two separate bitmaps over one image match. Memory that
// overlaps but starts elsewhere does not count as shared.
bool ShareMemory(const COverlayBitmap& a, const COverlayBitmap& b) {
  return a.GetColorPointer(LineOrder::TopDown) == b.GetColorPointer(LineOrder::TopDown);
}

// Yuv16 and Yuv24 both have 2 bytes per pixel here, as a separate alpha plane is not counted.
// Equal geometry therefore does not mean equal layouts, which RunBlend compares.
bool HaveSameGeometry(const COverlayBitmap& a, const COverlayBitmap& b) {
  return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
         a.GetBytesPerPixel() == b.GetBytesPerPixel() && a.GetPlacement() == b.GetPlacement() &&
         a.GetRegionOfInterest() == b.GetRegionOfInterest();
}

bool HasPremultipliedAlpha(const COverlayBitmap& bitmap) { return bitmap.HasAlpha() && bitmap.IsPremultiplied(); }

void CopyAlphaForm(COverlayBitmap& to, const COverlayBitmap& from) {
  if (!to.HasAlpha() || !from.HasAlpha() || to.IsPremultiplied() == from.IsPremultiplied()) return;
  from.IsPremultiplied() ? to.SetPremultiplied() : to.SetStraight();
}

}  // namespace

// What differs between RGB and YCbCr, gathered in a table so that the steps from
// MatchAlphaAndRender to RunBlend are written once.
struct COverlay::Road {
  bool Takes(const COverlayBitmap& bitmap) const {
    return bitmap.GetLayout() == opaque || bitmap.GetLayout() == withAlpha;
  }
  // True for at most one of the two inputs, since it asks for one straight and one premultiplied.
  // Two straight inputs stay as they are.
  bool MustPremultiply(const COverlayBitmap& bitmap, const COverlayBitmap& other) const {
    return bitmap.GetLayout() == withAlpha && bitmap.IsStraight() && other.GetLayout() == withAlpha &&
           other.IsPremultiplied();
  }

  PixelLayout opaque;
  PixelLayout withAlpha;
  Status unsuitableLayouts;
  Status (*premultiply)(COverlayBitmap& destination, const COverlayBitmap& source);
  void (COverlay::*integerBlend)(const Pass& pass) const;
  void (COverlay::*subpixelBlend)(const Pass& pass) const;
};

void EvenLeftEdge(COverlayBitmap& bitmap) {
  // A 4:2:2 pair shares its chroma, and a start in an odd column would split it. A placement at
  // 181 goes to 180, and the region follows so that the same pixels stay in view.
  if (CBitmapROI::IsEven(bitmap.GetPlacement().GetLeft())) return;
  bitmap.SetPlacement(Moved(bitmap.GetPlacement(), -1, 0));
  bitmap.SetRegionOfInterest(Moved(bitmap.GetRegionOfInterest(), -1, 0));
}

Status COverlay::Render(const CRenderDescriptor& descriptor, COverlayBitmap& result, COverlayBitmap& foreground,
                        COverlayBitmap& background, const Position& position) {
  dominance_ = descriptor.GetFieldDominance();
  const bool allPacked422 = foreground.Is422Packed() && background.Is422Packed() && result.Is422Packed();
  // Only a YCbCr foreground is tested here. An RGB one over a YCbCr background goes on and meets
  // the layout check in RunBlend.
  if (foreground.GetCompression() == BI_YUV && !allPacked422) return kUnsupportedPacking;

  const Pass pass{&result, &foreground, &background, position};
  if (descriptor.IsFrame()) return RenderFrame(pass);
  if (!descriptor.IsBothFields()) return RenderField(pass, descriptor.IsFirstField() ? Field::Even : Field::Odd);
  // A foreground without interlacing needs no split into fields, so one pass over the frame does
  // the work of two.
  if (foreground.IsNonInterlaced()) return RenderFrame(pass);

  const bool oddFirst = dominance_ == Dominance::OddFirst;
  // The field that leads in time is drawn first, and a failure there keeps the other from being
  // drawn.
  const Status status = RenderField(pass, oddFirst ? Field::Odd : Field::Even);
  return status == kOk ? RenderField(pass, oddFirst ? Field::Even : Field::Odd) : status;
}

Status COverlay::RenderField(Pass pass, Field field) const {
  if (!pass.result->IsAllocated() || !pass.foreground->IsAllocated() || !pass.background->IsAllocated()) {
    return kBitmapRefused;
  }
  pass.field = field;
  // The background's colour space picks the road; the other two bitmaps are held against it later.
  return pass.background->IsRGB() ? RenderRGB(pass) : RenderYUV(pass);
}

Status COverlay::RenderRGB(const Pass& pass) const {
  static constexpr Road kRoad{PixelLayout::Rgb24,     PixelLayout::Rgb32,
                              Mixup::kFormatMismatch, CPremultiplier::PremultiplyRGB,
                              &COverlay::RenderRGB0,  &COverlay::RenderRGB1};
  return MatchAlphaAndRender(kRoad, pass);
}

Status COverlay::RenderYUV(const Pass& pass) const {
  static constexpr Road kRoad{PixelLayout::Yuv16,         PixelLayout::Yuv24,
                              Mixup::kAlphaPlaneMismatch, CPremultiplier::PremultiplyYUV,
                              &COverlay::RenderYUV0,      &COverlay::RenderYUV1};
  // This changes the caller's bitmaps and lasts beyond the call. In a second field's pass the
  // edges are even already and nothing moves.
  for (COverlayBitmap* bitmap : {pass.foreground, pass.background, pass.result}) EvenLeftEdge(*bitmap);
  return MatchAlphaAndRender(kRoad, pass);
}

// When one input is straight and the other premultiplied, a premultiplied copy stands in for the straight one.
Status COverlay::MatchAlphaAndRender(const Road& road, Pass pass) const {
  // Kept because pass.background may be redirected below, while the caller's own bitmap must still
  // learn of a conversion.
  COverlayBitmap& givenBackground = *pass.background;
  const bool inPlace = ShareMemory(*pass.result, givenBackground);
  // The result then stands in for the background, so the background's own placement and region
  // play no part, and PlaceAndRender can tell by the pointer that nothing needs copying.
  if (inPlace) {
    CopyAlphaForm(*pass.result, givenBackground);
    pass.background = pass.result;
  }

  // Declared out here because the pass may point to it until PlaceAndRender returns. One is
  // enough, as only one input can need converting.
  COverlayBitmap copy;
  const auto premultiplyCopy = [&](COverlayBitmap*& input) {
    CreateLike(copy, *input);
    // The exchange hands over the old input as the source and leaves the pass pointing to the
    // copy.
    return road.premultiply(copy, *std::exchange(input, &copy));
  };
  Status status = kOk;
  if (road.MustPremultiply(*pass.foreground, *pass.background)) {
    status = premultiplyCopy(pass.foreground);
  } else if (road.MustPremultiply(*pass.background, *pass.foreground)) {
    // A picture has one alpha form, so the result converts whole: its other field may be rendered next.
    status = inPlace ? road.premultiply(*pass.result, *pass.result) : premultiplyCopy(pass.background);
    // The background's memory was converted along with the result's. Mixup's Overlay reads this
    // mark to update the images' shaping.
    if (inPlace) CopyAlphaForm(givenBackground, *pass.result);
  }
  return status == kOk ? PlaceAndRender(road, pass) : status;
}

Status COverlay::PlaceAndRender(const Road& road, Pass pass) const {
  COverlayBitmap& result = *pass.result;
  const CCenterRect resultRect(result.GetPlacement(), result.GetRegionOfInterest());
  // Built on the result's placement, not the foreground's own, so that both rectangles are
  // measured from the same frame.
  CCenterRect foregroundRect(result.GetPlacement(), pass.foreground->GetRegionOfInterest());
  pass.offset = resultRect.GetPosition({pass.position.x, pass.position.y});
  foregroundRect.MoveBy(pass.offset);
  pass.visible = CCenterRect::Intersect(resultRect, foregroundRect);

  // The centre rectangles can miss an overlap of off-centre regions, and always miss one of a single column or line.
  const bool unmoved = !pass.position.IsSubpixel() && pass.position.x == 0 && pass.position.y == 0;
  const CIntRect overlap = Intersection(result.GetRegionOfInterest(), pass.foreground->GetRegionOfInterest());
  // With nothing of the foreground in sight the result is just the background, which is in place
  // already if the memory is shared.
  if (unmoved ? overlap.IsEmpty() : pass.visible.IsEmpty()) {
    if (pass.background == &result) return kOk;
    return road.Takes(result) ? Center(result, *pass.background, pass.field) : Mixup::kFormatMismatch;
  }

  const Status status =
      HaveSameGeometry(result, *pass.background) ? RunBlend(road, pass) : RenderOverCentered(road, pass);
  // A blend leaves the result in the background's alpha form, so the mark follows the background.
  if (status == kOk && HasPremultipliedAlpha(*pass.background)) result.SetPremultiplied();
  return status;
}

// For a background whose size or rectangles differ from the result's. A temporary shaped like the
// result receives the centred background, and the blend reads from that. Center refuses a
// background of another layout than the result's.
Status COverlay::RenderOverCentered(const Road& road, Pass pass) const {
  if (!road.Takes(*pass.result)) return Mixup::kFormatMismatch;
  COverlayBitmap centered;
  CreateLike(centered, *pass.result);
  if (const Status status = Center(centered, *pass.background, pass.field); status != kOk) return status;
  // The pixels now come from the background, so the alpha form has to come from there too.
  CopyAlphaForm(centered, *pass.background);
  pass.background = &centered;
  return RunBlend(road, pass);
}

Status COverlay::RunBlend(const Road& road, const Pass& pass) const {
  // The foreground may have either layout of the road, but result and background must agree: Rgb32
  // over Rgb24 into Rgb24 passes, while an Rgb32 result over an Rgb24 background is refused.
  if (!road.Takes(*pass.background) || !road.Takes(*pass.foreground) ||
      pass.result->GetLayout() != pass.background->GetLayout()) {
    return road.unsuitableLayouts;
  }
  (this->*(pass.position.IsSubpixel() ? road.subpixelBlend : road.integerBlend))(pass);
  return kOk;
}

}  // namespace Ixo2::Mixup2
