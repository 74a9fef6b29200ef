#pragma once

#include <cstddef>
#include <cstdint>

#include "colorcorrect/chroma_stages.h"
#include "colorcorrect/clip_stage.h"
#include "colorcorrect/luma_stages.h"
#include "colorcorrect/planar_packed_converter.h"
#include "colorcorrect/rgb_stages.h"
#include "ixo2/base_color_correction.h"

namespace Ixo2::colorcorrect {

using BaseCC2::tagBASECOLORCORRINFO;

/// Holds one stage of every kind, sets up those that a record calls for, and runs them as a chain.
///
/// A set-up never clears a stage: an engine that is used again runs the stages of all its set-ups.
class CColorCorrectionEngine {
 public:
  virtual ~CColorCorrectionEngine() = default;

  /// Whether all of the record's `dwSize` bytes after that field are 0.
  static bool IsDefault(const tagBASECOLORCORRINFO& info);

  /// Sets up at most one stage each for luma, chroma, RGB and the clip. Returns the result of the last one, which is
  /// kOk or kSettingsChanged, or kErrorInvalidArgument for a record that is too short.
  Status Setup(const tagBASECOLORCORRINFO& info, bool buildTables);
  /// The same for ProcessPlanar: with two stages each in place of the fused ones for luma and chroma. A default record
  /// does not count as a set-up.
  Status SetupSeparate(const tagBASECOLORCORRINFO& info, bool buildTables);
  bool IsSetUp() const { return isSetUp_; }

  /// Corrects a field of packed 4:2:2, also in place. Only the source's width and height are written. Unless
  /// `dstHeader.dwAlignment` is a multiple of kStageAlignment, the chain runs in a work buffer from Alloc.
  ///
  /// kErrorUnknownFormat: a header of another format. kErrorUnspecifiedError: no stage is set up.
  /// kErrorConversionFailed: the source is larger than the destination. kErrorOutOfMemory: a work buffer beyond 4 GB.
  Status Process(const Header& dstHeader, uint8_t* dst, const Header& srcHeader, const uint8_t* src, Field field);
  /// Corrects a field of planar 4:2:2, also in place; the fused luma and chroma stages take no part.
  /// kErrorFormatNotSupported: not YCbCr. kErrorNotInitialized: before the first set-up.
  Status ProcessPlanar(const Header& header, TargetPlanes dst, SourcePlanes src, Field field) const;
  /// A default record returns kOk and writes nothing.
  Status SetupAndProcess(const tagBASECOLORCORRINFO& info, const Header& header, uint8_t* dst, const uint8_t* src,
                         Field field);

  /// Copies a field of packed 4:2:2. kErrorConversionFailed: another format, or a source larger than the destination.
  static Status CopyLines(const Header& dstHeader, uint8_t* dst, const Header& srcHeader, const uint8_t* src,
                          Field field);

  Status PlanarToPacked(uint8_t* dst, int32_t dstPitch, const Header* header, SourcePlanes src, Field field) const {
    return converter_.PlanarToPacked(dst, dstPitch, header, src, field);
  }
  Status PackedToPlanar(const Header* header, TargetPlanes dst, const uint8_t* src, int32_t srcPitch,
                        Field field) const {
    return converter_.PackedToPlanar(header, dst, src, srcPitch, field);
  }

  /// The source of the work buffer. Alloc throws std::bad_alloc.
  virtual void* Alloc(size_t bytes);
  virtual void Free(void* block);

 private:
  template <class Stage>
  class StageList;

  Status SetupStages(const tagBASECOLORCORRINFO& info, bool buildTables, bool fuse);
  Status SetupRgbStage(Levels red, Levels green, Levels blue, bool buildTables);

  // The valid stages, in the order in which they run.
  StageList<CRgbStage> PlanarRgbStages() const;
  StageList<CCorrectionStage> Chain() const;
  Status RunChain(const Header& resultHeader, uint8_t* result, const Header& srcHeader, const uint8_t* src,
                  Field field) const;
  Status RunChainInWorkBuffer(const Header& dstHeader, uint8_t* dst, const Header& srcHeader, const uint8_t* src,
                              Field field);

  bool isSetUp_ = false;
  CPlanarPackedConverter converter_;
  CLumaLevelsStage lumaLevels_;
  CBrightnessContrastStage brightnessContrast_;
  CBrightnessContrastLevelsStage brightnessContrastLevels_;
  CHueStage hue_;
  CSaturationStage saturation_;
  CHueSaturationStage hueSaturation_;
  CLegalRangeClipStage clip_;
  CRedLevelsStage red_;
  CGreenLevelsStage green_;
  CBlueLevelsStage blue_;
  CRedGreenLevelsStage redGreen_;
  CRedBlueLevelsStage redBlue_;
  CGreenBlueLevelsStage greenBlue_;
  CRGBLevelsStage rgb_;
};

/// Writes the title, unless it is null, and the header's fields to the narrow trace.
void DumpBitmapHeader(uint32_t level, const char* title, const Header& header);

}  // namespace Ixo2::colorcorrect
