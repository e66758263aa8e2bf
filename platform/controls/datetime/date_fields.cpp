/*
 * Splits a date picture such as "dd/MM/yyyy" into parts, renders each part from a SYSTEMTIME, and
 * edits that time one field at a time. Parsing yields the list of parts; DatePartText turns one
 * into text, while StepDateField and SetDateField change the value behind it. Both editors lower
 * the day when the month or year gets too short for it, and recompute the weekday after a change.
 * Nothing is kept between calls: the caller owns the parts and the time.
 */
#include "controls/datetime/date_fields.h"

#include <platform/kernel.h>
#include <platform/wide.h>

#include <algorithm>

namespace controls {

namespace {

// The length of the run decides between number and name: "dd" is the day's number, "ddd" its name.
// Letters not listed here become literal text.
DateField FieldFor(char16_t letter, size_t count) {
    switch (letter) {
        case u'd': return count >= 3 ? DateField::DayName : DateField::Day;
        case u'M': return count >= 3 ? DateField::MonthName : DateField::Month;
        case u'y': return DateField::Year;
        case u'h': return DateField::Hour12;
        case u'H': return DateField::Hour24;
        case u'm': return DateField::Minute;
        case u's': return DateField::Second;
        case u't': return DateField::AmPm;
        default: return DateField::Literal;
    }
}

std::u16string Number(int value, int digits) {
    WCHAR buf[16];
    swprintf(buf, 16, digits == 2 ? u"%02d" : digits == 4 ? u"%04d" : u"%d", value);
    return buf;
}

}  // namespace

std::vector<DatePart> ParseDatePicture(std::u16string_view picture) {
    std::vector<DatePart> parts;
    size_t i = 0;
    while (i < picture.size()) {
        const char16_t c = picture[i];
        if (c == u'\'') {  // quoted literal
            size_t end = picture.find(u'\'', i + 1);
            // An unclosed quote takes the rest of the picture as literal text.
            if (end == std::u16string_view::npos) end = picture.size();
            parts.push_back(DatePart{DateField::Literal, std::u16string(picture.substr(i + 1, end - i - 1))});
            i = end + 1;
            continue;
        }
        size_t j = i;
        while (j < picture.size() && picture[j] == c) ++j;
        const DateField f = FieldFor(c, j - i);
        if (f == DateField::Literal) {
            // Neighbouring separators join into one literal: the comma and space in "dd, MM"
            // become a single ", " part. A quoted text starts its own part, but unquoted literals
            // after it are appended to it.
            if (!parts.empty() && parts.back().field == DateField::Literal)
                parts.back().picture += picture.substr(i, j - i);
            else parts.push_back(DatePart{f, std::u16string(picture.substr(i, j - i))});
        } else {
            parts.push_back(DatePart{f, std::u16string(picture.substr(i, j - i))});
        }
        i = j;
    }
    return parts;
}

std::u16string DatePartText(const DatePart& part, const SYSTEMTIME& t) {
    const size_t n = part.picture.size();
    switch (part.field) {
        case DateField::Literal: return part.picture;
        case DateField::Day: return Number(t.wDay, n >= 2 ? 2 : 1);
        case DateField::Month: return Number(t.wMonth, n >= 2 ? 2 : 1);
        // For 2024, "yy" gives 24 and "yyyy" gives 2024; the remainder is padded, so 2005 gives
        // 05.
        case DateField::Year: return n >= 3 ? Number(t.wYear, 4) : Number(t.wYear % 100, 2);
        case DateField::Hour24: return Number(t.wHour, n >= 2 ? 2 : 1);
        // Midnight and noon both read 12, and hour 13 reads 1.
        case DateField::Hour12: return Number(t.wHour % 12 == 0 ? 12 : t.wHour % 12, n >= 2 ? 2 : 1);
        case DateField::Minute: return Number(t.wMinute, n >= 2 ? 2 : 1);
        case DateField::Second: return Number(t.wSecond, n >= 2 ? 2 : 1);
        case DateField::AmPm: {
            const std::u16string mark = t.wHour < 12 ? u"AM" : u"PM";
            return n >= 2 ? mark : mark.substr(0, 1);
        }
        case DateField::DayName:
        case DateField::MonthName: {
            // Names come from the device's locale.
            WCHAR buf[64] = {};
            // The part's own letters serve as the format, so their number picks the short or the
            // long name. The buffer starts zeroed, so a call that writes nothing yields an empty
            // text.
            GetDateFormatW(LOCALE_USER_DEFAULT, 0, &t, part.picture.c_str(), buf, 64);
            return buf;
        }
    }
    return {};
}

// Returns 0 for a month outside 1 to 12. February has 29 days in 2024 and 2000, but 28 in 1900,
// which divides by 100 and not by 400.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// The month is tested before the day's upper limit is looked up. wDayOfWeek is not checked, and
// years up to 30827 pass, though stepping and typing stop at 9999.
bool ValidSystemTime(const SYSTEMTIME& t) {
    return t.wYear >= 1601 && t.wYear <= 30827 && t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 &&
           t.wDay <= DaysInMonth(t.wYear, t.wMonth) && t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 &&
           t.wMilliseconds < 1000;
}

void FixDayOfWeek(SYSTEMTIME& t) {
    // Zeller-style count from a known Sunday.
    int y = t.wYear, m = t.wMonth;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    if (m < 3) {
        m += 12;
        --y;
    }
    const int k = y % 100, j = y / 100;
    const int h = (t.wDay + 13 * (m + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;  // 0 = Saturday
    // Shifts the count from 0 = Saturday to SYSTEMTIME's 0 = Sunday. For 1 January 2024, m = 13, k
    // = 23 and j = 20 sum to 170, so h is 2 and the weekday 1, Monday.
    t.wDayOfWeek = static_cast<WORD>((h + 6) % 7);
}

namespace {

int Wrap(int value, int lo, int hi) {
    const int span = hi - lo + 1;
    // Adding span before the second remainder handles negative values, whose remainder is negative
    // in C++. Wrap(0, 1, 12) goes from -1 to 11 and returns 12.
    return lo + ((value - lo) % span + span) % span;
}

void ClampDay(SYSTEMTIME& t) { t.wDay = static_cast<WORD>(std::min<int>(t.wDay, DaysInMonth(t.wYear, t.wMonth))); }

}  // namespace

// Each field turns over on its own without carrying: a minute added to 10:59 gives 10:00.
void StepDateField(SYSTEMTIME& t, DateField field, int delta) {
    switch (field) {
        case DateField::Day: t.wDay = static_cast<WORD>(Wrap(t.wDay + delta, 1, DaysInMonth(t.wYear, t.wMonth))); break;
        case DateField::Month:
        case DateField::MonthName:
            t.wMonth = static_cast<WORD>(Wrap(t.wMonth + delta, 1, 12));
            // Stepping 31 January 2024 on a month gives 29 February; stepping back gives 29
            // January, as the old day is not remembered.
            ClampDay(t);
            break;
        case DateField::Year:
            // Years stop at the limits instead of wrapping round.
            t.wYear = static_cast<WORD>(std::clamp(t.wYear + delta, 1601, 9999));
            ClampDay(t);
            break;
        case DateField::Hour12:
        case DateField::Hour24: t.wHour = static_cast<WORD>(Wrap(t.wHour + delta, 0, 23)); break;
        case DateField::Minute: t.wMinute = static_cast<WORD>(Wrap(t.wMinute + delta, 0, 59)); break;
        case DateField::Second: t.wSecond = static_cast<WORD>(Wrap(t.wSecond + delta, 0, 59)); break;
        // Ignores `delta`: a step either way switches between morning and afternoon.
        case DateField::AmPm: t.wHour = static_cast<WORD>((t.wHour + 12) % 24); break;
        default: return;
    }
    FixDayOfWeek(t);
}

// A refused value returns false and leaves `t` as it was. Literal, DayName and AmPm cannot be set
// by number.
bool SetDateField(SYSTEMTIME& t, DateField field, int value) {
    switch (field) {
        case DateField::Day:
            if (value < 1 || value > 31) return false;
            // A day of 31 is accepted in any month and lowered to fit, so in April it becomes 30.
            t.wDay = static_cast<WORD>(std::min(value, DaysInMonth(t.wYear, t.wMonth)));
            break;
        case DateField::Month:
        case DateField::MonthName:
            if (value < 1 || value > 12) return false;
            t.wMonth = static_cast<WORD>(value);
            ClampDay(t);
            break;
        case DateField::Year:
            if (value < 1601 || value > 9999) return false;
            t.wYear = static_cast<WORD>(value);
            ClampDay(t);
            break;
        case DateField::Hour24:
            if (value > 23) return false;
            t.wHour = static_cast<WORD>(value);
            break;
        case DateField::Hour12:
            if (value < 1 || value > 12) return false;
            // Keeps the half of the day already set: 12 becomes hour 0 in the morning and hour 12
            // in the afternoon, and 3 becomes 15 in the afternoon.
            t.wHour = static_cast<WORD>((value % 12) + (t.wHour >= 12 ? 12 : 0));
            break;
        case DateField::Minute:
            if (value > 59) return false;
            t.wMinute = static_cast<WORD>(value);
            break;
        case DateField::Second:
            if (value > 59) return false;
            t.wSecond = static_cast<WORD>(value);
            break;
        default: return false;
    }
    FixDayOfWeek(t);
    return true;
}

int CompareSystemTime(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    // Listed from year down to milliseconds, so the first difference decides. The weekday is left
    // out because it follows from the date.
    const int fa[] = {a.wYear, a.wMonth, a.wDay, a.wHour, a.wMinute, a.wSecond, a.wMilliseconds};
    const int fb[] = {b.wYear, b.wMonth, b.wDay, b.wHour, b.wMinute, b.wSecond, b.wMilliseconds};
    for (int i = 0; i < 7; ++i) {
        if (fa[i] != fb[i]) return fa[i] < fb[i] ? -1 : 1;
    }
    return 0;
}

}  // namespace controls
