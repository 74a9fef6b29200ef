#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ixo2/aligned_memory_buffer.h"
#include "ixo2/cpu_capabilities.h"
#include "ixo2/enums.h"
#include "ixo2/export.h"
#include "ixo2/gamma_correction.h"
#include "ixo2/image_view.h"
#include "ixo2/status.h"

namespace Ixo2 {

/// A set of equally shaped lookup tables, and the operations that run them over 4:2:2 video.
///
/// A table or index out of range is no error: writing does nothing, and reading gives 0. A copy has tables of its own.
class IXO2_API LookUpTable {
 public:
  static constexpr uint32_t kMaxTables = 16;

  /// Identity tables. At most kMaxTables are made, and the bits are limited to 1..32. An entry takes 1, 2 or 4 bytes.
  /// Throws std::bad_alloc when there is no memory, or a table would take 4 GB.
  explicit LookUpTable(uint32_t tables = 1, uint32_t entries = 256, uint32_t bitsPerEntry = 8);
  LookUpTable(const LookUpTable& other);
  LookUpTable& operator=(const LookUpTable& other);
  ~LookUpTable();

  /// Starts afresh, as the constructor does. If it throws, the old tables remain.
  void Init(uint32_t tables, uint32_t entries, uint32_t bitsPerEntry);

  uint32_t GetNumberOfLUTs() const { return static_cast<uint32_t>(tables_.size()); }
  uint32_t GetNumberOfLUTentries() const { return entries_; }
  uint32_t GetNumberOfBitsPerEntry() const { return bitsPerEntry_; }
  uint32_t GetNumberOfBytesPerEntry() const;

  uint32_t GetLUT(uint32_t table, uint32_t index) const;
  /// The value is cut to the bytes of an entry, not to its bits.
  void SetLUT(uint32_t table, uint32_t index, uint32_t value);
  /// The table's entries, on a 128-byte boundary; valid until Init, assignment or destruction.
  uint8_t* GetPointerToLUT(uint32_t table) const;

  void SetLUTtoIdentity(uint32_t table);
  void SetLUTtoIdentity();

  /// These stretch a curve's 0..1 over the indices, and over the values, from `low` to `high`. Both are fractions of
  /// full scale, such as 16.0 / 255 and 235.0 / 255. The curve's results are limited to 0..1, and NaN counts as 0.
  ///
  /// The curve has its type's own exponent, so TypeOfGamma::Power builds a linear table.
  void SetLUTtoGammaCorrect(uint32_t table, TypeOfGamma type, double low, double high);
  /// The function is also asked about the indices beyond `low` and `high`. A null function builds nothing.
  void SetLUTbyFunction(uint32_t table, double (*function)(double), double low, double high);

  /// One entry of a table of the caller's, without a check of the index. A null table gives 0.
  uint32_t Do(uint8_t* table, uint32_t index);
  uint32_t Do(uint16_t* table, uint32_t index);
  uint32_t Do(uint32_t* table, uint32_t index);

  /// Maps Cb through table 0, luma through table 1 and Cr through table 2, in place if wanted. The set needs three or
  /// more tables (the default set has one) of at least 256 entries of at most 8 bits. The style is ignored.
  ///
  /// Both images are packed 8-bit YCbCr 4:2:2 or 4:2:2:4. Their component order is not tested: the bytes of a pair
  /// count as Cb, Y0, Cr, Y1. Alpha goes through table 3 if the set has exactly four tables and both images have an
  /// alpha plane, which must then have 8 bits; otherwise it is not even copied.
  ///
  /// kMissingMemory: no valid image, or no memory. kUnsupportedFormat: another format, or an unfit set of tables.
  Status Do(ImageView& source, ImageView& destination, ProcessingStyleEnum style);
  /// The same, but each sample is mixed with its mapped value: from a factor of 0, which copies, to 1.
  Status Do(ImageView& source, ImageView& destination, double blendFactor, ProcessingStyleEnum style);

  /// Maps Cb, Y0, Cr, Y1 pairs through tables 0 to 2 by the index 256 * sample + alpha, and copies the alpha plane.
  /// Chroma takes the alpha of its pair's first pixel. Pitches are in bytes.
  ///
  /// kMissingMemory: a null pointer. kNegativeWidth: a width with bit 31 set. kUnsupportedFormat: the set lacks three
  /// tables of at least 65536 entries of at most 8 bits.
  Status Do_ButUseComponentAndAlphaYCrCb4224(uint32_t* source, uint8_t* sourceAlpha, uint32_t* destination,
                                             uint8_t* destinationAlpha, uint32_t width, uint32_t height,
                                             int32_t sourcePitch, int32_t sourceAlphaPitch, int32_t destinationPitch,
                                             int32_t destinationAlphaPitch);

  /// Has no effect.
  void SetMMXonlyStyle(bool mmxOnly) { mmxOnly_ = mmxOnly; }

 private:
  /// Replaces the tables by ones that are not yet filled.
  void Create(uint32_t tables, uint32_t entries, uint32_t bitsPerEntry);

  static const CPUcapabilities CPUinstructionSet;

  std::vector<AlignedMemoryBuffer> tables_;
  uint32_t entries_ = 0;
  uint32_t bitsPerEntry_ = 1;
  bool mmxOnly_ = false;
  GammaCorrection gamma_{TypeOfGamma::Linear};
};

/// Inverts chosen channels of 4:2:2 video. A new one inverts Cb, Y and Cr, and copies alpha.
///
/// Chroma i becomes 256 - i and luma 250 - i (so 16..235 becomes 234..15), both limited to 0..255; alpha, 255 - i.
class IXO2_API InvertLUT : public LookUpTable {
 public:
  enum class WhichChannelEnum : int32_t { Cb = 0, Y = 1, Cr = 2, Alpha = 3 };

  InvertLUT();

  /// An unknown channel changes nothing.
  void SetInvert(WhichChannelEnum channel, bool invert);

  /// As LookUpTable::Do.
  Status Do(ImageView& source, ImageView& destination, ProcessingStyleEnum style);
  Status Do(ImageView& source, ImageView& destination, double blendFactor, ProcessingStyleEnum style);

  /// Has no effect.
  void SetMMXonlyStyle(bool mmxOnly) { mmxOnly_ = mmxOnly; }

 private:
  static const CPUcapabilities CPUinstructionSet;

  bool mmxOnly_ = false;
};

/// Maps 32-bit pixels through one table of 64 MB, indexed by their low 24 bits. The table is the identity and cannot be
/// changed, so all that happens is that the top byte is cleared. Copies share the table.
class IXO2_API LookUpTable3D {
 public:
  static constexpr Status kSizeTooLarge = -1;

  /// Throws std::bad_alloc when there is no memory.
  LookUpTable3D();
  LookUpTable3D(const LookUpTable3D& other);
  LookUpTable3D& operator=(const LookUpTable3D& other);
  ~LookUpTable3D();

  /// Works in place if wanted. Pitches are in bytes, and are read as signed. A width or height of 2^31 counts as 0.
  /// kSizeTooLarge: a width or height above that. kMissingMemory: a null pointer.
  Status Do(uint32_t* source, uint32_t* destination, uint32_t width, uint32_t height, uint32_t sourcePitch,
            uint32_t destinationPitch, uint32_t unused);

 private:
  std::shared_ptr<const uint32_t[]> table_;
};

}  // namespace Ixo2
