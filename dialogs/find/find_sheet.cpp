#include "dialogs/find/find_sheet.h"

#include "resources/find_templates.h"
#include "settings/settings_vars.h"
#include "ui/open_help.h"
#include "ui/property_sheet_show.h"

#include <platform/api.h>

#include <array>

namespace {

FindSheetContext* ContextOf(HWND page) {
    return reinterpret_cast<FindSheetContext*>(GetWindowLongPtrW(page, DWLP_USER));
}

// Stores the context on WM_INITDIALOG; the context of the page otherwise.
FindSheetContext* Context(HWND page, UINT message, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* info = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
        auto* context = reinterpret_cast<FindSheetContext*>(info->lParam);
        SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(context));
        return context;
    }
    return ContextOf(page);
}

bool IsApply(UINT message, LPARAM lParam) {
    return message == WM_NOTIFY && lParam && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_APPLY;
}

bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
void Check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND page, int id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }

std::u16string ItemText(HWND page, int id) {
    std::array<char16_t, FindCriteria::kMaxText + 1> text{};
    GetDlgItemTextW(page, id, text.data(), static_cast<int>(text.size()));
    return std::u16string(text.data());
}

void FillCombo(HWND page, int id, std::initializer_list<const char16_t*> items, int selected) {
    for (const char16_t* item : items) SendDlgItemMessageW(page, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendDlgItemMessageW(page, id, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int Selection(HWND page, int id) { return static_cast<int>(SendDlgItemMessageW(page, id, CB_GETCURSEL, 0, 0)); }

// ---- "Find" -------------------------------------------------------------------

void UpdateTextEnabling(HWND page) {
    using namespace find_page;
    const bool text = Checked(page, kTextCheck);
    Enable(page, kTextCombo, text);
    Enable(page, kCaseCheck, text);
    Enable(page, kWholeWordCheck, text);
    Enable(page, kFoldersCheck, !text);
    if (text) Check(page, kFoldersCheck, false);  // folders hold no text
}

void FillRecent(HWND page, int id, const RecentList& list, std::u16string_view fallback) {
    std::vector<std::u16string_view> items = NewestFirst(list);
    if (items.empty() && !fallback.empty()) items.push_back(fallback);
    for (std::u16string_view item : items) {
        const std::u16string text(item);
        SendDlgItemMessageW(page, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendDlgItemMessageW(page, id, CB_SETCURSEL, 0, 0);
}

void ApplyFindPage(HWND page, FindSheetContext& context) {
    using namespace find_page;
    config::find_text_check = Checked(page, kTextCheck);
    config::find_case_check = Checked(page, kCaseCheck);
    config::find_whole_check = Checked(page, kWholeWordCheck);
    config::find_folders = Checked(page, kFoldersCheck);
    config::find_recursive = Checked(page, kSubfoldersCheck);
    int area = kFindCurrentFolder;
    for (int id : {kCurrentFolderRadio, kWholeDeviceRadio, kSelectedFilesRadio}) {
        if (Checked(page, id)) {
            area = id - kCurrentFolderRadio;
            break;
        }
    }
    config::find_area = area;

    FindCriteria& c = *context.criteria;
    c.area = area;
    c.mask = ItemText(page, kMaskCombo);
    c.text = ItemText(page, kTextCombo);
    if (config::find_text_check) c.flags |= FIND_TEXT;
    if (config::find_case_check) c.flags |= FIND_CASE;
    if (config::find_whole_check) c.flags |= FIND_WHOLE_WORD;
    if (config::find_folders) c.flags |= FIND_FOLDERS;
    if (config::find_recursive) c.flags |= FIND_SUBFOLDERS;
    RecentLists_c::AddRecent(context.recent->find_mask, c.mask, RecentLists_c::kFindLimit);
    if (config::find_text_check) RecentLists_c::AddRecent(context.recent->find_text, c.text, RecentLists_c::kFindLimit);
}

// ---- "Size/Date" --------------------------------------------------------------

void UpdateSizeDateEnabling(HWND page) {
    using namespace size_date_page;
    const bool greater = Checked(page, kGreaterCheck), less = Checked(page, kLessCheck);
    const bool age = Checked(page, kAgeCheck), time = Checked(page, kTimeCheck);
    Enable(page, kGreaterEdit, greater);
    Enable(page, kGreaterUnit, greater);
    Enable(page, kLessEdit, less);
    Enable(page, kLessUnit, less);
    Enable(page, kAgeEdit, age);
    Enable(page, kAgeUnit, age);
    Enable(page, kFromPicker, time);
    Enable(page, kToPicker, time);
}

FILETIME PickerTime(HWND page, int id) {
    SYSTEMTIME st{};
    SendDlgItemMessageW(page, id, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    FILETIME ft{};
    SystemTimeToFileTime(&st, &ft);  // as the picker shows it: no time-zone conversion
    return ft;
}

int32_t SignedNumber(HWND page, int id) { return static_cast<int32_t>(GetDlgItemInt(page, id, nullptr, TRUE)); }

void ApplySizeDatePage(HWND page, FindCriteria& c) {
    using namespace size_date_page;
    FILETIME age{}, from{}, to{};
    const bool byAge = Checked(page, kAgeCheck), byTime = Checked(page, kTimeCheck);
    if (byAge) age = AgeLimit(LocalNow(), SignedNumber(page, kAgeEdit), Selection(page, kAgeUnit));
    if (byTime) {
        from = PickerTime(page, kFromPicker);
        to = PickerTime(page, kToPicker);
    }
    SetDateRange(c, byAge ? &age : nullptr, byTime ? &from : nullptr, byTime ? &to : nullptr);
    if (Checked(page, kGreaterCheck)) {
        c.flags |= FIND_MIN_SIZE;
        c.minSize = SizeLimit(SignedNumber(page, kGreaterEdit), Selection(page, kGreaterUnit));
    }
    if (Checked(page, kLessCheck)) {
        c.flags |= FIND_MAX_SIZE;
        c.maxSize = SizeLimit(SignedNumber(page, kLessEdit), Selection(page, kLessUnit));
    }
}

// ---- "Attributes" -------------------------------------------------------------

constexpr DWORD kBoxAttributes[attributes_page::kBoxCount] = {FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_READONLY,
                                                              FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM,
                                                              FILE_ATTRIBUTE_INROM};

void UpdateAttributesEnabling(HWND page) {
    using namespace attributes_page;
    const bool on = Checked(page, kAttributesCheck);
    for (int i = 0; i < kBoxCount; ++i) Enable(page, kFirstBox + i, on);
}

void ApplyAttributesPage(HWND page, FindCriteria& c) {
    using namespace attributes_page;
    if (!Checked(page, kAttributesCheck)) return;
    c.flags |= FIND_ATTRIBUTES;
    for (int i = 0; i < kBoxCount; ++i) {
        const UINT state = IsDlgButtonChecked(page, kFirstBox + i);
        if (state == BST_CHECKED) c.mustHave |= kBoxAttributes[i];
        if (state == BST_UNCHECKED) c.mustNot |= kBoxAttributes[i];
    }
}

bool IsClick(WPARAM wParam, int id) { return LOWORD(wParam) == id && HIWORD(wParam) == BN_CLICKED; }

}  // namespace

INT_PTR FindPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace find_page;
    if (AnswerSheetHelp(message, lParam, help_anchor::kFileSearch)) return TRUE;
    FindSheetContext* context = Context(page, message, lParam);
    if (!context) return FALSE;
    switch (message) {
        case WM_INITDIALOG:
            Check(page, kTextCheck, config::find_text_check);
            Check(page, kCaseCheck, config::find_case_check);
            Check(page, kWholeWordCheck, config::find_whole_check);
            Check(page, kFoldersCheck, config::find_folders);
            Check(page, kSubfoldersCheck, config::find_recursive);
            if (config::find_area >= 0 && config::find_area <= 2)
                CheckRadioButton(page, kCurrentFolderRadio, kSelectedFilesRadio,
                                 kCurrentFolderRadio + config::find_area);
            FillRecent(page, kMaskCombo, context->recent->find_mask, u"*");
            FillRecent(page, kTextCombo, context->recent->find_text, u"");
            UpdateTextEnabling(page);
            return TRUE;
        case WM_COMMAND:
            if (IsClick(wParam, kTextCheck)) {
                config::find_text_check = Checked(page, kTextCheck);
                UpdateTextEnabling(page);
            } else if (LOWORD(wParam) == kMaskCombo || LOWORD(wParam) == kTextCombo) {
                if (HIWORD(wParam) == CBN_SETFOCUS) SipShowIM(SIPF_ON);
                if (HIWORD(wParam) == CBN_KILLFOCUS) SipShowIM(SIPF_OFF);
            }
            return FALSE;
        default:
            if (IsApply(message, lParam)) ApplyFindPage(page, *context);
            return FALSE;
    }
}

INT_PTR FindSizeDatePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace size_date_page;
    if (AnswerSheetHelp(message, lParam, help_anchor::kFileSearch)) return TRUE;
    FindSheetContext* context = Context(page, message, lParam);
    if (!context) return FALSE;
    switch (message) {
        case WM_INITDIALOG:
            for (int unit : {kGreaterUnit, kLessUnit}) FillCombo(page, unit, {u"Bytes", u"kBytes", u"MBytes"}, 1);
            FillCombo(page, kAgeUnit, {u"Minutes", u"Hours", u"Days", u"Months", u"Years"}, 2);
            for (int edit : {kGreaterEdit, kLessEdit, kAgeEdit}) SetDlgItemTextW(page, edit, u"0");
            UpdateSizeDateEnabling(page);
            return TRUE;
        case WM_COMMAND:
            if (IsClick(wParam, kGreaterCheck) || IsClick(wParam, kLessCheck) || IsClick(wParam, kAgeCheck) ||
                IsClick(wParam, kTimeCheck))
                UpdateSizeDateEnabling(page);
            return FALSE;
        default:
            if (IsApply(message, lParam)) ApplySizeDatePage(page, *context->criteria);
            return FALSE;
    }
}

INT_PTR FindAttributesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace attributes_page;
    if (AnswerSheetHelp(message, lParam, help_anchor::kFileSearch)) return TRUE;
    FindSheetContext* context = Context(page, message, lParam);
    if (!context) return FALSE;
    switch (message) {
        case WM_INITDIALOG:
            for (int i = 0; i < kBoxCount; ++i) CheckDlgButton(page, kFirstBox + i, BST_INDETERMINATE);
            UpdateAttributesEnabling(page);
            return TRUE;
        case WM_COMMAND:
            if (IsClick(wParam, kAttributesCheck)) UpdateAttributesEnabling(page);
            return FALSE;
        default:
            if (IsApply(message, lParam)) ApplyAttributesPage(page, *context->criteria);
            return FALSE;
    }
}

bool ShowFindSheet(HWND owner, FindCriteria& criteria, RecentLists_c& recent) {
    FindSheetContext context{&criteria, &recent};
    const LPARAM param = reinterpret_cast<LPARAM>(&context);
    const SheetPage pages[] = {{kFindPageDialog, u"Find", &FindPageProc, param},
                               {kFindSizeDatePageDialog, u"Size/Date", &FindSizeDatePageProc, param},
                               {kFindAttributesPageDialog, u"Attributes", &FindAttributesPageProc, param}};
    return ShowPropertySheet(owner, pages, 0, u"Find") == 1;
}
