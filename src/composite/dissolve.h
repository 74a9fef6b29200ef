#pragma once

#include "composite/operands.h"

// Two more ways through memory for the SSE2 dissolve, with the same bytes. No style selects them.
namespace Ixo2::composite {

void CrossDissolve32Prefetch_SSE2(const Operands& planes, double ratio);
/// Copies both sources to buffers on the stack, a piece of a row at a time.
void CrossDissolve32Buffered_SSE2(const Operands& planes, double ratio);

}  // namespace Ixo2::composite
