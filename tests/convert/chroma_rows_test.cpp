#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

#include "samples.h"
#include "support/processor_cap.h"

// Every line of a 4:2:0 view takes the chroma row that the layout gives it in the whole picture, wherever the view's
// region starts, in either field of an interlaced or a progressive picture, and in every stripe of the threaded
// converter. Each case is held to the whole picture converted in the same style: decoding gives each converted line the
// colour of its picture line, encoding writes the luma of the converted lines and the chroma rows that serve them, and
// neither writes any other byte.
namespace Ixo2::test {
namespace {

using enum PixelFormatCode;
using enum ProcessingStyleEnum;
using enum WhichFieldEnum;

constexpr uint32_t kWidth = 36;  // Two 16-pixel vector steps and a tail.

struct Case {
  PixelFormatCode from, to;
  ProcessingStyleEnum style;
  WhichFieldEnum field;  ///< Of the 4:2:0 view; the other side is a whole picture.
  int32_t top;           ///< Of the 4:2:0 view's region.
  uint32_t lines;        ///< Converted: as many as the shorter view has.
  int32_t taller;        ///< Lines that the target view has beyond the source's; negative where the source has more.
  uint32_t spare;        ///< Lines of the 4:2:0 picture below its view's region.
};

const char* NameOf(ProcessingStyleEnum style) {
  return style == ScalarFloat ? "ScalarFloat" : style == IntegerSimd ? "IntegerSimd" : "Best";
}

// The pair and style are named by a trace of their own.
std::ostream& operator<<(std::ostream& out, const Case& c) {
  const char* field = c.field == Frame ? "frame" : c.field == EvenLines ? "even lines" : "odd lines";
  out << field << " from line " << c.top << ", " << c.lines << " lines converted, ";
  if (c.taller != 0) out << (c.taller > 0 ? "the target " : "the source ") << std::abs(c.taller) << " lines taller, ";
  return out << c.spare << " spare lines";
}

bool Is420(PixelFormatCode code) { return code == Yuv420P || code == Yuv420PI; }

// The picture lines of a view from `top` on.
std::vector<uint32_t> LinesOf(WhichFieldEnum field, int32_t top, uint32_t count) {
  std::vector<uint32_t> lines;
  for (auto y = static_cast<uint32_t>(top); lines.size() < count; ++y) {
    if (field == Frame || (y % 2 == 1) == (field == OddLines)) lines.push_back(y);
  }
  return lines;
}

void CopyRow(const Picture& from, uint32_t fromY, Picture& to, uint32_t toY, uint32_t plane = 0) {
  std::memcpy(to.Row(toY, plane), from.Row(fromY, plane), to.RowBytes(plane));
}

enum class Role { Planar, Other, WholeSource, Reference, Expected, Threaded };

// Guarded pictures are slow to map, so each role keeps one of every code and height for all the cases.
class Pictures {
 public:
  /// As the role's last case left it.
  Picture& Reuse(Role role, PixelFormatCode code, uint32_t height) {
    const auto key = std::tuple(role, code, height);
    auto found = pictures_.find(key);
    if (found == pictures_.end()) found = pictures_.emplace(key, PictureOf(code, kWidth, height, kOddPitch)).first;
    return found->second;
  }

  Picture& Noise(Role role, PixelFormatCode code, uint32_t height, uint32_t seed) {
    Picture& picture = Reuse(role, code, height);
    picture.FillNoise(seed);
    return picture;
  }

  Picture& Copy(Role role, PixelFormatCode code, const Picture& original) {
    Picture& copy = Reuse(role, code, original.Rows());
    for (uint32_t plane = 0; plane < copy.PlaneCount(); ++plane) copy.Fill(original.Pixels(plane), plane);
    return copy;
  }

 private:
  std::map<std::tuple<Role, PixelFormatCode, uint32_t>, Picture> pictures_;
};

// The whole picture that an encoder sees through the views: each converted line in its place and, where a line is
// alone in its chroma row, the same line again on the row's other line.
const Picture& WholeSourceOf(const Case& c, const Picture& source, const std::vector<uint32_t>& lines,
                             const Picture& planar, Pictures& pictures) {
  Picture& whole = pictures.Reuse(Role::WholeSource, c.from, planar.Rows());  // Its other lines play no part.
  for (uint32_t i = 0; i < lines.size(); ++i) {
    for (uint32_t y = 0; y < planar.Rows(); ++y) {
      if (y != lines[i] && ChromaRowOf(planar, y) == ChromaRowOf(planar, lines[i])) CopyRow(source, i, whole, y);
    }
  }
  for (uint32_t i = 0; i < lines.size(); ++i) CopyRow(source, i, whole, lines[i]);
  return whole;
}

void Check(const Case& c, Pictures& pictures, ColorSpaceConverter& single, ColorSpaceConverterMT& threaded) {
  const bool encodes = Is420(c.to);
  const PixelFormatCode planarCode = encodes ? c.to : c.from, otherCode = encodes ? c.from : c.to;
  const auto planarLines = c.lines + static_cast<uint32_t>(std::max(encodes ? c.taller : -c.taller, 0));
  const auto otherLines = c.lines + static_cast<uint32_t>(std::max(encodes ? -c.taller : c.taller, 0));
  const auto regionHeight = static_cast<int32_t>(c.field == Frame ? planarLines : 2 * planarLines);
  const Rectangle region{0, c.top, static_cast<int32_t>(kWidth), regionHeight};
  const uint32_t height = (c.top + regionHeight + 1) / 2 * 2 + c.spare;

  Picture& planar = pictures.Noise(Role::Planar, planarCode, height, 1);
  Picture& other = pictures.Noise(Role::Other, otherCode, otherLines, 2);
  ImageView planarView = planar.View(region, c.field);
  ASSERT_EQ(planarView.GetHeight(), planarLines);
  ImageView& source = encodes ? other.view() : planarView;
  ImageView& target = encodes ? planarView : other.view();
  const Picture& targetPicture = encodes ? planar : other;
  const std::vector<uint32_t> lines = LinesOf(c.field, c.top, c.lines);

  const Picture& wholeSource = encodes ? WholeSourceOf(c, other, lines, planar, pictures) : planar;
  const Picture& reference = pictures.Noise(Role::Reference, c.to, height, 3);
  const Status status = single.Do(wholeSource.view(), reference.view(), c.style);

  Picture& expected = pictures.Copy(Role::Expected, c.to, targetPicture);
  for (uint32_t i = 0; i < lines.size(); ++i) {
    if (!encodes) {
      CopyRow(reference, lines[i], expected, i);
      continue;
    }
    CopyRow(reference, lines[i], expected, lines[i]);
    const uint32_t chromaRow = ChromaRowOf(planar, lines[i]);
    if (chromaRow >= planar.Rows(1)) continue;  // The foot of interlaced 4:2:0 of 4k + 2 lines: only luma is encoded.
    for (const uint32_t plane : {1, 2}) CopyRow(reference, chromaRow, expected, chromaRow, plane);
  }

  const Picture& threadedPicture = pictures.Copy(Role::Threaded, c.to, targetPicture);
  ImageView threadedTarget = encodes ? threadedPicture.View(region, c.field) : threadedPicture.view();
  const Status got = single.Do(source, target, c.style);
  EXPECT_EQ(threaded.Do(source, threadedTarget, c.style), got) << "three workers";
  EXPECT_TRUE(SamePixels(threadedPicture, targetPicture)) << "three workers";
  ASSERT_EQ(got, status) << "the whole picture's";
  if (status == kOk) {
    EXPECT_TRUE(SamePixels(targetPicture, expected));
  }
}

TEST(ChromaRows, FollowTheLayoutInEveryView) {
  using enum CPUinstructionSetEnum;
  constexpr std::pair<PixelFormatCode, PixelFormatCode> kPairs[] = {
      {Yuv420P, Bgra}, {Yuv420PI, Bgra}, {Bgra, Yuv420P}, {Bgra, Yuv420PI},
      {Uyvy, Yuv420P}, {Uyvy, Yuv420PI}, {Yuv420P, Uyvy},
  };
  constexpr std::pair<ProcessingStyleEnum, CPUinstructionSetEnum> kStyles[] = {
      {ScalarFloat, Sse2}, {IntegerSimd, Mmx}, {IntegerSimd, Sse2}, {Best, Sse2}};
  ColorSpaceConverter single;
  ColorSpaceConverterMT threaded(3);
  for (const auto& [from, to] : kPairs) {
    for (const auto& [style, level] : kStyles) {
      SCOPED_TRACE(PairName(from, to) + " in " + NameOf(style));
      const ProcessorCap cap(level);
      Pictures pictures;  // Their canaries are checked as they go, under the traces above.
      for (const auto field : {Frame, EvenLines, OddLines}) {
        for (int32_t top = 0; top < 6; ++top) {  // Each line of a group of four, and below a whole group.
          for (uint32_t lines = 1; lines <= 12; ++lines) {
            for (const int32_t taller : {0, 3, -3}) {
              for (const uint32_t spare : {0, 2}) {
                const Case c{from, to, style, field, top, lines, taller, spare};
                SCOPED_TRACE(testing::Message() << c);
                Check(c, pictures, single, threaded);
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace Ixo2::test
