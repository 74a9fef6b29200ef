/*
 * Joins the request families into one list and runs the request that the input picks. Draws follow
 * a fixed order: request, processor level, scene, then the request's own parameters; the Scene
 * checks its pictures last, once the status is known.
 */
#include "hostile/requests.h"

#include <vector>

#include "simd/processor.h"
#include "support/processor_cap.h"

namespace Ixo2::test {
namespace {

std::vector<Request> AllRequests() {
  std::vector<Request> all;
  for (const auto family :
       {ConversionRequests, CompositingRequests, GradingRequests, FilterRequests, GeneratorRequests}) {
    all.insert(all.end(), family().begin(), family().end());
  }
  return all;
}

}  // namespace

void RunHostileRequest(std::span<const uint8_t> bytes) {
  static const std::vector<Request> requests = AllRequests();
  Input input(bytes);
  const Request& request = requests[input.Below(static_cast<uint32_t>(requests.size()))];
  SCOPED_TRACE(request.name);
  // Sse2 gets at least half of the runs.
  const ProcessorCap cap(input.Flag() ? CPUinstructionSetEnum::Sse2 : kAllLevels[input.Below(std::size(kAllLevels))]);
  Scene scene(input);
  const Status status = request.run(input, scene);
  EXPECT_EQ(simd::SaveState().x87RegistersInUse, 0) << "the MMX state was not cleared";
  scene.Check(status);
}

}  // namespace Ixo2::test
