#pragma once

#include <cstdint>

#include "overlay/bitmap_header.h"
#include "overlay/field.h"

namespace Ixo2::Mixup2 {

/// Tells the renderer which passes to run. The colour space, the alpha flag and the header only travel along.
class CRenderDescriptor {
 public:
  enum class Mode : uint32_t { Frame = 0, Fields = 1 };
  enum class FieldSelect : uint32_t { First = 0, Second = 1, Both = 2 };  ///< First is the even lines.

  /// A frame of 720 x 576 pixels in 32-bit RGB.
  CRenderDescriptor() { SetDefaultHeader(); }
  CRenderDescriptor(uint32_t colorspace, bool alphaFlag, Mode mode, FieldSelect fieldSelect, Dominance dominance,
                    const tagBITMAPINFOHEADEREX* header);

  uint32_t GetColorspace() const { return colorspace_; }
  bool GetAlphaFlag() const { return alphaFlag_; }
  bool IsFrame() const { return mode_ == Mode::Frame; }
  bool IsBothFields() const { return mode_ == Mode::Fields && fieldSelect_ == FieldSelect::Both; }
  bool IsFirstField() const { return mode_ == Mode::Fields && fieldSelect_ == FieldSelect::First; }
  Dominance GetFieldDominance() const { return dominance_; }
  void GetHeader(tagBITMAPINFOHEADEREX* header) const { *header = header_; }

  void SetDefaultHeader();

 private:
  Mode mode_ = Mode::Frame;
  FieldSelect fieldSelect_ = FieldSelect::Both;
  Dominance dominance_ = Dominance::EvenFirst;
  uint32_t colorspace_ = BI_RGB;
  bool alphaFlag_ = true;
  tagBITMAPINFOHEADEREX header_;
};

}  // namespace Ixo2::Mixup2
