/*
 * Runs the page as a plain dialog procedure over the sheet's shared PropertiesState. WM_INITDIALOG
 * ties the state to the page and fills the controls; later messages look the state up again from
 * the window. While the count is unfinished, each timer tick steps it through the state, which
 * sends kCountChangedMessage back to the open pages, and the page then rewrites its numbers.
 */
#include "dialogs/properties_page.h"

#include "base/text_fitting.h"
#include "dialogs/properties_state.h"
#include "resources/properties_templates.h"
#include "ui/dialog_fonts.h"
#include "ui/open_help.h"
#include "ui/property_sheet_show.h"
#include "ui/wrapped_text.h"

namespace {

// Runs once at opening and again whenever the count grows, so it must cope with a partial count.
// For a single folder with 3 folders inside, c.folders ends at 4 and the page shows 3; the test
// for 0 keeps the subtraction from wrapping to 4294967295.
void ShowCount(HWND page, const PropertiesState& s) {
    const TargetCount& c = s.counter.Count();
    if (!s.Single()) SetWindowTextFitted(GetDlgItem(page, kPropNameId), FilesAndFolders(c.files, c.folders));
    SetWindowTextWrapped(GetDlgItem(page, kPropSizeId), SizeWithBytes(c.bytes));
    // The chosen folders themselves are not what they contain.
    if (s.First().IsFolder())
        SetDlgItemTextW(page, kPropContainsId, FilesAndFolders(c.files, c.folders > 0 ? c.folders - 1 : 0).c_str());
}

void OnInit(HWND page, PropertiesState& s) {
    SetBoldDialogFont(page, kPropNameId);
    HICON icon = nullptr;
    if (s.Single()) {
        const FileEntry& e = s.First();
        // The path and the name are joined with no separator between them, so targets.path must
        // already end in one.
        const std::u16string path = s.targets.path + std::u16string(e.Name());
        icon = EntryIcon(path, e.dwFileAttributes);
        if (!s.icon) s.icon = icon;  // the state destroys it with the sheet
        SHFILEINFO info{};
        SHGetFileInfo(path.c_str(), e.dwFileAttributes, &info, sizeof info, SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES);
        SetDlgItemTextW(page, kPropTypeId, info.szTypeName);
        SetWindowTextFitted(GetDlgItem(page, kPropNameId), e.Name());
    } else {
        if (!s.icon) s.icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kSeveralEntriesIcon));
        icon = s.icon;
        SetDlgItemTextW(page, kPropTypeId, u"Multiple files");
    }
    if (icon) SendDlgItemMessageW(page, kPropIconId, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    // A long folder keeps its end (the innermost folders) in view.
    SetWindowTextFitted(GetDlgItem(page, kPropLocationId), s.targets.path);
    if (!s.First().IsFolder()) {
        ShowWindow(GetDlgItem(page, kPropContainsLabelId), SW_HIDE);
        ShowWindow(GetDlgItem(page, kPropContainsId), SW_HIDE);
    }
    ShowCount(page, s);
    // Windows raises a zero interval to its minimum and delivers WM_TIMER only when no other
    // message waits, so input goes ahead of the count.
    if (!s.counter.Done()) SetTimer(page, kCountTimer, 0, nullptr);
}

}  // namespace

INT_PTR PropertiesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        OnInit(page, AttachPage(page, lParam));
        return TRUE;
    }
    PropertiesState* s = StateOfPage(page);
    // A dialog gets some messages, such as WM_SETFONT, before WM_INITDIALOG, when no state is
    // attached yet.
    if (!s) return FALSE;
    switch (message) {
        case WM_TIMER:
            if (wParam != kCountTimer) return FALSE;
            s->StepCount();
            // The last step has already sent its numbers to the pages, so the timer can stop here.
            if (s->counter.Done()) KillTimer(page, kCountTimer);
            return TRUE;
        case kCountChangedMessage: ShowCount(page, *s); return TRUE;
        case WM_NOTIFY: return AnswerSheetHelp(message, lParam, help_anchor::kProps) ? TRUE : FALSE;
        case WM_DESTROY:
            KillTimer(page, kCountTimer);
            DetachPage(page);
            return FALSE;
        default: return FALSE;
    }
}
