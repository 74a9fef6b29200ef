#pragma once

#include <cstdint>

// Diagnostic text. Any thread may trace; a message is cut at 2047 characters.
namespace Ixo2 {

inline constexpr uint32_t kTraceLevelIntegerPath = 4;  ///< Timing of integer conversion and of shaping.
inline constexpr uint32_t kTraceLevelScalarPath = 5;   ///< Timing of the scalar conversions.

/// To the sibling trace library, and nowhere without it. On every system `%s` takes a wide string, and `%lu` and `%ld`
/// a 32-bit number. The sibling reads the message as a format again, so it must not contain a percent sign.
void TraceW(uint32_t level, const wchar_t* format, ...);

/// To the debugger output, whatever the level.
[[gnu::format(printf, 2, 3)]] void TraceA(uint32_t level, const char* format, ...);

}  // namespace Ixo2
