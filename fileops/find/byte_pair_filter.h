// The fast first pass of the exact text search: finds the 64-byte groups of
// a buffer that hold a position whose byte is `first` and whose byte
// `distance` further on is `last`. Only those groups need a closer look, so
// a scan through text that lacks the pattern costs a few vector compares per
// 64 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

struct BytePair {
    uint8_t first = 0;
    uint8_t last = 0;
    size_t offset = 0;    // of `first` in the pattern
    size_t distance = 0;  // from `first` to `last`
};

// The two bytes of `pattern` least likely in ordinary text, in pattern
// order, so that few positions pass the filter. Only the offsets that
// `usable` allows are taken (the UTF-16 search leaves out the zero high
// bytes of ASCII units, which UTF-16 text is full of). A pattern of one
// usable byte pairs it with itself.
template <typename Usable>
BytePair RarestPair(const uint8_t* pattern, size_t length, Usable usable);
uint8_t ByteCommonness(uint8_t byte);

constexpr size_t kBytePairGroup = 64;

// The start of the first group, counted from `from` in steps of 64, that
// holds a candidate position below `to`, with `candidates` bit j set when
// the group's position j is one; `to` when there is none. Reads up
// to 64 + distance bytes past the group it tests: the caller's buffer must
// reach that far (what lies beyond its data only causes false candidates,
// which the closer look rejects).
size_t NextBytePairGroup(const uint8_t* buffer, size_t from, size_t to, const BytePair& pair, uint64_t& candidates);

template <typename Usable>
BytePair RarestPair(const uint8_t* pattern, size_t length, Usable usable) {
    size_t a = length, b = length;
    for (size_t i = 0; i < length; ++i) {
        if (!usable(i)) continue;
        if (a == length || ByteCommonness(pattern[i]) < ByteCommonness(pattern[a])) {
            b = a;
            a = i;
        } else if (b == length || ByteCommonness(pattern[i]) < ByteCommonness(pattern[b])) {
            b = i;
        }
    }
    if (a == length) a = 0;
    if (b == length) b = a;
    if (b < a) {
        const size_t t = a;
        a = b;
        b = t;
    }
    return BytePair{pattern[a], pattern[b], a, b - a};
}
