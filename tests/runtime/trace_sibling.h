#pragma once

#include <string>

/// A stand-in for the sibling trace library, which remembers its last call.
struct TraceCall {
  unsigned channel;
  unsigned level;
  std::wstring text;
};

extern "C" [[gnu::visibility("default")]] const TraceCall* LastTrace();
extern "C" [[gnu::visibility("default")]] void wPrintf(unsigned channel, unsigned level, const wchar_t* format, ...);
