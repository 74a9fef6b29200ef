#pragma once

#include <cstdint>

#include "colorcorrect/levels.h"
#include "colorcorrect/stage.h"
#include "runtime/sample_table.h"

// The stages that map luma and copy chroma. All forms of a stage give the same bytes.
namespace Ixo2::colorcorrect {

/// A stretch about mid-grey, and then an offset.
struct BrightnessContrast {
  int32_t brightness = 0;
  int32_t contrast = 0;

  bool operator==(const BrightnessContrast&) const = default;
  bool IsZero() const { return *this == BrightnessContrast{}; }
  BrightnessContrast Limited() const { return {LimitSetting(brightness), LimitSetting(contrast)}; }

  float Slope() const { return static_cast<float>((2 * contrast + 255) / 255.0); }
  /// Not yet cut to any range.
  int32_t Map(int32_t luma) const;
};

/// What the three have in common: a function of one sample, and its table.
class CLumaStage : public CCorrectionStage {
 public:
  Status Apply(const Header& dstHeader, uint8_t* dst, const Header& srcHeader, const uint8_t* src,
               Field field) const override;

 protected:
  virtual uint8_t Map(uint8_t luma) const = 0;

  /// The end of Setup, once the settings are stored.
  Status FinishSetup(bool buildTables);
  bool HasTable() const { return buildTables_; }
  uint8_t LookUpOrMap(uint8_t luma) const { return buildTables_ ? table_[luma] : Map(luma); }

  virtual void MapPacked(const PlanePass& pass) const;
  void MapPlane(const PlanePass& pass) const;

 private:
  void BuildTable();

  bool buildTables_ = false;
  alignas(64) SampleTable table_ = {};
};

class CLumaLevelsStage final : public CLumaStage {
 public:
  static bool AreAllZero(Levels levels) { return levels.IsZero(); }
  Status Setup(Levels levels, bool buildTables, bool studioRange);
  bool IsSame(Levels levels) const { return IsValid() && levels == curve_.levels(); }
  bool IsIdentity() const override { return !IsValid() || AreAllZero(curve_.levels()); }

  Status ApplyPlanar(const Header& header, uint8_t* dstY, const uint8_t* srcY, Field field) const;
  /// Maps the first byte of every pixel. Returns kOk when there is nothing to do.
  Status ApplyInPlace(const Header& header, uint8_t* pixels, Field field) const;
  /// For pixels that start with Y, Cb, Cr; as many as the destination has. A fourth byte is not written.
  Status ApplyPacked444(const Header& dstHeader, uint8_t* dst, const Header& srcHeader, const uint8_t* src,
                        Field field) const;

 private:
  uint8_t Map(uint8_t luma) const override { return curve_.Map(luma); }

  LevelCurve curve_;
};

class CBrightnessContrastStage final : public CLumaStage {
 public:
  static bool AreAllZero(BrightnessContrast tone) { return tone.IsZero(); }
  /// The result spans 0..255 in studio range too.
  Status Setup(BrightnessContrast tone, bool buildTables, bool studioRange);
  bool IsSame(BrightnessContrast tone) const { return IsValid() && tone == tone_; }
  bool IsIdentity() const override { return !IsValid() || AreAllZero(tone_); }

  Status ApplyPlanar(const Header& header, uint8_t* dstY, const uint8_t* srcY, Field field) const;

 private:
  uint8_t Map(uint8_t luma) const override;
  void MapPacked(const PlanePass& pass) const override;

  BrightnessContrast tone_;
};

/// The levels and then brightness and contrast, in one pass. In studio range the result stays within it.
class CBrightnessContrastLevelsStage final : public CLumaStage {
 public:
  static bool AreAllZero(Levels levels, BrightnessContrast tone) { return levels.IsZero() && tone.IsZero(); }
  Status Setup(Levels levels, BrightnessContrast tone, bool buildTables, bool studioRange);
  bool IsSame(Levels levels, BrightnessContrast tone) const {
    return IsValid() && levels == curve_.levels() && tone == tone_;
  }
  bool IsIdentity() const override { return !IsValid() || AreAllZero(curve_.levels(), tone_); }

  /// As large as the destination header says.
  Status ApplyPlanar(const Header& dstHeader, uint8_t* dstY, const Header& srcHeader, const uint8_t* srcY,
                     Field field) const;

 private:
  uint8_t Map(uint8_t luma) const override;

  LevelCurve curve_;
  BrightnessContrast tone_;
  bool studioRange_ = false;
};

}  // namespace Ixo2::colorcorrect
