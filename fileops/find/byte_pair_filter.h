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
    size_t distance = 0;
};

constexpr size_t kBytePairGroup = 64;

// The start of the first group, counted from `from` in steps of 64, that
// holds a candidate position below `to`, with `candidates` bit j set when
// the group's position j is one; `to` when there is none. Reads up
// to 64 + distance bytes past the group it tests: the caller's buffer must
// reach that far (what lies beyond its data only causes false candidates,
// which the closer look rejects).
size_t NextBytePairGroup(const uint8_t* buffer, size_t from, size_t to, const BytePair& pair, uint64_t& candidates);
