/*
 * Edits the time and attributes held in the properties sheet's state. Show attaches the window to
 * that state and loads the controls from it; Apply reads them back and raises a change flag only
 * where a value differs. Attributes travel as two masks, bits some entry has and bits some entry
 * lacks, so a bit in both means a mixed or undecided box. OnDestroy detaches the window again.
 */
#include "dialogs/properties_sheet.h"

#include "base/text_format.h"
#include "dialogs/properties_state.h"
#include "resources/properties_templates.h"
#include "ui/dialog_frame.h"

#include <cstring>

namespace {

struct AttributeBox {
    int id;
    DWORD bit;
};
constexpr AttributeBox kBoxes[] = {
    {kArchiveBoxId, FILE_ATTRIBUTE_ARCHIVE}, {kReadOnlyBoxId, FILE_ATTRIBUTE_READONLY},
    {kHiddenBoxId, FILE_ATTRIBUTE_HIDDEN},   {kSystemBoxId, FILE_ATTRIBUTE_SYSTEM},
    {kRomBoxId, FILE_ATTRIBUTE_INROM},
};

SYSTEMTIME Now() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return t;
}

}  // namespace

TimeAttributesPage_c::TimeAttributesPage_c(PropertiesState& state)
    : PropertyPage_c(help_anchor::kProps), state_(state) {}

void TimeAttributesPage_c::SetPickers(const SYSTEMTIME& time) const {
    for (int id : {kDatePickerId, kTimePickerId})
        SendDlgItemMessageW(Window(), id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

void TimeAttributesPage_c::ShowCount() const {
    const TargetCount& c = state_.counter.Count();
    // A single counted entry has nothing below it to apply to. The count can change while the page
    // is open, so OnMessage calls this again on kCountChangedMessage.
    Enable(kSubfoldersId, c.files + c.folders > 1);
}

void TimeAttributesPage_c::Show() {
    const HWND page = Window();
    PropertiesState& s = state_;
    s.Attach(page);
    const bool single = s.Single();
    for (int id : {kDatePickerId, kTimePickerId, kOriginalTimeId, kCurrentTimeId})
        EnableWindow(GetDlgItem(page, id), single);
    s.time = single ? LocalTimeOf(s.First().ftLastWriteTime) : Now();
    SetPickers(s.time);
    ShowCount();
    for (const AttributeBox& box : kBoxes) {
        HWND button = GetDlgItem(page, box.id);
        // A single entry's bit is either on or off, so two states are enough. Several entries need
        // the third, which the user can also pick to leave the bits alone.
        SendMessageW(button, BM_SETSTYLE, single ? BS_AUTOCHECKBOX : BS_AUTO3STATE, TRUE);
        const bool on = s.onMask & box.bit, off = s.offMask & box.bit;
        // With one read-only and one writable file chosen, both masks hold FILE_ATTRIBUTE_READONLY
        // and the box shows undecided.
        SendMessageW(button, BM_SETCHECK, on && off ? BST_INDETERMINATE : on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // The in-ROM bit is for display; the loop above has set its box, and Apply reads it back as
    // shown.
    EnableWindow(GetDlgItem(page, kRomBoxId), FALSE);
}

bool TimeAttributesPage_c::PickedTime(SYSTEMTIME& out) const {
    const HWND page = Window();
    SYSTEMTIME date{}, time{};
    if (SendDlgItemMessageW(page, kDatePickerId, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date)) != GDT_VALID ||
        SendDlgItemMessageW(page, kTimePickerId, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) != GDT_VALID)
        return false;
    // Hours, minutes and seconds come from the time picker; its date part is replaced field by
    // field with the date picker's.
    out = time;
    out.wYear = date.wYear;
    out.wMonth = date.wMonth;
    out.wDayOfWeek = date.wDayOfWeek;
    out.wDay = date.wDay;
    return true;
}

void TimeAttributesPage_c::Apply() {
    const HWND page = Window();
    PropertiesState& s = state_;
    SYSTEMTIME picked{};
    if (s.Single() && PickedTime(picked)) {
        // The comparison must come before the store below, which makes the picked time the one the
        // next Apply compares with.
        if (std::memcmp(&picked, &s.time, sizeof picked) != 0) s.timeChanged = true;
        s.time = picked;
    }
    s.applyToSubfolders = IsDlgButtonChecked(page, kSubfoldersId) == BST_CHECKED;
    DWORD on = 0, off = 0;
    for (const AttributeBox& box : kBoxes) {
        switch (IsDlgButtonChecked(page, box.id)) {
            case BST_CHECKED: on |= box.bit; break;
            case BST_UNCHECKED: off |= box.bit; break;
            default:
                // An undecided box goes into both masks, the same form Show reads, and
                // ChangedAttributes then keeps each entry's own bit.
                on |= box.bit;
                off |= box.bit;
                break;
        }
    }
    if (on != s.onMask || off != s.offMask) {
        s.onMask = on;
        s.offMask = off;
        s.attributesChanged = true;
    }
}

void TimeAttributesPage_c::OnCommand(int id, int, HWND) {
    if (id == kOriginalTimeId) SetPickers(state_.time);
    if (id == kCurrentTimeId) SetPickers(Now());
}

bool TimeAttributesPage_c::OnMessage(UINT message, WPARAM, LPARAM) {
    if (message != kCountChangedMessage) return false;
    ShowCount();
    return true;
}

void TimeAttributesPage_c::OnDestroy() { state_.Detach(Window()); }
