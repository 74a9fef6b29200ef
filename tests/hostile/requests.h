#pragma once

#include <cstdint>
#include <span>

#include "hostile/input.h"
#include "hostile/scene.h"
#include "ixo2/status.h"

namespace Ixo2::test {

/// Makes one call of an exported operation from the input, and returns its status: kOk if it may have written.
struct Request {
  const char* name;
  Status (*run)(Input& input, Scene& scene);
};

std::span<const Request> ConversionRequests();
std::span<const Request> CompositingRequests();
std::span<const Request> GradingRequests();
std::span<const Request> FilterRequests();
std::span<const Request> GeneratorRequests();

/// Turns any bytes into a request, runs it, and fails the test if it did harm.
void RunHostileRequest(std::span<const uint8_t> bytes);

/// The bytes of a row of packed 4:2:2, which holds whole pairs.
constexpr uint32_t PairBytes(uint32_t width) { return (width + 1) / 2 * 4; }

}  // namespace Ixo2::test
