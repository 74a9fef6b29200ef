/*
 * Answers yes-or-no questions about a view's image, so that other code can refuse formats it can't
 * handle. LaidOutImage is the common gate for the checks on memory and sample format, which answer
 * false without a usable layout.
 */
#include "image/view_checks.h"

namespace Ixo2 {
namespace {

// Null unless the image has the channels of a layout: one without any may still have been given an alpha channel.
const ImageDescriptor* LaidOutImage(const ImageView& view) {
  const ImageDescriptor* image = view.GetImage() ? view.GetImage()->GetImageDescriptor() : nullptr;
  if (!image || image->numberOfChannels == 0) return nullptr;
  // Alpha as the first channel is normal for a key image; elsewhere it means that there are no
  // colour channels.
  return !image->channels[0].isAlpha || image->colorSpace == ColorSpaceEnum::Key ? image : nullptr;
}

}  // namespace

bool HasImage(const ImageView& view) { return view.GetImage() && view.GetImage()->GetImageDescriptor(); }

bool HasMemory(const ImageView& view) {
  const ImageDescriptor* image = LaidOutImage(view);
  if (!image) return false;
  // Alpha is not among the channels tested, so a missing alpha buffer doesn't matter here.
  const uint32_t channels = image->colorSpace == ColorSpaceEnum::Key ? 1 : 3;
  for (uint32_t channel = 0; channel < channels; ++channel) {
    if (!view.GetImage()->GetMemoryPointer(channel)) return false;
  }
  return true;
}

bool Is8Bit(const ImageView& view) {
  const ImageDescriptor* image = LaidOutImage(view);
  return image && image->channels[0].bitsPerSample == 8;
}

bool IsPacked8Bit(const ImageView& view, uint32_t bytesPerPixel) {
  // Is8Bit has to come first: it proves that LaidOutImage is not null before the result is
  // dereferenced.
  return Is8Bit(view) && PackedBytesPerPixel(*LaidOutImage(view)) == bytesPerPixel;
}

bool IsUyvy(const ImageView& view) {
  // Two bytes per pixel also fits 4:2:2:4, whose alpha lies in another plane.
  return IsPacked8Bit(view, 2) && view.GetImage()->GetComponentOrder() == ComponentOrderEnum::CbYCrA;
}

bool IsYCbCr(const ImageView& view) {
  return HasImage(view) && view.GetImage()->GetColorSpace() == ColorSpaceEnum::YCbCr;
}

bool Is4224(const ImageView& view) {
  return HasImage(view) && view.GetImage()->GetChannelSampling() == AggregateChannelSamplingEnum::Sampling4224;
}

bool HasAlphaPlane(const ImageView& view) {
  const ImageDescriptor* image = LaidOutImage(view);
  if (!image || !view.GetImage()->GetMemoryPointer(kAlphaChannel)) return false;
  const ChannelDescriptor& alpha = image->channels[kAlphaChannel];
  // In 4:4:4:4 the alpha shares the colour buffer, so it is no plane of its own.
  return alpha.bitsPerSample == 8 && alpha.buffer != image->channels[0].buffer;
}

bool HasDeepAlphaPlane(const ImageView& view) {
  const ImageDescriptor* image = LaidOutImage(view);
  // HasAlphaPlane accepts separate 8-bit alpha, so what is left here is alpha with other sample
  // sizes or alpha in the first buffer.
  return image && Is422(image->channelSampling) && view.GetImage()->GetMemoryPointer(kAlphaChannel) &&
         !HasAlphaPlane(view);
}

}  // namespace Ixo2
