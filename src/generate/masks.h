#pragma once

#include "generate/request.h"

// The renderers of the masks. They take a checked request with finite coordinates and softness in 0..1.
namespace Ixo2::generate {

void MaskHalfPlane(const WGrMaskData& request);

/// These need x0 <= x1 and y0 <= y1.
void MaskRectangle(const WGrMaskData& request);
void MaskEllipse(const WGrMaskData& request);
/// Falls evenly from the middle of the ellipse to its outline, whatever the softness. Clears the flags and heeds none.
void MaskEllipseCone(WGrMaskData& request);

}  // namespace Ixo2::generate
