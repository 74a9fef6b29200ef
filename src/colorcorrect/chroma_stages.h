#pragma once

#include <array>
#include <cstdint>

#include "colorcorrect/stage.h"

// The stages that turn and scale chroma about its neutral point and copy luma. None depends on the studio range.
//
// The scalar forms round and limit every product, give 1..255, and agree with and without tables. The vector forms
// compute in single precision and round once, so they differ from the scalar ones.
namespace Ixo2::colorcorrect {

/// A multiplier of chroma offsets (-128..127). Products are rounded, and limited to -127..127.
struct ChromaFactor {
  void Set(double factor, bool buildTable);
  int32_t Multiply(int32_t offset) const;
  int32_t LookUp(int32_t offset) const { return table[static_cast<uint8_t>(offset)]; }

  double value = 0.0;
  std::array<int8_t, 256> table = {};
};

/// The rotation by the hue, followed by the gain of the saturation; either may be left out.
template <bool kRotates, bool kScales>
class CChromaStage : public CCorrectionStage {
 public:
  bool IsIdentity() const override { return !IsValid() || Holds(0, 0); }

  Status Apply(const Header& dstHeader, uint8_t* dst, const Header& srcHeader, const uint8_t* src,
               Field field) const override;

 protected:
  bool Holds(int32_t hue, int32_t saturation) const { return IsValid() && hue == hue_ && saturation == saturation_; }
  Status Configure(int32_t hue, int32_t saturation, bool buildTables);

  /// As large as the destination header says. Each header's `dwUser1` is the pitch of its chroma planes. Here the
  /// vector forms run when there are no tables, and give 1..255 too.
  Status ApplyPlanar(const Header& dstHeader, uint8_t* dstCb, uint8_t* dstCr, const Header& srcHeader,
                     const uint8_t* srcCb, const uint8_t* srcCr, Field field) const;

 private:
  template <class AnyPass>
  void RunScalar(const AnyPass& pass) const;

  int32_t hue_ = 0;
  int32_t saturation_ = 0;
  bool buildTables_ = false;
  ChromaFactor cosine_;
  ChromaFactor sine_;
  ChromaFactor gain_;
};

extern template class CChromaStage<true, false>;
extern template class CChromaStage<false, true>;
extern template class CChromaStage<true, true>;

class CHueStage final : public CChromaStage<true, false> {
 public:
  static bool AreAllZero(int32_t hue) { return hue == 0; }
  Status Setup(int32_t hue, bool buildTables, bool /*studioRange*/) { return Configure(hue, 0, buildTables); }
  /// The hue is held as it was given.
  bool IsSame(int32_t hue) const { return Holds(hue, 0); }
  using CChromaStage::ApplyPlanar;
};

class CSaturationStage final : public CChromaStage<false, true> {
 public:
  static bool AreAllZero(int32_t saturation) { return saturation == 0; }
  Status Setup(int32_t saturation, bool buildTables, bool /*studioRange*/) {
    return Configure(0, saturation, buildTables);
  }
  bool IsSame(int32_t saturation) const { return Holds(0, saturation); }
  using CChromaStage::ApplyPlanar;
};

class CHueSaturationStage final : public CChromaStage<true, true> {
 public:
  static bool AreAllZero(int32_t hue, int32_t saturation) { return hue == 0 && saturation == 0; }
  Status Setup(int32_t hue, int32_t saturation, bool buildTables, bool /*studioRange*/) {
    return Configure(hue, saturation, buildTables);
  }
  bool IsSame(int32_t hue, int32_t saturation) const { return Holds(hue, saturation); }
};

}  // namespace Ixo2::colorcorrect
