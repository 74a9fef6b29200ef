/*
 * Formats diagnostic messages on the caller's stack and hands them on, wide ones to the trace sink
 * and narrow ones to the debugger. Only the handing over is locked, with one mutex for each kind.
 */
#include "runtime/trace.h"

#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace Ixo2 {
namespace {

constexpr unsigned kTraceChannel = 399;
constexpr size_t kMessageSize = 2048;

std::mutex wideMutex;
std::mutex narrowMutex;

// Rewrites %s as %ls and %lu as %u, which mean a wide string and 32 bits to every C library.
std::wstring PortableFormat(std::wstring format) {
  constexpr std::wstring_view kIntegerTypes = L"diouxX";
  for (size_t at = format.find(L'%'); at != format.npos; at = format.find(L'%', at + 1)) {
    // Skips flags, width and precision. For %% it stops at the second sign, which the next search
    // then passes over.
    at = format.find_first_not_of(L"-+ #.*0123456789", at + 1);
    if (at == format.npos) break;
    if (format[at] == L's') {
      // %5s becomes %5ls; the search resumes at the moved s.
      format.insert(at, 1, L'l');
    } else if (format[at] == L'l' && kIntegerTypes.find(format[at + 1]) != kIntegerTypes.npos) {
      // %lu becomes %u, while %ls and %llu stay, as no integer type follows their first l.
      format.erase(at, 1);
    }
  }
  return format;
}

}  // namespace

void TraceW(uint32_t level, const wchar_t* format, ...) {
  // Loaded once, by the first call.
  static const platform::TraceSink sink = platform::LoadTraceSink();
  if (!sink) return;

  const std::wstring portable = PortableFormat(format);
  wchar_t message[kMessageSize] = {};
  va_list arguments;
  va_start(arguments, format);
  std::vswprintf(message, kMessageSize, portable.c_str(), arguments);
  va_end(arguments);
  message[kMessageSize - 1] = L'\0';  // A message that does not fit is left unterminated.

  const std::lock_guard lock(wideMutex);
  sink(kTraceChannel, level, message);
}

void TraceA(uint32_t, const char* format, ...) {
  char message[kMessageSize];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, kMessageSize, format, arguments);
  va_end(arguments);

  const std::lock_guard lock(narrowMutex);
  platform::WriteToDebugger(message);
}

}  // namespace Ixo2
