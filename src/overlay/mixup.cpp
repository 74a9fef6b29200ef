/*
 * Runs a mix or a centred copy of images through the renderer and carries the outcome back to
 * them. Both entry points take the same road: the images are checked, headers are built, each
 * image's memory is wrapped in a bitmap, and the bitmaps are centred on the result's. The renderer
 * then works directly in the images' memory, so afterwards only their pixel shaping is left to
 * update. Failures, exceptions included, come back as status codes.
 */
#include "ixo2/mixup.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <new>
#include <optional>

#include "image/layout.h"
#include "overlay/overlay.h"

namespace Ixo2::MixupPosition2 {
namespace {

using namespace Mixup2;

// Only a starting value: the bitmap measures the real alignment of a separate alpha plane itself.
constexpr uint32_t kAlphaAlignment = 16;

// One view of a call, as the renderer sees it.
struct Layer {
  explicit Layer(const ImageView& imageView) : view(imageView), image(imageView.GetImage()) {}

  const ImageView& view;
  Image* image;
  // Filled by Prepare before Wrap reads its plane and bit counts.
  tagBITMAPINFOHEADEREX header;
  std::optional<COverlayBitmap> bitmap;
};

using Layers = std::initializer_list<Layer*>;

// Each test runs over all layers before the next begins, so missing memory in the last layer is
// reported ahead of an unsupported colour space in the first.
Status CheckImages(Layers layers) {
  for (const Layer* layer : layers) {
    if (!layer->image || !layer->image->GetMemoryPointer(0)) return kMissingMemory;
  }
  for (const Layer* layer : layers) {
    const ColorSpaceEnum space = layer->image->GetColorSpace();
    if (space != ColorSpaceEnum::Rgb && space != ColorSpaceEnum::YCbCr) return Mixup::kUnsupportedColorSpace;
  }
  for (const Layer* layer : layers) {
    if (layer->image->GetColorSpace() != (*layers.begin())->image->GetColorSpace()) return Mixup::kFormatMismatch;
  }
  return kOk;
}

// Needs the header built, and memory that CheckImages has found: given a null colour pointer, the
// bitmap would allocate planes of its own and the drawing would miss the image.
Status Wrap(Layer& layer) {
  const Image& image = *layer.image;
  const bool alphaPlane = layer.header.biPlanes == kPlanesPackedWithAlpha;
  auto* alpha = static_cast<uint8_t*>(alphaPlane ? image.GetMemoryPointer(kAlphaChannel) : nullptr);
  const uint32_t alphaPitch = alphaPlane ? image.GetPitch(kAlphaChannel) : 0;
  if (alphaPlane && (!alpha || alphaPitch == 0)) return kErrorObjectNotFound;

  // The renderer counts the bytes of a line in 31 bits.
  const uint64_t rowBytes = uint64_t{image.GetWidth()} * (layer.header.biBitCount / 8);
  // The product is formed in 64 bits so that it cannot wrap. At 32 bits a pixel, 536,870,912
  // pixels make 2,147,483,648 bytes, one more than is allowed.
  if (std::max<uint64_t>({rowBytes, image.GetPitch(0), alphaPitch}) > std::numeric_limits<int32_t>::max()) {
    return kErrorFormatNotSupported;
  }
  layer.bitmap.emplace(layer.header, image.GetOrigin(), static_cast<uint8_t*>(image.GetMemoryPointer(0)),
                       static_cast<int32_t>(image.GetPitch(0)), alpha, static_cast<int32_t>(alphaPitch),
                       kAlphaAlignment);
  layer.bitmap->SetSecondLuma(SecondLumaOf(image));
  return layer.bitmap->IsAllocated() ? kOk : kMissingMemory;
}

// A bitmap of 360x240 on a result of 720x480 moves by 180 and 120; one that is 800 wide moves by
// -40 and sticks out on both sides. The division drops halves towards zero.
void CenterOn(const COverlayBitmap& result, Layer& layer) {
  COverlayBitmap& bitmap = *layer.bitmap;
  const int32_t dx = (result.GetWidth() - bitmap.GetWidth()) / 2, dy = (result.GetHeight() - bitmap.GetHeight()) / 2;
  const CIntRect whole(0, 0, bitmap.GetWidth(), bitmap.GetHeight());
  const Rectangle view = layer.view.GetRegionOfInterest();
  CIntRect region(0, 0, view.getWidth(), view.getHeight());
  // An empty region may lie so far out that moving it would overflow.
  if (!region.IsEmpty()) region.Offset(view.getLeft(), view.getTop());
  bitmap.SetPlacement(Moved(whole, dx, dy));
  // The region is in the bitmap's own coordinates, so it is clipped to the bitmap first and moved
  // after.
  bitmap.SetRegionOfInterest(Moved(Intersection(region, whole), dx, dy));
}

std::optional<Field> FieldOf(const ImageView& view) {
  switch (view.GetFieldOfInterest()) {
    case WhichFieldEnum::Frame: return Field::Frame;
    case WhichFieldEnum::EvenLines: return Field::Even;
    case WhichFieldEnum::OddLines: return Field::Odd;
    default: return std::nullopt;
  }
}

// Checks the views, and gives each a bitmap that is centred on the result's.
Status Prepare(Layers layers, const Layer& result) {
  // COverlay's constructor dereferences this record, so it must be there before a renderer is
  // made.
  if (!CPUfeatures::GetInstance()) return kNoProcessorRecord;
  if (const Status status = CheckImages(layers); status != kOk) return status;
  for (Layer* layer : layers) {
    if (const Status status = BuildOverlayHeader(&layer->header, layer->image); status != kOk) return status;
  }
  for (Layer* layer : layers) {
    if (const Status status = Wrap(*layer); status != kOk) return status;
  }
  // A loop of its own, because each layer needs the result's bitmap, which is wrapped last. The
  // result itself moves by 0 and merely has its region clipped.
  for (Layer* layer : layers) CenterOn(*result.bitmap, *layer);
  // From here on Describe and CenterCopy may dereference FieldOf without a test.
  return FieldOf(result.view) ? kOk : kErrorUnknownFormat;
}

CRenderDescriptor Describe(const Layer& background, const Layer& result) {
  using Mode = CRenderDescriptor::Mode;
  using Select = CRenderDescriptor::FieldSelect;
  const Field field = *FieldOf(result.view);
  const bool frame = field == Field::Frame;
  const bool evenFirst = frame || result.image->GetScanStyle() == ScanStyleEnum::InterlacedEvenFirst;
  // Even lines are asked for as the first field whichever field leads in time, since Render turns
  // a first field back into Field::Even.
  const Select select = field == Field::Even ? Select::First : Select::Second;
  return {background.bitmap->GetCompression(),
          background.bitmap->HasAlpha(),
          frame ? Mode::Frame : Mode::Fields,
          frame ? Select::Both : select,
          evenFirst ? Dominance::EvenFirst : Dominance::OddFirst,
          &background.header};
}

Status Overlay(Layer foreground, Layer background, Layer result) {
  if (const Status status = Prepare({&foreground, &background, &result}, result); status != kOk) return status;
  EvenLeftEdge(*foreground.bitmap);
  // Read before rendering, which may convert the background in place and change the answer.
  const bool wasPremultiplied = background.bitmap->IsPremultiplied();
  const Status status =
      COverlay().Render(Describe(background, result), *result.bitmap, *foreground.bitmap, *background.bitmap, {});
  if (status != kOk) return status;

  if (background.bitmap->IsPremultiplied()) {
    result.image->SetPixelShaping(ShapedEnum::Shaped);
    // It was converted in place, and may be a second Image over the result's memory.
    if (!wasPremultiplied) background.image->SetPixelShaping(ShapedEnum::Shaped);
  } else if (foreground.bitmap->HasAlpha()) {
    // Without a premultiplied background the result takes over how the foreground's alpha is to be
    // read.
    result.image->SetPixelShaping(foreground.image->GetPixelShaping());
  }
  return kOk;
}

Status CenterCopy(Layer source, Layer result) {
  if (const Status status = Prepare({&source, &result}, result); status != kOk) return status;
  const COverlay overlay;
  const Field field = *FieldOf(result.view);
  const Status status = source.bitmap->IsRGB() ? overlay.CenterRGB(*result.bitmap, *source.bitmap, field)
                                               : overlay.CenterYUV(*result.bitmap, *source.bitmap, field);
  if (status == kOk && source.bitmap->HasAlpha()) result.image->SetPixelShaping(source.image->GetPixelShaping());
  return status;
}

// The operation also builds the layers, so an exception from reading a view is turned into a
// status as well. Running out of memory, as when the renderer allocates a temporary, keeps a code
// of its own.
template <class Operation>
Status CatchingAll(Operation operation) {
  try {
    return operation();
  } catch (const std::bad_alloc&) {
    return kErrorOutOfMemory;
  } catch (...) {
    return kErrorCatastrophicFailure;
  }
}

}  // namespace

Status Mixup::Do(ImageView& foreground, ImageView& background, ImageView& result, ProcessingStyleEnum) {
  return CatchingAll([&] { return Overlay(Layer(foreground), Layer(background), Layer(result)); });
}

Status Mixup::Center(ImageView& source, ImageView& result, ProcessingStyleEnum) {
  return CatchingAll([&] { return CenterCopy(Layer(source), Layer(result)); });
}

}  // namespace Ixo2::MixupPosition2
