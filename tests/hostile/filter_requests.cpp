/*
 * Drives the defocus, deinterlace, histogram, noise and comparison operations with parameters
 * drawn from the input. Some filters are built anew for each request, while the threaded defocus
 * and the noise reduction are static and keep their state between requests. The requests on raw
 * rows work out the bytes of a row from the drawn mode or kind before they ask the scene for
 * memory. That size and the arguments of the call have to agree, so change them together.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "hostile/requests.h"
#include "ixo2/deep_defocus.h"
#include "ixo2/deinterlace.h"
#include "ixo2/histogram.h"
#include "ixo2/image_compare.h"
#include "ixo2/noise_reduction.h"
#include "ixo2/noise_source.h"

namespace Ixo2::test {
namespace {

using namespace formats;

Status Defocus(Input& input, Scene& scene) {
  static DeepDefocusMT threaded(3, 8);
  ImageView& source = scene.Source({Bgra, Yuv4444});
  ImageView& target = scene.Target({Bgra, Yuv4444});
  // The forwarding reference lets one body run both the kept threaded filter and a temporary one.
  const auto run = [&](auto&& filter) {
    return filter.Do(source, target, input.Real(0, 12), input.Real(0, 8), input.Count(8), input.Count(80),
                     input.Count(3), input.Count(20), scene.Style());
  };
  return input.OneIn(4) ? run(threaded) : run(DeepDefocus(input.Flag() ? 8 : input.Count(33)));
}

Status RebuildField(Input& input, Scene& scene) {
  Deinterlace filter;
  filter.SetShowKey(input.OneIn(4));
  filter.SetForceInterpolation(input.OneIn(4));
  // Uyvy is listed twice to make it the likelier pick.
  const Formats likely = {Bgra, Uyvy, Uyvy, Yuy2, Yuv4224};
  ImageView& reference = scene.Source(likely);
  ImageView& current = scene.Source(likely);
  const WhichFieldEnum field = input.Enumerator(WhichFieldEnum::OddLines);
  const double threshold = input.Real(), gain = input.Real(0, 127);
  // The form with two sources may write over the current view. The form with three gets a target
  // of its own.
  if (input.Flag()) {
    return filter.Do(reference, current, scene.TargetOr(current, likely), field, threshold, gain, scene.Style());
  }
  ImageView& third = scene.Source(likely);
  return filter.Do(reference, current, third, scene.Target(likely), field, threshold, gain, scene.Style());
}

Status Count(Input& input, Scene& scene) {
  Histogram histogram(input.Count(9), input.OneOf({256u, 256u, 0u, 255u, 300u, 0x40000001u}));
  // The indices are drawn without regard to the sizes given to the constructor, so they can lie
  // past the end: a histogram of 256 bins can be asked for bin 300.
  histogram.Set(input.Count(9), input.Count(300), histogram.Get(input.Count(9), input.Count(300)) - 1);
  histogram.Increment(input.Count(9), input.Count(300));
  histogram.Clear(input.Count(9));
  // The work is done on a copy, which brings the copy constructor in. Both objects are destroyed
  // afterwards, so they must not own the same storage.
  return Histogram(histogram).Do(scene.Source({Bgra}), input.Integer(3, 4), scene.Style());
}

struct Weights {
  // The three values are drawn even when they are not given, so the draws that follow do not
  // depend on the flag. Braces make the order of the three certain.
  explicit Weights(Input& input) : isGiven(input.Flag()), values{input.Real(), input.Real(), input.Real()} {}

  double* data() { return isGiven ? values.data() : nullptr; }

  bool isGiven;
  std::array<double, 3> values;
};

// The frames of a noise filter share one pitch.
std::vector<uint32_t*> NewFrames(Scene& scene, uint32_t count, uint32_t pitch) {
  std::vector<uint32_t*> frames(count);
  // Rows serves here just to view the block as words. The pointers own nothing; the memory stays
  // with the scene.
  for (uint32_t*& frame : frames) frame = Rows{scene.SourceBlock(pitch * scene.height())}.words();
  return frames;
}

// Chooses between the temporal filter, which takes three frames, and the spatial one, which takes
// a drawn number of them. The mode is an argument of the spatial filter alone.
Status ReduceNoise(Input& input, Scene& scene) {
  static NoiseReduction filter;
  const uint32_t width = scene.width(), height = scene.height();
  const uint32_t mode = input.OneIn(8) ? input.Count(3) : input.OneOf({filter.kMode4444, filter.kMode422});
  const bool isTemporal = input.OneIn(4);
  // Four bytes a pixel apply to the spatial filter in mode 4444. The temporal filter and the other
  // modes use packed pairs.
  const uint32_t rowBytes = !isTemporal && mode == filter.kMode4444 ? 4 * width : PairBytes(width);
  // The extra 0, 1 or 4 bytes go to the source frames; the target has a pitch of its own.
  const uint32_t pitch = rowBytes + input.OneOf({0u, 0u, 1u, 4u});
  const Rows target = scene.TargetRows(rowBytes);
  Weights weights(input);
  if (isTemporal) {
    const std::vector<uint32_t*> frames = NewFrames(scene, 3, pitch);
    // The temporary Weights lives until the call has returned, so its pointer is good for that
    // long.
    return filter.DoFilterSAT(frames[0], frames[1], frames[2], target.words(), width, height, pitch, target.pitch,
                              input.Byte(), input.Byte(), weights.data(), Weights(input).data(), input.Word());
  }

  // The fourth level has no initializer and is therefore zero.
  float levels[4] = {input.Float(0, 30), input.Float(0, 30), input.Float(0, 30)};
  // The filter is static, so when this is skipped it goes on with the levels that earlier requests
  // left in it.
  if (input.Flag()) filter.SetBaseNoiseLevel(levels);
  filter.AutomaticNoiseLevelAdjustment(input.Flag());
  // A window costs its area for every pixel, so the large sizes are only those that are refused.
  const auto size = [&] { return input.OneIn(16) ? input.OneOf({0u, 2u, 0x7FFFFFFFu, ~0u}) : 1 + 2 * input.Below(4); };
  // The list can be empty, and its length is passed on as the frame count. The two window sizes
  // are drawn separately, so a window need not be square.
  std::vector<uint32_t*> frames = NewFrames(scene, input.OneOf({1u, 1u, 3u, 3u, 2u, 0u}), pitch);
  return filter.DoFilterSSF(frames.data(), target.words(), width, height, pitch, target.pitch, weights.data(), size(),
                            size(), static_cast<uint32_t>(frames.size()),
                            input.Enumerator(NoiseReduction::AlphaControlEnum::PerChannel), input.Flag(),
                            input.Real(0, 2), mode, input.Count(filter.kVariantMeasuring));
}

Status AddNoise(Input& input, Scene& scene) {
  NoiseSource noise;
  const uint32_t width = scene.width(), height = scene.height();
  const Rows from = scene.SourceRows(4 * width), to = scene.TargetRows(4 * width);
  const double a = input.Real(-100, 100), b = input.Real(-100, 100);
  switch (input.Below(3)) {
    case 0: return noise.AddGaussian(from.words(), to.words(), width, height, from.pitch, to.pitch, a, b);
    case 1: return noise.AddUniform(from.words(), to.words(), width, height, from.pitch, to.pitch, a, b);
    // The bit errors take one further draw and leave a and b unused.
    default: return noise.UniformBitErrors(from.words(), to.words(), width, height, from.pitch, to.pitch, input.Real());
  }
}

Status Compare(Input& input, Scene& scene) {
  ImageCompare compare(input.Count(4));
  compare.SetLargestAllowableError(input.Count(4), input.Count(255), input.Count(255));
  const uint32_t width = scene.width(), height = scene.height();
  // Both images usually have the same kind. One time in eight the second kind is drawn on its own,
  // yet both buffers are still sized by the first.
  const uint32_t kind = input.Count(ImageCompare::kPacked422WithAlpha),
                 otherKind = input.OneIn(8) ? input.Count(3) : kind;
  // For a width of 10 this gives 40, 10 or 20 bytes.
  const uint32_t rowBytes = kind == ImageCompare::kPixels32   ? 4 * width
                            : kind == ImageCompare::kSamples8 ? width
                                                              : 2 * width;
  const Rows a = scene.SourceRows(rowBytes), b = scene.SourceRows(rowBytes);
  // Between 0 and 4 records, so there may be no room for a miscompare, or less than the images
  // call for.
  std::vector<Miscompare> records(input.Below(5));
  const auto capacity = static_cast<uint32_t>(records.size());
  if (input.Flag()) {
    return compare.AreImagesEqual(a.words(), b.words(), width, height, a.pitch, b.pitch, kind, otherKind,
                                  records.data(), capacity);
  }
  const Rows alphaA = scene.SourceRows(width), alphaB = scene.SourceRows(width);
  // Plane 0 holds the pixels and plane 1 the alpha, at one byte a pixel. The pitches must stand in
  // the same order as the planes.
  uint32_t *planesA[] = {a.words(), alphaA.words()}, *planesB[] = {b.words(), alphaB.words()};
  int32_t pitchesA[] = {a.pitch, alphaA.pitch}, pitchesB[] = {b.pitch, alphaB.pitch};
  return compare.AreImagesEqual(planesA, planesB, width, height, pitchesA, pitchesB, kind, otherKind, records.data(),
                                capacity);
}

constexpr Request kRequests[] = {
    {"defocus", Defocus},          {"deinterlace", RebuildField}, {"count", Count},
    {"reduce noise", ReduceNoise}, {"add noise", AddNoise},       {"compare", Compare},
};

}  // namespace

std::span<const Request> FilterRequests() { return kRequests; }

}  // namespace Ixo2::test
