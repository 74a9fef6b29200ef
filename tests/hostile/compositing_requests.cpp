/*
 * Builds one compositing, keying or overlay call out of the input and returns its status. A
 * request function asks the scene for source and target memory, draws the parameters from the
 * input, sets up a compositor, keyer or mixup and then makes the call. One request works on bare
 * rows with explicit sizes and pitches, the others on image views. The order of the draws decides
 * what a given input means, so adding, dropping or moving one changes which call a stored input
 * leads to. Callers reach the functions through the table at the end.
 */
#include <vector>

#include "hostile/requests.h"
#include "ixo2/chroma_keyer.h"
#include "ixo2/compositor.h"
#include "ixo2/mixup.h"
#include "ixo2/table_keyers.h"

namespace Ixo2::test {
namespace {

using namespace formats;

IxoCompositor NewCompositor(Input& input) {
  IxoCompositor compositor;
  compositor.SetMMXonlyStyle(input.OneIn(4));
  return compositor;
}

Status MoveChannels(Input& input, Scene& scene) {
  using Routing = IxoCompositor::ChannelRoutingEnum;
  // The compositor is made before the views are, so its draw comes first in the input.
  IxoCompositor compositor = NewCompositor(input);
  ImageView& source = scene.Source({Bgra, Yuv4444});
  // The source is offered as an alternative target, which covers working in place.
  ImageView& target = scene.TargetOr(source, {Bgra, Yuv4444});
  // Count includes its limit, so this draws 0 to 15, which is every setting of four bits.
  if (input.Flag()) return compositor.ReplaceChannels(source, target, input.Count(15), scene.Style());
  // The two lists are sized by separate draws of 0 to 5 entries. They can be empty, differ in
  // length, or hold more entries than a pixel has bytes.
  std::vector<uint32_t> route(input.Below(6));
  std::vector<Routing> kind(input.Below(6));
  // Entries run from 0 to 3, the byte positions within a four-byte pixel.
  for (uint32_t& byte : route) byte = input.Count(3);
  for (Routing& from : kind) from = input.Enumerator(Routing::FromDestination);
  return compositor.RouteChannels(source, target, route, kind, scene.Style());
}

Status Fill(Input& input, Scene& scene) {
  IxoCompositor compositor = NewCompositor(input);
  ImageView& target = scene.Target({Bgra, Uyvy, Yuy2, Yuv4224, Key});
  if (input.OneIn(3)) return compositor.FillAlpha(target, input.Word(), scene.Style());
  // Half of the fills pass kAllBits and the others an arbitrary word, so the full and the partial
  // case both come up often.
  return compositor.Fill(target, input.Word(), input.Flag() ? IxoCompositor::kAllBits : input.Word(), scene.Style());
}

Status MixTwoViews(Input& input, Scene& scene) {
  IxoCompositor compositor = NewCompositor(input);
  const Formats likely = {Bgra, Rgb24, Yuv4444, Uyvy, Yuy2, Yuv4224};
  ImageView& a = scene.Source(likely);
  ImageView& b = scene.Source(likely);
  // Either source can be offered as the target, because overwriting the first and overwriting the
  // second are different cases for a loop that reads both.
  ImageView& target = scene.TargetOr(input.Flag() ? a : b, likely);
  const ProcessingStyleEnum style = scene.Style();
  // Takes the value that the read-only operations compute. It is dropped, and just their status is
  // returned.
  uint32_t result = 0;
  // Below excludes its limit, so the draw is 0 to 5 and the default stands for 5 alone. Cases 4
  // and 5 leave the target unused, though it has been drawn by then.
  switch (input.Below(6)) {
    case 0: return compositor.CrossDissolve(a, b, target, input.Real(), style);
    case 1: return compositor.CompositeTwoSources(a, b, target, style);
    case 2: return compositor.CompositeTwoSrcAndAlpha(a, b, scene.Source({Key}), target, style);
    case 3: return compositor.ReadTwoSourcesWriteDst(a, b, target, style);
    case 4: return compositor.ReadOnlyTwoSources(a, b, result, style);
    default: return compositor.ReadOnlySingleSource(a, result, style);
  }
}

// Sets the shaping marks that the two layering operations work with: AoverB for Yuv4224, and the
// fade of an unshaped A for Bgra. Now and then a mark is left out, so that an operation also meets
// images with some other shaping.
Status Layer(Input& input, Scene& scene) {
  const bool isRgb = input.Flag();
  const Format format = isRgb ? Bgra : Yuv4224;
  ImageView& a = scene.Source({format});
  ImageView& b = scene.Source({format});
  ImageView& target = scene.TargetOr(b, {format});
  const auto mark = [&](ImageView& view, ShapedEnum shaping) {
    // A view can be without an image, hence the test. It comes first, so such a view uses up no
    // draw either.
    if (view.GetImage() && !input.OneIn(8)) view.GetImage()->SetPixelShaping(shaping);
  };
  mark(a, ShapedEnum::Straight);
  mark(b, isRgb ? ShapedEnum::Straight : ShapedEnum::ShapedSecondForm);
  // The target is marked last, and that matters when it is b itself. For Bgra, b is first marked
  // Straight and then Shaped through the target, so the call sees a Shaped background.
  mark(target, isRgb ? ShapedEnum::Shaped : ShapedEnum::ShapedSecondForm);
  if (!isRgb) return NewCompositor(input).AoverB(a, b, target, scene.Style());
  return NewCompositor(input).CompositeUnshapedAoverBwithFadeOfA(a, b, target, input.Real(), scene.Style());
}

Status Wipe(Input& input, Scene& scene) {
  IxoCompositor compositor = NewCompositor(input);
  const Formats likely = {Bgra, Yuv4444, Uyvy, Yuy2, Yuv4224};
  ImageView& a = scene.Source(likely);
  ImageView& b = scene.Source(likely);
  ImageView& gradient = scene.Source({Key});
  ImageView& target = scene.TargetOr(a, likely);
  const double position = input.Real(), softness = input.Real(0, 300);
  // Both forms share the views, position and softness drawn above; the border form draws two more
  // reals and a word.
  if (input.Flag()) {
    return compositor.CompositeTwoSrcAndAlphaGradient(a, b, gradient, target, position, softness, scene.Style());
  }
  return compositor.CompositeTwoSrcAndAlphaGradientWithBorder(
      a, b, gradient, target, position, softness, input.Real(0, 100), input.Real(0, 100), input.Word(), scene.Style());
}

// Reaches the overloads that take pointers, sizes and pitches in place of views. The buffers must
// therefore be sized here, to suit the operation drawn.
Status MixRawRows(Input& input, Scene& scene) {
  IxoCompositor compositor = NewCompositor(input);
  const uint32_t width = scene.width(), height = scene.height(), style = scene.RawStyle();
  enum { Layers, Matte, Dissolve, Gradient, ConvertingGradient, Shift, Differences };
  // Differences has to stay the last enumerator, since it bounds the draw. An operation listed
  // after it would never be picked, and one without a case of its own would end up in
  // SumOfAbsDiffs.
  const uint32_t operation = input.Below(Differences + 1);
  // The converting gradient reads packed pixel pairs, while its target still has four bytes a
  // pixel. At width 5 the other operations get source rows of 20 bytes.
  const uint32_t sourceBytes = operation == ConvertingGradient ? PairBytes(width) : 4 * width;
  // The matte has one byte a pixel. It is allocated whatever the operation, which keeps the draws
  // alike for all of them.
  const Rows a = scene.SourceRows(sourceBytes), b = scene.SourceRows(sourceBytes), matte = scene.SourceRows(width);
  // SumOfAbsDiffs writes one byte a pixel, so its rows are a quarter as long and it is handed
  // bytes rather than words.
  const Rows to = scene.TargetRows(operation == Differences ? width : 4 * width);
  const double share = input.Real(), gain = input.Real();
  switch (operation) {
    case Layers:
      return compositor.CompositeTwoSources(a.words(), b.words(), to.words(), width, height, a.pitch, b.pitch, to.pitch,
                                            style);
    case Matte:
      return compositor.CompositeTwoSrcAndAlpha(a.words(), b.words(), matte.words(), to.words(), width, height, a.pitch,
                                                b.pitch, matte.pitch, to.pitch, style);
    case Dissolve:
      return compositor.CrossDissolve(a.words(), b.words(), to.words(), width, height, a.pitch, b.pitch, to.pitch,
                                      share, style);
    case Gradient:
      return compositor.CompositeTwoSrcAndAlphaGradient(a.words(), b.words(), matte.words(), to.words(), width, height,
                                                        a.pitch, b.pitch, matte.pitch, to.pitch, share, gain, style);
    case ConvertingGradient:
      return compositor.CompositeTwoSrcCSCAndAlphaGradient(a.words(), b.words(), matte.words(), to.words(), width,
                                                           height, a.pitch, b.pitch, matte.pitch, to.pitch, share, gain,
                                                           style);
    case Shift:
      return compositor.XSubPixelPosition(a.words(), to.words(), width, height, a.pitch, to.pitch, share, style);
    default:
      return compositor.SumOfAbsDiffs(a.words(), b.words(), to.bytes, width, height, a.pitch, b.pitch, to.pitch, style);
  }
}

Status KeyByChroma(Input& input, Scene& scene) {
  ChromaKeyerYUV keyer;
  keyer.SetHueAngle(input.Real(0, 360));
  // Stays off 0 and 180, whereas the hue and spill angles span the full circle.
  keyer.SetAcceptanceAngle(input.Real(1, 179));
  keyer.SetSaturationMinimum(input.Real());
  keyer.SetSpillSuppressionAngle(input.Real(0, 360));
  keyer.SetSpillSuppressionGain(input.Real(0, 256));
  keyer.SetKeyOffset(input.Real(-1, 1));
  keyer.SetKeyGain(input.Real(0, 256));
  keyer.SetInvertKeyBeforePostProcessing(input.Flag());
  keyer.SetInvertKeyAfterPostProcessing(input.Flag());
  keyer.SetSplitScreenHeight(input.Count(16), input.Flag());
  const Formats likely = {Yuv4444, Uyvy, Yuv4224};
  ImageView& foreground = scene.Source(likely);
  // The background and the key go in as pointers, so that a call can also be made without them.
  ImageView* background = scene.Optional(scene.Source(likely));
  ImageView& out = scene.TargetOr(foreground, likely);
  return keyer.Do(foreground, background, out, scene.Optional(scene.Target({Key})), scene.Style());
}

Status KeyByTable(Input& input, Scene& scene) {
  // Takes the keyer by value and returns it, so a temporary can be set up and run in one
  // expression. Being generic, it serves both keyers, whose Set takes the same six arguments.
  const auto set = [&](auto keyer) {
    keyer.Set(input.Real(), input.Real(), input.Real(), input.Real(), input.Real(-1, 1), input.Flag());
    return keyer;
  };
  ImageView& source = scene.Source({Uyvy, Yuv4224});
  ImageView& key = scene.Target({Key});
  if (input.Flag()) return set(LumaKeyer()).Do(source, key, nullptr, scene.Style());
  return set(LinearKeyer()).Do(source, key, scene.Style());
}

// False for a view without an image, so it can be asked before the view is known to be usable.
bool IsShaped(const ImageView& view) {
  return view.GetImage() && view.GetImage()->GetPixelShaping() == ShapedEnum::Shaped;
}

Status Overlay(Input& input, Scene& scene) {
  const Formats rgb = {Bgra, Rgb24}, video = {Uyvy, Yuv4224, Yuy2};
  // Foreground, background and result draw on the same family of formats, either RGB or video.
  const Formats likely = input.Flag() ? rgb : video;
  ImageView& foreground = scene.Source(likely);
  if (input.OneIn(4)) return MixupPosition2::Mixup().Center(foreground, scene.Target(likely), scene.Style());
  ImageView& background = scene.Source(likely);
  // Under a premultiplied foreground, a straight background that is also the result is premultiplied as a whole.
  const bool reshapes = IsShaped(foreground) && !IsShaped(background);
  // Reach says how much of the background may change. Region would be too narrow in the reshaping
  // case, where pixels outside the view change as well. The shaping has to be read before the
  // call, which may alter it.
  ImageView& result =
      input.OneIn(4) ? scene.AlsoTarget(background, reshapes ? Reach::Image : Reach::Region) : scene.Target(likely);
  return MixupPosition2::Mixup().Do(foreground, background, result, scene.Style());
}

constexpr Request kRequests[] = {
    {"move channels", MoveChannels},
    {"fill", Fill},
    {"mix two views", MixTwoViews},
    {"layer", Layer},
    {"wipe", Wipe},
    {"mix raw rows", MixRawRows},
    {"key by chroma", KeyByChroma},
    {"key by table", KeyByTable},
    {"overlay", Overlay},
};

}  // namespace

// The table has static storage, so the span stays valid after the return.
std::span<const Request> CompositingRequests() { return kRequests; }

}  // namespace Ixo2::test
