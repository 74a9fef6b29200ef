/*
 * Stores the latest wPrintf call, format unexpanded, where LastTrace can read it.
 */
#include "trace_sibling.h"

namespace {

TraceCall lastCall;

}  // namespace

const TraceCall* LastTrace() { return &lastCall; }

void wPrintf(unsigned channel, unsigned level, const wchar_t* format, ...) { lastCall = {channel, level, format}; }
