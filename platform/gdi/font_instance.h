// A font at one pixel size and rendering mode: FreeType face, the handheld's
// text metrics, and a cache of rendered glyphs. Instances are shared between
// all fonts created with the same description.
#pragma once

#include <platform/gdi.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace gdi {

enum class GlyphFormat { Coverage, Lcd };

// One rendered glyph. Its ink box starts `left` pixels right of the pen and
// `top` rows above the baseline; `coverage` holds width x height bytes
// (Coverage) or three bytes a pixel, red green blue (Lcd).
struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;
};

class FontInstance {
public:
    // The instance for a description; null only when no font at all can be
    // found on the machine.
    static std::shared_ptr<const FontInstance> Get(const LOGFONTW& font);
    ~FontInstance();
    FontInstance(const FontInstance&) = delete;
    FontInstance& operator=(const FontInstance&) = delete;

    const TEXTMETRICW& Metrics() const { return metrics_; }
    GlyphFormat Format() const { return format_; }
    // The family actually used (after the device's face mapping and fallback).
    const std::u16string& Family() const { return family_; }
    const std::string& File() const { return file_; }
    int PixelsPerEm() const { return ppem_; }
    // Underline position below the baseline, and thickness, in pixels.
    int UnderlineOffset() const { return underline_offset_; }
    int UnderlineThickness() const { return underline_thickness_; }

    const Glyph& GlyphFor(char32_t code) const;
    int Advance(char32_t code) const { return GlyphFor(code).advance; }

    struct Private;

private:
    explicit FontInstance(std::unique_ptr<Private> p);
    const Glyph& Render(char32_t code) const;
    // The first fallback face that has `code`, or null.
    FT_FaceRec_* FallbackFor(char32_t code) const;

    std::unique_ptr<Private> p_;
    TEXTMETRICW metrics_{};
    GlyphFormat format_ = GlyphFormat::Coverage;
    std::u16string family_;
    std::string file_;
    int ppem_ = 0;
    int underline_offset_ = 1;
    int underline_thickness_ = 1;
    mutable std::array<std::unique_ptr<Glyph>, 256> latin_;
    mutable std::unordered_map<char32_t, std::unique_ptr<Glyph>> others_;
};

// The font families the device offers, sorted, without duplicates. Includes
// "Tahoma", the device's name for its sans face.
std::vector<std::u16string> FontFamilies();

}  // namespace gdi
