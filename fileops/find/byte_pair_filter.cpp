#include "fileops/find/byte_pair_filter.h"

#include <cstring>

namespace {

// Compiler vector types: plain code that becomes SSE2 or AVX2 compares.
using Bytes = uint8_t __attribute__((vector_size(32)));

// The top bits of the eight bytes of `word` (each 0x00 or 0xFF) as eight
// bits, the first byte lowest.
uint64_t ByteBits(uint64_t word) { return ((word & 0x8080808080808080ull) * 0x0002040810204081ull) >> 56; }

}  // namespace

// Rough frequencies of bytes in text, per thousand: English letters and
// punctuation, capitals and digits rarer, bytes of non-ASCII characters
// rarer still.
uint8_t ByteCommonness(uint8_t byte) {
    static constexpr struct {
        char c;
        uint8_t perThousand;
    } kCommon[] = {{' ', 150}, {'e', 100}, {'t', 75}, {'a', 65}, {'o', 62}, {'i', 58}, {'n', 57},  {'s', 52}, {'r', 50},
                   {'h', 45},  {'l', 33},  {'d', 32}, {'c', 23}, {'u', 22}, {'m', 20}, {'\n', 20}, {'f', 18}, {'p', 16},
                   {'g', 16},  {'w', 15},  {'y', 14}, {'b', 12}, {',', 10}, {'.', 10}, {'v', 8},   {'k', 6},  {'\t', 5},
                   {'\r', 5},  {'I', 4},   {'x', 2},  {'-', 2},  {'j', 1},  {'q', 1},  {'z', 1}};
    for (const auto& entry : kCommon)
        if (static_cast<uint8_t>(entry.c) == byte) return entry.perThousand;
    if ((byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')) return 3;
    if (byte == 0) return 200;  // UTF-16 text: every other byte
    return byte >= 0x80 ? 2 : 1;
}

__attribute__((target_clones("avx2", "default"))) size_t NextBytePairGroup(const uint8_t* buffer, size_t from,
                                                                           size_t to, const BytePair& pair,
                                                                           uint64_t& candidates) {
    const Bytes first = Bytes{} + pair.first;
    const Bytes last = Bytes{} + pair.last;
    const uint8_t* second = buffer + pair.distance;
    for (size_t i = from; i < to; i += kBytePairGroup) {
        Bytes a, b, c, d;
        std::memcpy(&a, buffer + i, sizeof a);
        std::memcpy(&b, second + i, sizeof b);
        std::memcpy(&c, buffer + i + 32, sizeof c);
        std::memcpy(&d, second + i + 32, sizeof d);
        const Bytes low = (a == first) & (b == last);
        const Bytes high = (c == first) & (d == last);
        uint64_t words[8];
        std::memcpy(words, &low, 32);
        std::memcpy(words + 4, &high, 32);
        if ((words[0] | words[1] | words[2] | words[3] | words[4] | words[5] | words[6] | words[7]) == 0) continue;
        candidates = 0;
        for (int k = 0; k < 8; ++k) candidates |= ByteBits(words[k]) << (8 * k);
        return i;
    }
    return to;
}
