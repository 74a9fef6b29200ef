#pragma once

#include "filter/deinterlace_rows.h"
#include "ixo2/cpu_capabilities.h"
#include "ixo2/image_view.h"

// These rebuild the rows of one field of `current` and copy the others. The views are whole frames with memory.
namespace Ixo2::filter {

void Deinterlace4444(const ImageView& reference, const ImageView& current, const ImageView& output,
                     WhichFieldEnum field, KeyRule rule, const CPUcapabilities& processor);
void Deinterlace422(const ImageView& reference, const ImageView& current, const ImageView& output, WhichFieldEnum field,
                    KeyRule rule, const CPUcapabilities& processor);
void Deinterlace422FourView(const ImageView& first, const ImageView& current, const ImageView& third,
                            const ImageView& output, WhichFieldEnum field, KeyRule rule,
                            const CPUcapabilities& processor);

}  // namespace Ixo2::filter
