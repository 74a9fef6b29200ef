#pragma once

#include <concepts>
#include <cstdint>

#include "composite/operands.h"
#include "image/view_checks.h"
#include "ixo2/compositor.h"
#include "runtime/styles.h"

// What the exported members share: the checks, and the step from views or buffers to operands.
namespace Ixo2::composite {

using Style = ProcessingStyleEnum;

template <std::same_as<ImageView>... Views>
bool HaveImages(const Views&... views) {
  return (HasImage(views) && ...);
}

template <std::same_as<ImageView>... Views>
bool HaveMemory(const Views&... views) {
  return (HasMemory(views) && ...);
}

template <std::same_as<ImageView>... Views>
bool ArePacked8Bit(uint32_t bytesPerPixel, const Views&... views) {
  return (IsPacked8Bit(views, bytesPerPixel) && ...);
}

/// The bytes of one sample of an 8-, 16- or 32-bit key image; 0 for any other image.
uint32_t KeySampleBytes(const ImageView& view);

/// The rows of a region, as words.
struct WordRegion {
  Size words;
  PartialWord last;
};

/// For a target of packed 8-bit 4:2:2, or of 32-bit pixels.
WordRegion WordsOf(const ImageView& target, Size pixels);

/// For operations that take any picture as words: a row has as many bytes as its pixels have in `source`.
WordRegion WordsLike(const ImageView& source, const ImageView& target, Size pixels);

/// The bytes that one row of the view has in the first plane.
uint64_t RowBytes(const ImageView& view);
bool Holds(const ImageView& view, const WordRegion& region);

/// The checks of a dissolve or a wipe, whose pictures are all 4:4:4:4 or all 4:2:2.
Status CheckTransition(const ImageView& source0, const ImageView& source1, const ImageView& target);
/// The same with a gradient, whose samples may have up to `maxSampleBytes`.
Status CheckWipe(const ImageView& source0, const ImageView& source1, const ImageView& gradient, const ImageView& target,
                 uint32_t maxSampleBytes);

inline bool IsInPairs(const ImageView& view) { return IsPacked8Bit(view, 2); }

/// The first planes of the views, and their separate alpha planes.
Operands ColorOperands(const ImageView& source0, const ImageView& source1, const ImageView& target, Size words,
                       ConstPlane control = {});
Operands AlphaOperands(const ImageView& source0, const ImageView& source1, const ImageView& target, Size pixels,
                       ConstPlane control = {});

inline Plane RawPlane(void* buffer, int32_t pitch) { return {static_cast<uint8_t*>(buffer), pitch}; }

}  // namespace Ixo2::composite
