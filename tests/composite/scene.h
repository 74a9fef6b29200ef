#pragma once

#include <functional>
#include <vector>

#include "ixo2/compositor.h"
#include "support/picture.h"
#include "support/processor_cap.h"

namespace Ixo2::test {

using Style = ProcessingStyleEnum;
using Styles = std::vector<Style>;
inline const Styles kAllStyles = {Style::ScalarFloat, Style::ScalarFixed, Style::IntegerSimd,
                                  Style::FloatSimd,   Style::Reference,   Style::Best};

inline uint32_t Number(Style style) { return static_cast<uint32_t>(style); }
inline uint32_t* Words(const ImageView& view) { return static_cast<uint32_t*>(view.GetMemoryPointer(0)); }

inline int RoundedMix(int a, int b, int alpha) { return (a * (255 - alpha) + b * alpha + 127) / 255; }

/// One byte of the destination, and what it may depend on.
struct Sample {
  bool inAlphaPlane;
  uint32_t index;        ///< Within its word.
  uint32_t word;         ///< Within the view's row.
  int source0, source1;  ///< 255 for a missing alpha plane.
  int former;
  const uint8_t* word0;
  const uint8_t* word1;
  int level;             ///< The control image's sample at this pixel; chroma lies at the first of its pair.
  const uint8_t* matte;  ///< The control image's row.
  int alpha0;            ///< Source 0's alpha plane at this pixel.
};
using Formula = std::function<int(const Sample&)>;

struct Cast {
  ImageDescriptor source0, source1, target;
  AggregateBitsPerChannelEnum controlBits = AggregateBitsPerChannelEnum::Bits8;

  Cast(const Format& format) : Cast(format, format, format) {}
  Cast(const Format& a, const Format& b, const Format& c) : Cast(a(0, 0), b(0, 0), c(0, 0)) {}
  Cast(const ImageDescriptor& a, const ImageDescriptor& b, const ImageDescriptor& c)
      : source0(a), source1(b), target(c) {}
};

/// Pictures of noise, with views of one region. The control image is a key.
class Scene {
 public:
  Scene(const Cast& cast, Rectangle region, WhichFieldEnum field, Storage storage);

  /// Expects the formula in the target's region, and no change elsewhere.
  void Expect(const Formula& formula, int tolerance = 0) const;

 private:
  Picture source0_, source1_, control_, target_, before_;

 public:
  ImageView source0, source1, control, target;
  uint32_t width, height;
};

/// Runs the check on fresh scenes of awkward geometry, at every processor level.
void ForEachScene(const Cast& cast, const std::function<void(Scene&)>& check);
/// The same in each of the styles.
void ForEachScene(const Cast& cast, const Styles& styles, const std::function<void(Scene&, Style)>& check);

/// A picture that repeats these bytes.
Picture Filled(const ImageDescriptor& descriptor, const Bytes& pixels);

}  // namespace Ixo2::test
