/*
 * Shows the properties of a single drive: its type, icon, total and free space, and the size and
 * number of what it contains. DrivePropertiesDialog keeps a Session on its stack and hands it to
 * the dialog procedure, which stores the pointer in the window. OnInit fills in the fixed values
 * and starts a timer; each timer message advances the count by a step until it is done, and the
 * count fields are redrawn on a separate message.
 */
#include "dialogs/drive_properties_dialog.h"

#include "base/text_fitting.h"
#include "dialogs/properties_state.h"
#include "resources/program_resources.h"
#include "resources/properties_templates.h"
#include "ui/dialog_frame.h"
#include "ui/message_box.h"

namespace {

struct Session {
    explicit Session(const TargetSet& targets) : state(targets) {}
    PropertiesState state;
};

Session* SessionOf(HWND dialog) { return reinterpret_cast<Session*>(GetWindowLongPtrW(dialog, DWL_USER)); }

void ShowCount(HWND dialog, const PropertiesState& s) {
    const TargetCount& c = s.counter.Count();
    SetWindowTextWrapped(GetDlgItem(dialog, kPropSizeId), SizeWithBytes(c.bytes));
    // One folder is taken off, so a count of 5 shows as 4; the test keeps 0 from going below zero.
    SetDlgItemTextW(dialog, kPropContainsId, FilesAndFolders(c.files, c.folders > 0 ? c.folders - 1 : 0).c_str());
}

void OnInit(HWND dialog, Session& session) {
    PropertiesState& s = session.state;
    SetUpFullScreenDialog(dialog, kMenuBarOkCancel, SHCMBF_EMPTYBAR | SHCMBF_HIDESIPBUTTON,
                          SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN);
    SetBoldDialogFont(dialog, kPropNameId);
    const FileEntry& card = s.First();
    const std::u16string path = s.targets.path + std::u16string(card.Name());
    SHFILEINFO info{};
    // With SHGFI_USEFILEATTRIBUTES the type name comes from the attributes passed in, without
    // reading the path.
    SHGetFileInfo(path.c_str(), card.dwFileAttributes, &info, sizeof info, SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES);
    SetDlgItemTextW(dialog, kPropTypeId, info.szTypeName);
    SetWindowTextFitted(GetDlgItem(dialog, kPropNameId), card.Name());
    s.icon = EntryIcon(path, card.dwFileAttributes);
    if (s.icon) SendDlgItemMessageW(dialog, kPropIconId, STM_SETICON, reinterpret_cast<WPARAM>(s.icon), 0);
    ULARGE_INTEGER available{}, total{};
    // A volume that does not answer shows no space at all.
    if (!GetDiskFreeSpaceExW(path.c_str(), &available, &total, nullptr)) available.QuadPart = total.QuadPart = 0;
    SetWindowTextWrapped(GetDlgItem(dialog, kDriveTotalId), SizeWithBytes(total.QuadPart));
    SetWindowTextWrapped(GetDlgItem(dialog, kDriveFreeId), SizeWithBytes(available.QuadPart));
    s.pages.push_back(dialog);
    // Draws the count as it stands, so the fields are filled before the first step.
    ShowCount(dialog, s);
    // Timer messages come after other queued input, so the dialog stays usable between steps. A
    // finished count needs no timer.
    if (!s.counter.Done()) SetTimer(dialog, kCountTimer, 0, nullptr);
}

INT_PTR DrivePropertiesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Stored before OnInit, so that messages sent to the dialog during the set-up find the
        // session.
        SetWindowLongPtrW(dialog, DWL_USER, lParam);
        OnInit(dialog, *reinterpret_cast<Session*>(lParam));
        return TRUE;
    }
    Session* session = SessionOf(dialog);
    // Some messages arrive before WM_INITDIALOG, when no session is stored yet.
    if (!session) return FALSE;
    PropertiesState& s = session->state;
    switch (message) {
        case WM_TIMER:
            if (wParam != kCountTimer) return FALSE;
            s.StepCount();
            if (s.counter.Done()) KillTimer(dialog, kCountTimer);
            return TRUE;
        case kCountChangedMessage: ShowCount(dialog, s); return TRUE;
        case WM_HELP: OpenHelp(help_anchor::kProps); return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
            // Stops the stepping before the dialog ends; the timer may already be gone if the
            // count finished.
            KillTimer(dialog, kCountTimer);
            SipShowIM(SIPF_OFF);
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        default: return FALSE;
    }
}

}  // namespace

void DrivePropertiesDialog(HWND owner, const TargetSet& targets) {
    // Anything but exactly one entry opens no dialog.
    if (targets.entries.size() != 1) return;
    // The dialog holds a bare pointer to this local, which is valid because the call below returns
    // only after it has closed.
    Session session(targets);
    DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kDrivePropertiesDialog), owner, &DrivePropertiesProc,
                    reinterpret_cast<LPARAM>(&session));
}
