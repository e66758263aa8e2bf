/*
 * Lays out three child pages and one popup window as in-memory dialog templates and registers them
 * under their resource numbers. Each function fills a builder control by control and returns the
 * finished bytes. The order of the Item calls matters, because the dialog manager uses it for the
 * Tab order and for grouping radio buttons. The blocks are built together on the first
 * registration and kept in a static object from then on.
 */
#include "resources/find_templates.h"

#include <platform/api.h>
#include <platform/resource_registry.h>

#include <vector>

namespace {

using platform::DialogTemplateBuilder;

// DS_CONTROL makes the page behave as part of its parent, so Tab can move between the controls of
// the page and those of the sheet around it.
constexpr DWORD kPageStyle = WS_CHILD | DS_CONTROL;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// CBS_DROPDOWN accepts typed text as well as a choice from the list; the drop list below allows
// only a choice.
constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
constexpr DWORD kDropList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr short kWidth = 160, kHeight = 144, kMargin = 4, kInner = kWidth - 2 * kMargin;

// The mask and the text with their check boxes, the folder options, and the
// three areas.
std::vector<BYTE> FindPage() {
    using namespace find_page;
    DialogTemplateBuilder b(kPageStyle, 0, 0, kWidth, kHeight, u"Find");
    b.Font(8, u"Tahoma");
    // Both plain labels of this page carry 0xFFFF, so neither can be told apart by its number.
    b.Item(DialogTemplateBuilder::kStatic, 0xFFFF, u"Named:", WS_VISIBLE, kMargin, 4, kInner, 8);
    b.Item(DialogTemplateBuilder::kComboBox, kMaskCombo, u"", kCombo, kMargin, 13, kInner, 12);
    b.Item(DialogTemplateBuilder::kButton, kTextCheck, u"Containing text:", kCheck, kMargin, 29, kInner, 10);
    b.Item(DialogTemplateBuilder::kComboBox, kTextCombo, u"", kCombo, kMargin, 40, kInner, 12);
    b.Item(DialogTemplateBuilder::kButton, kCaseCheck, u"Case sensitive", kCheck, kMargin, 56, 74, 10);
    // Two boxes share this line: the first spans 4 to 78, the second 82 to 156, which is the right
    // margin (160 - 4).
    b.Item(DialogTemplateBuilder::kButton, kWholeWordCheck, u"Whole word", kCheck, 82, 56, 74, 10);
    b.Item(DialogTemplateBuilder::kButton, kFoldersCheck, u"Search for folders", kCheck, kMargin, 70, kInner, 10);
    b.Item(DialogTemplateBuilder::kButton, kSubfoldersCheck, u"Search subfolders", kCheck, kMargin, 82, kInner, 10);
    b.Item(DialogTemplateBuilder::kStatic, 0xFFFF, u"Search in:", WS_VISIBLE, kMargin, 96, kInner, 8);
    // WS_GROUP opens the radio group, and the two buttons that follow leave it out so that they
    // stay in the same group. Choosing one then clears the other two. A control added after them
    // needs its own WS_GROUP if it is not to join the group.
    b.Item(DialogTemplateBuilder::kButton, kCurrentFolderRadio, u"Current folder",
           WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, kMargin, 106, kInner, 10);
    b.Item(DialogTemplateBuilder::kButton, kWholeDeviceRadio, u"Whole device", WS_VISIBLE | BS_AUTORADIOBUTTON, kMargin,
           118, kInner, 10);
    b.Item(DialogTemplateBuilder::kButton, kSelectedFilesRadio, u"Selected files", WS_VISIBLE | BS_AUTORADIOBUTTON,
           kMargin, 130, kInner, 10);
    return b.Bytes();
}

// Size limits with their units, the age limit with its unit, and the two
// date pickers.
std::vector<BYTE> SizeDatePage() {
    using namespace size_date_page;
    DialogTemplateBuilder b(kPageStyle, 0, 0, kWidth, kHeight, u"Size/Date");
    b.Font(8, u"Tahoma");
    struct Row {
        int check, edit, unit;
        const char16_t* text;
        short y;
    } rows[] = {{kGreaterCheck, kGreaterEdit, kGreaterUnit, u"Greater than", 4},
                {kLessCheck, kLessEdit, kLessUnit, u"Less than", 20},
                {kAgeCheck, kAgeEdit, kAgeUnit, u"Not older than", 36}};
    for (const Row& r : rows) {
        // The check box is 10 units high and its neighbours 12, so one unit down centres it: in
        // the row at 20 it covers 21 to 31, beside an edit field from 20 to 32.
        b.Item(DialogTemplateBuilder::kButton, static_cast<WORD>(r.check), r.text, kCheck, kMargin, r.y + 1, 62, 10);
        b.Item(DialogTemplateBuilder::kEdit, static_cast<WORD>(r.edit), u"", kEdit, 68, r.y, 40, 12);
        b.Item(DialogTemplateBuilder::kComboBox, static_cast<WORD>(r.unit), u"", kDropList, 110, r.y, 46, 12);
    }
    b.Item(DialogTemplateBuilder::kButton, kTimeCheck, u"Time:", kCheck, kMargin, 54, kInner, 10);
    // The date pickers are common controls. Their window class must be registered before the page
    // is created, otherwise creating the dialog fails.
    b.Item(DATETIMEPICK_CLASS, kFromPicker, u"", WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, kMargin, 66, kInner,
           12);
    b.Item(DATETIMEPICK_CLASS, kToPicker, u"", WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, kMargin, 82, kInner, 12);
    return b.Bytes();
}

std::vector<BYTE> AttributesPage() {
    using namespace attributes_page;
    DialogTemplateBuilder b(kPageStyle, 0, 0, kWidth, kHeight, u"Attributes");
    b.Font(8, u"Tahoma");
    b.Item(DialogTemplateBuilder::kButton, kAttributesCheck, u"Attributes:", kCheck, kMargin, 4, kInner, 10);
    // The order of the names fixes the identifiers, since box i gets kFirstBox + i: "Archive" is
    // 1119 and "ROM" is 1123. Raising kBoxCount without adding a name would leave a null entry at
    // the end.
    const char16_t* names[kBoxCount] = {u"Archive", u"Read-only", u"Hidden", u"System", u"ROM"};
    for (int i = 0; i < kBoxCount; ++i) {
        // The three-state style cycles through its states by itself on each click. The boxes are
        // indented to 14 and shortened by 10, so they still end at 156; their tops run from 18 to
        // 66 in steps of 12.
        b.Item(DialogTemplateBuilder::kButton, static_cast<WORD>(kFirstBox + i), names[i],
               WS_VISIBLE | WS_TABSTOP | BS_AUTO3STATE, 14, static_cast<short>(18 + 12 * i), kInner - 10, 10);
    }
    return b.Bytes();
}

// The list of hits over the status line; the window is sized to the screen
// when it opens.
std::vector<BYTE> ResultsWindow() {
    using namespace find_results;
    DialogTemplateBuilder b(WS_POPUP | WS_BORDER, 0, 0, kWidth, kHeight, u"Find");
    b.Font(8, u"Tahoma");
    // LVS_SHOWSELALWAYS keeps the selected row marked while another window has the focus. The list
    // ends at 122, which leaves a gap of 6 above the status line at 128.
    b.Item(WC_LISTVIEW, kList, u"",
           WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 1, 2, kWidth - 2, 120);
    b.Item(DialogTemplateBuilder::kStatic, kStatus, u"", WS_VISIBLE | SS_LEFT, 2, 128, kWidth - 4, 10);
    return b.Bytes();
}

// The initializers run the four layout functions when the object is created. The vectors must not
// be changed after registration, because a reallocation would move their bytes.
struct Blocks {
    std::vector<BYTE> find = FindPage();
    std::vector<BYTE> sizeDate = SizeDatePage();
    std::vector<BYTE> attributes = AttributesPage();
    std::vector<BYTE> results = ResultsWindow();
};

}  // namespace

void RegisterFindDialogs() {
    // The registry keeps views of the data, so the blocks live for the program.
    static const Blocks blocks;
    platform::RegisterResource(RT_DIALOG, kFindPageDialog, blocks.find);
    platform::RegisterResource(RT_DIALOG, kFindSizeDatePageDialog, blocks.sizeDate);
    platform::RegisterResource(RT_DIALOG, kFindAttributesPageDialog, blocks.attributes);
    platform::RegisterResource(RT_DIALOG, kFindResultsDialog, blocks.results);
}
