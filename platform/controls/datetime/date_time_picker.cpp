/*
 * Runs a date and time picker as a window procedure over per-window state: the parts of the
 * picture, the current time and the chosen field. Spin clicks, the up and down arrows and typed
 * digits end in StepField or TypeDigit, which change the time through the date field helpers,
 * clamp it to the range and tell the parent through Changed only if the value moved. Layout is not
 * stored, so painting and hit testing both measure the parts again from the current time. Messages
 * from the program go to PickerMessage, whose own cases change the same state without notifying
 * the parent.
 */
#include "controls/datetime/date_time_picker.h"

#include "controls/control_base.h"
#include "controls/datetime/date_fields.h"
#include "controls/painter.h"

#include <platform/kernel.h>

#include <algorithm>

namespace controls {

namespace {

constexpr char16_t kShortDate[] = u"M/d/yyyy";
constexpr char16_t kLongDate[] = u"dddd, MMMM d, yyyy";
constexpr char16_t kTime[] = u"HH:mm:ss";

struct PickerState {
    FontSlot font;
    SYSTEMTIME time{};
    bool hasValue = true;  // the "none" box of DTS_SHOWNONE
    std::vector<DatePart> parts;
    // Stays -1 when the picture has no editable part, so StepField and TypeDigit test for a
    // negative value before they index parts.
    int field = -1;  // index into parts of the chosen field
    // Has a meaning only while typedCount is above 0. The first digit replaces it, so setting
    // typedCount to 0 is enough to drop a half-typed value.
    int typed = 0;   // digits typed into the chosen field so far
    int typedCount = 0;
    bool focused = false;
    int held = 0;  // spin half held: +1, -1
    // Read only while the matching flag is set; DTM_SETRANGE can clear a flag and leave the old
    // bound here.
    SYSTEMTIME minTime{}, maxTime{};
    bool hasMin = false, hasMax = false;
};

PickerState* State(HWND hwnd) { return StateOf<PickerState>(hwnd); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

const char16_t* DefaultPicture(DWORD style) {
    // DTS_TIMEFORMAT has more than one bit and shares one with DTS_UPDOWN, so the whole mask is
    // compared. A plain nonzero test would show a time in a date picker that only asks for
    // DTS_UPDOWN.
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) return kTime;
    if (style & DTS_LONGDATEFORMAT) return kLongDate;
    return kShortDate;
}

int FirstEditable(const PickerState& s) {
    for (size_t i = 0; i < s.parts.size(); ++i)
        if (s.parts[i].Editable()) return static_cast<int>(i);
    return -1;
}

// Skips literals and day names, and returns `from` when nothing editable lies that way, so the
// choice stops at either end instead of wrapping. In "M/d/yyyy" the parts are M, /, d, /, yyyy:
// going right from 0 gives 2, then 4, then 4 again.
int NextEditable(const PickerState& s, int from, int direction) {
    for (int i = from + direction; i >= 0 && i < static_cast<int>(s.parts.size()); i += direction)
        if (s.parts[static_cast<size_t>(i)].Editable()) return i;
    return from;
}

int CheckWidth(HWND hwnd) { return (Style(hwnd) & DTS_SHOWNONE) ? paint::MarkSize() + 4 * Scale() : 0; }
int SpinWidth() { return GetSystemMetrics(SM_CXVSCROLL) + 2 * Scale(); }

RECT SpinRect(HWND hwnd) {
    RECT c;
    GetClientRect(hwnd, &c);
    return RECT{c.right - SpinWidth(), c.top, c.right, c.bottom};
}

// The field rectangles in client coordinates, in part order.
std::vector<RECT> PartRects(HWND hwnd, const PickerState& s) {
    RECT c;
    GetClientRect(hwnd, &c);
    std::vector<RECT> rects;
    // OnPaint and OnButtonDown both use these rectangles, so a tap hits what is drawn. The widths
    // follow the current text, so they must be measured again after the time, the font or the
    // picture changes.
    int x = c.left + 2 * Scale() + CheckWidth(hwnd);
    for (const DatePart& p : s.parts) {
        const int w = paint::TextWidth(s.font.Get(), DatePartText(p, s.time));
        rects.push_back(RECT{x, c.top, x + w, c.bottom});
        x += w;
    }
    return rects;
}

// Replaces the whole time by the bound, not just the field that went too far. With a range of 10
// to 20 March, 25 March becomes 20 March and 5 March becomes 10 March.
void ClampToRange(PickerState& s) {
    if (s.hasMin && CompareSystemTime(s.time, s.minTime) < 0) s.time = s.minTime;
    if (s.hasMax && CompareSystemTime(s.time, s.maxTime) > 0) s.time = s.maxTime;
}

// Tells the parent the value (or that there is none) after a user change.
void Changed(HWND hwnd, PickerState& s) {
    Redraw(hwnd);
    NMDATETIMECHANGE nm{};
    nm.dwFlags = s.hasValue ? GDT_VALID : GDT_NONE;
    // The time is filled in even with GDT_NONE, so the parent has to look at dwFlags first.
    nm.st = s.time;
    NotifyParent(hwnd, nm.nmhdr, DTN_DATETIMECHANGE);
}

void StepField(HWND hwnd, PickerState& s, int delta) {
    if (!s.hasValue) return;
    if (s.field < 0) s.field = FirstEditable(s);
    if (s.field < 0) return;
    // Copied before the step, because a step can be undone by the clamp. At the maximum, stepping
    // up may end on the same time, and then the parent hears nothing.
    const SYSTEMTIME before = s.time;
    StepDateField(s.time, s.parts[static_cast<size_t>(s.field)].field, delta);
    ClampToRange(s);
    s.typedCount = 0;
    if (CompareSystemTime(before, s.time) != 0) Changed(hwnd, s);
}

// Adds the digit to the value being typed and applies it at once, except for a year. For a day, 1
// sets the 1st and a following 2 makes 1 * 10 + 2 = 12. Typing 4 and then 5 makes 45, which is no
// day, so typing starts over and the 5 sets the 5th.
void TypeDigit(HWND hwnd, PickerState& s, int digit) {
    if (!s.hasValue) return;
    if (s.field < 0) s.field = FirstEditable(s);
    if (s.field < 0) return;
    const DateField f = s.parts[static_cast<size_t>(s.field)].field;
    if (f == DateField::AmPm || f == DateField::MonthName) return;
    const int maxDigits = f == DateField::Year ? 4 : 2;
    s.typed = s.typedCount == 0 ? digit : s.typed * 10 + digit;
    ++s.typedCount;
    const SYSTEMTIME before = s.time;
    SYSTEMTIME next = s.time;
    // A year is applied only at its fourth digit; the steps 2, 20 and 202 on the way to 2025 are
    // not tried as years.
    if (f != DateField::Year || s.typedCount == maxDigits) {
        if (!SetDateField(next, f, s.typed)) {
            // Not a value of this field: start again with this digit.
            s.typed = digit;
            s.typedCount = 1;
            next = s.time;
            // The result is not checked, since a leading 0 is no day or month by itself. It still
            // counts as the first digit, so 0 and then 5 gives 5.
            SetDateField(next, f, digit);
        }
        s.time = next;
        ClampToRange(s);
    }
    // A full field passes the choice to the next one, so 12 and then 25 fills month and day
    // without an arrow key. In the last field the choice stays, and the next digit starts a new
    // value.
    if (s.typedCount >= maxDigits) {
        s.typedCount = 0;
        s.field = NextEditable(s, s.field, 1);
    }
    if (CompareSystemTime(before, s.time) != 0) Changed(hwnd, s);
    else Redraw(hwnd);
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT c;
    GetClientRect(hwnd, &c);
    PickerState* s = State(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    paint::FillSys(dc, c, enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    if (s) {
        if (Style(hwnd) & DTS_SHOWNONE) {
            const int m = paint::MarkSize();
            const RECT box{c.left + 2 * Scale(), (c.bottom - m) / 2, c.left + 2 * Scale() + m, (c.bottom - m) / 2 + m};
            paint::CheckBox(dc, box, s->hasValue ? BST_CHECKED : BST_UNCHECKED, enabled);
        }
        const std::vector<RECT> rects = PartRects(hwnd, *s);
        // Without a value the old time is still drawn, but grey and with no highlighted field.
        const bool active = enabled && s->hasValue;
        for (size_t i = 0; i < s->parts.size(); ++i) {
            const bool chosen = s->focused && static_cast<int>(i) == s->field && active;
            if (chosen) paint::FillSys(dc, rects[i], COLOR_HIGHLIGHT);
            paint::Text(dc, rects[i], DatePartText(s->parts[i], s->time),
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, s->font.Get(),
                        GetSysColor(!active  ? COLOR_GRAYTEXT
                                    : chosen ? COLOR_HIGHLIGHTTEXT
                                             : COLOR_WINDOWTEXT));
        }
        const RECT spin = SpinRect(hwnd);
        // Both halves meet at the middle, the same line OnButtonDown uses to tell up from down.
        const RECT up{spin.left, spin.top, spin.right, (spin.top + spin.bottom) / 2};
        const RECT down{spin.left, up.bottom, spin.right, spin.bottom};
        for (int dir : {1, -1}) {
            const RECT& r = dir == 1 ? up : down;
            paint::PushButton(dc, r, s->held == dir, false, active);
            paint::ArrowGlyph(dc, r, dir == 1 ? paint::Arrow::Up : paint::Arrow::Down,
                              GetSysColor(!active          ? COLOR_GRAYTEXT
                                          : s->held == dir ? COLOR_HIGHLIGHTTEXT
                                                           : COLOR_BTNTEXT));
        }
    }
    EndPaint(hwnd, &ps);
}

LRESULT OnButtonDown(HWND hwnd, LPARAM lParam) {
    // SetFocus sends its messages before it returns, and these reach the parent, so the state is
    // looked up only afterwards.
    if (GetFocus() != hwnd) SetFocus(hwnd);
    PickerState* s = State(hwnd);
    if (!s) return 0;
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if ((Style(hwnd) & DTS_SHOWNONE) && p.x < CheckWidth(hwnd)) {
        s->hasValue = !s->hasValue;
        Changed(hwnd, *s);
        return 0;
    }
    const RECT spin = SpinRect(hwnd);
    if (p.x >= spin.left) {
        // For a client area from 0 to 20, y = 9 steps up and y = 10 steps down. One press makes
        // one step; `held` then only keeps the half drawn as pressed until the button is released
        // or the capture is lost.
        s->held = p.y < (spin.top + spin.bottom) / 2 ? 1 : -1;
        SetCapture(hwnd);
        Redraw(hwnd);
        StepField(hwnd, *s, s->held);
        return 0;
    }
    const std::vector<RECT> rects = PartRects(hwnd, *s);
    // The nearest editable field to the tap.
    int best = -1, bestDistance = 1 << 30;
    for (size_t i = 0; i < rects.size(); ++i) {
        if (!s->parts[i].Editable()) continue;
        // Zero inside the field, otherwise the pixels to its nearer edge. The right edge is
        // outside, so for a field from 10 to 30, x = 30 gives 1 and x = 5 gives 5. On a tie the
        // field further left wins.
        const int d = p.x < rects[i].left ? rects[i].left - p.x : p.x >= rects[i].right ? p.x - rects[i].right + 1 : 0;
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    if (best >= 0) {
        s->field = best;
        s->typedCount = 0;
        Redraw(hwnd);
    }
    return 0;
}

LRESULT OnButtonUp(HWND hwnd) {
    PickerState* s = State(hwnd);
    if (!s || !s->held) return 0;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this window.
    s->held = 0;
    if (GetCapture() == hwnd) ReleaseCapture();
    Redraw(hwnd);
    return 0;
}

LRESULT OnKeyDown(HWND hwnd, WPARAM key) {
    PickerState* s = State(hwnd);
    if (!s) return 0;
    if (s->field < 0) s->field = FirstEditable(*s);
    switch (key) {
        case VK_UP: StepField(hwnd, *s, 1); break;
        case VK_DOWN: StepField(hwnd, *s, -1); break;
        case VK_LEFT:
            s->field = NextEditable(*s, s->field, -1);
            s->typedCount = 0;
            Redraw(hwnd);
            break;
        case VK_RIGHT:
            s->field = NextEditable(*s, s->field, 1);
            s->typedCount = 0;
            Redraw(hwnd);
            break;
        case VK_HOME:
            s->field = FirstEditable(*s);
            s->typedCount = 0;
            Redraw(hwnd);
            break;
        default: break;
    }
    return 0;
}

LRESULT OnChar(HWND hwnd, WPARAM ch) {
    PickerState* s = State(hwnd);
    if (!s) return 0;
    if (ch >= u'0' && ch <= u'9') TypeDigit(hwnd, *s, static_cast<int>(ch - u'0'));
    else if (ch == u' ' && (Style(hwnd) & DTS_SHOWNONE)) {
        // Only the flag changes. The time is kept, so switching the value on again brings back the
        // same date.
        s->hasValue = !s->hasValue;
        Changed(hwnd, *s);
    }
    return 0;
}

void SetPicture(PickerState& s, HWND hwnd, LPCWSTR picture) {
    // A null or empty picture selects the default for the window style, which is how
    // DTM_SETFORMATW returns to it.
    s.parts = ParseDatePicture(picture && *picture ? picture : DefaultPicture(Style(hwnd)));
    // The index refers to the parts just parsed; one kept from the old picture could point at a
    // literal or past the end.
    s.field = FirstEditable(s);
    s.typedCount = 0;
}

LRESULT OnCreate(HWND hwnd) {
    PickerState* s = AttachState(hwnd, std::make_unique<PickerState>());
    GetLocalTime(&s->time);
    // No field shows or edits milliseconds, so the start value does not carry a hidden fraction.
    s->time.wMilliseconds = 0;
    SetPicture(*s, hwnd, nullptr);
    return 0;
}

LRESULT PickerMessage(HWND hwnd, PickerState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case DTM_GETSYSTEMTIME: {
            auto* out = reinterpret_cast<SYSTEMTIME*>(lParam);
            if (!out) return GDT_ERROR;
            if (!s.hasValue) return GDT_NONE;
            *out = s.time;
            return GDT_VALID;
        }
        case DTM_SETSYSTEMTIME: {
            if (wParam == GDT_NONE) {
                // Without DTS_SHOWNONE there is no box, and the space key does nothing, so the
                // user would have no way back from an empty value.
                if (!(Style(hwnd) & DTS_SHOWNONE)) return FALSE;
                s.hasValue = false;
                Redraw(hwnd);
                return TRUE;
            }
            const auto* in = reinterpret_cast<const SYSTEMTIME*>(lParam);
            if (!in || !ValidSystemTime(*in)) return FALSE;
            s.time = *in;
            // The caller's day of the week is not relied on; a day name in the picture is drawn
            // from this member.
            FixDayOfWeek(s.time);
            ClampToRange(s);
            s.hasValue = true;
            Redraw(hwnd);
            return TRUE;
        }
        case DTM_SETRANGE: {
            const auto* range = reinterpret_cast<const SYSTEMTIME*>(lParam);
            // A bound whose flag is missing from wParam, or whose time is not valid, is removed.
            // Sending only GDTR_MIN therefore drops an earlier maximum.
            s.hasMin = range && (wParam & GDTR_MIN) && ValidSystemTime(range[0]);
            s.hasMax = range && (wParam & GDTR_MAX) && ValidSystemTime(range[1]);
            if (s.hasMin) s.minTime = range[0];
            if (s.hasMax) s.maxTime = range[1];
            ClampToRange(s);
            Redraw(hwnd);
            return TRUE;
        }
        case DTM_GETRANGE: {
            auto* range = reinterpret_cast<SYSTEMTIME*>(lParam);
            if (!range) return 0;
            range[0] = s.hasMin ? s.minTime : SYSTEMTIME{};
            // A bound that is not set is returned as all zeros, and its flag is missing from the
            // result.
            range[1] = s.hasMax ? s.maxTime : SYSTEMTIME{};
            return (s.hasMin ? GDTR_MIN : 0) | (s.hasMax ? GDTR_MAX : 0);
        }
        case DTM_SETFORMATW:
            SetPicture(s, hwnd, reinterpret_cast<LPCWSTR>(lParam));
            Redraw(hwnd);
            return TRUE;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT DateTimePickerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: return OnCreate(hwnd);
        case WM_DESTROY: DetachState<PickerState>(hwnd); return 0;
        case WM_PAINT: OnPaint(hwnd); return 0;
        // OnPaint fills the whole client area, so erasing first would only add flicker.
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN: return OnButtonDown(hwnd, lParam);
        case WM_LBUTTONUP: return OnButtonUp(hwnd);
        case WM_CAPTURECHANGED:
            if (PickerState* s = State(hwnd)) s->held = 0;
            return 0;
        case WM_KEYDOWN: return OnKeyDown(hwnd, wParam);
        case WM_CHAR: return OnChar(hwnd, wParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (PickerState* s = State(hwnd)) {
                s->focused = message == WM_SETFOCUS;
                // A number half typed before the focus moved must not be continued afterwards.
                s->typedCount = 0;
            }
            Redraw(hwnd);
            {
                NMHDR h{};
                NotifyParent(hwnd, h, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
            }
            return 0;
        case WM_ENABLE: Redraw(hwnd); return 0;
        case WM_SETFONT:
            if (PickerState* s = State(hwnd)) s->font.Set(reinterpret_cast<HFONT>(wParam));
            if (LOWORD(lParam)) Redraw(hwnd);
            return 0;
        case WM_GETFONT: return State(hwnd) ? reinterpret_cast<LRESULT>(State(hwnd)->font.Raw()) : 0;
        // Keeps a dialog from using the arrow keys to move between its controls. Tab is not asked
        // for, so it still leaves the picker.
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        default:
            // Messages that arrive before WM_CREATE has attached the state take the default path
            // below.
            if (PickerState* s = State(hwnd)) return PickerMessage(hwnd, *s, message, wParam, lParam);
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterDateTimePicker() { RegisterControlClass(DATETIMEPICK_CLASS, DateTimePickerProc); }

}  // namespace controls
