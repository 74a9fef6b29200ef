#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <map>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

#include "samples.h"
#include "support/guarded_memory.h"
#include "support/processor_cap.h"

// A chroma sample that serves fewer pixels than its group is made from those pixels alone: past the right edge of the
// region, past the foot of the shorter view, and on a line of the group that the view leaves out (a region that starts
// on the group's second line, a field of progressive 4:2:0). So it has the colour of the pixels that it serves, never
// one mixed with grey or black. Each case converts a flat, saturated colour into noise; every sample of a converted
// pixel must be one that whole pictures of the colour get in the same style, and every other sample must stay.
namespace Ixo2::test {
namespace {

using enum PixelFormatCode;
using enum ProcessingStyleEnum;
using enum WhichFieldEnum;
using convert::FormatRule;
using convert::FormatSet;
using convert::RuleOf;

constexpr uint32_t kWidth = 36;      // Two 16-pixel vector steps and a tail.
constexpr uint32_t kWholeLines = 8;  // Whole groups of lines in every layout.
constexpr uint32_t kToTheFoot = 0;
// Interlaced 4:2:0 of 14 lines has no chroma row for its last line.
constexpr uint32_t kOddHeight = 13, kEvenHeight = 14;

struct Hue {
  const char* name;
  Color rgb, yCbCr;  ///< B, G, R, A and Cb, Y, Cr, A.
};
constexpr Hue kHues[] = {{"red", {0, 0, 255, 255}, {90, 81, 240, 255}},
                         {"azure", {255, 128, 0, 255}, {203, 105, 63, 255}}};

/// The widths of the source, of the target picture and of its region; both views start at the left edge.
struct Columns {
  uint32_t source, picture, region;
};
constexpr Columns kColumns[] = {
    {kWidth - 1, kWidth - 1, kWidth - 1},  // A picture of odd width: 4:2:2 ends in half a pair, 4:1:1 in three.
    {kWidth - 3, kWidth, kWidth},          // A narrower source: one pixel of the last group.
    {kWidth, kWidth, kWidth - 2},          // A region that ends inside the picture: whole pairs, half a group of 4:1:1.
};

/// The lines of the target view.
struct Lines {
  WhichFieldEnum field;
  int32_t top;  ///< Of the region.
  uint32_t count;
  uint32_t height = kOddHeight;  ///< Of the target picture.
  bool shorterSource = false;    ///< By one line than the target view.
};

struct Case {
  Columns columns;
  Lines lines;
  uint32_t hue;  ///< Of kHues.
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  const Lines& lines = c.lines;
  const char* field = lines.field == Frame ? "frame" : lines.field == EvenLines ? "even lines" : "odd lines";
  out << c.columns.source << " columns into " << c.columns.region << " of " << c.columns.picture << ", " << field
      << " of " << lines.height << " lines from line " << lines.top << ", ";
  if (lines.count == kToTheFoot) {
    out << "to the foot";
  } else {
    out << lines.count << " lines";
  }
  if (lines.shorterSource) out << ", the source one line shorter";
  return out << ", " << kHues[c.hue].name;
}

bool HasColor(PixelFormatCode code) {
  const FormatRule& rule = *RuleOf(code);
  return code != Key && rule.layout.bits == AggregateBitsPerChannelEnum::Bits8 &&
         rule.content != FormatRule::Content::Monochrome;
}

bool SharesChroma(PixelFormatCode code) {
  using enum AggregateChannelSamplingEnum;
  const auto sampling = RuleOf(code)->layout.sampling;
  return sampling == Sampling422 || sampling == Sampling4224 || sampling == Sampling420 || sampling == Sampling411;
}

bool SharesLines(PixelFormatCode code) { return RuleOf(code)->layout.sampling == formats::Sampling::Sampling420; }

// The last line of interlaced 4:2:0 of 4k + 2 lines has none.
bool HasChromaRow(const Picture& picture, uint32_t y) {
  return !Is420(picture) || ChromaRowOf(picture, y) < picture.Rows(1);
}

// Into 4:2:0, each line of a group of four starts the view in the frame and in either field, and the view ends on each
// line of a group or at the foot of a picture of odd or even height. Where each line has chroma of its own, a few
// views show the same. A sample mixed with grey or black shows in either hue, so they take turns.
std::vector<Case> CasesInto(PixelFormatCode to) {
  std::vector<Lines> views;
  if (SharesLines(to)) {
    for (const auto field : {Frame, EvenLines, OddLines}) {
      for (int32_t top = 0; top < 4; ++top) {
        for (uint32_t count = 1; count <= 4; ++count) views.push_back({field, top, count});
        for (const uint32_t height : {kOddHeight, kEvenHeight}) {
          for (const bool shorterSource : {false, true}) {
            views.push_back({field, top, kToTheFoot, height, shorterSource});
          }
        }
      }
    }
  } else {
    views = {{Frame, 0, kToTheFoot}, {Frame, 0, kToTheFoot, kEvenHeight, true}, {OddLines, 1, 3}, {EvenLines, 3, 2}};
  }
  std::vector<Case> cases;
  for (size_t columns = 0; columns < std::size(kColumns); ++columns) {
    for (size_t view = 0; view < views.size(); ++view) {
      cases.push_back({kColumns[columns], views[view], static_cast<uint32_t>((columns + view) % std::size(kHues))});
    }
  }
  return cases;
}

enum class Role { Noise, Whole, Target, Expected, Threaded };

// Guarded pictures are slow to map, so each role keeps one of every code and size for all the cases of a pair.
class Pictures {
 public:
  Picture& Reuse(Role role, PixelFormatCode code, uint32_t width, uint32_t height) {
    const auto key = std::tuple(role, code, width, height);
    auto found = pictures_.find(key);
    if (found == pictures_.end()) found = pictures_.emplace(key, PictureOf(code, width, height, kOddPitch)).first;
    return found->second;
  }

  /// The same noise each time.
  Picture& Noise(Role role, PixelFormatCode code, uint32_t width, uint32_t height) {
    Picture& picture = Reuse(role, code, width, height);
    const Picture& noise = Reuse(Role::Noise, code, width, height);  // Pictures start as noise.
    for (uint32_t plane = 0; plane < picture.PlaneCount(); ++plane) picture.Fill(noise.Pixels(plane), plane);
    return picture;
  }

 private:
  std::map<std::tuple<Role, PixelFormatCode, uint32_t, uint32_t>, Picture> pictures_;
};

/// As wide and as tall as any target.
Picture FlatPicture(PixelFormatCode code, const Hue& hue) {
  const Color color = RuleOf(code)->layout.space == ColorSpaceEnum::Rgb ? hue.rgb : hue.yCbCr;
  Picture picture = PictureOf(code, kWidth, kEvenHeight, kOddPitch);
  for (uint32_t y = 0; y < kEvenHeight; ++y) {
    for (uint32_t x = 0; x < kWidth; ++x) {
      for (uint32_t channel = 0; channel < picture.image().GetNumberOfChannels(); ++channel) {
        if (channel == 1 || HasChromaRow(picture, y))
          SampleAt(picture, x, y, channel) = static_cast<uint8_t>(color[channel]);
      }
    }
  }
  return picture;
}

/// The status of whole pictures of the flat colour, and the values that each channel takes in them: one, or two where
/// the last columns of a row take another kernel, which may round to the next code. Where those columns start depends
/// on the width, so pictures of two widths give them.
struct Whole {
  Status status = kOk;
  std::array<std::bitset<256>, 4> values;  ///< B, G, R, A or Cb, Y, Cr, A.
};

Whole WholeOf(const Picture& flat, PixelFormatCode to, ProcessingStyleEnum style, Pictures& pictures) {
  Whole whole;
  const uint32_t group = to == Yuv411P ? 4 : 2;
  for (const uint32_t width : {kWidth, kWidth - 2}) {
    Picture& target = pictures.Noise(Role::Whole, to, width, kWholeLines);
    ImageView source = flat.View({0, 0, static_cast<int32_t>(width), kWholeLines});
    if (const Status status = ColorSpaceConverter().Do(source, target.view(), style)) whole.status = status;
    for (uint32_t y = 0; y < kWholeLines; ++y) {
      for (uint32_t x = 0; x < width / group * group; ++x) {
        const Color color = ColorAt(target, x, y);
        for (uint32_t channel = 0; channel < 4; ++channel) whole.values[channel].set(color[channel]);
      }
    }
  }
  return whole;
}

// Whether each sample of a converted pixel is one that the whole pictures have; if so, the expected picture takes it.
testing::AssertionResult TakeWhatTheWholeHas(const Picture& target, Picture& expected, uint32_t x, uint32_t y,
                                             const Whole& whole) {
  for (uint32_t channel = 0; channel < target.image().GetNumberOfChannels(); ++channel) {
    if (channel != 1 && !HasChromaRow(target, y)) continue;
    const uint8_t sample = SampleAt(target, x, y, channel);
    if (!whole.values[channel][sample]) {
      return testing::AssertionFailure() << "channel " << channel << " of pixel " << x << ", " << y << " is "
                                         << +sample;
    }
    SampleAt(expected, x, y, channel) = sample;
  }
  return testing::AssertionSuccess();
}

/// The views of one case, on the pictures of its role.
struct Views {
  Views(const Case& c, const Picture& flat, const Picture& targetPicture, const Picture& threadedPicture)
      : region{0, c.lines.top, static_cast<int32_t>(c.columns.region), RegionHeight(c.lines)},
        target(targetPicture.View(region, c.lines.field)),
        threaded(threadedPicture.View(region, c.lines.field)),
        lines(target.GetHeight() - c.lines.shorterSource),
        source(flat.View({0, 0, static_cast<int32_t>(c.columns.source), static_cast<int32_t>(lines)})) {}

  static int32_t RegionHeight(const Lines& lines) {
    if (lines.count == kToTheFoot) return static_cast<int32_t>(lines.height) - lines.top;
    return static_cast<int32_t>(lines.field == Frame ? lines.count : 2 * lines.count);
  }

  Rectangle region;
  ImageView target, threaded;
  uint32_t lines;  ///< Converted.
  ImageView source;
};

void Check(const Case& c, const Picture& flat, PixelFormatCode to, ProcessingStyleEnum style, const Whole& whole,
           Pictures& pictures, ColorSpaceConverter& single, ColorSpaceConverterMT& threaded) {
  const uint32_t width = c.columns.picture, height = c.lines.height;
  Picture& target = pictures.Noise(Role::Target, to, width, height);
  Picture& threadedTarget = pictures.Noise(Role::Threaded, to, width, height);
  Picture& expected = pictures.Noise(Role::Expected, to, width, height);
  Views views(c, flat, target, threadedTarget);
  const Status status = single.Do(views.source, views.target, style);
  EXPECT_EQ(threaded.Do(views.source, views.threaded, style), status) << "three workers";
  EXPECT_TRUE(SamePixels(threadedTarget, target)) << "three workers";
  ASSERT_EQ(status, kOk);

  const uint32_t columns = std::min(c.columns.source, c.columns.region);
  for (const uint32_t y : LinesOf(c.lines.field, c.lines.top, views.lines)) {
    for (uint32_t x = 0; x < columns; ++x) ASSERT_TRUE(TakeWhatTheWholeHas(target, expected, x, y, whole));
  }
  EXPECT_TRUE(SamePixels(target, expected)) << "outside the converted pixels";
}

// A style that refuses the whole picture refuses every view alike.
void CheckRefused(const std::vector<Case>& cases, const Picture& flat, PixelFormatCode to, ProcessingStyleEnum style,
                  Status refusal, Pictures& pictures, ColorSpaceConverter& single, ColorSpaceConverterMT& threaded) {
  for (const Case& c : cases) {
    const uint32_t width = c.columns.picture, height = c.lines.height;
    Views views(c, flat, pictures.Reuse(Role::Target, to, width, height),
                pictures.Reuse(Role::Threaded, to, width, height));
    EXPECT_EQ(single.Do(views.source, views.target, style), refusal) << c;
  }
  Views views(cases.front(), flat, pictures.Reuse(Role::Target, to, kWidth, kOddHeight),
              pictures.Reuse(Role::Threaded, to, kWidth, kOddHeight));
  EXPECT_EQ(threaded.Do(views.source, views.threaded, style), refusal) << "three workers";
}

// Raw memory with the planar side in one buffer: luma, then Cb, then Cr, each as wide as the pitch allows.
class OneBuffer {
 public:
  OneBuffer(PixelFormatCode code, uint32_t width, uint32_t height)
      : groupWidth_(code == Yuv411P ? 4 : 2),
        chromaWidth_((width + groupWidth_ - 1) / groupWidth_),
        chromaRows_(SharesLines(code) ? (height + 1) / 2 : height),
        width_(width),
        height_(height),
        memory_(size_t{width} * height + 2 * size_t{chromaWidth_} * chromaRows_) {}

  uint32_t* data() const { return reinterpret_cast<uint32_t*>(memory_.data()); }
  uint32_t ChromaRows() const { return chromaRows_; }
  uint8_t Luma(uint32_t x, uint32_t y) const { return memory_.data()[y * width_ + x]; }
  uint8_t Chroma(uint32_t channel, uint32_t x, uint32_t row) const {
    const size_t plane = size_t{width_} * height_ + (channel == 2 ? size_t{chromaWidth_} * chromaRows_ : 0);
    return memory_.data()[plane + row * chromaWidth_ + x / groupWidth_];
  }

 private:
  uint32_t groupWidth_, chromaWidth_, chromaRows_, width_, height_;
  GuardedMemory memory_;
};

Status ConvertRaw(const Picture& flat, OneBuffer& target, PixelFormatCode from, PixelFormatCode to, uint32_t width,
                  uint32_t height, ProcessingStyleEnum style) {
  return ColorSpaceConverter().Do(reinterpret_cast<uint32_t*>(flat.Row(0)), target.data(), width, height,
                                  flat.view().GetPitch(0), static_cast<int32_t>(width), static_cast<uint32_t>(from),
                                  static_cast<uint32_t>(to), static_cast<uint32_t>(style));
}

// The pairs whose planar target may be one buffer. Every sample of a raw picture serves pixels.
void CheckOneBuffer(const Picture& flat, PixelFormatCode from, PixelFormatCode to, ProcessingStyleEnum style,
                    const Whole& whole) {
  if (RuleOf(to)->layout.packing != PixelPackingEnum::Planar) return;
  OneBuffer wholeGroups(to, kWidth, kWholeLines);
  if (ConvertRaw(flat, wholeGroups, from, to, kWidth, kWholeLines, style) == kUnsupportedFormat) return;
  for (const uint32_t height : {kOddHeight, kEvenHeight}) {
    for (const Columns& columns : kColumns) {
      const uint32_t width = columns.region;
      SCOPED_TRACE(testing::Message() << "one buffer of " << width << " by " << height);
      OneBuffer buffer(to, width, height);
      ASSERT_EQ(ConvertRaw(flat, buffer, from, to, width, height, style), kOk);
      for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) ASSERT_TRUE(whole.values[1][buffer.Luma(x, y)]) << x << ", " << y;
      }
      for (uint32_t row = 0; row < buffer.ChromaRows(); ++row) {
        for (uint32_t x = 0; x < width; ++x) {
          for (const uint32_t channel : {0, 2}) {
            ASSERT_TRUE(whole.values[channel][buffer.Chroma(channel, x, row)])
                << "channel " << channel << " of " << x << " in chroma row " << row;
          }
        }
      }
    }
  }
}

bool Converts(PixelFormatCode from, PixelFormatCode to, ProcessingStyleEnum style) {
  const Picture source = PictureOf(from, 2, 2), target = PictureOf(to, 2, 2);
  return ColorSpaceConverter().Do(source.view(), target.view(), style) == kOk;
}

TEST(ChromaGroups, KeepTheColorOfTheirPixels) {
  using enum CPUinstructionSetEnum;
  // Several vector entries hand the whole call to a scalar kernel below some level.
  constexpr std::pair<ProcessingStyleEnum, CPUinstructionSetEnum> kStyles[] = {
      {ScalarFloat, Sse2}, {IntegerSimd, Mmx}, {IntegerSimd, MmxSse}, {IntegerSimd, Sse},
      {IntegerSimd, Sse2}, {Best, Sse2},       {Generic, Sse2}};
  // The generic style reads each pixel whole, so the target alone decides its chroma groups.
  constexpr FormatSet kGenericSources{Bgra, Yuv4444, Uyvy, Yuv420P};
  ColorSpaceConverter single;
  ColorSpaceConverterMT threaded(3);
  for (const PixelFormatCode to : AllImageCodes()) {
    if (!HasColor(to) || !SharesChroma(to)) continue;
    const std::vector<Case> cases = CasesInto(to);
    for (const PixelFormatCode from : AllImageCodes()) {
      if (!HasColor(from)) continue;
      const bool hasOwnKernel = Converts(from, to, ScalarFloat) || Converts(from, to, IntegerSimd);
      if (!hasOwnKernel && !kGenericSources.Has(from)) continue;
      SCOPED_TRACE(PairName(from, to));
      Pictures pictures;  // Their canaries are checked as they go, under the trace above.
      const Picture flats[] = {FlatPicture(from, kHues[0]), FlatPicture(from, kHues[1])};
      for (const auto& [style, level] : kStyles) {
        if (style == Generic && !kGenericSources.Has(from)) continue;
        SCOPED_TRACE(StyleName(style));
        const ProcessorCap cap(level);
        Whole wholes[std::size(kHues)];
        for (uint32_t hue = 0; hue < std::size(kHues); ++hue) wholes[hue] = WholeOf(flats[hue], to, style, pictures);
        if (wholes[0].status != kOk) {
          CheckRefused(cases, flats[0], to, style, wholes[0].status, pictures, single, threaded);
          continue;
        }
        for (const Case& c : cases) {
          SCOPED_TRACE(testing::Message() << c);
          Check(c, flats[c.hue], to, style, wholes[c.hue], pictures, single, threaded);
        }
        if (style != ScalarFloat && style != IntegerSimd) continue;
        for (uint32_t hue = 0; hue < std::size(kHues); ++hue) {
          SCOPED_TRACE(kHues[hue].name);
          CheckOneBuffer(flats[hue], from, to, style, wholes[hue]);
        }
      }
    }
  }
}

}  // namespace
}  // namespace Ixo2::test
