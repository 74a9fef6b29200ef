#pragma once

#include <cstdint>

#include "image/video_levels.h"
#include "runtime/sample_table.h"

namespace Ixo2::adjust {

/// The table of a set that serves each channel. The WhichChannelEnum types count in the same way.
enum Channel : uint32_t { kCb, kLuma, kCr, kAlpha, kChannels };
inline constexpr uint32_t kColorChannels = 3;

}  // namespace Ixo2::adjust
