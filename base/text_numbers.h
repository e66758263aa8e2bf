// Number conversions of UTF-16 text with the C library's rules: a base-16
// conversion to the device's 32-bit long (saturating like strtol) and a
// decimal conversion to double. Both read as much as fits and ignore the rest.
#pragma once

#include <cstdint>
#include <string_view>

namespace wide {

int32_t ParseHexLong(std::u16string_view text);
double ParseDouble(std::u16string_view text);

// Conversions of a token's value to the settings' integer widths: fraction
// truncated toward zero, saturating at the limits (not-a-number gives 0).
int32_t DoubleToInt32(double value);
// Wraps modulo 2^32 like a signed-to-unsigned conversion, so -1 is 0xFFFFFFFF.
uint32_t DoubleToUint32(double value);

}  // namespace wide
