/*
 * Tests whether a style is among those listed; an empty list gives false.
 */
#pragma once

#include <concepts>

#include "ixo2/enums.h"

namespace Ixo2 {

template <std::same_as<ProcessingStyleEnum>... Styles>
constexpr bool IsAnyOf(ProcessingStyleEnum style, Styles... styles) {
  return ((style == styles) || ...);
}

}  // namespace Ixo2
