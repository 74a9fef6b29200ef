#include <cstdlib>

#include "key/chroma_rows.h"

namespace Ixo2::keying {
namespace {

// Hosts' stored settings rest on two of these scales: the cotangent ends at 1, which is a wedge of 90 degrees, and the
// saturation minimum has 32640 per unit while the projection that it is compared with has 16384.
class Fixed7Arithmetic {
 public:
  explicit Fixed7Arithmetic(const ChromaSettings& settings)
      : hueCos_(RoundTo(128 * settings.hueCos)),
        hueSin_(RoundTo(128 * settings.hueSin)),
        wedgeCotangent_(RoundTo(128 * std::min(settings.wedgeCotangent, 1.0))),
        saturationMinimum_(RoundTo(255 * 128 * settings.saturationMinimum)),
        spillCb_(RoundTo(64 * settings.spillCb)),
        spillCr_(RoundTo(64 * settings.spillCr)),
        offset_(RoundTo(255 * settings.offset)),
        gain_(RoundTo(128 * settings.gain)),
        flipBefore_(settings.invertBefore ? kFullKey : 0),
        flipAfter_(settings.invertAfter ? kFullKey : 0) {}

  Pulled<uint8_t> operator()(uint8_t cb, uint8_t cr) const {
    const int32_t b = cb - kChromaZero, r = cr - kChromaZero;
    const int32_t along = hueCos_ * b + hueSin_ * r, across = hueCos_ * r - hueSin_ * b;
    const int32_t depth = along - (std::abs(across) * wedgeCotangent_ >> 7);
    const int32_t raw = along < saturationMinimum_ ? 0 : ClampToByte((depth + 32) >> 6);
    const uint8_t key = ClampToByte(((raw ^ flipBefore_) + offset_) * gain_ >> 7) ^ flipAfter_;
    return {key, ClampToByte(cb - (raw * spillCb_ >> 7)), ClampToByte(cr - (raw * spillCr_ >> 7))};
  }

 private:
  int32_t hueCos_, hueSin_, wedgeCotangent_, saturationMinimum_, spillCb_, spillCr_, offset_, gain_;
  uint8_t flipBefore_, flipAfter_;
};

}  // namespace

void ChromaKeyYUV4444Int_C(const ChromaJob& job) {
  ForEachRow(job, [pull = Fixed7Arithmetic(job.settings)](const ChromaRow& row) { KeyPixels(row, 0, pull); });
}

void ChromaKeyUYVYInt_C(const ChromaJob& job) {
  ForEachRow(job, [pull = Fixed7Arithmetic(job.settings)](const ChromaRow& row) { KeyPairs(row, 0, pull); });
}

}  // namespace Ixo2::keying
