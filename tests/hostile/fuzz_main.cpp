#include <gtest/gtest.h>

#include "hostile/requests.h"

// The entry point for libFuzzer; see `make fuzz`.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GTEST_FLAG_SET(throw_on_failure, true);  // Nothing catches it, so the fuzzer keeps the input.
  Ixo2::test::RunHostileRequest({data, size});
  return 0;
}
