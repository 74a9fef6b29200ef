#pragma once

#include "ixo2/enums.h"
#include "ixo2/export.h"
#include "ixo2/image_view.h"
#include "ixo2/status.h"

namespace Ixo2::MixupPosition2 {

/// Picture in picture: centres images on a result, and lays one over another. The object has no state.
///
/// **Formats.** Packed 8-bit RGB of 24 or 32 bits, or packed 8-bit 4:2:2 with or without an alpha plane. All images of
/// a call share the colour space; their sizes and origins may differ. Each is progressive, or has interleaved fields
/// and an interlaced scan style. The order YCbYCr is accepted and copied correctly, but black and the blends take it
/// for CbYCrA, so its margins are not black. Neither the order nor the colour matrix is compared or converted. Only
/// ShapedEnum::Shaped counts as premultiplied. The processing style is not read.
///
/// **Placement.** Each input is centred as a whole image on the whole result image: it moves by half the difference in
/// size, rounded towards zero, and in 4:2:2 one pixel further left if that is odd. Its view's region moves with it, and
/// only chooses the part that shows. Where a region ends on the first pixel of a 4:2:2 pair, that pixel brings the
/// pair's chroma along.
///
/// **Fields.** The result view's region and field are written; the fields of the other views are not read. The field
/// must be Frame, EvenLines or OddLines. A source, a background and an interlaced foreground give the lines of that
/// parity counted from their own top line, so at an odd vertical offset two field calls differ from one frame call. A
/// last line that such an input then lacks is treated as lying outside it.
///
/// **Statuses.** A refused call changes no pixel and no image's shaping.
/// - kMissingMemory: a view without an image, or an image without memory.
/// - kUnsupportedColorSpace, kFormatMismatch, kAlphaPlaneMismatch: see below.
/// - kErrorFormatNotSupported: any other layout, depth or field packing.
/// - kErrorObjectNotFound: an alpha plane without memory or with pitch 0, as every one-line 4:2:2:4 image has.
/// - kErrorUnknownFormat: the result view selects FirstField, SecondField or an unknown field.
/// - kNoProcessorRecord, kErrorOutOfMemory, kErrorCatastrophicFailure (any other exception).
class IXO2_API Mixup {
 public:
  /// An image is neither RGB nor YCbCr.
  static constexpr Status kUnsupportedColorSpace = 2;
  /// The colour spaces differ, or only one of the result and its source or background has alpha.
  static constexpr Status kFormatMismatch = 3;
  /// Do in 4:2:2 answers the latter with this if the foreground shows, and the other two agree in size and region. It
  /// has the value of kMissingMemory.
  static constexpr Status kAlphaPlaneMismatch = 1;

  /// Lays the foreground over the background. What neither covers becomes black and transparent. An odd offset of the
  /// foreground moves one pixel left in RGB too.
  ///
  /// The background may be the result's own memory; the result's region then holds for both, and only the pixels under
  /// the foreground change. The inputs stay as they are, with one exception: under a premultiplied foreground, such a
  /// background with straight alpha is first premultiplied as a whole, beyond the region and field too, and marked so.
  /// An input that shares memory with the result must have its layout, size and origin.
  ///
  /// In 4:2:2 the alpha of a pair's first pixel weighs, and premultiplies, both of its chroma samples; that of the
  /// second pixel only its luma.
  ///
  /// If either input is premultiplied and both have alpha, the blend is premultiplied. The result is marked Shaped when
  /// the background has premultiplied alpha; else it takes the shaping of a foreground with alpha, or keeps its own.
  /// Straight over a background with alpha, colours can differ by a code or two between processors and between widths.
  Status Do(ImageView& foreground, ImageView& background, ImageView& result, ProcessingStyleEnum style);

  /// Copies the source, and paints the rest of the result's region black and transparent. The result takes the shaping
  /// of a source with alpha.
  Status Center(ImageView& source, ImageView& result, ProcessingStyleEnum style);
};

}  // namespace Ixo2::MixupPosition2
