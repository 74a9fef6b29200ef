#pragma once

#include <algorithm>
#include <cstdint>

#include "colorcorrect/rows.h"
#include "image/video_levels.h"
#include "ixo2/status.h"

namespace Ixo2::colorcorrect {

/// A vector form whose bytes differ from those of the scalar form is chosen only for a destination at a multiple of
/// this. The engine always provides one.
inline constexpr uint32_t kStageAlignment = 16;

constexpr int32_t LimitSetting(int32_t setting) { return std::clamp(setting, -255, 255); }

/// One correction of 8-bit 4:2:2 video. Every stage has:
///
///     Setup        takes the settings and then the flags, and makes the stage valid for good. It changes nothing, not
///                  even the flags, when IsSame holds. With `buildTables` it prepares lookup tables, which live in the
///                  stage; without, every sample is computed.
///     IsSame       whether the stage is valid and holds these settings. It holds them limited to their range.
///     AreAllZero   whether these settings ask for nothing.
///
/// Apply and the planar forms trust the headers, and work in place too. They return kErrorNotInitialized before the
/// first Setup and kErrorNothingToDo for settings that ask for nothing, and then write nothing.
class CCorrectionStage {
 public:
  virtual ~CCorrectionStage() = default;

  bool IsValid() const { return valid_; }
  void SetValid() { valid_ = true; }
  /// True before the first Setup too.
  virtual bool IsIdentity() const = 0;

  /// Corrects a field of packed 4:2:2, as large as the source header says.
  virtual Status Apply(const Header& dstHeader, uint8_t* dst, const Header& srcHeader, const uint8_t* src,
                       Field field) const = 0;

 protected:
  /// kOk when there is something to apply.
  Status Readiness() const {
    if (!IsValid()) return kErrorNotInitialized;
    return IsIdentity() ? kErrorNothingToDo : kOk;
  }

 private:
  bool valid_ = false;
};

}  // namespace Ixo2::colorcorrect
