/*
 * Computes pictures from formulas, one colour per point. A painter starts with a background and
 * lays shapes over it from back to front with Cover, which is given the distance to the shape's
 * edge. Paint calls the painter for each pixel and stores the result as BGRA. Because coordinates
 * are in picture heights, y runs down from 0 to 1 and x reaches about 1.78 in a 16:9 picture.
 */
#pragma once

#include <ixo2/ixo2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

// Pictures for the example to work on. A painter gives the colour at (x, y), both in units of the picture's height.
namespace scenery {

struct Color {
  double red, green, blue;
};

inline Color Mix(Color from, Color to, double share) {
  // Cover relies on this clamp: its share goes far outside 0 to 1 away from an edge.
  share = std::clamp(share, 0.0, 1.0);
  return {std::lerp(from.red, to.red, share), std::lerp(from.green, to.green, share),
          std::lerp(from.blue, to.blue, share)};
}

/// Covers `below` where `depth`, the distance inside a shape, is positive, with a soft edge.
inline Color Cover(Color below, Color shape, double depth) { return Mix(below, shape, 0.5 + 200 * depth); }

inline Color Hills(double x, double y) {
  Color color = Mix({60, 120, 215}, {250, 215, 170}, 1.4 * y);
  // A disc of radius 0.09. The soft edge of Cover spans depths from -0.0025 to 0.0025, which is
  // about 0.7 pixels at a height of 270.
  color = Cover(color, {255, 245, 205}, 0.09 - std::hypot(x - 1.35, y - 0.33));
  // The ridges go from the farthest to the nearest. Each lies 0.11 lower on average and covers the
  // one before, while its colour moves from hazy blue-grey to green.
  for (int ridge = 0; ridge < 4; ++ridge) {
    const double top = 0.5 + 0.11 * ridge + 0.05 * std::sin(4 * x + 2.2 * ridge) + 0.015 * std::sin(13 * x + ridge);
    color = Cover(color, Mix({135, 155, 175}, {30, 90, 50}, ridge / 3.0), y - top);
  }
  return color;
}

inline Color BalloonOnGreen(double x, double y) {
  const double across = x - 0.65, down = y - 0.38;
  Color color = Mix({30, 200, 50}, {20, 170, 45}, std::hypot(x - 0.9, y - 0.5));
  // Two ropes, 0.04 to either side of the middle and 0.008 wide. They are drawn before the basket
  // and the balloon, which cover their ends.
  if (down > 0.2 && down < 0.38) color = Cover(color, {60, 45, 40}, 0.004 - std::abs(std::abs(across) - 0.04));
  color = Cover(color, {150, 95, 60}, 0.045 - std::max(std::abs(across), std::abs(down - 0.4)));
  // Divides by the half-width of a circle at this height, so the stripes bend together towards top
  // and bottom. The lower bound keeps the root real and above zero beyond the circle.
  const double longitude = across / std::sqrt(std::max(0.07 - down * down, 1e-4));
  const Color cloth = Mix({225, 45, 50}, {250, 235, 240}, 0.5 + 4 * std::cos(11 * longitude));
  // The factor 1 + down makes the circle narrower below its middle and wider above: at down = 0.2
  // the half-width is 0.125, at -0.2 it is about 0.19.
  return Cover(color, Mix(cloth, {70, 20, 50}, across + down), 0.25 - std::hypot(across * (1 + down), down));
}

inline Color ColorBars(double x, double y) {
  // Maps the width of a 16:9 picture to 0 to 1, so `bar` below runs from 0 to 7. A wider picture
  // would go beyond that.
  const double along = x * 9 / 16;
  if (y > 0.75) return Mix({0, 0, 0}, {255, 255, 255}, along);
  const int bar = static_cast<int>(along * 8);
  // The bits of the bar number switch components off: 1 blue, 2 red, 4 green. The bars thus run
  // from grey through yellow, cyan, green, magenta, red and blue to black.
  return {bar & 2 ? 0.0 : 191.0, bar & 4 ? 0.0 : 191.0, bar & 1 ? 0.0 : 191.0};
}

/// Paints a view of a BGRA image.
inline void Paint(const Ixo2::ImageView& view, Color (*painter)(double x, double y)) {
  // Kept as a double, so the divisions below are not integer divisions.
  const double height = view.GetHeight();
  auto* row = static_cast<uint8_t*>(view.GetMemoryPointer(0));
  for (uint32_t y = 0; y < view.GetHeight(); ++y, row += view.GetPitch(0)) {
    uint8_t* sample = row;
    for (uint32_t x = 0; x < view.GetWidth(); ++x) {
      const Color color = painter(x / height, y / height);
      // The order in memory is blue, green, red, alpha, with alpha opaque. The cast cuts off
      // fractions and does not clamp, so a painter must stay within 0 to 255.
      for (const double value : {color.blue, color.green, color.red, 255.0}) *sample++ = static_cast<uint8_t>(value);
    }
  }
}

}  // namespace scenery
