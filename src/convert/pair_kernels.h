#pragma once

#include <span>

#include "convert/kernel_args.h"
#include "convert/pixel_format.h"

// The tables from which a path takes the kernel of a format pair.
namespace Ixo2::convert {

struct PairKernel {
  FormatPairs pairs;
  Kernel kernel;
};

/// For a target of the source's own code.
struct CopyKernel {
  FormatSet codes;
  Kernel kernel;
};

/// Null for a pair that neither table has.
inline Kernel FindKernel(std::span<const CopyKernel> copies, std::span<const PairKernel> conversions,
                         PixelFormatCode from, PixelFormatCode to) {
  for (const CopyKernel& copy : copies) {
    if (from == to && copy.codes.Has(from)) return copy.kernel;
  }
  for (const PairKernel& conversion : conversions) {
    if (conversion.pairs.Has(from, to)) return conversion.kernel;
  }
  return nullptr;
}

}  // namespace Ixo2::convert
