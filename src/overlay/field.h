#pragma once

#include <cstdint>

namespace Ixo2::Mixup2 {

/// The lines that one pass works on, counted from the top of the picture.
enum class Field : int32_t { Frame = 0, Even = 1, Odd = 2 };

/// Which field comes first in time.
enum class Dominance : int32_t { EvenFirst = 0, OddFirst = 1 };

constexpr int32_t StepOf(Field field) { return field == Field::Frame ? 1 : 2; }

/// How many of `frameLines` lines a pass visits when it starts on the first of them.
constexpr int32_t VisitedLines(int32_t frameLines, Field field) {
  return frameLines > 0 ? (frameLines - 1) / StepOf(field) + 1 : 0;
}

}  // namespace Ixo2::Mixup2
