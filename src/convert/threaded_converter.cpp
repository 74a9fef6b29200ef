#include <algorithm>

#include "convert/request.h"
#include "image/plane.h"
#include "ixo2/color_space_converter.h"
#include "runtime/processor_level.h"
#include "runtime/worker_pool.h"

namespace Ixo2 {
namespace {

// The lines that share chroma rows in 4:2:0: two of each field.
constexpr uint32_t kChromaBlockLines = 4;

// Some of the view's own lines.
ImageView StripeOf(const ImageView& view, uint32_t firstLine, uint32_t lines) {
  const int64_t rowsPerLine = view.GetFieldOfInterest() == WhichFieldEnum::Frame ? 1 : 2;
  Rectangle region = view.GetRegionOfInterest();
  const int64_t rowsAbove = rowsPerLine * firstLine;
  region.setTop(static_cast<int32_t>(region.getTop() + rowsAbove));
  region.setHeight(static_cast<int32_t>(std::min(rowsPerLine * lines, region.getHeight() - rowsAbove)));
  return {view.GetImage(), region, view.GetFieldOfInterest()};
}

// The first of the view's lines that starts a group of 4:2:0 lines. Groups start on multiples of their lines,
// counted from the top of the picture, or of the field in a view of one.
uint32_t FirstGroupLine(const ImageView& view) {
  const auto line = static_cast<uint32_t>(FirstLineOf(view));
  if (view.GetFieldOfInterest() != WhichFieldEnum::Frame) return line / 2 % (kChromaBlockLines / 2);
  return (kChromaBlockLines - line % kChromaBlockLines) % kChromaBlockLines;
}

}  // namespace

IXO2_BUILT_AT_LOAD const CPUcapabilities ColorSpaceConverterMT::CPUinstructionSet;

ColorSpaceConverterMT::ColorSpaceConverterMT() { CreateNew(CPUinstructionSet.GetNumberOfPhysicalProcessors()); }
ColorSpaceConverterMT::ColorSpaceConverterMT(uint32_t workers) { CreateNew(workers); }
ColorSpaceConverterMT::~ColorSpaceConverterMT() = default;

void ColorSpaceConverterMT::CreateNew(uint32_t workers) {
  pool_ = std::make_unique<WorkerPool>(workers);
  converters_.resize(pool_->size());
}

ColorSpaceConverterMT& ColorSpaceConverterMT::operator=(const ColorSpaceConverterMT& other) {
  for (ColorSpaceConverter& converter : converters_) converter.settings_ = other.converters_.front().settings_;
  return *this;
}

void ColorSpaceConverterMT::SetMMXonlyStyle(bool mmxOnly) {
  for (ColorSpaceConverter& converter : converters_) converter.SetMMXonlyStyle(mmxOnly);
}

void ColorSpaceConverterMT::SetAlphaChannel(uint8_t alpha) {
  for (ColorSpaceConverter& converter : converters_) converter.SetAlphaChannel(alpha);
}

void ColorSpaceConverterMT::SetPlusFunction(uint32_t function) {
  for (ColorSpaceConverter& converter : converters_) converter.SetPlusFunction(function);
}

void ColorSpaceConverterMT::GetMatrixCoef(double* matrix) const { converters_.front().GetMatrixCoef(matrix); }
void ColorSpaceConverterMT::GetOffset(double* offsets) const { converters_.front().GetOffset(offsets); }

Status ColorSpaceConverterMT::Do(ImageView& source, ImageView& target, ProcessingStyleEnum style, double* matrix,
                                 double* offsets) try {
  const uint32_t height = CommonSize(source, target).height;
  const uint32_t workers = pool_->size();
  uint32_t stripe = height / workers, firstCut = 0;
  // Cut a 4:2:0 side between groups of lines, so that no two workers share a chroma row. A target decides, since
  // its rows are written.
  if (const ImageView* side = convert::Is420(target) ? &target : convert::Is420(source) ? &source : nullptr) {
    stripe -= stripe % kChromaBlockLines;
    firstCut = FirstGroupLine(*side);
  }
  const auto firstLineOf = [&](uint32_t worker) {
    if (worker == 0 || worker == workers) return worker == 0 ? 0 : height;
    return std::min(height, firstCut + worker * stripe);
  };

  return pool_->Run([&](uint32_t worker) {
    const uint32_t firstLine = firstLineOf(worker), lines = firstLineOf(worker + 1) - firstLine;
    ImageView from = StripeOf(source, firstLine, lines), to = StripeOf(target, firstLine, lines);
    return converters_[worker].Do(from, to, style, matrix, offsets);
  });
} catch (...) {
  return kExceptionCaught;
}

}  // namespace Ixo2
