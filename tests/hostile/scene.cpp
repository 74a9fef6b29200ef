/*
 * Builds the pictures, views and raw rows of one request from the input, and afterwards compares
 * them with copies taken before the call. The constructor draws a common size, format choice,
 * region and field, which later operands mostly reuse, so that source and target tend to fit
 * together. Each operand records its reach: none for a source, otherwise how much of the target
 * may change. Check combines that reach with the status to decide what to compare. Operands and
 * their pictures sit in lists, so references handed out earlier survive when more are added.
 */
#include "hostile/scene.h"

#include "image/layout.h"

namespace Ixo2::test {
namespace {

using namespace formats;

constexpr int32_t kMaxWidth = 72;
constexpr int32_t kMaxHeight = 16;
constexpr Formats kAllFormats = {Bgra, Rgb24, Key,     Yuv4444, YCbCrA,   Yuv444,  YCbCr24,
                                 Uyvy, Yuy2,  Yuv4224, Yuv422P, Yuv422PB, Yuv420P, Yuv411P};

// The last two values are drawn independently of the first two, so a region may be empty or reach
// outside the image. The braces fix the order of the draws from left to right.
Rectangle NewRegion(Input& input) {
  return {input.Integer(-2, 18), input.Integer(-2, 5), input.Integer(0, kMaxWidth), input.Integer(0, kMaxHeight)};
}

WhichFieldEnum NewField(Input& input) {
  return input.OneIn(4) ? input.Enumerator(WhichFieldEnum::OddLines) : WhichFieldEnum::Frame;
}

// Changes one property without adapting the others, so the result may describe no possible layout.
// NewOperand sorts those out with LayoutOf.
void Scramble(Input& input, ImageDescriptor& descriptor) {
  switch (input.Below(5)) {
    case 0: descriptor.colorSpace = input.Enumerator(ColorSpaceEnum::Key); break;
    case 1: descriptor.channelSampling = input.Enumerator(Sampling::Sampling411); break;
    case 2: descriptor.componentOrder = input.Enumerator(Order::YCbCrA); break;
    case 3: descriptor.pixelPacking = input.Enumerator(PixelPackingEnum::Planar); break;
    default: descriptor.bitsPerChannel = input.Enumerator(AggregateBitsPerChannelEnum::Bits32); break;
  }
}

}  // namespace

// Members are initialized in the order of their declaration in the class, so reordering them there
// would change what a byte string means. Width and height may be 0.
Scene::Scene(Input& input)
    : input_(input),
      width_(input.Below(kMaxWidth + 1)),
      height_(input.Below(kMaxHeight + 1)),
      formatChoice_(input.Byte()),
      region_(input.Flag() ? std::optional(NewRegion(input)) : std::nullopt),
      field_(NewField(input)) {}

ImageView& Scene::Source(Formats likely) { return NewOperand(likely).view; }

ImageView& Scene::Target(Formats likely, Reach reach) {
  Operand& operand = NewOperand(likely);
  operand.reach = reach;
  return operand.view;
}

ImageView& Scene::TargetOr(ImageView& source, Formats likely, Reach reach) {
  return input_.OneIn(5) ? AlsoTarget(source, reach) : Target(likely, reach);
}

ImageView& Scene::AlsoTarget(ImageView& source, Reach reach) {
  // The view is recognized by its address, so the source must be a reference that this scene
  // handed out, not a copy of the view.
  for (Operand& operand : operands_) {
    if (&operand.view == &source) operand.reach = reach;
  }
  return source;
}

Scene::Operand& Scene::NewOperand(Formats likely) {
  Operand& operand = operands_.emplace_back();
  if (input_.OneIn(64)) return operand;  // A view without an image.

  const ImageDescriptor descriptor = NewDescriptor(likely);
  const bool isUsable = LayoutOf(descriptor) && !input_.OneIn(64);
  // A buffer alignment below the line alignment leaves a valid image without memory.
  Image& image = isUsable ? AddPicture(operand, descriptor).image() : operand.unusable.emplace(descriptor, 16, 64);
  if (input_.OneIn(8)) ChangeChannels(operand, image);
  operand.view = NewView(image);
  return operand;
}

Rows Scene::NewRows(uint32_t rowBytes, uint32_t rows, std::optional<Reach> reach) {
  // Null rows add no operand, so Check has nothing to compare for them.
  if (input_.OneIn(64)) return {};
  Operand& operand = operands_.emplace_back();
  operand.reach = reach;
  // A Key image has one byte per pixel, so its width serves as the row length in bytes.
  const ImageView& view = AddPicture(operand, Key(rowBytes, rows)).view();
  // An image of one row has pitch 0. Half of the time the row length is passed instead, so that
  // operations meet both forms.
  const bool needsPitch = rows == 1 && input_.Flag();
  return {static_cast<uint8_t*>(view.GetMemoryPointer(0)),
          needsPitch ? static_cast<int32_t>(rowBytes) : view.GetPitch(0)};
}

ImageDescriptor Scene::NewDescriptor(Formats likely) {
  const Formats choices = likely.size() == 0 || input_.OneIn(12) ? kAllFormats : likely;
  const bool isFree = likely.size() == 0 || input_.OneIn(6);
  // The shared choice is reduced by the length of the list at hand: a choice of 7 picks index 1 of
  // three formats. Operands with equal lists therefore agree unless the choice is free.
  const Format& format = choices.begin()[(isFree ? input_.Byte() : formatChoice_) % choices.size()];
  ImageDescriptor descriptor = format(input_.OneIn(6) ? input_.Below(kMaxWidth + 1) : width_,
                                      input_.OneIn(6) ? input_.Below(kMaxHeight + 1) : height_);
  if (input_.OneIn(4)) descriptor.colorSpaceDetail = input_.Enumerator(ColorSpaceDetailEnum::Bt709);
  if (input_.OneIn(2)) descriptor.pixelShaping = input_.Enumerator(ShapedEnum::ShapedSecondForm);
  if (input_.OneIn(3)) descriptor = Interlaced(descriptor, input_.Enumerator(ScanStyleEnum::InterlacedOddFirst));
  if (input_.OneIn(12)) descriptor.fieldPacking = input_.Enumerator(FieldPackingEnum::Progressive);
  if (input_.OneIn(12)) descriptor.color = input_.Enumerator(ColorEnum::Monochrome);
  if (input_.OneIn(12)) descriptor.aspectRatio = input_.Float(0, 2);
  if (input_.OneIn(16)) descriptor.bitsPerChannel = input_.Enumerator(AggregateBitsPerChannelEnum::Bits32);
  // Stops at the first miss, so a second change is twelve times rarer than the first.
  for (int i = 0; i < 4 && input_.OneIn(12); ++i) Scramble(input_, descriptor);
  return descriptor;
}

Storage Scene::NewStorage() {
  return {.padding = input_.OneOf({0u, 0u, 0u, 1u, 2u, 4u, 7u, 16u}),
          .alignment = input_.OneOf({1u, 1u, 4u, 4u, 16u, 64u}),
          .guard = input_.Flag() ? Guard::Before : Guard::After,
          .origin = input_.OneIn(4) ? OriginEnum::BottomUp : OriginEnum::TopDown};
}

Picture& Scene::AddPicture(Operand& operand, const ImageDescriptor& descriptor) {
  const Storage storage = NewStorage();
  Watched& watched = operand.pictures.emplace_back(descriptor, storage, input_.Byte());
  for (uint32_t plane = 0; plane < watched.now.PlaneCount(); ++plane) {
    if (input_.OneIn(6)) watched.now.Fill({input_.OneOf<uint8_t>({0, 1, 128, 255})}, plane);
  }
  // The copy must follow the fills, or Check would take them for changes made by the operation.
  watched.before.emplace(watched.now);
  return watched.now;
}

void Scene::ChangeChannels(Operand& operand, Image& image) {
  if (input_.OneIn(3)) image.DeleteChannel(input_.Below(5));
  if (input_.OneIn(3)) {
    const auto [depth, bits] = input_.OneOf({std::pair{AggregateBitsPerChannelEnum::Bits8, 8u},
                                             {AggregateBitsPerChannelEnum::Bits8, 8u},
                                             {AggregateBitsPerChannelEnum::Bits8, 0u},
                                             {AggregateBitsPerChannelEnum::Bits16, 16u}});
    // The alpha plane is a further picture of the same operand, which keeps its memory for as long
    // as the image borrows it and lets Check watch it too.
    Image& plane = AddPicture(operand, WithDepth(Key(image.GetWidth(), image.GetHeight()), depth)).image();
    ChannelDescriptor alpha;
    alpha.SetAlpha(0.0f, image.GetWidth(), image.GetHeight(), image.GetScanStyle(), image.GetFieldPacking(), bits);
    // With a single row the plane's pitch is 0, so the size of its memory is passed as the pitch
    // instead.
    image.AddChannel(static_cast<uint8_t*>(plane.GetMemoryPointer(0)),
                     image.GetHeight() > 1 ? plane.GetPitch(0) : plane.GetMemorySize(0), alpha, 1, 1);
  }
  if (input_.OneIn(2)) image.SetAlphaChannelDescription(input_.Enumerator(AlphaDescriptionEnum::Transparent));
  if (input_.OneIn(2)) {
    const float black = input_.Flag() ? 16.0f / 255 : input_.Float();
    const float white = input_.Flag() ? 235.0f / 255 : input_.Float();
    for (uint32_t channel = 0; channel < 3; ++channel) image.SetBlackAndWhiteLevel(black, white, channel);
  }
}

ImageView Scene::NewView(Image& image) {
  // Covers the largest image a scene makes, so a view without a chosen region takes in the whole
  // image.
  const Rectangle whole(0, 0, kMaxWidth, kMaxHeight);
  const Rectangle region = input_.OneIn(5) ? NewRegion(input_) : region_.value_or(whole);
  return {&image, region, input_.OneIn(8) ? NewField(input_) : field_};
}

void Scene::Check(Status status) const {
  int index = 0;
  for (const Operand& operand : operands_) {
    SCOPED_TRACE(testing::Message() << "operand " << index++ << ", status " << status);
    // Any status but kOk counts as a refusal, after which targets must be as unchanged as sources.
    const bool isWritten = operand.reach && status == kOk;
    if (isWritten && operand.reach == Reach::Image) continue;
    for (const Watched& watched : operand.pictures) {
      if (!isWritten) {
        EXPECT_TRUE(SamePixels(watched.now, *watched.before));
      } else if (&watched.now.image() == operand.view.GetImage()) {
        EXPECT_TRUE(UnchangedOutside(operand.view, watched.now, *watched.before));
      }
    }
  }
}

}  // namespace Ixo2::test
