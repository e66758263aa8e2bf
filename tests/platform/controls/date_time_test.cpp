/*
 * Checks date arithmetic and picture parsing directly, then drives a real date-time picker with
 * taps, keys and messages. The direct tests build dates with the free Make function, whose weekday
 * is computed, and compare whole values after a step. The picker tests start from one known date,
 * change it through the screen or keyboard, and read it back by message. They also look at the
 * notifications the fixture recorded, which are cleared once the picker is set up.
 */
#include "controls_fixture.h"

#include "controls/datetime/date_fields.h"

namespace {

using controls::DateField;

// Milliseconds stay zero and the weekday is derived from the date, so two values made from the
// same arguments are equal in every field.
SYSTEMTIME Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(y);
    t.wMonth = static_cast<WORD>(mo);
    t.wDay = static_cast<WORD>(d);
    t.wHour = static_cast<WORD>(h);
    t.wMinute = static_cast<WORD>(mi);
    t.wSecond = static_cast<WORD>(s);
    controls::FixDayOfWeek(t);
    return t;
}

TEST(DateFieldsTest, StepsStayValid) {
    struct Case {
        SYSTEMTIME start;
        DateField field;
        int delta;
        SYSTEMTIME expected;
    };
    // Steps wrap inside their own field and do not carry: 23 h plus one is 0 h on the same day,
    // and minute 0 minus one is 59 in the same hour. Month and year steps shorten the day when the
    // new month lacks it.
    const Case cases[] = {
        {Make(2024, 1, 31), DateField::Month, 1, Make(2024, 2, 29)},  // leap February keeps the day in the month
        {Make(2023, 3, 31), DateField::Month, -1, Make(2023, 2, 28)},
        {Make(2024, 2, 29), DateField::Year, 1, Make(2025, 2, 28)},
        {Make(2024, 4, 30), DateField::Day, 1, Make(2024, 4, 1)},  // wraps within the month
        {Make(2024, 4, 1, 23), DateField::Hour24, 1, Make(2024, 4, 1, 0)},
        {Make(2024, 4, 1, 0, 0), DateField::Minute, -1, Make(2024, 4, 1, 0, 59)},
        {Make(2024, 4, 1, 9), DateField::AmPm, 1, Make(2024, 4, 1, 21)},
    };
    for (const Case& c : cases) {
        SYSTEMTIME t = c.start;
        controls::StepDateField(t, c.field, c.delta);
        EXPECT_EQ(controls::CompareSystemTime(t, c.expected), 0)
            << t.wYear << "-" << t.wMonth << "-" << t.wDay << " " << t.wHour;
        // A step has to refresh the weekday too: 31 January 2024 is a Wednesday, 29 February a
        // Thursday.
        EXPECT_EQ(t.wDayOfWeek, c.expected.wDayOfWeek);
    }
    EXPECT_EQ(Make(2026, 12, 22).wDayOfWeek, 2);  // a Tuesday
    EXPECT_EQ(Make(2000, 1, 1).wDayOfWeek, 6);    // a Saturday
}

TEST(DateFieldsTest, PictureSplitsIntoFieldsAndText) {
    const auto parts = controls::ParseDatePicture(u"dddd, MMMM d, yyyy 'at' HH:mm");
    std::vector<DateField> fields;
    for (const auto& p : parts) fields.push_back(p.field);
    EXPECT_EQ(fields,
              (std::vector<DateField>{DateField::DayName, DateField::Literal, DateField::MonthName, DateField::Literal,
                                      DateField::Day, DateField::Literal, DateField::Year, DateField::Literal,
                                      DateField::Literal, DateField::Hour24, DateField::Literal, DateField::Minute}));
    // The space before the quote is a literal of its own, part 7. The quoted word loses its quotes
    // and joins the space after it, giving part 8.
    EXPECT_EQ(parts[8].picture, u"at ");
    const SYSTEMTIME t = Make(2024, 3, 5, 7, 4);
    EXPECT_EQ(controls::DatePartText(parts[6], t), u"2024");
    EXPECT_EQ(controls::DatePartText(parts[9], t), u"07");
    EXPECT_EQ(controls::DatePartText(parts[4], t), u"5");
}

class DateTimePickerTest : public ControlsTest {
protected:
    HWND MakePicker(DWORD style) {
        HWND p = ControlsTest::Make(DATETIMEPICK_CLASS, u"", style, {10, 10, 200, 34}, 60);
        // The leading :: is needed because the fixture's own Make, which creates windows, hides
        // the free function here.
        const SYSTEMTIME t = ::Make(2024, 1, 31, 13, 5, 0);
        EXPECT_TRUE(SendMessageW(p, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t)));
        notes.clear();
        return p;
    }
    SYSTEMTIME Value(HWND p) {
        SYSTEMTIME t{};
        EXPECT_EQ(SendMessageW(p, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)), GDT_VALID);
        return t;
    }
    // Lands 3 pixels inside the picker's right edge, near the top to step up or near the bottom to
    // step down.
    void TapSpin(HWND p, bool up) {
        RECT r;
        GetWindowRect(p, &r);
        Tap(r.right - 3, up ? r.top + 3 : r.bottom - 3);
    }
};

TEST_F(DateTimePickerTest, TapChoosesFieldAndSpinStepsIt) {
    HWND p = MakePicker(DTS_SHORTDATEFORMAT);  // "1/31/2024"
    Tap(13, 20);                               // the month, at the left
    TapSpin(p, true);
    EXPECT_EQ(Value(p).wMonth, 2);
    EXPECT_EQ(Value(p).wDay, 29);
    const Note* n = Last(60, DTN_DATETIMECHANGE);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->pos, GDT_VALID);
    EXPECT_EQ(n->time.wMonth, 2);
    Tap(190 - GetSystemMetrics(SM_CXVSCROLL) - 20, 20);  // the right-most text field: the year
    TapSpin(p, false);
    EXPECT_EQ(Value(p).wYear, 2023);
    EXPECT_EQ(Value(p).wDay, 28);
    // One notification for each spin tap; choosing a field by tapping it reports nothing.
    EXPECT_EQ(CountOf(60, DTN_DATETIMECHANGE), 2);
}

TEST_F(DateTimePickerTest, KeysMoveBetweenFieldsAndDigitsType) {
    HWND p = MakePicker(DTS_TIMEFORMAT);  // "13:05:00"
    SetFocus(p);
    Key(VK_RIGHT);  // minutes
    // Two digits fill the minutes, so the field is complete and the next digit goes to the seconds
    // without an arrow key.
    Type(u"42");
    EXPECT_EQ(Value(p).wMinute, 42);
    Type(u"7");  // moved on to the seconds
    EXPECT_EQ(Value(p).wSecond, 7);
    Key(VK_HOME);
    Type(u"9");  // "9" alone is a valid hour
    EXPECT_EQ(Value(p).wHour, 9);
    Key(VK_DOWN);
    EXPECT_EQ(Value(p).wHour, 8);
}

TEST_F(DateTimePickerTest, InvalidSetIsRefusedAndNoneBoxWorks) {
    HWND p = MakePicker(DTS_SHOWNONE);
    SYSTEMTIME bad = ::Make(2023, 2, 29);
    // Set again because Make has passed the date through FixDayOfWeek; the control must receive 29
    // February 2023, a day that does not exist.
    bad.wDay = 29;
    EXPECT_FALSE(SendMessageW(p, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&bad)));
    // The refused value leaves the earlier date, 31 January 2024, in place.
    EXPECT_EQ(Value(p).wDay, 31);
    Tap(14, 20);  // the box at the left
    SYSTEMTIME t{};
    EXPECT_EQ(SendMessageW(p, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)), GDT_NONE);
    EXPECT_EQ(Last(60, DTN_DATETIMECHANGE)->pos, GDT_NONE);
}

}  // namespace
