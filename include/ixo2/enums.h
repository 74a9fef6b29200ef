#pragma once

#include <cstdint>

namespace Ixo2 {

enum class ColorSpaceEnum : int32_t {
  Rgb = 0,
  YCbCr = 1,
  Other = 2,  ///< Accepted, but the image gets no channels.
  Key = 3,    ///< One key, alpha or gradient channel.
};

/// The standard whose matrix relates an image's YCbCr samples to RGB.
enum class ColorSpaceDetailEnum : int32_t { Bt601 = 0, Bt709 = 1 };

/// The sampling of a whole image.
enum class AggregateChannelSamplingEnum : int32_t {
  Sampling4444 = 0,
  Sampling444 = 1,
  Sampling422 = 2,
  Sampling4224 = 3,  ///< 4:2:2 with a separate alpha plane.
  Sampling420 = 4,
  Sampling411 = 5,
};

/// The size of one channel, relative to the image.
enum class ChannelSamplingEnum : int32_t { Full = 0, HalfWidth = 1, QuarterWidth = 2, HalfWidthAndHeight = 3 };

/// Stored for the host; no operation reads it.
enum class GammaCorrectionEnum : int32_t { Linear = 0, Corrected = 1 };

/// The order of the samples in memory.
enum class ComponentOrderEnum : int32_t {
  Bgra = 0,           ///< B, G, R(, A). RGB and key images always have this order.
  CbYCrA = 1,         ///< Cb, Y, Cr(, A); in packed 4:2:2, Cb, Y0, Cr, Y1.
  YCbYCr = 2,         ///< Y0, Cb, Y1, Cr; packed 4:2:2 only.
  Planar = 3,         ///< A Y plane, a Cb plane and a Cr plane.
  PlanarBlocked = 4,  ///< 4:2:2 only: a Y plane, and one plane in which 8 Cb samples alternate with 8 Cr samples.
  YCbCrA = 5,         ///< Y, Cb, Cr(, A).
};

enum class PixelPackingEnum : int32_t { Packed = 0, Planar = 1 };

/// Whether colour is premultiplied by alpha, which this library calls shaping.
enum class ShapedEnum : int32_t {
  Straight = 0,
  Shaped = 1,
  ShapedSecondForm = 2,  ///< The form that IxoCompositor::AoverB takes and writes.
};

enum class ScanStyleEnum : int32_t {
  Progressive = 0,
  InterlacedEvenFirst = 1,  ///< The field on the even lines comes first in time.
  InterlacedOddFirst = 2,
};

/// A view always takes every second line for a field, whatever this says. Of the operations, only Mixup reads it: it
/// refuses Separate, and Interleaved with a progressive scan.
enum class FieldPackingEnum : int32_t { Interleaved = 0, Separate = 1, Progressive = 2 };

/// Which line of the picture is stored first.
enum class OriginEnum : int32_t { TopDown = 0, BottomUp = 1 };

/// Any other value counts as 8 bits.
enum class AggregateBitsPerChannelEnum : int32_t { Bits8 = 0, Bits10 = 1, Bits16 = 2, Bits32 = 4 };

enum class ColorEnum : int32_t {
  Color = 0,
  Black = 1,       ///< With AlphaDescriptionEnum::Transparent, marks a picture that premultiplying leaves as it is.
  Monochrome = 3,  ///< A grey picture in a colour layout.
};

/// Stored for the host; no operation reads it.
enum class MemoryTypeEnum : int32_t { System = 0 };

/// What the host knows of an alpha channel's samples. Some operations take a shortcut on its word.
enum class AlphaDescriptionEnum : int32_t {
  Varying = 0,  ///< Any values. A new alpha channel says this.
  None = 1,     ///< There is no alpha. Colour channels say this.
  Opaque = 2,
  Transparent = 3,
};

/// The lines that a view selects. Lines count from 0 at the top of the picture.
enum class WhichFieldEnum : int32_t {
  Frame = 0,
  FirstField = 1,  ///< First in time; the image's scan style says which lines those are.
  SecondField = 2,
  EvenLines = 3,
  OddLines = 4,
};

/// Selects the arithmetic of an operation. Each operation says which styles it takes; the styles of one operation may
/// differ in their last bits.
enum class ProcessingStyleEnum : int32_t {
  ScalarFloat = 0,
  ScalarFixed = 1,
  IntegerSimd = 2,  ///< MMX or SSE2, whichever is the best that the processor has.
  FloatSimd = 3,    ///< SSE.
  /// The plainest form of an algorithm, to check the others against; DeepDefocus and DeepDefocusMT take it so. Every
  /// other operation treats it as a style that it does not name. ColorSpaceConverter then runs IntegerSimd on views.
  /// ColorAdjustment, CompositeTwoSources on views, the compositor's probes and every call that takes the style as a
  /// number refuse it. The rest work as in ScalarFloat, or ignore the style.
  Reference = 4,
  Best = 5,
  Generic = 6,  ///< One pixel at a time: slow, but for most formats; color_space_converter.h names those it lacks.
};

}  // namespace Ixo2
