/*
 * Feeds random strings of 512 bytes to RunHostileRequest, up to 10000 for each seed from 1 to 4,
 * and ends a seed's run at its first failure, whose request number the trace shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "hostile/requests.h"

namespace Ixo2::test {
namespace {

class HostileRequests : public testing::TestWithParam<uint32_t> {};

TEST_P(HostileRequests, DoNoHarm) {
  std::mt19937 random(GetParam());
  Bytes bytes(512);
  for (int request = 0; request < 10000 && !HasFailure(); ++request) {
    SCOPED_TRACE(testing::Message() << "request " << request);
    std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<uint8_t>(random()); });
    RunHostileRequest(bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, HostileRequests, testing::Range(1u, 5u));

}  // namespace
}  // namespace Ixo2::test
