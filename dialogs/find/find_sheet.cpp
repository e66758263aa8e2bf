/*
 * Gathers the search criteria on three property pages that write into one shared FindCriteria.
 * Show fills a page's controls and Apply reads them back; in between, OnCommand keeps dependent
 * controls enabled or disabled to match their check boxes. Apply only ORs its flags in and never
 * clears one, so the criteria should arrive without flags from an earlier search. The Find page
 * starts from the stored settings, while the other two start from fixed values each time.
 */
#include "dialogs/find/find_sheet.h"

#include "resources/find_templates.h"
#include "settings/setting_changes.h"
#include "ui/dialog_frame.h"
#include "ui/property_page.h"

#include <platform/api.h>

namespace {

// ---- "Find" -------------------------------------------------------------------

// Its check boxes and area come from the settings and go back to them; its
// mask and text lists are the recent lists.
class FindPage_c final : public PropertyPage_c {
public:
    FindPage_c(FindCriteria& criteria, RecentLists_c& recent)
        : PropertyPage_c(help_anchor::kFileSearch), criteria_(criteria), recent_(recent) {}

private:
    void Show() override;
    void Apply() override;
    void OnCommand(int id, int code, HWND control) override;

    void UpdateTextEnabling() const;
    void FillRecent(int id, const RecentList& list, std::u16string_view fallback) const;
    // Passes FindCriteria::kMaxText as the length limit for both the mask and the text.
    std::u16string ItemText(int id) const { return Text(id, static_cast<int>(FindCriteria::kMaxText)); }

    FindCriteria& criteria_;
    RecentLists_c& recent_;
};

void FindPage_c::Show() {
    using namespace find_page;
    SetChecked(kTextCheck, config::find_text_check);
    SetChecked(kCaseCheck, config::find_case_check);
    SetChecked(kWholeWordCheck, config::find_whole_check);
    SetChecked(kFoldersCheck, config::find_folders);
    SetChecked(kSubfoldersCheck, config::find_recursive);
    // Clamp returns an in-range value unchanged, so the comparison is a range test. An area out of
    // range checks no radio button here, since the sum could name some other control.
    if (SettingRange(config::find_area).Clamp(config::find_area) == config::find_area)
        CheckRadioButton(Window(), kCurrentFolderRadio, kSelectedFilesRadio, kCurrentFolderRadio + config::find_area);
    // An empty mask list still offers "*"; an empty text list stays empty.
    FillRecent(kMaskCombo, recent_.find_mask, u"*");
    FillRecent(kTextCombo, recent_.find_text, u"");
    UpdateTextEnabling();
}

// Searching for text and finding folders exclude each other. Ticking the text box clears the
// folder box as well as disabling it, so Apply stores it as off; unticking enables it again but
// does not bring the tick back.
void FindPage_c::UpdateTextEnabling() const {
    using namespace find_page;
    const bool text = Checked(kTextCheck);
    Enable(kTextCombo, text);
    Enable(kCaseCheck, text);
    Enable(kWholeWordCheck, text);
    Enable(kFoldersCheck, !text);
    if (text) SetChecked(kFoldersCheck, false);  // folders hold no text
}

// Adds the items newest first and selects the first, so the latest entry is the one preset. The
// fallback is used only when the list is empty, and an empty fallback adds no item.
void FindPage_c::FillRecent(int id, const RecentList& list, std::u16string_view fallback) const {
    std::vector<std::u16string_view> items = NewestFirst(list);
    if (items.empty() && !fallback.empty()) items.push_back(fallback);
    for (std::u16string_view item : items) {
        // CB_ADDSTRING needs a terminated string, which a string_view does not promise, hence the
        // copy.
        const std::u16string text(item);
        SendDlgItemMessageW(Window(), id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendDlgItemMessageW(Window(), id, CB_SETCURSEL, 0, 0);
}

// The text check box is written to the settings on each click, so that choice stays even if the
// sheet is cancelled; the other boxes wait for Apply. The input panel is shown while either combo
// box has the focus.
void FindPage_c::OnCommand(int id, int code, HWND) {
    using namespace find_page;
    if (id == kTextCheck && code == BN_CLICKED) {
        WriteSetting(config::find_text_check, Checked(kTextCheck));
        UpdateTextEnabling();
    } else if (id == kMaskCombo || id == kTextCombo) {
        if (code == CBN_SETFOCUS) SipShowIM(SIPF_ON);
        if (code == CBN_KILLFOCUS) SipShowIM(SIPF_OFF);
    }
}

// The settings are written first because the flags further down are read from the config values,
// not from the controls.
void FindPage_c::Apply() {
    using namespace find_page;
    WriteSetting(config::find_text_check, Checked(kTextCheck));
    WriteSetting(config::find_case_check, Checked(kCaseCheck));
    WriteSetting(config::find_whole_check, Checked(kWholeWordCheck));
    WriteSetting(config::find_folders, Checked(kFoldersCheck));
    WriteSetting(config::find_recursive, Checked(kSubfoldersCheck));
    // Stands if none of the three radio buttons is checked.
    int area = kFindCurrentFolder;
    for (int id : {kCurrentFolderRadio, kWholeDeviceRadio, kSelectedFilesRadio}) {
        if (Checked(id)) {
            // The reverse of the sum in Show: the area is the button's distance from
            // kCurrentFolderRadio, so the radio ids must keep the order of the area values.
            area = id - kCurrentFolderRadio;
            break;
        }
    }
    WriteSetting(config::find_area, area);

    FindCriteria& c = criteria_;
    c.area = area;
    c.mask = ItemText(kMaskCombo);
    c.text = ItemText(kTextCombo);
    if (config::find_text_check) c.flags |= FIND_TEXT;
    if (config::find_case_check) c.flags |= FIND_CASE;
    if (config::find_whole_check) c.flags |= FIND_WHOLE_WORD;
    if (config::find_folders) c.flags |= FIND_FOLDERS;
    if (config::find_recursive) c.flags |= FIND_SUBFOLDERS;
    RecentLists_c::AddRecent(recent_.find_mask, c.mask, RecentLists_c::kFindLimit);
    // A text left in the field while text search is off does not enter the recent list.
    if (config::find_text_check) RecentLists_c::AddRecent(recent_.find_text, c.text, RecentLists_c::kFindLimit);
}

// ---- "Size/Date" --------------------------------------------------------------

class SizeDatePage_c final : public PropertyPage_c {
public:
    explicit SizeDatePage_c(FindCriteria& criteria) : PropertyPage_c(help_anchor::kFileSearch), criteria_(criteria) {}

private:
    void Show() override;
    void Apply() override;
    void OnCommand(int id, int code, HWND control) override;

    void UpdateEnabling() const;
    FILETIME PickerTime(int id) const;
    // Accepts a minus sign. Text that is not a number gives 0, and with no success pointer passed
    // that looks the same as a typed 0.
    int32_t SignedNumber(int id) const { return static_cast<int32_t>(GetDlgItemInt(Window(), id, nullptr, TRUE)); }

    FindCriteria& criteria_;
};

void SizeDatePage_c::Show() {
    using namespace size_date_page;
    // The order of the unit names matters: Apply hands the selection, not the name, to SizeLimit
    // and AgeLimit.
    for (int unit : {kGreaterUnit, kLessUnit}) FillList(unit, {u"Bytes", u"kBytes", u"MBytes"}, 1);
    FillList(kAgeUnit, {u"Minutes", u"Hours", u"Days", u"Months", u"Years"}, 2);
    for (int edit : {kGreaterEdit, kLessEdit, kAgeEdit}) SetDlgItemTextW(Window(), edit, u"0");
    UpdateEnabling();
}

// Each check box governs its own controls only, so the four conditions can be combined freely.
void SizeDatePage_c::UpdateEnabling() const {
    using namespace size_date_page;
    const bool greater = Checked(kGreaterCheck), less = Checked(kLessCheck);
    const bool age = Checked(kAgeCheck), time = Checked(kTimeCheck);
    Enable(kGreaterEdit, greater);
    Enable(kGreaterUnit, greater);
    Enable(kLessEdit, less);
    Enable(kLessUnit, less);
    Enable(kAgeEdit, age);
    Enable(kAgeUnit, age);
    Enable(kFromPicker, time);
    Enable(kToPicker, time);
}

void SizeDatePage_c::OnCommand(int id, int code, HWND) {
    using namespace size_date_page;
    if (code == BN_CLICKED && (id == kGreaterCheck || id == kLessCheck || id == kAgeCheck || id == kTimeCheck))
        UpdateEnabling();
}

// If the conversion fails, the zeroed FILETIME is returned.
FILETIME SizeDatePage_c::PickerTime(int id) const {
    SYSTEMTIME st{};
    SendDlgItemMessageW(Window(), id, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    FILETIME ft{};
    SystemTimeToFileTime(&st, &ft);  // as the picker shows it: no time-zone conversion
    return ft;
}

void SizeDatePage_c::Apply() {
    using namespace size_date_page;
    FindCriteria& c = criteria_;
    FILETIME age{}, from{}, to{};
    const bool byAge = Checked(kAgeCheck), byTime = Checked(kTimeCheck);
    if (byAge) age = AgeLimit(LocalNow(), SignedNumber(kAgeEdit), Selection(kAgeUnit));
    if (byTime) {
        from = PickerTime(kFromPicker);
        to = PickerTime(kToPicker);
    }
    // A null pointer marks a bound that is not in use. The call is made even with both boxes
    // clear, and an age and a from/to range can be passed together.
    SetDateRange(c, byAge ? &age : nullptr, byTime ? &from : nullptr, byTime ? &to : nullptr);
    if (Checked(kGreaterCheck)) {
        // The flag is set along with the value, so a limit of 0 can be told from no limit.
        c.flags |= FIND_MIN_SIZE;
        c.minSize = SizeLimit(SignedNumber(kGreaterEdit), Selection(kGreaterUnit));
    }
    if (Checked(kLessCheck)) {
        c.flags |= FIND_MAX_SIZE;
        c.maxSize = SizeLimit(SignedNumber(kLessEdit), Selection(kLessUnit));
    }
}

// ---- "Attributes" -------------------------------------------------------------

constexpr DWORD kBoxAttributes[attributes_page::kBoxCount] = {FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_READONLY,
                                                              FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM,
                                                              FILE_ATTRIBUTE_INROM};

// Three-state boxes: checked must be set, unchecked must be clear, the
// third state either.
class AttributesPage_c final : public PropertyPage_c {
public:
    explicit AttributesPage_c(FindCriteria& criteria) : PropertyPage_c(help_anchor::kFileSearch), criteria_(criteria) {}

private:
    void Show() override;
    void Apply() override;
    void OnCommand(int id, int code, HWND control) override;

    void UpdateEnabling() const;

    FindCriteria& criteria_;
};

void AttributesPage_c::Show() {
    using namespace attributes_page;
    // The third state asks nothing of an attribute, so turning the page on without touching a box
    // excludes no file by its attributes.
    for (int i = 0; i < kBoxCount; ++i) CheckDlgButton(Window(), kFirstBox + i, BST_INDETERMINATE);
    UpdateEnabling();
}

void AttributesPage_c::UpdateEnabling() const {
    using namespace attributes_page;
    const bool on = Checked(kAttributesCheck);
    for (int i = 0; i < kBoxCount; ++i) Enable(kFirstBox + i, on);
}

void AttributesPage_c::OnCommand(int id, int code, HWND) {
    if (id == attributes_page::kAttributesCheck && code == BN_CLICKED) UpdateEnabling();
}

// Box i stands for kBoxAttributes[i], so the box ids must be consecutive and in the table's order.
// With Archive checked, Hidden unchecked and the rest in the third state, mustHave gains
// FILE_ATTRIBUTE_ARCHIVE and mustNot gains FILE_ATTRIBUTE_HIDDEN.
void AttributesPage_c::Apply() {
    using namespace attributes_page;
    // With the main box clear, neither the flag nor the two masks are touched, whatever the boxes
    // show.
    if (!Checked(kAttributesCheck)) return;
    FindCriteria& c = criteria_;
    c.flags |= FIND_ATTRIBUTES;
    for (int i = 0; i < kBoxCount; ++i) {
        const UINT state = IsDlgButtonChecked(Window(), kFirstBox + i);
        if (state == BST_CHECKED) c.mustHave |= kBoxAttributes[i];
        if (state == BST_UNCHECKED) c.mustNot |= kBoxAttributes[i];
    }
}

}  // namespace

bool ShowFindSheet(HWND owner, FindCriteria& criteria, RecentLists_c& recent) {
    // The pages are locals that hold references to the caller's objects, so they last exactly as
    // long as this call.
    FindPage_c find(criteria, recent);
    SizeDatePage_c sizeDate(criteria);
    AttributesPage_c attributes(criteria);
    const SheetPage pages[] = {{kFindPageDialog, u"Find", &find},
                               {kFindSizeDatePageDialog, u"Size/Date", &sizeDate},
                               {kFindAttributesPageDialog, u"Attributes", &attributes}};
    // Only a result of 1 counts as confirmed; anything else returns false.
    return ShowPropertySheet(owner, pages, 0, u"Find") == 1;
}
