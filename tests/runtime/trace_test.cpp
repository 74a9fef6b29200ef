/*
 * Sends messages through TraceW and reads back what reached the sibling, which stores its format
 * unexpanded, so TraceW must do the formatting.
 */
#include "runtime/trace.h"

#include <gtest/gtest.h>

#include "trace_sibling.h"

namespace Ixo2 {
namespace {

TEST(TraceW, HandsChannelLevelAndTextToTheSibling) {
  // The width in %5lu is a minimum, so ten digits pass uncut.
  TraceW(kTraceLevelScalarPath, L"%s(%lux%5lu): %ld, %u µsec\n", L"Shape", 720u, 4000000000u, -3, 12u);
  EXPECT_EQ(LastTrace()->channel, 399u);
  EXPECT_EQ(LastTrace()->level, kTraceLevelScalarPath);
  EXPECT_EQ(LastTrace()->text, L"Shape(720x4000000000): -3, 12 µsec\n");
}

TEST(TraceW, CutsALongMessage) {
  TraceW(kTraceLevelIntegerPath, L"%s", std::wstring(5000, L'x').c_str());
  EXPECT_EQ(LastTrace()->text, std::wstring(2047, L'x'));
}

}  // namespace
}  // namespace Ixo2
