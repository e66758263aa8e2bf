// Host name <-> device name mapping (see name_codec.h).
#include "kernel/name_codec.h"

#include "kernel/utf8.h"

#include <cstdint>

namespace kernel {
namespace {

// Translates file names between host bytes and device UTF-16 so that the mapping can be undone.
// The host-to-device direction walks the bytes, decoding one character at a time and replacing
// what a device name cannot carry with escape units. DeviceNameToHost reverses this unit by unit
// and, when byte escapes were used, runs the result forward again to prove that it gives the same
// name.
constexpr char16_t kByteEscape = 0xDC00;      // U+DC80..U+DCFF: one raw byte 0x80..0xFF
constexpr char16_t kReservedEscape = 0xF000;  // U+F000 + reserved character

// U+F03A stands for ':' (0x3A), but U+F041 is an ordinary character, because 'A' is not reserved.
bool IsStandIn(char32_t cp) {
    return cp >= kReservedEscape && cp < kReservedEscape + 0x80 &&
           IsReservedNameChar(static_cast<char16_t>(cp - kReservedEscape));
}

}  // namespace

bool IsReservedNameChar(char16_t c) {
    switch (c) {
        case u'\\':
        case u'/':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|': return true;
        default: return false;
    }
}

size_t HostNameToDevice(std::string_view host, char16_t* out, size_t capacity) {
    size_t n = 0;
    auto put = [&](char16_t u) {
        // When the buffer is full the caller gets SIZE_MAX, and out already holds the units
        // written so far.
        if (n >= capacity) return false;
        out[n++] = u;
        return true;
    };
    for (size_t i = 0; i < host.size();) {
        char32_t cp = 0;
        const size_t len = DecodeUtf8(host, i, cp);
        if (len == 0 || IsStandIn(cp)) {
            // Not valid UTF-8, or text that would read as a stand-in: escape
            // the bytes one by one (a stand-in's bytes are all >= 0x80).
            const size_t count = len == 0 ? 1 : len;
            for (size_t k = 0; k < count; ++k) {
                // A stray byte 0xFF becomes U+DCFF. A real U+F03A, bytes EF 80 BA, becomes U+DCEF
                // U+DC80 U+DCBA, so it cannot be taken for an escaped ':'.
                if (!put(static_cast<char16_t>(kByteEscape + static_cast<unsigned char>(host[i + k])))) return SIZE_MAX;
            }
            i += count;
            continue;
        }
        if (cp < 0x80 && IsReservedNameChar(static_cast<char16_t>(cp))) {
            if (!put(static_cast<char16_t>(kReservedEscape + cp))) return SIZE_MAX;
        } else if (cp >= 0x10000) {
            // Makes a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and DE00.
            cp -= 0x10000;
            if (!put(static_cast<char16_t>(0xD800 + (cp >> 10))) || !put(static_cast<char16_t>(0xDC00 + (cp & 0x3FF))))
                return SIZE_MAX;
        } else if (!put(static_cast<char16_t>(cp))) {
            return SIZE_MAX;
        }
        i += len;
    }
    return n;
}

std::u16string HostNameToDevice(std::string_view host) {
    // One unit per byte is enough room, since no sequence yields more units than it has bytes.
    std::u16string out(host.size(), u'\0');
    const size_t n = HostNameToDevice(host, out.data(), out.size());
    out.resize(n == SIZE_MAX ? 0 : n);
    return out;
}

// On false, host may hold the part converted so far and must not be used.
bool DeviceNameToHost(std::u16string_view device, std::string& host) {
    host.clear();
    bool escapes = false;
    for (size_t i = 0; i < device.size(); ++i) {
        const char16_t u = device[i];
        if (u == 0 || IsReservedNameChar(u)) return false;
        if (u >= 0xD800 && u <= 0xDBFF) {
            char32_t cp = 0;
            if (DecodeUtf16(device, i, cp) != 2) return false;
            AppendUtf8(cp, host);
            // The pair took two units; the loop itself steps over only one.
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            if (u < kByteEscape + 0x80 || u > kByteEscape + 0xFF) return false;
            host += static_cast<char>(u - kByteEscape);
            escapes = true;
        } else if (IsStandIn(u)) {
            const char c = static_cast<char>(u - kReservedEscape);
            if (c == '/') return false;
            host += c;
        } else {
            AppendUtf8(u, host);
        }
    }
    // Escaped bytes that happen to form valid UTF-8 would list back as other
    // characters: such a name cannot be created.
    if (escapes) {
        std::u16string back(host.size(), u'\0');
        const size_t n = HostNameToDevice(host, back.data(), back.size());
        // U+DCC3 U+DCA9 would give the bytes C3 A9, which read back as the single unit U+00E9; the
        // lengths differ, so the name is refused.
        if (n != device.size() || device.compare(0, n, back.data(), n) != 0) return false;
    }
    return true;
}

}  // namespace kernel
