/*
 * Keys chroma in double precision, with Cb and Cr counted from -1 to 1 and the raw key from 0 to
 * 1. One arithmetic serves both pixel layouts through the shared row walks, differing only in the
 * order of offset and gain; the vector kernels also send their leftover columns here.
 */
#include "key/chroma_float.h"

#include <cmath>

#include "runtime/feature_flags.h"

namespace Ixo2::keying {
namespace {

enum class FirstStep { Offset, Gain };

template <FirstStep kFirst>
struct DoubleArithmetic : ChromaSettings {
  Pulled<double> operator()(uint8_t cb, uint8_t cr) const {
    const double b = (cb - kChromaZero) / 128.0, r = (cr - kChromaZero) / 128.0;
    const double along = hueCos * b + hueSin * r, across = hueCos * r - hueSin * b;
    const double raw = along < saturationMinimum ? 0 : ClampOrLow(along - std::abs(across) * wedgeCotangent, 0.0, 1.0);

    double key = invertBefore ? 1 - raw : raw;
    // A raw key of 0.25 with offset 0.1 and gain 2 becomes 0.7 offset first, but 0.6 gain first.
    key = ClampOrLow(kFirst == FirstStep::Offset ? (key + offset) * gain : key * gain + offset, 0.0, 1.0);
    return {invertAfter ? 1 - key : key, TruncateToByte(128 * (b - raw * spillCb) + 128.5),
            TruncateToByte(128 * (r - raw * spillCr) + 128.5)};
  }
};

}  // namespace

void KeyPairsInDouble(const ChromaRow& row, size_t x, const ChromaSettings& settings) {
  KeyPairs(row, x, DoubleArithmetic<FirstStep::Offset>{settings});
}

void ChromaKeyYUV4444_C(const ChromaJob& job) {
  if (job.key.data && !job.background.data && IsSSE2present()) return ChromaKeyYUV4444_SSE2(job);
  ForEachRow(job, [&](const ChromaRow& row) { KeyPixels(row, 0, DoubleArithmetic<FirstStep::Gain>{job.settings}); });
}

void ChromaKeyUYVY_C(const ChromaJob& job) {
  ForEachRow(job, [&](const ChromaRow& row) { KeyPairsInDouble(row, 0, job.settings); });
}

}  // namespace Ixo2::keying
