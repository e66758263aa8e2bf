// GetDateFormatW / GetTimeFormatW for the device's one locale: English,
// short date "M/d/yyyy", long date "dddd, MMMM d, yyyy", time "HH:mm:ss".
#include <platform/kernel.h>

#include <algorithm>

#include <string>

namespace {

// Formats a date or a time by walking a picture string and replacing runs of field letters with
// values from a SYSTEMTIME. Each public call checks its buffer arguments, takes the given time or
// the local one, checks its ranges and picks a picture. Expand then builds the whole text and
// CopyOut measures or delivers it, so both calls share one rule for sizes. Time flags act on the
// picture before it is expanded.
constexpr const char16_t* kDays[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                     u"Thursday", u"Friday", u"Saturday"};
constexpr const char16_t* kMonths[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                       u"July",    u"August",   u"September", u"October", u"November", u"December"};

// Appends value in decimal with zeros in front up to `digits`; a longer number is not cut. Value 7
// with 2 digits adds "07", value 12 with 1 digit adds "12".
void Number(std::u16string& out, unsigned value, size_t digits) {
    std::u16string text;
    // The body runs once even for 0, which gives "0" instead of no digit at all.
    do {
        text.insert(text.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value);
    if (text.size() < digits) text.insert(0, digits - text.size(), u'0');
    out += text;
}

// The terminator ends the run only because c is not 0, which the loop condition in Expand ensures.
size_t Run(const char16_t* p, char16_t c) {
    size_t n = 0;
    while (p[n] == c) ++n;
    return n;
}

// Expands a picture; `time` chooses which letters are fields.
std::u16string Expand(const char16_t* picture, const SYSTEMTIME& st, bool time) {
    std::u16string out;
    for (const char16_t* p = picture; *p;) {
        const char16_t c = *p;
        if (c == u'\'') {
            ++p;
            // Copies up to a quote that is not followed by another one, so 'o''clock' gives
            // o'clock. If the closing quote is missing, the terminator ends the text.
            while (*p && !(*p == u'\'' && p[1] != u'\'')) {
                if (*p == u'\'') ++p;  // doubled quote
                out += *p++;
            }
            if (*p) ++p;
            continue;
        }
        const size_t n = Run(p, c);
        if (!time && c == u'd') {
            // For Tuesday, 5 March: d gives 5, dd 05, ddd Tue and dddd Tuesday. The % 7 keeps the
            // index inside kDays whatever wDayOfWeek holds.
            if (n <= 2) Number(out, st.wDay, n);
            else if (n == 3) out += std::u16string(kDays[st.wDayOfWeek % 7]).substr(0, 3);
            else out += kDays[st.wDayOfWeek % 7];
        } else if (!time && c == u'M') {
            // Months count from 1 and the table from 0: month 1 gives 12 % 12 = 0, month 12 gives
            // 23 % 12 = 11.
            const auto* month = kMonths[(st.wMonth + 11) % 12];
            if (n <= 2) Number(out, st.wMonth, n);
            else if (n == 3) out += std::u16string(month).substr(0, 3);
            else out += month;
        } else if (!time && c == u'y') {
            // The year 2005 gives 5 for y, 05 for yy and 2005 for three or more letters.
            if (n <= 2) Number(out, st.wYear % 100, n == 1 ? 1 : 2);
            else Number(out, st.wYear, 4);
        } else if (time && (c == u'h' || c == u'H')) {
            unsigned hour = st.wHour;
            // On the 12-hour clock both 0 and 12 show as 12, and 15 shows as 3.
            if (c == u'h') hour = hour % 12 == 0 ? 12 : hour % 12;
            Number(out, hour, std::min<size_t>(n, 2));
        } else if (time && c == u'm') {
            Number(out, st.wMinute, std::min<size_t>(n, 2));
        } else if (time && c == u's') {
            Number(out, st.wSecond, std::min<size_t>(n, 2));
        } else if (time && c == u't') {
            out += st.wHour < 12 ? (n == 1 ? u"A" : u"AM") : (n == 1 ? u"P" : u"PM");
        } else {
            out.append(n, c);
        }
        p += n;
    }
    return out;
}

// Removes a field and the separator that joins it to the one before.
std::u16string DropField(const std::u16string& picture, char16_t field) {
    std::u16string out;
    for (size_t i = 0; i < picture.size(); ++i) {
        if (picture[i] == field) {
            // Dropping s from "HH:mm:ss": at the first s, out holds "HH:mm:", and the colon is
            // popped back to the m. The inner loop below then passes over the second s.
            while (!out.empty() && out.back() != u'h' && out.back() != u'H' && out.back() != u'm' &&
                   out.back() != u's' && out.back() != u't')
                out.pop_back();
            while (i + 1 < picture.size() && picture[i + 1] == field) ++i;
            continue;
        }
        out += picture[i];
    }
    return out;
}

int CopyOut(const std::u16string& text, LPWSTR out, int size) {
    // The count includes the terminator, both when size 0 asks for it and after a copy: "9:05"
    // gives 5.
    const int needed = static_cast<int>(text.size()) + 1;
    if (size == 0) return needed;
    if (!out || size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // std::u16string::copy writes no terminator, so the next line adds it.
    text.copy(out, text.size());
    out[text.size()] = 0;
    return needed;
}

bool ValidTime(const SYSTEMTIME& st) { return st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60; }

bool ValidDate(const SYSTEMTIME& st) { return st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 && st.wDay <= 31; }

}  // namespace

int GetDateFormatW(LCID, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR out, int size) {
    if (size < 0 || (size > 0 && !out)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    SYSTEMTIME st;
    if (date) {
        st = *date;
        // The day of the week follows from the date itself.
        FILETIME ft;
        SYSTEMTIME probe = st;
        // The time of day plays no part in the weekday, so it is cleared for the conversion. If
        // that fails, st keeps the weekday it was given.
        probe.wHour = probe.wMinute = probe.wSecond = probe.wMilliseconds = 0;
        if (SystemTimeToFileTime(&probe, &ft)) FileTimeToSystemTime(&ft, &probe), st.wDayOfWeek = probe.wDayOfWeek;
    } else {
        GetLocalTime(&st);
    }
    if (!ValidDate(st)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const char16_t* picture = format ? format : (flags & DATE_LONGDATE) ? u"dddd, MMMM d, yyyy" : u"M/d/yyyy";
    return CopyOut(Expand(picture, st, false), out, size);
}

int GetTimeFormatW(LCID, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR out, int size) {
    if (size < 0 || (size > 0 && !out)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    SYSTEMTIME st;
    if (time) {
        st = *time;
    } else {
        GetLocalTime(&st);
    }
    if (!ValidTime(st)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string picture = format ? format : u"HH:mm:ss";
    if (flags & TIME_FORCE24HOURFORMAT) {
        for (auto& c : picture) {
            if (c == u'h') c = u'H';
        }
    }
    // Seconds go as well when minutes are dropped: "HH:mm:ss" becomes "HH:mm" here and "HH" on the
    // next line.
    if (flags & (TIME_NOSECONDS | TIME_NOMINUTESORSECONDS)) picture = DropField(picture, u's');
    if (flags & TIME_NOMINUTESORSECONDS) picture = DropField(picture, u'm');
    if (flags & TIME_NOTIMEMARKER) picture = DropField(picture, u't');
    while (!picture.empty() && picture.back() == u' ') picture.pop_back();
    return CopyOut(Expand(picture.c_str(), st, true), out, size);
}
