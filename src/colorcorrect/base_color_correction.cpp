/*
 * Runs the colour correction engine over UYVY views after checking them. Do tests the record, the
 * images and their memory. Correct then describes both images by headers, sets up an engine for
 * this one call and processes the field chosen by the source view. Engine errors and exceptions
 * thrown by Correct come back as status codes.
 */
#include "ixo2/base_color_correction.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "colorcorrect/engine.h"
#include "colorcorrect/vectors.h"
#include "image/view_checks.h"
#include "runtime/arithmetic.h"

namespace Ixo2::BaseCC2 {
namespace {

using colorcorrect::CColorCorrectionEngine;
using colorcorrect::Field;
using colorcorrect::Header;

uint8_t* PixelsOf(const ImageView& view) { return static_cast<uint8_t*>(view.GetImage()->GetMemoryPointer(0)); }

// Nothing when the rows overlap, or the header's signed numbers cannot hold the image.
std::optional<Header> HeaderOf(const ImageView& view) {
  const Image& image = *view.GetImage();
  const uint32_t pitch = image.GetPitch(0);
  // A row holds whole pairs of 4 bytes: a width of 5 needs 3 pairs, or 12 bytes.
  if (pitch < 4 * DivideRoundingUp(image.GetWidth(), 2)) return std::nullopt;
  if (std::max(pitch, image.GetHeight()) > uint32_t{std::numeric_limits<int32_t>::max()}) return std::nullopt;
  Header header = Packed422Header(static_cast<int32_t>(image.GetWidth()), static_cast<int32_t>(image.GetHeight()));
  header.dwAlignment = MeasureAlignment(PixelsOf(view), pitch);
  header.dwUser1 = pitch;
  return header;
}

std::optional<Field> FieldOf(const ImageView& view) {
  switch (view.GetFieldOfInterest()) {
    case WhichFieldEnum::Frame: return Field::Frame;
    case WhichFieldEnum::EvenLines: return Field::EvenRows;
    case WhichFieldEnum::OddLines: return Field::OddRows;
    default: return std::nullopt;
  }
}

Status Correct(const ImageView& source, const ImageView& destination, const tagBASECOLORCORRINFO& info) {
  const auto from = HeaderOf(source);
  const auto to = HeaderOf(destination);
  if (!from || !to) return kMissingMemory;
  // The source may be smaller than the destination but not larger.
  if (from->biWidth > to->biWidth || from->biHeight > to->biHeight) return kUnsupportedFormat;
  const auto field = FieldOf(source);
  if (!field) return BaseColorCorrection::kUnsupportedField;

  CColorCorrectionEngine engine;
  if (engine.Setup(info, /*buildTables=*/true) < 0) return kMissingMemory;
  const Status status = engine.Process(*to, PixelsOf(destination), *from, PixelsOf(source), *field);
  // A record with nothing but unknown flags sets up no stage, which is no failure.
  return status >= 0 || status == kErrorUnspecifiedError ? kOk : kMissingMemory;
}

}  // namespace

Status BaseColorCorrection::Do(ImageView& source, ImageView& destination, const tagBASECOLORCORRINFO& info,
                               ProcessingStyleEnum /*style*/) {
  if (!colorcorrect::ProcessorRecord()) return kNoProcessorRecord;
  // Comes before the fields of the record are used, by IsDefault and then by Setup.
  if (info.dwSize < sizeof info) return kUnsupportedFormat;
  if (!HasImage(source) || !HasImage(destination)) return kMissingMemory;
  if (!IsUyvy(source) || !IsUyvy(destination)) return kUnsupportedFormat;
  // PixelsOf dereferences the image, so this test has to follow HasImage.
  if (!PixelsOf(source) || !PixelsOf(destination)) return kMissingMemory;
  // Default settings return before a pixel is written; the destination keeps its content.
  if (CColorCorrectionEngine::IsDefault(info)) return kOk;
  try {
    return Correct(source, destination, info);
  } catch (...) {
    return kMissingMemory;
  }
}

}  // namespace Ixo2::BaseCC2
