// Lossless mapping between host file names (bytes, normally UTF-8) and device
// names (UTF-16).
//
// Valid UTF-8 becomes UTF-16. A byte that is not part of valid UTF-8 becomes
// U+DC80 + byte. A character that a device name cannot hold (\ : * ? " < > |)
// becomes U+F000 + its code. Host text that would decode to one of those
// stand-in characters is itself escaped byte by byte, so that every host name
// maps to exactly one device name and back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kernel {

// Longest device name, in UTF-16 units, that one host name can produce: each
// byte gives at most one unit (a four-byte sequence gives two).
inline constexpr size_t kMaxHostNameBytes = 255;

// Decodes a host name into `out` (at most `capacity` units, no terminator).
// Returns the number of units, or SIZE_MAX when it does not fit.
size_t HostNameToDevice(std::string_view host, char16_t* out, size_t capacity);
std::u16string HostNameToDevice(std::string_view host);

// Encodes one device name component. Fails (false) on a name that no host name
// maps to: a lone surrogate that is not a byte escape, a character a device
// name cannot hold, or escapes that would read back as a different name.
bool DeviceNameToHost(std::u16string_view device, std::string& host);

// True for the characters a device name cannot hold (the separator included).
bool IsReservedNameChar(char16_t c);

}  // namespace kernel
