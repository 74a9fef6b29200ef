#pragma once

#include "ixo2/cpu_capabilities.h"
#include "simd/mmx.h"
#include "simd/sse2.h"

namespace Ixo2::simd {

/// Names a vector type at run time.
enum class Registers { Mmx, MmxSse, Sse2 };

/// The registers for an integer kernel whose bytes do not depend on them.
inline Registers WidestRegisters(CPUinstructionSetEnum level, bool mmxOnly = false) {
  if (mmxOnly || level < CPUinstructionSetEnum::MmxSse) return Registers::Mmx;
  return level < CPUinstructionSetEnum::Sse2 ? Registers::MmxSse : Registers::Sse2;
}

inline Registers WidestRegisters(const CPUcapabilities& processor, bool mmxOnly = false) {
  return WidestRegisters(processor.WhichInstructionSetIsSupported(), mmxOnly);
}

// A function of its own, so that the compiler cannot move vector code past the clearing of the MMX state. All that the
// body calls is inlined into it, and the copy of the body keeps its captures in registers.
template <class V, class Body>
[[gnu::noinline, gnu::flatten]] void RunVectorBody(Body body) {
  body.template operator()<V>();
}

/// Runs `body.operator()<V>()`, and then clears the MMX state.
template <class V, class Body>
void WithVector(const Body& body) {
  const MmxScope<V> scope;
  RunVectorBody<V>(body);
}

/// The same for the type named: `WithRegisters(registers, [&]<class V>() { ... });`
template <class Body>
void WithRegisters(Registers registers, const Body& body) {
  switch (registers) {
    case Registers::Mmx: return WithVector<Mmx>(body);
    case Registers::MmxSse: return WithVector<MmxSse>(body);
    case Registers::Sse2: return WithVector<Sse2>(body);
  }
}

}  // namespace Ixo2::simd
