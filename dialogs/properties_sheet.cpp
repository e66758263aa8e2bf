/*
 * PropertiesSheet gathers the user's decisions in a PropertiesState on its stack, shows the pages
 * over it, and runs the change only after the sheet has closed with OK. Meanwhile PropertiesPage_c
 * drives the count: its timer calls StepCount, which sends kCountChangedMessage to the attached
 * pages, and ShowCount then rewrites the numbers.
 */
#include "dialogs/properties_sheet.h"

#include "base/text_fitting.h"
#include "dialogs/properties_apply.h"
#include "dialogs/properties_state.h"
#include "resources/properties_templates.h"
#include "ui/dialog_frame.h"
#include "ui/message_box.h"

// False also covers OK with neither the time nor the attributes changed; applyToSubfolders alone
// is no change. True means the change was run, not that every entry took it.
bool PropertiesSheet(HWND owner, OperationContext_c& context, const TargetSet& targets) {
    if (targets.entries.empty()) return false;
    // Declared before the pages, which keep references to it, so it outlives them. The test for an
    // empty set has to come first, because First() reads the front entry.
    PropertiesState state(targets);
    PropertiesPage_c properties(state);
    TimeAttributesPage_c timeAttributes(state);
    const SheetPage pages[] = {
        {kPropertiesPage, u"Properties", &properties},
        {kTimeAttributesPage, u"Time/Attributes", &timeAttributes},
    };
    // A page never opened sends no Apply: nothing of it changes.
    if (ShowPropertySheet(owner, pages, 0, u"Properties") != 1 || !(state.timeChanged || state.attributesChanged))
        return false;
    PropertiesApplier_c(owner).Run(context, targets, state.Change());
    return true;
}

PropertiesPage_c::PropertiesPage_c(PropertiesState& state) : PropertyPage_c(help_anchor::kProps), state_(state) {}

// Only the texts that depend on the count are set here; a single entry keeps the name that Show
// gave it. A count of 0 folders is passed on as 0, since taking 1 away would wrap.
void PropertiesPage_c::ShowCount() const {
    const HWND page = Window();
    const PropertiesState& s = state_;
    const TargetCount& c = s.counter.Count();
    if (!s.Single()) SetWindowTextFitted(GetDlgItem(page, kPropNameId), FilesAndFolders(c.files, c.folders));
    SetWindowTextWrapped(GetDlgItem(page, kPropSizeId), SizeWithBytes(c.bytes));
    // The chosen folders themselves are not what they contain.
    if (s.First().IsFolder())
        SetDlgItemTextW(page, kPropContainsId, FilesAndFolders(c.files, c.folders > 0 ? c.folders - 1 : 0).c_str());
}

void PropertiesPage_c::Show() {
    const HWND page = Window();
    PropertiesState& s = state_;
    // From here on StepCount reaches this window; OnDestroy takes it off the list again.
    s.Attach(page);
    SetBoldDialogFont(page, kPropNameId);
    HICON icon = nullptr;
    if (s.Single()) {
        const FileEntry& e = s.First();
        const std::u16string path = s.targets.path + std::u16string(e.Name());
        icon = EntryIcon(path, e.dwFileAttributes);
        if (!s.icon) s.icon = icon;  // the state destroys it with the sheet
        SHFILEINFO info{};
        // With SHGFI_USEFILEATTRIBUTES the type name comes from the path's extension and the given
        // attributes, without reading the file itself.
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
    // ShowCount makes the same test, so the hidden field is never filled for a file.
    if (!s.First().IsFolder()) {
        ShowWindow(GetDlgItem(page, kPropContainsLabelId), SW_HIDE);
        ShowWindow(GetDlgItem(page, kPropContainsId), SW_HIDE);
    }
    ShowCount();
    // A count that is already done needs no timer, as ShowCount has just shown its final numbers.
    if (!s.counter.Done()) SetTimer(page, kCountTimer, 0, nullptr);
}

bool PropertiesPage_c::OnMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_TIMER:
            if (wParam != kCountTimer) return false;
            state_.StepCount();
            if (state_.counter.Done()) KillTimer(Window(), kCountTimer);
            return true;
        case kCountChangedMessage: ShowCount(); return true;
        default: return false;
    }
}

// The sheet may close in the middle of the count, so the timer is stopped here as well as at the
// count's end.
void PropertiesPage_c::OnDestroy() {
    KillTimer(Window(), kCountTimer);
    state_.Detach(Window());
}
