/*
 * Rebuilds packed pixels of four bytes from a source and from what the destination held before.
 * That former content is passed as the second source, so both operations work pixel by pixel in
 * place. The public methods check views and arguments first, then run a scalar kernel whatever the
 * style.
 */
#include <algorithm>
#include <array>

#include "composite/fronts.h"
#include "composite/mix.h"

namespace Ixo2 {
namespace composite {
namespace {

using Routing = IxoCompositor::ChannelRoutingEnum;

// For each byte of the result, one of eight: 0 to 3 lie in source 0, and 4 to 7 in source 1.
using Selectors = std::array<uint32_t, kWordBytes>;

Selectors SelectorsOf(const std::vector<uint32_t>& route, const std::vector<Routing>& kind) {
  Selectors selectors;
  for (uint32_t k = 0; k < kWordBytes; ++k) {
    const bool fromSource = k < kind.size() && kind[k] == Routing::FromSource;
    // A byte without a route keeps its position, and one without a kind comes from the
    // destination, so two empty lists change nothing. Route {2, 1, 0} with three times FromSource
    // gives selectors 2, 1, 0, 7: the outer colours swap and the fourth byte stays.
    selectors[k] = (k < route.size() ? route[k] : k) + (fromSource ? 0 : kWordBytes);
  }
  return selectors;
}

void RouteChannels32_C(const Operands& planes, Selectors selectors) {
  MapWords(planes, [selectors](uint32_t source, uint32_t former) {
    // Source 1 lies in the upper half, so selector 6 is a shift by 48. Selectors must stay below
    // 8.
    const uint64_t bytes = uint64_t{former} << 32 | source;
    return WordOf([&](uint32_t k) { return bytes >> 8 * selectors[k]; });
  });
}

void ReplaceChannels32_C(const Operands& planes, uint32_t channelMask) {
  // A set bit keeps the destination's byte: mask 8 keeps the fourth byte and takes the rest from
  // the source. Bits above the lowest four have no effect.
  const uint32_t kept = WordOf([&](uint32_t k) { return channelMask >> k & 1 ? 0xFF : 0; });
  MapWords(planes, [kept](uint32_t source, uint32_t former) { return (source & ~kept) | (former & kept); });
}

Status CheckChannelViews(const ImageView& source, const ImageView& target) {
  if (!HaveImages(source, target)) return kMissingMemory;
  if (!ArePacked8Bit(4, source, target)) return kUnsupportedFormat;
  return HaveMemory(source, target) ? kOk : kMissingMemory;
}

// The target's former pixels are the second source.
Operands ChannelOperands(const ImageView& source, const ImageView& target) {
  return ColorOperands(source, target, target, CommonSize(source, target));
}

}  // namespace
}  // namespace composite

using namespace composite;

Status IxoCompositor::RouteChannels(ImageView& source, ImageView& destination, const std::vector<uint32_t>& route,
                                    const std::vector<ChannelRoutingEnum>& kind, ProcessingStyleEnum) {
  if (const Status status = CheckChannelViews(source, destination)) return status;
  if (std::max(route.size(), kind.size()) > destination.GetImage()->GetNumberOfChannels()) return kUnsupportedFormat;
  // Refused here because the kernel shifts by the selectors unchecked.
  if (std::any_of(route.begin(), route.end(), [](uint32_t byte) { return byte >= kWordBytes; })) return kBadRoute;
  RouteChannels32_C(ChannelOperands(source, destination), SelectorsOf(route, kind));
  return kOk;
}

Status IxoCompositor::ReplaceChannels(ImageView& source, ImageView& destination, uint32_t channelMask,
                                      ProcessingStyleEnum) {
  if (const Status status = CheckChannelViews(source, destination)) return status;
  ReplaceChannels32_C(ChannelOperands(source, destination), channelMask);
  return kOk;
}

}  // namespace Ixo2
