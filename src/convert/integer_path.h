#pragma once

#include "convert/kernel_args.h"

namespace Ixo2::convert {

/// Null for a pair that the integer path lacks. The kernel picks its variant by the processor fields of its arguments.
Kernel FindIntegerKernel(PixelFormatCode from, PixelFormatCode to);
/// The same for a planar side that is one buffer; null unless the pair has such a form.
Kernel FindIntegerOneBufferKernel(PixelFormatCode from, PixelFormatCode to);

}  // namespace Ixo2::convert
