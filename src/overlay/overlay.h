#pragma once

#include <cstdint>

#include "ixo2/status.h"
#include "overlay/bitmap_roi.h"
#include "overlay/center_rect.h"
#include "overlay/overlay_bitmap.h"
#include "overlay/render_descriptor.h"
#include "runtime/cpu_features.h"

namespace Ixo2::Mixup2 {

/// Where and how finely the foreground is placed. Only the sub-pixel blends move the picture. At whole pixels it stays
/// where its placement puts it, unless the position would take it out of sight.
struct Position {
  bool IsSubpixel() const { return quality != 0 && (horizontal || vertical); }

  double x = 0;  ///< In percent of the size of the result's region; to the right, and upwards.
  double y = 0;
  bool horizontal = false;  ///< The directions in which to interpolate.
  bool vertical = false;
  int32_t quality = 0;
};

/// Moves a bitmap whose placement starts in an odd column one pixel to the left, together with its region.
void EvenLeftEdge(COverlayBitmap& bitmap);

/// The renderer. Its bitmaps share the result's coordinates, and it works from the top of each picture whatever the
/// origin. A refused call writes no pixel. A temporary that cannot be allocated throws std::bad_alloc.
class COverlay {
 public:
  /// The processor record must exist.
  COverlay() : features_(*CPUfeatures::GetInstance()) {}

  /// Lays the foreground over the background, which may be the result's own memory, inside the result's region. The
  /// rectangles of 4:2:2 bitmaps are moved to even columns.
  ///
  /// Returns kUnsupportedPacking when the foreground is YCbCr and not all three are packed 4:2:2, kBitmapRefused for an
  /// unknown colour space, and Mixup::kFormatMismatch or Mixup::kAlphaPlaneMismatch for layouts that do not suit.
  Status Render(const CRenderDescriptor& descriptor, COverlayBitmap& result, COverlayBitmap& foreground,
                COverlayBitmap& background, const Position& position);

  /// Copy what the source's region has of the destination's, and paint the rest of that black and transparent.
  /// Mixup::kFormatMismatch unless both have the same layout, of the colour space named.
  Status CenterRGB(COverlayBitmap& destination, const COverlayBitmap& source, Field field) const;
  Status CenterYUV(COverlayBitmap& destination, COverlayBitmap& source, Field field) const;

 private:
  /// One frame or field on its way down to a blend. There, the background has the result's size and rectangles.
  struct Pass {
    COverlayBitmap* result;
    COverlayBitmap* foreground;
    COverlayBitmap* background;
    Position position;
    Field field = Field::Frame;
    CDoublePoint offset = {};  ///< By which the position moves the foreground's centre rectangle.
    CDoubleRect visible = {};  ///< What then lies in the result's region.
  };

  /// The operations of one colour space.
  struct Road;

  Status RenderFrame(const Pass& pass) const { return RenderField(pass, Field::Frame); }
  Status RenderField(Pass pass, Field field) const;
  Status RenderRGB(const Pass& pass) const;
  Status RenderYUV(const Pass& pass) const;
  Status MatchAlphaAndRender(const Road& road, Pass pass) const;
  Status PlaceAndRender(const Road& road, Pass pass) const;
  Status RenderOverCentered(const Road& road, Pass pass) const;
  Status RunBlend(const Road& road, const Pass& pass) const;
  Status Center(COverlayBitmap& destination, const COverlayBitmap& source, Field field) const;

  // The blends at whole-pixel (0) and sub-pixel (1) positions, for layouts that suit.
  void RenderRGB0(const Pass& pass) const;
  void RenderYUV0(const Pass& pass) const;
  void RenderRGB1(const Pass& pass) const;
  void RenderYUV1(const Pass& pass) const;

  const CPUfeatures& features_;
  Dominance dominance_ = Dominance::EvenFirst;
};

}  // namespace Ixo2::Mixup2
