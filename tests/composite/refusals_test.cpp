/*
 * Feeds the compositor views, formats, routes, styles and null pointers that it must turn down,
 * and checks the status it returns. A table puts the view operations behind one signature, so a
 * test can loop over them and pick out exceptions by name. ExpectRefusal also compares the target
 * with a copy taken before the call. The raw overloads have a table of their own, which lists the
 * styles they accept.
 */
#include "scene.h"

namespace Ixo2::test {
namespace {

using namespace formats;
using Bits = AggregateBitsPerChannelEnum;
using View = ImageView&;

// Each operation on views, from one source and one gradient into a target.
struct Operation {
  const char* name;
  // Set for operations that work on 32-bit words whatever they hold. Depth alone is no reason for
  // these to refuse, apart from the matte.
  bool takesAnyWords;
  // A plain function pointer, which the lambdas convert to because they capture nothing.
  Status (*run)(View from, View key, View to);
};

constexpr auto kBest = Style::Best;
// Lives at namespace scope so that those lambdas can reach it without a capture.
IxoCompositor compositor;

// Operations that need no source or key ignore them. AoverB gets the target as its source 1 too,
// so its B and its target have the same format.
constexpr Operation kOperations[] = {
    {"route", false, [](View from, View, View to) { return compositor.RouteChannels(from, to, {1}, {}, kBest); }},
    {"replace", false, [](View from, View, View to) { return compositor.ReplaceChannels(from, to, 0, kBest); }},
    {"fill", false, [](View, View, View to) { return compositor.Fill(to, 1, 1, kBest); }},
    {"fill alpha", false, [](View, View, View to) { return compositor.FillAlpha(to, 1, kBest); }},
    {"over", false, [](View from, View, View to) { return compositor.AoverB(from, to, to, kBest); }},
    {"fade", false,
     [](View from, View, View to) { return compositor.CompositeUnshapedAoverBwithFadeOfA(from, from, to, 1, kBest); }},
    {"dissolve", false, [](View from, View, View to) { return compositor.CrossDissolve(from, from, to, 1, kBest); }},
    {"wipe", false,
     [](View from, View key, View to) {
       return compositor.CompositeTwoSrcAndAlphaGradient(from, from, key, to, 1, 1, kBest);
     }},
    {"border", false,
     [](View from, View key, View to) {
       return compositor.CompositeTwoSrcAndAlphaGradientWithBorder(from, from, key, to, 1, 1, 1, 1, 0, kBest);
     }},
    {"mix", true, [](View from, View, View to) { return compositor.CompositeTwoSources(from, from, to, kBest); }},
    {"matte", true,
     [](View from, View key, View to) { return compositor.CompositeTwoSrcAndAlpha(from, from, key, to, kBest); }},
    {"probe", true, [](View from, View, View to) { return compositor.ReadTwoSourcesWriteDst(from, from, to, kBest); }},
};

void ExpectRefusal(const Operation& operation, const ImageDescriptor& from, const ImageDescriptor& key,
                   const ImageDescriptor& to) {
  // The copy has to be made before the operation runs, or a partial write would go unnoticed.
  const Picture source(from, kTight, 2), control(key), target(to), before(target);
  EXPECT_EQ(operation.run(source.view(), control.view(), target.view()), kUnsupportedFormat) << operation.name;
  EXPECT_TRUE(SamePixels(target, before)) << operation.name;
}

TEST(Refusals, ViewsWithoutAnImageOrMemory) {
  const Picture source(Bgra(8, 2)), key(Key(8, 2));
  // The first image is built on a null pointer. The second has a full description but no memory.
  Image invalid(nullptr, 32, Bgra(8, 2), 1, 1), withoutMemory(Shaped(Bgra(8, 2)), 3, 2);
  for (const Operation& operation : kOperations) {
    // The views are copied out of the list because the operations take them by non-const
    // reference.
    for (ImageView target : {ImageView(), ImageView(&invalid)}) {
      EXPECT_EQ(operation.run(source.view(), key.view(), target), kMissingMemory) << operation.name;
    }
    // Those that need an alpha plane object to the format first.
    const bool needs4224 = operation.name == std::string("fill alpha") || operation.name == std::string("over");
    ImageView target(&withoutMemory);
    // The picture is shaped Bgra, which these two refuse whether or not there is memory, so the
    // format decides the status first.
    EXPECT_EQ(operation.run(source.view(), key.view(), target), needs4224 ? kUnsupportedFormat : kMissingMemory)
        << operation.name;
  }
}

TEST(Refusals, PlanarAndDeepPictures) {
  for (const Operation& operation : kOperations) {
    // Planar pictures are refused by the whole table, the operations on words included.
    ExpectRefusal(operation, Yuv422P(8, 2), Key(8, 2), Yuv422P(8, 2));
    if (operation.takesAnyWords) continue;
    const ImageDescriptor deep = WithDepth(Bgra(8, 2), Bits::Bits16),
                          deepPairs = WithDepth(Yuv4224(8, 2), Bits::Bits10);
    // The target is shaped because the fade refuses one that is not, and the pairs below use the
    // second form because AoverB refuses the first. Depth is then what is left for those two to
    // refuse.
    ExpectRefusal(operation, deep, Key(8, 2), Shaped(deep));
    ExpectRefusal(operation, deepPairs, Key(8, 2), Shaped(deepPairs, ShapedEnum::ShapedSecondForm));
    ExpectRefusal(operation, WithDepth(Key(8, 2), Bits::Bits16), Key(8, 2), WithDepth(Key(8, 2), Bits::Bits16));
  }
}

TEST(Refusals, ViewsThatDoNotGoTogether) {
  const ImageDescriptor deep = WithDepth(Bgra(8, 2), Bits::Bits16);
  for (const Operation& operation : kOperations) {
    const std::string name = operation.name;
    // The fills see just the target, so a source of another format means nothing to them.
    if (!name.starts_with("fill")) ExpectRefusal(operation, Bgra(8, 2), Key(8, 2), Uyvy(8, 2));
    // Source and target agree here. The pairs with a separate alpha plane are refused all the
    // same.
    if (operation.takesAnyWords) ExpectRefusal(operation, Yuv4224(8, 2), Key(8, 2), Yuv4224(8, 2));
    // The matte has one byte per word, and deep pictures are refused here although the mix and the
    // probe are not asked to refuse them.
    if (name == "matte") ExpectRefusal(operation, deep, Key(8, 2), deep);
    if (name == "fade") ExpectRefusal(operation, Bgra(8, 2), Key(8, 2), Bgra(8, 2));
    if (name == "over") ExpectRefusal(operation, Yuv4224(8, 2), Key(8, 2), Shaped(Yuv4224(8, 2)));
    // A 16-bit key is refused by the plain wipe alone. The wipe with a border takes one, but not a
    // 10-bit key, and neither takes a key that is a pair format.
    if (name == "wipe") ExpectRefusal(operation, Bgra(8, 2), WithDepth(Key(8, 2), Bits::Bits16), Bgra(8, 2));
    if (name == "wipe" || name == "border") {
      ExpectRefusal(operation, Bgra(8, 2), WithDepth(Key(8, 2), Bits::Bits10), Bgra(8, 2));
      ExpectRefusal(operation, Bgra(8, 2), Uyvy(8, 2), Bgra(8, 2));
    }
  }
}

TEST(Refusals, Routes) {
  const Picture picture(Bgra(4, 2)), before(picture);
  ImageView& view = picture.view();
  // Channel 4 is out of range for the four channels 0 to 3, which is a bad route. Five entries are
  // too many for the format, which gives the other status. Source and target are one view, so a
  // partial route would show in the picture.
  EXPECT_EQ(compositor.RouteChannels(view, view, {1, 0, 4}, {}, kBest), IxoCompositor::kBadRoute);
  EXPECT_EQ(compositor.RouteChannels(view, view, {1, 0, 2, 3, 0}, {}, kBest), kUnsupportedFormat);
  EXPECT_TRUE(SamePixels(picture, before));
}

TEST(Refusals, StylesAndNullBuffers) {
  using enum ProcessingStyleEnum;
  const Picture picture(Bgra(1, 1));
  ImageView& view = picture.view();
  uint32_t word = 0;
  uint8_t byte = 0;
  uint32_t* const w = &word;
  IxoCompositor mmxOnly;
  // The setting is made on one compositor and the tests use its copy, which must have kept it.
  // SumOfAbsDiffs shows that: it refuses IntegerSimd here.
  mmxOnly.SetMMXonlyStyle(true);
  IxoCompositor copy = mmxOnly;
  const struct {
    // The styles for which run must succeed. Best is in none of the lists: the raw overloads want
    // a concrete style, while the view overloads below take it.
    Styles accepted;
    // The pointer is the one replaced by null in the second call. In the last row it stands for
    // source 1, elsewhere for the target.
    std::function<Status(uint32_t*, uint32_t)> run;
  } kRaw[] = {
      {{IntegerSimd}, [&](auto to, auto style) { return copy.CompositeTwoSources(w, w, to, 1, 1, 0, 0, 0, style); }},
      {{ScalarFloat, ScalarFixed, IntegerSimd},
       [&](auto to, auto style) { return copy.CrossDissolve(w, w, to, 1, 1, 0, 0, 0, 0.5, style); }},
      {{ScalarFixed, IntegerSimd},
       [&](auto to, auto style) { return copy.CompositeTwoSrcAndAlpha(w, w, w, to, 1, 1, 0, 0, 0, 0, style); }},
      {{ScalarFixed, IntegerSimd},
       [&](auto to, auto style) {
         return copy.CompositeTwoSrcAndAlphaGradient(w, w, w, to, 1, 1, 0, 0, 0, 0, 0, 1, style);
       }},
      {{IntegerSimd},
       [&](auto to, auto style) {
         return copy.CompositeTwoSrcCSCAndAlphaGradient(w, w, w, to, 1, 1, 0, 0, 0, 0, 0, 1, style);
       }},
      {{ScalarFixed}, [&](auto to, auto style) { return copy.XSubPixelPosition(w, to, 1, 1, 0, 0, 0.5, style); }},
      {{ScalarFixed}, [&](auto b, auto style) { return copy.SumOfAbsDiffs(w, b, &byte, 1, 1, 0, 0, 0, style); }},
  };
  for (const Style style : kAllStyles) {
    SCOPED_TRACE(Number(style));
    for (const auto& [accepted, run] : kRaw) {
      EXPECT_EQ(run(w, Number(style)), std::count(accepted.begin(), accepted.end(), style) ? kOk : kUnknownStyle);
      // Expected for refused styles as well, so the pointers must be checked before the style.
      EXPECT_EQ(run(nullptr, Number(style)), kMissingMemory);
    }
    // The overloads on views accept more styles than the raw ones, and the two differ over
    // Reference.
    EXPECT_EQ(copy.CompositeTwoSources(view, view, view, style),
              style == FloatSimd || style == Reference ? kUnknownStyle : kOk);
    EXPECT_EQ(copy.CompositeTwoSrcAndAlpha(view, view, view, view, style), style == FloatSimd ? kUnknownStyle : kOk);
  }
}

}  // namespace
}  // namespace Ixo2::test
