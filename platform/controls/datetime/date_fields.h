// A date and time picture ("M/d/yyyy", "HH:mm:ss", ...) split into literal
// text and fields, the text of each field for a given time, and the rules
// for stepping or typing a field so that the time stays a valid one.
#pragma once

#include <platform/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace controls {

enum class DateField { Literal, Day, DayName, Month, MonthName, Year, Hour12, Hour24, Minute, Second, AmPm };

struct DatePart {
    DateField field = DateField::Literal;
    std::u16string picture;  // the letters ("dd", "MMMM") or the literal text
    bool Editable() const { return field != DateField::Literal && field != DateField::DayName; }
};

std::vector<DatePart> ParseDatePicture(std::u16string_view picture);
std::u16string DatePartText(const DatePart& part, const SYSTEMTIME& t);

bool ValidSystemTime(const SYSTEMTIME& t);
int DaysInMonth(int year, int month);
// Sets wDayOfWeek from the date.
void FixDayOfWeek(SYSTEMTIME& t);
// Moves the field by `delta`, wrapping within its own range (a day past the
// month's end wraps to 1; a month change keeps the day within the new month).
void StepDateField(SYSTEMTIME& t, DateField field, int delta);
// Sets the field to `value` when it is in range (the day clamped to the
// month); false when the value cannot be that field's.
bool SetDateField(SYSTEMTIME& t, DateField field, int value);
// Orders two times; <0, 0, >0.
int CompareSystemTime(const SYSTEMTIME& a, const SYSTEMTIME& b);

}  // namespace controls
