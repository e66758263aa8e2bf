// A small PNG encoder for the program's built-in pictures: 24-bit RGB rows
// in uncompressed deflate blocks, which every PNG reader accepts.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// `pixels` holds width x height colours 0x00RRGGBB, row by row from the top.
std::vector<uint8_t> EncodePng(int width, int height, std::span<const uint32_t> pixels);
