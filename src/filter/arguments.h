#pragma once

#include <concepts>
#include <cstdint>

#include "image/view_checks.h"
#include "ixo2/status.h"

// From the host's arguments to planes.
namespace Ixo2::filter {

inline bool IsPacked4444(const ImageView& view) { return IsPacked8Bit(view, 4); }

/// A wrong format is reported before missing planes, but needs an image to be told from.
template <std::same_as<ImageView>... Views>
Status CheckViews(bool (*isSupported)(const ImageView&), const Views&... views) {
  if (!(HasImage(views) && ...)) return kMissingMemory;
  if (!(isSupported(views) && ...)) return kUnsupportedFormat;
  return (HasMemory(views) && ...) ? kOk : kMissingMemory;
}

inline Plane PlaneOfWords(uint32_t* words, int32_t pitch) { return {reinterpret_cast<uint8_t*>(words), pitch}; }

}  // namespace Ixo2::filter
