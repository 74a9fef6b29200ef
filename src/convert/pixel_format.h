#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "ixo2/image_view.h"
#include "ixo2/pixel_format_code.h"

namespace Ixo2::convert {

/// A set of codes, for the tables of format pairs.
class FormatSet {
 public:
  constexpr FormatSet(std::initializer_list<PixelFormatCode> codes) {
    for (const PixelFormatCode code : codes) bits_ |= BitOf(code);
  }
  constexpr bool Has(PixelFormatCode code) const { return (bits_ & BitOf(code)) != 0; }

 private:
  static constexpr uint64_t BitOf(PixelFormatCode code) {
    return static_cast<uint32_t>(code) < 64 ? uint64_t{1} << static_cast<uint32_t>(code) : 0;
  }

  uint64_t bits_ = 0;
};

/// Every pair of one of the sources and one of the targets.
struct FormatPairs {
  FormatSet sources;
  FormatSet targets;

  constexpr bool Has(PixelFormatCode from, PixelFormatCode to) const { return sources.Has(from) && targets.Has(to); }
};

/// The first row of a table whose member `pairs` has the pair, or null.
template <class Row, size_t kRows>
constexpr const Row* FindPair(const Row (&table)[kRows], PixelFormatCode from, PixelFormatCode to) {
  const Row* row = std::find_if(table, table + kRows, [&](const Row& each) { return each.pairs.Has(from, to); });
  return row == table + kRows ? nullptr : row;
}

/// What an image must be to get a code. An empty field is not tested.
struct FormatRule {
  struct Layout {
    ColorSpaceEnum space;
    std::optional<AggregateChannelSamplingEnum> sampling;
    std::optional<ComponentOrderEnum> order;
    std::optional<PixelPackingEnum> packing;
    float bytesPerPixel;
    AggregateBitsPerChannelEnum bits = AggregateBitsPerChannelEnum::Bits8;
  };
  enum class Levels { Any, Video, Full, FullClamped, Studio, StudioClamped };
  enum class Shaping { Any, Straight, Shaped, ShapedWithAlpha };
  enum class Content { Any, Color, Monochrome };
  enum class Scan { Any, Progressive, Interlaced };

  PixelFormatCode code;
  Layout layout;
  Levels levels;
  std::optional<ColorSpaceDetailEnum> standard = std::nullopt;
  Shaping shaping = Shaping::Any;
  Content content = Content::Any;
  Scan scan = Scan::Any;
};

/// Null for a code that no image gets.
const FormatRule* RuleOf(PixelFormatCode code);

/// Unknown for a missing or invalid image, and for one that no rule describes.
PixelFormatCode GetPixelFormatCode(const Image* image);

/// Replaces the shaped code of a pair by its straight twin where the source's alpha description says that
/// premultiplying changes nothing.
void AdjustShapedFormatCodes(PixelFormatCode& from, const ImageView& source, PixelFormatCode& to);

}  // namespace Ixo2::convert
