#include "hostile/requests.h"

#include <vector>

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
  const ProcessorCap cap(input.Flag() ? CPUinstructionSetEnum::Sse2 : kAllLevels[input.Below(std::size(kAllLevels))]);
  Scene scene(input);
  scene.Check(request.run(input, scene));
}

}  // namespace Ixo2::test
