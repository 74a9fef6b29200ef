#pragma once

// The vector layer, for kernels. No code outside this folder spells an intrinsic.

#include "simd/doubles.h"
#include "simd/float4.h"
#include "simd/groups.h"
#include "simd/lanes.h"
#include "simd/mmx.h"
#include "simd/registers.h"
#include "simd/sse2.h"
