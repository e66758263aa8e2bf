/*
 * Lets the user edit the modification time and the attribute bits and records the outcome in the
 * shared PropertiesState. OnInit loads the controls from the state, and no choice is written back
 * until the sheet sends PSN_APPLY, when OnApply compares the controls with the stored values and
 * raises the change flags on a difference. No file is touched here; the flags decide later whether
 * anything is applied.
 */
#include "dialogs/time_attributes_page.h"

#include "base/text_format.h"
#include "dialogs/properties_state.h"
#include "resources/properties_templates.h"
#include "ui/open_help.h"
#include "ui/property_sheet_show.h"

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

void SetPickers(HWND page, const SYSTEMTIME& time) {
    for (int id : {kDatePickerId, kTimePickerId})
        SendDlgItemMessageW(page, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

SYSTEMTIME Now() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return t;
}

void ShowCount(HWND page, const PropertiesState& s) {
    const TargetCount& c = s.counter.Count();
    // A lone file counts as 1, and so does an empty folder, which counts itself; neither has
    // contents to reach, so the box stays disabled. It becomes available once the growing count
    // passes 1.
    EnableWindow(GetDlgItem(page, kSubfoldersId), c.files + c.folders > 1);
}

void OnInit(HWND page, PropertiesState& s) {
    const bool single = s.Single();
    for (int id : {kDatePickerId, kTimePickerId, kOriginalTimeId, kCurrentTimeId})
        EnableWindow(GetDlgItem(page, id), single);
    // Several entries have no common time, so the pickers, disabled for them, show the present
    // one.
    s.time = single ? LocalTimeOf(s.First().ftLastWriteTime) : Now();
    SetPickers(page, s.time);
    ShowCount(page, s);
    for (const AttributeBox& box : kBoxes) {
        HWND button = GetDlgItem(page, box.id);
        // A single entry cannot disagree with itself, so a plain box is enough; several need the
        // third state.
        SendMessageW(button, BM_SETSTYLE, single ? BS_AUTOCHECKBOX : BS_AUTO3STATE, TRUE);
        const bool on = s.onMask & box.bit, off = s.offMask & box.bit;
        // A bit in both masks is mixed among the entries: an on mask of 0x21 and an off mask of
        // 0x47 make read-only indeterminate, archive ticked and hidden clear.
        SendMessageW(button, BM_SETCHECK, on && off ? BST_INDETERMINATE : on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    EnableWindow(GetDlgItem(page, kRomBoxId), FALSE);
}

// The time the pickers show: the date of one and the time of day of the
// other; false when either has none.
bool PickedTime(HWND page, SYSTEMTIME& out) {
    SYSTEMTIME date{}, time{};
    if (SendDlgItemMessageW(page, kDatePickerId, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date)) != GDT_VALID ||
        SendDlgItemMessageW(page, kTimePickerId, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) != GDT_VALID)
        return false;
    out = time;
    out.wYear = date.wYear;
    out.wMonth = date.wMonth;
    out.wDayOfWeek = date.wDayOfWeek;
    out.wDay = date.wDay;
    return true;
}

void OnApply(HWND page, PropertiesState& s) {
    SYSTEMTIME picked{};
    if (s.Single() && PickedTime(page, picked)) {
        // SYSTEMTIME is eight 16-bit fields without padding, so comparing the bytes compares every
        // field.
        if (std::memcmp(&picked, &s.time, sizeof picked) != 0) s.timeChanged = true;
        s.time = picked;
    }
    s.applyToSubfolders = IsDlgButtonChecked(page, kSubfoldersId) == BST_CHECKED;
    DWORD on = 0, off = 0;
    for (const AttributeBox& box : kBoxes) {
        switch (IsDlgButtonChecked(page, box.id)) {
            case BST_CHECKED: on |= box.bit; break;
            case BST_UNCHECKED: off |= box.bit; break;
            // An undecided box goes into both masks, the form OnInit read it from, so untouched
            // boxes give back equal masks and no change.
            default:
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

}  // namespace

INT_PTR TimeAttributesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        OnInit(page, AttachPage(page, lParam));
        return TRUE;
    }
    PropertiesState* s = StateOfPage(page);
    if (!s) return FALSE;
    switch (message) {
        case kCountChangedMessage: ShowCount(page, *s); return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                // The stored time is the entry's own until an Apply replaces it.
                case kOriginalTimeId: SetPickers(page, s->time); return TRUE;
                case kCurrentTimeId: SetPickers(page, Now()); return TRUE;
                default: return FALSE;
            }
        case WM_NOTIFY: {
            if (AnswerSheetHelp(message, lParam, help_anchor::kProps)) return TRUE;
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (!header || header->code != PSN_APPLY) return FALSE;
            OnApply(page, *s);
            // A dialog procedure hands a notification's result back through DWL_MSGRESULT; its
            // return value just says that the message was handled.
            SetWindowLongPtrW(page, DWL_MSGRESULT, PSNRET_NOERROR);
            return TRUE;
        }
        case WM_DESTROY: DetachPage(page); return FALSE;
        default: return FALSE;
    }
}
