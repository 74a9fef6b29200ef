#pragma once

#include <array>
#include <cstdint>

#include "colorcorrect/levels.h"
#include "colorcorrect/rgb_kernels.h"
#include "colorcorrect/stage.h"

// The stages that apply levels to red, green and blue. There is one for each set of channels, so that a picture goes to
// RGB and back only once.
namespace Ixo2::colorcorrect {

/// What Setup of a single channel's stage returns when it has taken new settings.
inline constexpr Status kSettingsChanged = 1;

class CRgbStage : public CCorrectionStage {
 public:
  Status Apply(const Header& dstHeader, uint8_t* dst, const Header& srcHeader, const uint8_t* src,
               Field field) const override;
  /// One header describes both sides.
  Status ApplyPlanar(const Header& header, TargetPlanes dst, SourcePlanes src, Field field) const;

 protected:
  virtual RgbCurves Curves() const = 0;

  bool buildTables_ = false;
};

template <Primary>
using LevelsOf = Levels;

/// Takes the levels of the channels named, in their order.
template <Primary... kChannels>
class CChannelLevelsStage final : public CRgbStage {
 public:
  static bool AreAllZero(LevelsOf<kChannels>... levels) { return (levels.IsZero() && ...); }

  Status Setup(LevelsOf<kChannels>... levels, bool buildTables) {
    if (IsSame(levels...)) return kOk;
    SetValid();
    buildTables_ = buildTables;
    ((channels_[SlotOf(kChannels)].curve = LevelCurve(levels, /*studioRange=*/false)), ...);
    if (buildTables && !IsIdentity()) {
      for (ChannelCurve& channel : channels_) channel.BuildTable();
    }
    return channels_.size() == 1 ? kSettingsChanged : kOk;
  }

  bool IsSame(LevelsOf<kChannels>... levels) const { return IsValid() && ((levels == Held(kChannels)) && ...); }
  bool IsIdentity() const override { return !IsValid() || AreAllZero(Held(kChannels)...); }

 private:
  static constexpr size_t SlotOf(Primary primary) { return (size_t{kChannels < primary} + ...); }
  const Levels& Held(Primary primary) const { return channels_[SlotOf(primary)].curve.levels(); }

  RgbCurves Curves() const override {
    RgbCurves curves = {};
    ((curves[kChannels] = &channels_[SlotOf(kChannels)]), ...);
    return curves;
  }

  std::array<ChannelCurve, sizeof...(kChannels)> channels_;
};

using CRedLevelsStage = CChannelLevelsStage<kRed>;
using CGreenLevelsStage = CChannelLevelsStage<kGreen>;
using CBlueLevelsStage = CChannelLevelsStage<kBlue>;
using CRedGreenLevelsStage = CChannelLevelsStage<kRed, kGreen>;
using CRedBlueLevelsStage = CChannelLevelsStage<kRed, kBlue>;
using CGreenBlueLevelsStage = CChannelLevelsStage<kGreen, kBlue>;
using CRGBLevelsStage = CChannelLevelsStage<kRed, kGreen, kBlue>;

}  // namespace Ixo2::colorcorrect
