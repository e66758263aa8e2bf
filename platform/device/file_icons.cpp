// The file-type icons, drawn as small pictures: one character a pixel,
// '.' transparent. The 32x32 icons are the same pictures at twice the size.
#include "device/file_icons.h"

#include "device/shell_layout.h"

#include <platform/gdi.h>

#include <array>
#include <string>
#include <vector>

namespace device {

namespace {

using Picture = std::array<const char*, 16>;

// Everything but the folder and the card is a page with its corner folded,
// with the kind's emblem on it.
const Picture kPictures[] = {
    // Folder
    {"................", "................", "..kkkkk.........", ".kyyyyyk........", ".kyyyyyykkkkkkk.",
     ".kYYYYYYYYYYYYk.", ".kyyyyyyyyyyyyk.", ".kyyyyyyyyyyyyk.", ".kyyyyyyyyyyyyk.", ".kyyyyyyyyyyyyk.",
     ".kyyyyyyyyyyyyk.", ".kyyyyyyyyyyyyk.", ".kYYYYYYYYYYYYk.", ".kkkkkkkkkkkkkk.", "................",
     "................"},
    // Storage card
    {"................", "...kkkkkkkk.....", "...kgkgkgkgk....", "...kgkgkgkggk...", "...kggggggggk...",
     "...kwwwwwwwwk...", "...kwbbbbbbwk...", "...kwwwwwwwwk...", "...kwbbbbbbwk...", "...kwwwwwwwwk...",
     "...kggggggggk...", "...kggggggggk...", "...kggggggggk...", "...kkkkkkkkkk...", "................",
     "................"},
    // Generic file
    {"..kkkkkkkk......", "..kwwwwwwkk.....", "..kwwwwwwkwk....", "..kwwwwwwkkkk...", "..kwwwwwwwwwk...",
     "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...",
     "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kkkkkkkkkkk...",
     "................"},
    // Text: ruled lines
    {"..kkkkkkkk......", "..kwwwwwwkk.....", "..kwwwwwwkwk....", "..kwggggwkkkk...", "..kwwwwwwwwwk...",
     "..kwgggggggwk...", "..kwwwwwwwwwk...", "..kwgggggggwk...", "..kwwwwwwwwwk...", "..kwgggggggwk...",
     "..kwwwwwwwwwk...", "..kwggggggwwk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kkkkkkkkkkk...",
     "................"},
    // Image: sky, sun and a green hill
    {"..kkkkkkkk......", "..kwwwwwwkk.....", "..kwwwwwwkwk....", "..kwwwwwwkkkk...", "..kwccccccowk...",
     "..kwcccccoowk...", "..kwccccccowk...", "..kwcccGcccwk...", "..kwccGGGccwk...", "..kwcGGGGGcwk...",
     "..kwGGGGGGGwk...", "..kwGGGGGGGwk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kkkkkkkkkkk...",
     "................"},
    // Audio: a note
    {"..kkkkkkkk......", "..kwwwwwwkk.....", "..kwwwwwwkwk....", "..kwwwwwwkkkk...", "..kwwwbbbbwwk...",
     "..kwwwbwwbwwk...", "..kwwwbwwbwwk...", "..kwwwbwwbwwk...", "..kwwwbwwbwwk...", "..kwbbbwbbbwk...",
     "..kbbbbbbbbwk...", "..kwbbwwbbwwk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kkkkkkkkkkk...",
     "................"},
    // Archive: bands and a zip
    {"..kkkkkkkk......", "..kwwwwwwkk.....", "..kwwwwwwkwk....", "..kwwwwwwkkkk...", "..koooookoook...",
     "..kooookkoook...", "..kwwwwkkwwwk...", "..kwwwkkwwwwk...", "..krrrrkkrrrk...", "..krrrkkrrrrk...",
     "..kwwwwkkwwwk...", "..kwwwkkwwwwk...", "..kbbbbkkbbbk...", "..kbbbbbbbbbk...", "..kkkkkkkkkkk...",
     "................"},
    // Executable: a small window
    {"................", "................", ".kkkkkkkkkkkkkk.", ".kbbbbbbbbbbwbk.", ".kbbbbbbbbbbbbk.",
     ".kkkkkkkkkkkkkk.", ".kwwwwwwwwwwwwk.", ".kwggggwwwwwwwk.", ".kwwwwwwwwwwwwk.", ".kwgggggggwwwwk.",
     ".kwwwwwwwwwwwwk.", ".kwwwwwwwwwwwwk.", ".kwwwwwwwwwwwwk.", ".kkkkkkkkkkkkkk.", "................",
     "................"},
    // Document: a heading and blue lines
    {"..kkkkkkkk......", "..kwwwwwwkk.....", "..kwbbbbwkwk....", "..kwbbbbwkkkk...", "..kwwwwwwwwwk...",
     "..kwbbbbbbbwk...", "..kwwwwwwwwwk...", "..kwbbbbbbbwk...", "..kwwwwwwwwwk...", "..kwbbbbbbbwk...",
     "..kwwwwwwwwwk...", "..kwbbbbbwwwk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kkkkkkkkkkk...",
     "................"},
};
// Pictures stand in the order of FileKind, because a picture's position becomes its index in the
// image list. This check catches a missing or extra picture, but not two that are swapped.
static_assert(std::size(kPictures) == static_cast<size_t>(FileKind::Count));

// The same colour as RGB(255, 0, 255) in Build, so the two must change together. Red and blue are
// equal, so it reads the same in the pixels' 0x00RRGGBB order and a COLORREF's 0x00BBGGRR order.
constexpr uint32_t kKey = 0x00FF00FF;  // transparent: magenta

// Pixel values are 0x00RRGGBB. A character without a case, not just '.', turns transparent, so a
// mistyped letter in a picture shows as a hole.
uint32_t Colour(char c) {
    switch (c) {
        case 'k': return 0x00202020;
        case 'w': return 0x00FFFFFF;
        case 'g': return 0x00909090;
        case 'y': return 0x00F8D860;
        case 'Y': return 0x00D8A830;
        case 'b': return 0x002058C0;
        case 'c': return 0x00A0D8F8;
        case 'G': return 0x0040A040;
        case 'o': return 0x00F0A020;
        case 'r': return 0x00C03030;
        default: return kKey;
    }
}

// Scales by repeating pixels: at size 32, k is 2 and the pixel at x 5, y 9 takes character 2 of
// row 4. The size has to be a multiple of 16. At 24, k would be 1 and y / k would run past the
// sixteen rows; below 16, k would be 0 and the division would fail.
HBITMAP Render(const Picture& p, int size) {
    const int k = size / 16;
    std::vector<uint32_t> bits(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            bits[static_cast<size_t>(y * size + x)] = Colour(p[static_cast<size_t>(y / k)][x / k]);
    }
    // CreateBitmap copies the pixels, so the vector may go out of scope. The caller has to delete
    // the bitmap.
    return CreateBitmap(size, size, 1, 32, bits.data());
}

// Adds the pictures in table order to an empty list, which is what makes a kind's enum value its
// image index. Returns null when the list can't be created.
HIMAGELIST Build(int size) {
    HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, static_cast<int>(FileKind::Count), 4);
    if (!list) return nullptr;
    for (const Picture& p : kPictures) {
        HBITMAP bmp = Render(p, size);
        // Pixels of the key colour become the transparent part of the mask. The list keeps its own
        // copy of the image, so the bitmap is deleted straight after.
        ImageList_AddMasked(list, bmp, RGB(255, 0, 255));
        DeleteObject(bmp);
    }
    return list;
}

// Folds only A to Z, by adding 32 ('A' is 65, 'a' is 97). Other letters must match exactly, which
// is enough for the plain ASCII extensions in the table.
bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
        if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// Searches the table row by row and takes the first match, so "JPG" gives Image and an unlisted
// extension gives File. Folder and StorageCard never come from here; a caller has to choose them
// itself.
FileKind KindOfExtension(std::u16string_view ext) {
    struct Entry {
        FileKind kind;
        // Shorter rows are padded with empty views. The Document row uses all 14 places, so a
        // further extension there needs a larger bound.
        std::u16string_view exts[14];
    };
    static const Entry kTable[] = {
        {FileKind::Text, {u"txt", u"ini", u"log", u"csv", u"xml", u"htm", u"html", u"c", u"cpp", u"h", u"md", u"json"}},
        {FileKind::Image, {u"jpg", u"jpeg", u"png", u"bmp", u"gif", u"2bp", u"ico", u"tif", u"tiff", u"webp", u"svg"}},
        {FileKind::Audio, {u"mp3", u"wav", u"wma", u"ogg", u"flac", u"m4a", u"aac", u"mid", u"midi", u"opus"}},
        {FileKind::Archive, {u"zip", u"cab", u"rar", u"7z", u"gz", u"tgz", u"tar", u"bz2", u"xz", u"zst"}},
        {FileKind::Executable, {u"exe", u"com", u"bat", u"lnk", u"dll", u"sh", u"appimage"}},
        {FileKind::Document,
         {u"doc", u"docx", u"pdf", u"rtf", u"pwd", u"psw", u"xls", u"xlsx", u"pxl", u"ppt", u"pptx", u"odt", u"ods",
          u"epub"}},
    };
    if (ext.empty()) return FileKind::File;
    for (const Entry& e : kTable) {
        for (std::u16string_view x : e.exts) {
            // The padding is passed over here, so it can never count as an extension.
            if (!x.empty() && SameIgnoringCase(x, ext)) return e.kind;
        }
    }
    return FileKind::File;
}

// Builds each list at its first request and returns the same handle afterwards, so a caller must
// not destroy it.
HIMAGELIST SystemImageList(bool small) {
    // One pair for each screen scale; the shell owns them for the whole run.
    static HIMAGELIST lists[2][2] = {};
    // Scale() has to be 1 or 2, since it picks the row of the array.
    const int scale = Scale() - 1;
    // Small icons at scale 2 use lists[1][0] and are 32 pixels wide. Large ones at scale 1 use
    // lists[0][1], also 32 pixels, but in a list of their own.
    HIMAGELIST& l = lists[scale][small ? 0 : 1];
    // A failed build leaves the entry null, so the next call tries again.
    if (!l) l = Build((small ? 16 : 32) * Scale());
    return l;
}

}  // namespace device
