// Bars and barn doors with teeth: a triangular wave is added to a ramp, which leaves it that much of the range.

#include <algorithm>
#include <vector>

#include "generate/wipes.h"

namespace Ixo2::generate {
namespace {

// Runs up and down between 0 and the depth of the teeth; one tooth takes sizeFraction of `length` positions.
class Wave {
 public:
  // Teeth finer than two positions are widened to that: a longer step would leave the range for good.
  Wave(double depth, double length, double sizeFraction)
      : depth_(depth), step_(std::min(Single(depth / Single(length * sizeFraction / 2)), depth)) {}

  double operator()() {
    double next = Single(value_ + step_);
    if (next > depth_ || next <= 0) {
      next = next > depth_ ? Single(depth_ - (next - depth_)) : -next;
      step_ = -step_;
    }
    return std::exchange(value_, next);
  }

 private:
  double depth_;
  double step_;
  double value_ = 0;
};

std::vector<float> WaveOverColumns(const Canvas& canvas, double depth) {
  std::vector<float> wave(canvas.Picture().width);
  std::generate(wave.begin(), wave.end(), Wave(depth, canvas.Width(), canvas.SizeFraction()));
  return wave;
}

void DrawWavyRow(Pen& pen, double level, double sign, const std::vector<float>& wave) {
  pen.Paint(kRowEnd, [level, sign, offset = wave.begin()]() mutable { return level + sign * *offset++; });
}

}  // namespace

void ZigZagWipeLeftToRight(const Canvas& canvas) {
  const double depth = Single(canvas.SizeFraction() / 2 * canvas.PixelAspect());
  const double step = (1 - depth) / canvas.Width();
  Wave wave(depth, canvas.Height(), canvas.SizeFraction());
  canvas.Draw(Across::Rightwards, Down::Downwards,
              [&](Pen& pen, double) { pen.Ramp(kRowEnd, (1 - depth) + wave(), -step); });
}

void ZigZagWipeTopToBottom(const Canvas& canvas) {
  const double depth = Single(canvas.SizeFraction() / 2 / canvas.PixelAspect());
  const std::vector<float> wave = WaveOverColumns(canvas, depth);
  RunningSum levels(1 - depth, -(1 - depth) / canvas.Height());
  canvas.Draw(Across::Rightwards, Down::Downwards, [&](Pen& pen, double) { DrawWavyRow(pen, levels(), 1, wave); });
}

void BarnZigZagWipeVertical(const Canvas& canvas) {
  const double depth = Single(canvas.SizeFraction() * canvas.PixelAspect());
  const double step = Single((1 - depth) / canvas.HalfWidth());
  Wave wave(depth, canvas.Height(), canvas.SizeFraction());
  canvas.Draw(Across::Rightwards, Down::Downwards, [&](Pen& pen, double) {
    const double offset = wave();
    pen.Ramp(canvas.HalfWidth(), offset + step, step);
    pen.Ramp(kRowEnd, 1 - offset, -step);
  });
}

void BarnZigZagWipeHorizontal(const Canvas& canvas) {
  const double depth = Single(canvas.SizeFraction() / canvas.PixelAspect());
  const double step = (1 - depth) / canvas.HalfHeight();
  const std::vector<float> wave = WaveOverColumns(canvas, depth);
  RunningSum upper(step, step), lower(1, -step);
  canvas.Draw(Across::Rightwards, Down::Downwards, [&](Pen& pen, double r) {
    if (r < canvas.HalfHeight()) {
      DrawWavyRow(pen, upper(), 1, wave);
    } else {
      DrawWavyRow(pen, lower(), -1, wave);
    }
  });
}

}  // namespace Ixo2::generate
