/*
 * Times xmemcpy on the 8,294,400 bytes of a BGRA frame; a `copies` counter below 1 means it beat
 * memcpy.
 */
#include "measure.h"
#include "runtime/block_copy.h"

namespace Ixo2::bench {
namespace {

void BlockCopy(benchmark::State& state) {
  Frame source(formats::Bgra), target(formats::Bgra);
  Measure(state, [&] {
    xmemcpy(target.view.GetMemoryPointer(0), source.view.GetMemoryPointer(0), kWidth * kHeight * 4);
    return kOk;
  });
}
IXO2_BENCHMARK("runtime/xmemcpy", BlockCopy);

}  // namespace
}  // namespace Ixo2::bench
