#pragma once

#include "image/view_checks.h"

// What the keyers ask of views that have a valid image.
namespace Ixo2::keying {

inline bool IsKeyImage(const ImageView& view) {
  return view.GetImage()->GetColorSpace() == ColorSpaceEnum::Key && Is8Bit(view);
}

inline bool Is4224(const ImageView& view) {
  return view.GetImage()->GetChannelSampling() == AggregateChannelSamplingEnum::Sampling4224;
}

}  // namespace Ixo2::keying
