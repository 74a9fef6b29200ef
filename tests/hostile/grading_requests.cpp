/*
 * Draws fuzzed parameters for colour adjustment, table lookup, posterizing and base colour
 * correction, and makes one call with them per request. A request function asks the Scene for a
 * source first and then a target, which may be that same source, and returns the status that
 * Scene::Check later judges the pictures by. Since Input hands out bytes in sequence, adding or
 * removing a draw shifts the meaning of the bytes after it.
 */
#include <array>
#include <cmath>
#include <cstring>

#include "hostile/requests.h"
#include "ixo2/base_color_correction.h"
#include "ixo2/color_adjustment.h"
#include "ixo2/look_up_table.h"
#include "ixo2/posterize.h"

namespace Ixo2::test {
namespace {

using namespace formats;

Status Adjust(Input& input, Scene& scene) {
  ColorAdjustment adjustment;
  adjustment.SetBrightness(input.Real(-1, 1));
  adjustment.SetContrast(input.Real(0, 4));
  adjustment.SetSaturation(input.Real(0, 4));
  adjustment.SetHue(input.Real(-180, 180));
  adjustment.SetYgamma(input.Real(0, 3));
  // Source and target are drawn from the same list with the scene's one format choice, so they
  // mostly agree in format.
  const Formats likely = {Bgra, Rgb24, Yuv4444, YCbCrA, Uyvy};
  ImageView& source = scene.Source(likely);
  return adjustment.Do(source, scene.TargetOr(source, likely), scene.Style());
}

void Reshape(Input& input, LookUpTable& tables) {
  if (input.OneIn(4)) tables.Init(input.Count(5), input.OneOf({0u, 1u, 255u, 256u, 300u}), input.Count(17));
  const uint32_t table = input.Count(4);
  const double low = input.Real(), high = input.Real();
  switch (input.Below(3)) {
    case 0: return tables.SetLUTtoGammaCorrect(table, input.Enumerator(TypeOfGamma::Bt709InverseExtended), low, high);
    case 1:
      // The unary plus turns the lambda into a function pointer, without which it has no common
      // type with nullptr. The function is not finite at x = 0 and is NaN for negative x.
      return tables.SetLUTbyFunction(
          table, input.OneIn(8) ? nullptr : +[](double x) { return std::log(x) / x; }, low, high);
    default:
      return tables.SetLUT(table, input.Count(256), tables.GetLUT(input.Count(4), input.Count(256)) + input.Word());
  }
}

Status LookUp(Input& input, Scene& scene) {
  const Formats likely = {Uyvy, Yuy2, Yuv4224};
  ImageView& source = scene.Source(likely);
  ImageView& target = scene.TargetOr(source, likely);
  const auto posterize = [&]<class Operation>(Operation operation) {
    const auto channel = input.Enumerator(Operation::WhichChannelEnum::Alpha);
    operation.SetLevels(input.Real(1, 255));
    // Scales one channel by a factor mostly in 0..1, so that the channels differ: a level of 100
    // and a factor of 0.2 set 20.
    operation.SetLevels(channel, operation.GetLevels(channel) * input.Real());
    return operation.Do(source, target, scene.Style());
  };
  if (input.Flag()) return input.Flag() ? posterize(Posterize()) : posterize(PosterizeLUT());

  InvertLUT tables;
  Reshape(input, tables);
  tables.SetInvert(input.Enumerator(InvertLUT::WhichChannelEnum::Alpha), input.Flag());
  return input.Flag() ? tables.Do(source, target, scene.Style())
                      : tables.Do(source, target, input.Real(), scene.Style());
}

Status LookUpRawRows(Input& input, Scene& scene) {
  const uint32_t width = scene.width(), height = scene.height();
  if (input.Flag()) {
    static LookUpTable3D table;
    const Rows from = scene.SourceRows(4 * width), to = scene.TargetRows(4 * width);
    return table.Do(from.words(), to.words(), width, height, from.pitch, to.pitch, input.Word());
  }
  static LookUpTable fit(3, 65536), unfit(3, 256);
  // Colour rows hold whole pairs and alpha rows one byte per pixel: a width of 5 needs 12 and 5
  // bytes.
  const Rows from = scene.SourceRows(PairBytes(width)), fromAlpha = scene.SourceRows(width);
  const Rows to = scene.TargetRows(PairBytes(width)), toAlpha = scene.TargetRows(width);
  return (input.OneIn(8) ? unfit : fit)
      .Do_ButUseComponentAndAlphaYCrCb4224(from.words(), fromAlpha.bytes, to.words(), toAlpha.bytes, width, height,
                                           from.pitch, fromAlpha.pitch, to.pitch, toAlpha.pitch);
}

Status Correct(Input& input, Scene& scene) {
  using BaseCC2::tagBASECOLORCORRINFO;
  std::array<int16_t, 16> settings{};
  // With 1, OneIn holds for every setting; with 8, about two of the sixteen are drawn and the
  // others stay 0.
  const uint32_t sparseness = 1 + input.Below(8);
  for (int16_t& setting : settings) {
    if (input.OneIn(sparseness)) setting = static_cast<int16_t>(input.Integer(-256, 256));
  }
  tagBASECOLORCORRINFO info{};
  info.dwSize = input.OneIn(16) ? input.Below(sizeof info) : sizeof info;
  info.wFlags = static_cast<uint16_t>(input.Count(15));
  // Fills the last 32 bytes of the struct, so it depends on the sixteen 16-bit settings being its
  // final members.
  std::memcpy(reinterpret_cast<uint8_t*>(&info) + sizeof info - sizeof settings, settings.data(), sizeof settings);
  ImageView& source = scene.Source({Uyvy, Yuv4224});
  ImageView& target = scene.TargetOr(source, {Uyvy, Yuv4224}, Reach::Image);
  return BaseCC2::BaseColorCorrection().Do(source, target, info, scene.Style());
}

constexpr Request kRequests[] = {
    {"adjust", Adjust},
    {"look up", LookUp},
    {"look up raw rows", LookUpRawRows},
    {"correct", Correct},
};

}  // namespace

// AllRequests calls this once for begin and once for end, so both spans must refer to the same
// static array.
std::span<const Request> GradingRequests() { return kRequests; }

}  // namespace Ixo2::test
