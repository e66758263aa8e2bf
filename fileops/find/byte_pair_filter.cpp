#include "fileops/find/byte_pair_filter.h"

#include <cstring>

namespace {

// Compiler vector types: plain code that becomes SSE2 or AVX2 compares.
using Bytes = uint8_t __attribute__((vector_size(32)));

// The top bits of the eight bytes of `word` (each 0x00 or 0xFF) as eight
// bits, the first byte lowest.
uint64_t ByteBits(uint64_t word) { return ((word & 0x8080808080808080ull) * 0x0002040810204081ull) >> 56; }

}  // namespace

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
