/*
 * Turns sizes, counts, times and file names into short UTF-16 display texts. Numbers are printed
 * as ASCII first and then widened, and the size texts build on one another: the marked summary
 * uses the brief size, which hands larger values to FormatSize. No state is kept between calls.
 * Results are returned by value, except in VisibleName, whose view points into the caller's name
 * or storage.
 */
#include "base/text_format.h"

#include <algorithm>
#include <cstdio>

namespace {

// Going through unsigned char keeps a byte of 0x80 or more from being sign-extended into 0xFF80
// and up.
std::u16string FromAscii(const char* text) {
    std::u16string out;
    for (const char* p = text; *p; ++p) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
    return out;
}

std::u16string Printed(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return FromAscii(buffer);
}

}  // namespace

std::u16string ShortenAtFront(std::u16string_view text, size_t limit) {
    if (text.size() <= limit) return std::u16string(text);
    if (limit < 3) return std::u16string(u"...").substr(0, limit);
    // With 12 units and a limit of 8, start is 7, so the dots and 5 units remain. A limit of 3
    // puts start at the end of the text, which is why it is checked before text[start] is read.
    size_t start = text.size() - (limit - 3);
    // A low surrogate without its high half would show as a box.
    if (start < text.size() && text[start] >= 0xDC00 && text[start] <= 0xDFFF) ++start;
    return u"..." + std::u16string(text.substr(start));
}

std::u16string FormatSize(uint64_t size, bool withUnit) {
    const uint32_t low = static_cast<uint32_t>(size);
    // Single precision, as the sizes have always been shown.
    const auto gigabytes = [&] { return static_cast<float>(size >> 20) * (1.0f / 1024.0f); };
    // This test must come before those on `low`, which holds just the lower 32 bits: exactly 4 GiB
    // would otherwise read as 0 bytes.
    if (size >= (uint64_t{1} << 32)) return Printed("%.1f G", gigabytes());
    if (low <= 0x7FFFF) return FromAscii(std::to_string(low).c_str()) + (withUnit ? u" bytes" : u"");
    if (low <= 0x4FFFFF) return FromAscii(std::to_string(low / 1024).c_str()) + u" K";
    // 5242880 bytes are 5120 K here and print as "5.0 M"; one byte less still prints as "5119 K".
    if (low <= 0x3FFFFFFF) return Printed("%.1f M", static_cast<float>(low / 1024) * (1.0f / 1024.0f));
    return Printed(" %.1f G ", gigabytes());
}

std::u16string FormatSizeBrief(uint64_t size) {
    if (size < 1024) return FromAscii(std::to_string(size).c_str()) + u" bytes";
    if (size <= 0x7FFFF) return FromAscii(std::to_string(size / 1024).c_str()) + u" K";
    std::u16string text = FormatSize(size, true);
    const size_t first = text.find_first_not_of(u' ');
    const size_t last = text.find_last_not_of(u' ');
    return first == std::u16string::npos ? text : text.substr(first, last - first + 1);
}

std::u16string FormatMarkedSummary(uint64_t size, int32_t count) {
    return FormatSizeBrief(size) + u" in " + FromAscii(std::to_string(count).c_str()) +
           (count == 1 ? u" file" : u" files");
}

std::u16string FormatJobEnd(int done, int skipped, std::u16string_view doneWord) {
    if (skipped <= 0) return {};
    return FromAscii(std::to_string(done).c_str()) + u" " + std::u16string(doneWord) + u", " +
           FromAscii(std::to_string(skipped).c_str()) + u" skipped";
}

std::u16string FormatGroupedNumber(uint64_t number) {
    const std::string digits = std::to_string(number);
    std::u16string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A space goes in where a multiple of three digits is left: 1002003 has seven digits, so
        // before the second and the fifth.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(u' ');
        out.push_back(static_cast<char16_t>(digits[i]));
    }
    return out;
}

std::u16string FormatShortDate(const SYSTEMTIME& time) {
    WCHAR text[64] = {};
    const int n = GetDateFormatW(LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, 64);
    return n > 0 ? std::u16string(text) : std::u16string();
}

std::u16string FormatShortTime(const SYSTEMTIME& time) {
    WCHAR text[64] = {};
    const int n = GetTimeFormatW(LOCALE_SYSTEM_DEFAULT, TIME_NOSECONDS | TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT,
                                 &time, nullptr, text, 64);
    return n > 0 ? std::u16string(text) : std::u16string();
}

SYSTEMTIME LocalTimeOf(const FILETIME& utc) {
    SYSTEMTIME out{};
    FILETIME local{};
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &out)) return SYSTEMTIME{};
    return out;
}

namespace {

constexpr char16_t kStandInBase = 0xF000;  // the device's stand-in for U+0000 + code
constexpr char16_t kOpenBox = 0x2423;

bool IsControl(char16_t c) { return c < 0x20 || c == 0x7F; }
bool IsBlank(char16_t c) { return c == u' ' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B); }

}  // namespace

// The returned view is valid only as long as the buffer behind `name` or, for a changed name,
// `storage` stays alive and unmodified.
std::u16string_view VisibleName(std::u16string_view name, std::u16string& storage) {
    const bool control = std::any_of(name.begin(), name.end(), IsControl);
    const bool blanks = !name.empty() && std::all_of(name.begin(), name.end(), IsBlank);
    if (!control && !blanks) return name;
    storage.assign(name);
    for (char16_t& c : storage) {
        // A line feed becomes 0xF00A. Spaces beside a control character stay as they are, since
        // `blanks` is then false.
        if (IsControl(c)) c = static_cast<char16_t>(kStandInBase + c);
        else if (blanks) c = kOpenBox;
    }
    return storage;
}
