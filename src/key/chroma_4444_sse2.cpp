#include <cstdlib>

#include "key/chroma_rows.h"
#include "simd/simd.h"

namespace Ixo2::keying {
namespace {

using namespace simd;
using V = Sse2;

// The vector form takes the pixels that make up whole groups of this many; the rest round their wedge differently.
constexpr size_t kGroupPixels = 4;

// Projections are in chroma codes, and the raw key has 256 per unit. As the spill is scaled for a key of 128 per unit,
// it counts double; hosts' stored settings rest on that.
struct Fixed14Arithmetic {
  static constexpr int kBits = 14;

  explicit Fixed14Arithmetic(const ChromaSettings& settings)
      : hueCos(Fixed(settings.hueCos)),
        hueSin(Fixed(settings.hueSin)),
        wedgeCotangent(RoundTo(256 * settings.wedgeCotangent)),
        saturationMinimum(RoundTo(128 * settings.saturationMinimum)),
        spillCb(Fixed(settings.spillCb)),
        spillCr(Fixed(settings.spillCr)),
        offset(RoundTo(256 * settings.offset)),
        gain(RoundTo(255 * settings.gain)),
        flipBefore(settings.invertBefore ? kFullKey : 0),
        flipAfter(settings.invertAfter ? kFullKey : 0) {}

  // A spill of more than 255 saturates the chroma at any raw key but 0, just as 255 does.
  static int32_t Fixed(double value) { return RoundTo((1 << kBits) * std::clamp(value, -255.0, 255.0)); }

  Pulled<uint8_t> operator()(uint8_t cb, uint8_t cr) const {
    const int32_t b = cb - kChromaZero, r = cr - kChromaZero;
    const int32_t along = (hueCos * b + hueSin * r) >> kBits, across = (hueCos * r - hueSin * b) >> kBits;
    const int32_t raw =
        along < saturationMinimum ? 0 : ClampToByte(2 * (along - (std::abs(across) * wedgeCotangent >> 8)));
    const uint8_t key = ClampToByte(((raw ^ flipBefore) * gain >> 8) + offset) ^ flipAfter;
    return {key, ClampToByte(cb - (raw * spillCb >> kBits)), ClampToByte(cr - (raw * spillCr >> kBits))};
  }

  int32_t hueCos, hueSin, wedgeCotangent, saturationMinimum, spillCb, spillCr, offset, gain;
  uint8_t flipBefore, flipAfter;
};

// Eight pixels, as two vectors, or as one vector with a 16-bit lane for each.
class VectorArithmetic {
 public:
  explicit VectorArithmetic(const Fixed14Arithmetic& fixed)
      : along_(V::Repeat16(fixed.hueCos, fixed.hueSin)),
        across_(V::Repeat16(-fixed.hueSin, fixed.hueCos)),
        doubledCotangent_(V::Splat16(2 * fixed.wedgeCotangent)),
        saturationMinimum_(V::Splat16(fixed.saturationMinimum)),
        spillCb_(Halves(fixed.spillCb)),
        spillCr_(Halves(fixed.spillCr)),
        raise_(V::Splat16(std::max(fixed.offset, 0))),
        lower_(V::Splat16(std::max(-fixed.offset, 0))),
        gain_(V::Splat16(fixed.gain)),
        flipBefore_(V::Splat16(fixed.flipBefore)),
        flipAfter_(V::Splat16(fixed.flipAfter)) {}

  V RawKeys(V first, V second) const {
    const V center = V::Splat16(kChromaZero);
    const V chroma0 = EvenBytes(first) - center, chroma1 = EvenBytes(second) - center;
    const V along = Project(chroma0, chroma1, along_), across = Project(chroma0, chroma1, across_);
    // Here and in Keys, a factor moved up by 8 bits makes the upper half of the product a division by 256.
    const V margin = MulHighU16(ShiftLeft16(MaxS16(across, V::Zero() - across), 8), doubledCotangent_);
    const V doubled = AndNot(along + along, GreaterS16(saturationMinimum_, along));
    return MinS16(SubSatU16(doubled, margin), V::Splat16(kFullKey));
  }

  V Keys(V raw) const {
    const V keys = SubSatU16(AddSatU16(MulHighU16(ShiftLeft16(raw ^ flipBefore_, 8), gain_), raise_), lower_);
    return LimitToByte(keys) ^ flipAfter_;
  }

  void SuppressSpill(V raw, V& first, V& second) const {
    const V scaled = ShiftLeft16(raw, 7);
    const V low = InterleaveLow16(scaled, raw), high = InterleaveHigh16(scaled, raw);
    const V cb = Project(low, high, spillCb_), cr = Project(low, high, spillCr_);
    first = WithoutSpill(first, InterleaveLow16(cb, cr));
    second = WithoutSpill(second, InterleaveHigh16(cb, cr));
  }

 private:
  // A factor of up to 23 bits, to multiply (128 * x, x) with.
  static V Halves(int32_t factor) { return V::Repeat16(factor >> 7, factor & 127); }

  static V Project(V first, V second, V factors) {
    constexpr int kBits = Fixed14Arithmetic::kBits;
    return PackS16(ShiftRightS32(MulAdd16(first, factors), kBits), ShiftRightS32(MulAdd16(second, factors), kBits));
  }

  static V WithoutSpill(V pixels, V spill) {
    return (pixels & V::Splat16(0xFF00)) | ClampS16(SubSatS16(EvenBytes(pixels), spill), V::Zero(), V::Splat16(255));
  }

  V along_, across_, doubledCotangent_, saturationMinimum_, spillCb_, spillCr_, raise_, lower_, gain_;
  V flipBefore_, flipAfter_;
};

constexpr uint32_t kStepPixels = V::kBytes / 2;

[[gnu::flatten]] void KeyGroups(const ChromaRow& row, uint32_t pixels, const VectorArithmetic arithmetic) {
  const auto step = [&](const uint8_t* from, uint8_t* to, uint8_t* key) {
    V first = V::Load(from), second = V::Load(from + V::kBytes);
    const V raw = arithmetic.RawKeys(first, second);
    arithmetic.SuppressSpill(raw, first, second);
    first.Store(to);
    second.Store(to + V::kBytes);
    PackU8(arithmetic.Keys(raw), V::Zero()).StoreHalf(key);
  };
  ForEachGroup<kStepPixels>(pixels, step, In<4 * kStepPixels>{row.foreground}, Out<4 * kStepPixels>{row.output},
                            Out<kStepPixels>{row.key});
}

[[gnu::flatten]] void ShowMatteOfGroups(const ChromaRow& row, uint32_t pixels, const VectorArithmetic arithmetic) {
  const auto grey = [](V source, V keys) {
    return (source & V::Splat32(0xFF000000)) | ShiftLeft32(keys, 8) | V::Splat16(kChromaZero);
  };
  const auto step = [&](const uint8_t* from, uint8_t* to) {
    const V first = V::Load(from), second = V::Load(from + V::kBytes);
    const V keys = arithmetic.Keys(arithmetic.RawKeys(first, second));
    grey(first, WidenLow16(keys)).Store(to);
    grey(second, WidenHigh16(keys)).Store(to + V::kBytes);
  };
  ForEachGroup<kStepPixels>(pixels, step, In<4 * kStepPixels>{row.foreground}, Out<4 * kStepPixels>{row.output});
}

}  // namespace

void ChromaKeyYUV4444_SSE2(const ChromaJob& job) {
  const Fixed14Arithmetic scalar(job.settings);
  const VectorArithmetic vector(scalar);
  const uint32_t grouped = job.size.width - job.size.width % kGroupPixels;
  ForEachRow(job, [&](const ChromaRow& row) {
    (row.showsMatte ? ShowMatteOfGroups : KeyGroups)(row, grouped, vector);
    KeyPixels(row, grouped, scalar);
  });
}

}  // namespace Ixo2::keying
