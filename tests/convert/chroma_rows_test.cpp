#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

#include "samples.h"
#include "support/processor_cap.h"

// Every line of a 4:2:0 view takes the chroma row that the layout gives it in the whole picture: wherever the view's
// region starts, on any line and at the left edge or a whole chroma group right of it; in the frame or in either field,
// named by its lines or by time, of an interlaced picture of either scan order or of a progressive one; whichever way
// up the rows are stored; and in every stripe of the threaded converter. Each case is held to the whole picture
// converted in the same style: decoding gives each converted line the colour of its picture line, encoding writes the
// luma of the converted lines and the chroma rows that serve them, and neither writes any other byte.
namespace Ixo2::test {
namespace {

using enum PixelFormatCode;
using enum ProcessingStyleEnum;
using enum WhichFieldEnum;
using enum OriginEnum;
using enum ScanStyleEnum;

constexpr uint32_t kWidth = 36;  // Converted: two 16-pixel vector steps and a tail.

/// Where the two pictures lie in memory, and where both views' regions start.
struct Placement {
  OriginEnum origin;       ///< Of the 4:2:0 picture.
  OriginEnum otherOrigin;  ///< Of the other.
  uint32_t left;           ///< On a whole chroma group. The pictures are as much wider than `kWidth`.
};

struct Case {
  PixelFormatCode from, to;
  ProcessingStyleEnum style;
  WhichFieldEnum field;  ///< Of the 4:2:0 view; the other side is a frame view.
  ScanStyleEnum scan;    ///< Of the 4:2:0 picture.
  Placement placement;
  int32_t top;     ///< Of the 4:2:0 view's region.
  uint32_t lines;  ///< Converted: as many as the shorter view has.
  int32_t taller;  ///< Lines that the target view has beyond the source's; negative where the source has more.
  uint32_t spare;  ///< Lines of the 4:2:0 picture below its view's region.
};

const char* NameOf(WhichFieldEnum field) {
  switch (field) {
    case FirstField: return "first field";
    case SecondField: return "second field";
    case EvenLines: return "even lines";
    case OddLines: return "odd lines";
    default: return "frame";
  }
}

const char* NameOf(OriginEnum origin) { return origin == BottomUp ? "bottom-up" : "top-down"; }

// The pair and style are named by a trace of their own.
std::ostream& operator<<(std::ostream& out, const Case& c) {
  out << NameOf(c.field) << (c.scan == InterlacedOddFirst ? " of odd-first scan" : "") << " from line " << c.top;
  if (c.placement.left != 0) out << " and column " << c.placement.left;
  out << ", " << c.lines << " lines converted, ";
  if (c.taller != 0) out << (c.taller > 0 ? "the target " : "the source ") << std::abs(c.taller) << " lines taller, ";
  return out << c.spare << " spare lines, " << NameOf(c.placement.origin) << " 4:2:0 beside "
             << NameOf(c.placement.otherOrigin);
}

bool Is420(PixelFormatCode code) { return code == Yuv420P || code == Yuv420PI; }

// The lines of a field as its parity names them. Only an even-first picture has its even lines first.
WhichFieldEnum SpatialField(WhichFieldEnum field, ScanStyleEnum scan) {
  if (field != FirstField && field != SecondField) return field;
  return (field == FirstField) == (scan == InterlacedEvenFirst) ? EvenLines : OddLines;
}

// The bytes that a row's first pixels take in a plane.
size_t BytesOf(const Picture& picture, uint32_t plane, uint32_t pixels) {
  return size_t{picture.RowBytes(plane)} * pixels / picture.image().GetWidth();
}

/// A picture's row, from column `left` on.
struct RowAt {
  const Picture& picture;
  uint32_t y;
  uint32_t left = 0;
};

// Copies the `kWidth` pixels that a case converts.
void CopyRow(RowAt from, RowAt to, uint32_t plane = 0) {
  std::memcpy(to.picture.Row(to.y, plane) + BytesOf(to.picture, plane, to.left),
              from.picture.Row(from.y, plane) + BytesOf(from.picture, plane, from.left),
              BytesOf(from.picture, plane, kWidth));
}

enum class Role { Planar, Other, WholeSource, Reference, Expected, Threaded };

/// A picture of the table: its layout, size and storage.
struct Kind {
  PixelFormatCode code;
  uint32_t width, height;
  OriginEnum origin = TopDown;
  ScanStyleEnum scan = InterlacedEvenFirst;  ///< Of interlaced 4:2:0; other codes keep their own.
  auto operator<=>(const Kind&) const = default;
};

// Guarded pictures are slow to map, so each role keeps one of every kind for all the cases.
class Pictures {
 public:
  /// As the role's last case left it.
  Picture& Reuse(Role role, const Kind& kind) {
    auto found = pictures_.find({role, kind});
    if (found != pictures_.end()) return found->second;
    ImageDescriptor descriptor = DescriptorOf(kind.code, kind.width, kind.height);
    if (kind.code == Yuv420PI) descriptor.scanStyle = kind.scan;
    const Storage storage = kind.origin == BottomUp ? kBottomUp : kOddPitch;
    Picture& picture = pictures_.try_emplace({role, kind}, descriptor, storage).first->second;
    SetLevelsOf(kind.code, picture.image());
    return picture;
  }

  Picture& Noise(Role role, const Kind& kind, uint32_t seed) {
    Picture& picture = Reuse(role, kind);
    picture.FillNoise(seed);
    return picture;
  }

  Picture& Copy(Role role, const Kind& kind, const Picture& original) {
    Picture& copy = Reuse(role, kind);
    for (uint32_t plane = 0; plane < copy.PlaneCount(); ++plane) copy.Fill(original.Pixels(plane), plane);
    return copy;
  }

 private:
  std::map<std::pair<Role, Kind>, Picture> pictures_;
};

// The whole picture that the converter sees through the source view, `kWidth` wide and as tall as the 4:2:0 picture. A
// decoder sees the 4:2:0 picture. An encoder sees each converted line in its place and, where a line is alone in its
// chroma row, the same line again on the row's other line.
const Picture& WholeSourceOf(const Case& c, const Picture& planar, const Picture& other,
                             const std::vector<uint32_t>& lines, Pictures& pictures) {
  const uint32_t left = c.placement.left;
  Picture& whole = pictures.Reuse(Role::WholeSource, {c.from, kWidth, planar.Rows()});
  if (Is420(c.from)) {
    for (uint32_t plane = 0; plane < planar.PlaneCount(); ++plane) {
      for (uint32_t y = 0; y < planar.Rows(plane); ++y) CopyRow({planar, y, left}, {whole, y}, plane);
    }
    return whole;
  }
  // Its other lines play no part.
  for (uint32_t i = 0; i < lines.size(); ++i) {
    for (uint32_t y = 0; y < planar.Rows(); ++y) {
      if (y != lines[i] && ChromaRowOf(planar, y) == ChromaRowOf(planar, lines[i])) {
        CopyRow({other, i, left}, {whole, y});
      }
    }
  }
  for (uint32_t i = 0; i < lines.size(); ++i) CopyRow({other, i, left}, {whole, lines[i]});
  return whole;
}

void Check(const Case& c, Pictures& pictures, ColorSpaceConverter& single, ColorSpaceConverterMT& threaded) {
  const bool encodes = Is420(c.to);
  const PixelFormatCode planarCode = encodes ? c.to : c.from, otherCode = encodes ? c.from : c.to;
  const auto planarLines = c.lines + static_cast<uint32_t>(std::max(encodes ? c.taller : -c.taller, 0));
  const auto otherLines = c.lines + static_cast<uint32_t>(std::max(encodes ? -c.taller : c.taller, 0));
  const uint32_t left = c.placement.left, width = kWidth + left;
  const auto regionHeight = static_cast<int32_t>(c.field == Frame ? planarLines : 2 * planarLines);
  const Rectangle region{static_cast<int32_t>(left), c.top, static_cast<int32_t>(kWidth), regionHeight};
  const Rectangle otherRegion{static_cast<int32_t>(left), 0, static_cast<int32_t>(kWidth),
                              static_cast<int32_t>(otherLines)};
  const uint32_t height = (c.top + regionHeight + 1) / 2 * 2 + c.spare;

  const Kind planarKind{planarCode, width, height, c.placement.origin, c.scan};
  const Kind otherKind{otherCode, width, otherLines, c.placement.otherOrigin};
  Picture& planar = pictures.Noise(Role::Planar, planarKind, 1);
  Picture& other = pictures.Noise(Role::Other, otherKind, 2);
  ImageView planarView = planar.View(region, c.field);
  ImageView otherView = other.View(otherRegion);
  ASSERT_EQ(planarView.GetHeight(), planarLines);
  ImageView& source = encodes ? otherView : planarView;
  ImageView& target = encodes ? planarView : otherView;
  const Picture& targetPicture = encodes ? planar : other;
  const Kind& targetKind = encodes ? planarKind : otherKind;
  const std::vector<uint32_t> lines = LinesOf(SpatialField(c.field, c.scan), c.top, c.lines);

  const Picture& wholeSource = WholeSourceOf(c, planar, other, lines, pictures);
  const Picture& reference = pictures.Noise(Role::Reference, {c.to, kWidth, height}, 3);
  const Status status = single.Do(wholeSource.view(), reference.view(), c.style);

  Picture& expected = pictures.Copy(Role::Expected, targetKind, targetPicture);
  for (uint32_t i = 0; i < lines.size(); ++i) {
    if (!encodes) {
      CopyRow({reference, lines[i]}, {expected, i, left});
      continue;
    }
    CopyRow({reference, lines[i]}, {expected, lines[i], left});
    const uint32_t chromaRow = ChromaRowOf(planar, lines[i]);
    if (chromaRow >= planar.Rows(1)) continue;  // The foot of interlaced 4:2:0 of 4k + 2 lines: only luma is encoded.
    for (const uint32_t plane : {1, 2}) CopyRow({reference, chromaRow}, {expected, chromaRow, left}, plane);
  }

  const Picture& threadedPicture = pictures.Copy(Role::Threaded, targetKind, targetPicture);
  ImageView threadedTarget = threadedPicture.View(encodes ? region : otherRegion, encodes ? c.field : Frame);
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
  // The first is the plainest: top-down pictures, regions from column 0. Column 2 is off the vector step, 16 on it.
  constexpr Placement kPlacements[] = {{TopDown, TopDown, 0},
                                       {BottomUp, TopDown, 0},
                                       {TopDown, BottomUp, 0},
                                       {TopDown, TopDown, 2},
                                       {BottomUp, BottomUp, 16}};
  // Lines that the target view has beyond the source's, and lines of the 4:2:0 picture below its view's region.
  constexpr std::pair<int32_t, uint32_t> kMargins[] = {{0, 0}, {0, 2}, {3, 0}, {3, 2}, {-3, 0}, {-3, 2}};
  ColorSpaceConverter single;
  ColorSpaceConverterMT threaded(3);
  for (const auto& [from, to] : kPairs) {
    const bool interlaced = from == Yuv420PI || to == Yuv420PI;
    const std::vector<ScanStyleEnum> scans =
        interlaced ? std::vector{InterlacedEvenFirst, InterlacedOddFirst} : std::vector{Progressive};
    for (const auto& [style, level] : kStyles) {
      SCOPED_TRACE(PairName(from, to) + " in " + StyleName(style));
      const ProcessorCap cap(level);
      Pictures pictures;  // Their canaries are checked as they go, under the traces above.
      for (const auto field : {Frame, EvenLines, OddLines, FirstField, SecondField}) {
        for (const ScanStyleEnum scan : scans) {
          for (const Placement& placement : kPlacements) {
            // The plainest views meet every count of lines in every margin. The others, which cross them with the
            // other fields, scan orders and placements, meet fewer lines, each count in one margin that turns with it.
            const bool plainest =
                field != FirstField && field != SecondField && scan != InterlacedOddFirst && &placement == kPlacements;
            for (int32_t top = 0; top < 6; ++top) {  // Each line of a group of four, and below a whole group.
              for (uint32_t lines = 1; lines <= (plainest ? 12 : 5); ++lines) {
                for (size_t margin = 0; margin < std::size(kMargins); ++margin) {
                  if (!plainest && margin != (static_cast<uint32_t>(top) + lines) % std::size(kMargins)) continue;
                  const auto [taller, spare] = kMargins[margin];
                  const Case c{from, to, style, field, scan, placement, top, lines, taller, spare};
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
}

}  // namespace
}  // namespace Ixo2::test
