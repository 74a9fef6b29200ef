/*
 * Turns a caller's real-valued window and unsigned region into a BoxFilterJob and hands it to one
 * kernel. Do first checks the views and the largest possible sum, then fits the window to the size
 * that the views share, and last picks the kernel from the style and the processor. The style
 * therefore matters twice, as it also decides how window lengths are rounded.
 */
#include "ixo2/deep_defocus.h"

#include <algorithm>
#include <cmath>

#include "filter/arguments.h"
#include "filter/box_filter.h"
#include "runtime/processor_level.h"

namespace Ixo2 {
namespace {

using namespace filter;
using enum ProcessingStyleEnum;
using BoxFilter = Status (*)(const BoxFilterJob& job, Size window);

bool HasFourChannels(const ImageView& view) {
  return IsPacked4444(view) && view.GetImage()->GetNumberOfChannels() == 4;
}

bool IsVectorStyle(ProcessingStyleEnum style) { return style == IntegerSimd || style == FloatSimd || style == Best; }

// The low 32 bits of the whole part; 0 for NaN and for a value beyond 64 bits.
uint32_t WrapTo32Bits(double value) {
  // The range test comes first because casting NaN or an out-of-range double to an integer is
  // undefined. Going through int64_t lets negative values wrap: -1 becomes 0xFFFFFFFF.
  return std::abs(value) < 0x1p63 ? static_cast<uint32_t>(static_cast<int64_t>(value)) : 0;
}

// Scalar and reference styles truncate, so 4.6 gives 4. Vector styles round to nearest and then
// set the lowest bit, so 4.2 gives 4 and then 5: an odd window has a middle pixel with equal reach
// on both sides.
uint32_t WindowLength(double wanted, uint32_t regionLength, ProcessingStyleEnum style) {
  if (!IsVectorStyle(style)) return regionLength < wanted ? regionLength : WrapTo32Bits(wanted);
  return std::min(wanted < 1 ? 1 : WrapTo32Bits(wanted + 0.5), regionLength) | 1;
}

BoxFilter ChooseKernel(ProcessingStyleEnum style, const CPUcapabilities& processor) {
  if (style == ScalarFloat || style == ScalarFixed) return DefocusBoxFilter_C;
  if (!IsVectorStyle(style)) return DefocusBoxFilterReference;
  // The two vector kernels give the same bytes, so every vector style gets the wider one.
  if (processor.IsSSE2supported()) return DefocusBoxFilter_SSE2;
  return processor.IsSIMDsupported() ? DefocusBoxFilter_SSE : DefocusBoxFilter_C;
}

Span SpanOf(uint32_t begin, uint32_t end) { return {static_cast<int32_t>(begin), static_cast<int32_t>(end)}; }

}  // namespace

IXO2_BUILT_AT_LOAD const CPUcapabilities DeepDefocus::CPUinstructionSet;

DeepDefocus::DeepDefocus(uint32_t bitsPerChannel) : bitsPerChannel_(bitsPerChannel) {}

Status DeepDefocus::Do(ImageView& source, ImageView& destination, double windowWidth, double windowHeight, uint32_t x0,
                       uint32_t x1, uint32_t y0, uint32_t y1, ProcessingStyleEnum style) {
  if (const Status status = CheckViews(HasFourChannels, source, destination)) return status;
  const uint32_t maxValue = (1u << bitsPerChannel_ % 32) - 1;
  // The product is taken in double, so it cannot wrap before the test. With 8 bits, areas up to
  // 16843009 pass.
  if (windowWidth * windowHeight * maxValue > UINT32_MAX) return kSumOverflow;

  const Size size = CommonSize(source, destination);
  const Size window{WindowLength(windowWidth, size.width, style), WindowLength(windowHeight, size.height, style)};
  const BoxFilterJob job{PlaneOf(source), PlaneOf(destination), size, SpanOf(x0, x1), SpanOf(y0, y1), bitsPerChannel_};
  return ChooseKernel(style, CPUinstructionSet)(job, window);
}

}  // namespace Ixo2
