#pragma once

#include <array>
#include <cstdint>

#include "ixo2/cpu_capabilities.h"
#include "ixo2/enums.h"
#include "ixo2/export.h"
#include "ixo2/image_view.h"
#include "ixo2/look_up_table.h"
#include "ixo2/status.h"

namespace Ixo2 {

/// Reduces the samples of 4:2:2 video to a few values.
///
/// With L levels, a sample goes to the nearest step of 255 / L from its centre, which is 128 for chroma and 16 for
/// luma, and is then limited to 0..255. So 2 levels give three values. L need not be whole; it starts at 255, which
/// changes nothing.
class IXO2_API Posterize {
 public:
  enum class WhichChannelEnum : int32_t { Cb = 0, Y = 1, Cr = 2, Alpha = 3 };

  static constexpr Status kOutOfRange = -1;
  static constexpr double kNoSuchChannel = -1.0;

  Posterize();

  /// Sets Cb, Y and Cr. Levels are limited to 1..255 (NaN to 1), and kOutOfRange says that they were.
  Status SetLevels(double levels);
  /// Alpha has no levels: for it, or an unknown channel, nothing is stored and the result is kOutOfRange.
  Status SetLevels(WhichChannelEnum channel, double levels);
  /// kNoSuchChannel for alpha or an unknown channel.
  double GetLevels(WhichChannelEnum channel) const;

  /// Both images are packed 8-bit YCbCr 4:2:2 or 4:2:2:4, and may be the same. Their component order is not tested: the
  /// bytes of a pair count as Cb, Y0, Cr, Y1. An alpha plane is neither read nor written.
  ///
  /// ScalarFixed, IntegerSimd and Best compute in fixed point, any other style in floating point. The two may differ by
  /// 2; at fractional levels, a sample almost midway between two steps may go to either.
  /// kMissingMemory: no valid image, or no memory. kUnsupportedFormat: another format.
  Status Do(ImageView& source, ImageView& destination, ProcessingStyleEnum style);

  /// Has no effect.
  void SetMMXonlyStyle(bool mmxOnly) { mmxOnly_ = mmxOnly; }

 private:
  static const CPUcapabilities CPUinstructionSet;

  std::array<double, 3> levels_;
  bool mmxOnly_ = false;
};

/// The floating-point results of Posterize, held as a set of four tables. The alpha table is the identity.
class IXO2_API PosterizeLUT : public LookUpTable {
 public:
  enum class WhichChannelEnum : int32_t { Cb = 0, Y = 1, Cr = 2, Alpha = 3 };

  static constexpr Status kOutOfRange = Posterize::kOutOfRange;
  static constexpr double kNoSuchChannel = Posterize::kNoSuchChannel;

  PosterizeLUT();

  /// As in Posterize, and they rebuild all four tables. Alpha has levels here, but they have no effect.
  Status SetLevels(double levels);
  Status SetLevels(WhichChannelEnum channel, double levels);
  double GetLevels(WhichChannelEnum channel) const;

  /// As LookUpTable::Do.
  Status Do(ImageView& source, ImageView& destination, ProcessingStyleEnum style);

  /// Has no effect.
  void SetMMXonlyStyle(bool mmxOnly) { mmxOnly_ = mmxOnly; }

 private:
  void BuildTables();

  static const CPUcapabilities CPUinstructionSet;

  std::array<double, 4> levels_;
  bool mmxOnly_ = false;
};

}  // namespace Ixo2
