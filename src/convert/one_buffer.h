#pragma once

#include "convert/request.h"

// Requests on raw memory, where each side is one buffer. The chroma planes of a planar side follow its luma.
namespace Ixo2::convert {

/// Refuses a request on raw memory that needs an alpha plane, or whose planar side cannot be one buffer.
Status CheckOneBuffer(const Request& request);

/// The arguments with the chroma planes of one side, which has this planar code, put in their places.
KernelArgs WithSourceChroma(KernelArgs args, PixelFormatCode code);
KernelArgs WithTargetChroma(KernelArgs args, PixelFormatCode code);

/// Null unless the pair has a planar side that may be one buffer.
Kernel FindScalarOneBufferKernel(PixelFormatCode from, PixelFormatCode to);

}  // namespace Ixo2::convert
