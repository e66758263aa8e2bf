// PNG bytes made in the test, for resource loading.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <vector>

// `argb` holds width x height pixels, 0xAARRGGBB.
std::vector<BYTE> EncodePng(int width, int height, const std::vector<uint32_t>& argb);
