/*
 * Writes a surface to disk as a PNG. WritePng checks the size, opens the file and owns the row
 * buffer, while Encode drives libpng one row at a time through that buffer. The split keeps the
 * destructors in WritePng, outside the reach of libpng's longjmp.
 */
#include "host/screenshot.h"

#include "gdi/surface.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace host {
namespace {

// The libpng part, kept free of objects with destructors because libpng
// reports errors by longjmp.
bool Encode(FILE* file, const gdi::Surface& surface, png_byte* row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // An error in any png_ call below jumps back here with a non-zero value, so this one branch
    // frees both structs for all of them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width), static_cast<png_uint_32>(surface.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Level 1 trades a larger file for speed.
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            // A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the casts
            // drop the rest. 0x00FF8000 gives the bytes FF, 80, 00.
            const uint32_t p = surface.At(x, y);
            row[x * 3] = static_cast<png_byte>(p >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const gdi::Surface& surface, const std::string& path, std::string& error) {
    if (surface.width <= 0 || surface.height <= 0) {
        error = "the screen is empty";
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    std::vector<png_byte> row(static_cast<size_t>(surface.width) * 3);
    // Encoded data may still sit in the stdio buffer, so a full disk might show up only at the
    // flush.
    if (!Encode(file.get(), surface, row.data()) || std::fflush(file.get()) != 0) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace host
