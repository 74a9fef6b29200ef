#pragma once

// The whole interface of the library.

#include "ixo2/aligned_memory_buffer.h"
#include "ixo2/color_adjustment.h"
#include "ixo2/color_space_converter.h"
#include "ixo2/compositor.h"
#include "ixo2/cpu_capabilities.h"
#include "ixo2/enums.h"
#include "ixo2/event.h"
#include "ixo2/gamma_correction.h"
#include "ixo2/image.h"
#include "ixo2/image_descriptor.h"
#include "ixo2/image_view.h"
#include "ixo2/look_up_table.h"
#include "ixo2/operations_3d.h"
#include "ixo2/pixel_format_code.h"
#include "ixo2/posterize.h"
#include "ixo2/raw_file.h"
#include "ixo2/rc_object.h"
#include "ixo2/status.h"
#include "ixo2/transform_3d.h"
