#include <cstring>

#include "convert/scalar/kernels.h"

namespace Ixo2::convert {
namespace {

// Unlike CopyRows it takes a row of over 32 bits of bytes, which a request on raw memory can have.
void CopyPixels(const KernelArgs& args, size_t pixelBytes) {
  const ConstPlane from = args.source[0];
  const Plane to = args.target[0];
  if (from.data == to.data && from.pitch == to.pitch) return;
  for (uint32_t y = 0; y < args.size.height; ++y) std::memmove(to.Row(y), from.Row(y), pixelBytes * args.size.width);
}

}  // namespace

void CopyRows32bit(const KernelArgs& args) { CopyPixels(args, 4); }
void CopyRows24bit(const KernelArgs& args) { CopyPixels(args, 3); }
void CopyRows8bit(const KernelArgs& args) { CopyPixels(args, 1); }
void CopyUyvyPlane(const KernelArgs& args) { CopyRows422(args.source[0], args.target[0], args.size); }

void CopyAlphaPlane(const KernelArgs& args) {
  if (args.target[kAlphaPlane].data) CopyRows(args.source[kAlphaPlane], args.target[kAlphaPlane], args.size);
}

void FillPlane8bit(const KernelArgs& args) { FillRows(args.target[kAlphaPlane], args.size, args.alpha); }

}  // namespace Ixo2::convert
