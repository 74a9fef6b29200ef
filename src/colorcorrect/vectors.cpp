/*
 * Picks the widest registers that the processor record reports, and falls back to None when no
 * record can be had.
 */
#include "colorcorrect/vectors.h"

#include <exception>

namespace Ixo2::colorcorrect {

const CPUfeatures* ProcessorRecord() {
  try {
    // GetInstance may throw; turning that into null lets both choosers answer None instead of
    // passing the exception on.
    return CPUfeatures::GetInstance();
  } catch (const std::exception&) {
    return nullptr;
  }
}

Vectors IntegerVectors() {
  const CPUfeatures* processor = ProcessorRecord();
  if (!processor) return Vectors::None;
  if (processor->IsSSE2enabled()) return Vectors::Sse2;
  return processor->IsMMXenabled() ? Vectors::Mmx : Vectors::None;
}

Vectors FloatVectors() {
  const CPUfeatures* processor = ProcessorRecord();
  if (!processor) return Vectors::None;
  if (processor->IsSSE2enabled()) return Vectors::Sse2;
  return processor->IsSSEenabled() ? Vectors::Mmx : Vectors::None;
}

}  // namespace Ixo2::colorcorrect
