#pragma once

#include <random>

#include "support/picture.h"

// For the operations that take pointers and pitches in place of views.
namespace Ixo2::test {

inline uint32_t* WordsOf(const Picture& picture, uint32_t plane = 0) {
  return reinterpret_cast<uint32_t*>(picture.Row(0, plane));
}

inline int32_t PitchOf(const Picture& picture) { return picture.view().GetPitch(0); }

/// One scene, whatever the seed, under a grain of up to `grain` codes that depends on it.
inline Picture GrainyScene(const ImageDescriptor& descriptor, Storage storage, uint32_t seed, uint32_t grain) {
  Picture picture(descriptor, storage);
  std::mt19937 random(seed);
  for (uint32_t y = 0; y < picture.Rows(); ++y) {
    for (uint32_t i = 0; i < picture.RowBytes(); ++i) {
      picture.Row(y)[i] = static_cast<uint8_t>(picture.Row(y)[i] * (255 - grain) / 255 + random() % (grain + 1));
    }
  }
  return picture;
}

}  // namespace Ixo2::test
