// The screen as a PNG file.
#pragma once

#include <string>

namespace gdi {
struct Surface;
}

namespace host {

// Writes the surface as an 8-bit RGB PNG. False (with a message in `error`)
// when the file cannot be written.
bool WritePng(const gdi::Surface& surface, const std::string& path, std::string& error);

}  // namespace host
