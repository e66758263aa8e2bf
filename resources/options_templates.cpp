/*
 * Lays out six option pages and a small key-capture box as in-memory dialog templates and
 * registers them under their resource numbers. The pages start from a common empty page, add their
 * controls in Tab order and return the finished bytes; the box sets up its own frame. Repeated
 * groups of controls come from small local tables, so a row is changed in one place. The blocks
 * are built on the first registration and stay unchanged afterwards.
 */
#include "resources/options_templates.h"

#include <platform/api.h>
#include <platform/resource_registry.h>

#include <vector>

namespace {

using platform::DialogTemplateBuilder;

constexpr WORD kLabel = 0xFFFF;  // labels are never addressed
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kDropList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// ES_NUMBER stops other characters from being typed, but it sets no range and does not filter
// pasted text, so whoever reads the field must still check the value.
constexpr DWORD kNumber = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER;
// UDS_AUTOBUDDY attaches the arrows to the control created just before them, so each arrow item
// must directly follow its edit field. UDS_SETBUDDYINT writes the position into that field, and
// UDS_NOTHOUSANDS keeps separators out of it, so it holds plain digits. UDS_ALIGNRIGHT places the
// arrows at the field's right edge and narrows the field to make room.
constexpr DWORD kUpDown =
    WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;

// Every page: 160 x 150 dialog units, "Tahoma" 8; the sheet stretches it
// over its page area.
DialogTemplateBuilder Page() {
    DialogTemplateBuilder b(WS_CHILD, 0, 0, 160, 150, u"");
    // In a dialog template the font is part of the header, ahead of the items, so it is set here
    // before a page adds its first control.
    b.Font(8, u"Tahoma");
    return b;
}

// Adds to the caller's builder, so the label takes its place in the item order at the point of the
// call. The height is fixed at 10 units, enough for one line.
void Label(DialogTemplateBuilder& b, std::u16string_view text, short x, short y, short cx) {
    b.Item(DialogTemplateBuilder::kStatic, kLabel, text, WS_VISIBLE, x, y, cx, 10);
}

// Font face and size with its arrows, the two font boxes, the preview's
// hidden frame, the colour scheme list with its "Apply" button and the
// cursor box.
std::vector<BYTE> StylePage() {
    using namespace style_page;
    DialogTemplateBuilder b = Page();
    Label(b, u"Font:", 4, 5, 30);
    b.Item(DialogTemplateBuilder::kComboBox, kFontList, u"", kDropList, 36, 3, 120, 12);
    Label(b, u"Size:", 4, 20, 30);
    b.Item(DialogTemplateBuilder::kEdit, kFontHeight, u"", kNumber, 36, 18, 30, 12);
    // Must stay directly after the font height field, or the arrows would attach to another
    // control. Its x of 66 is the field's right edge, 36 + 30.
    b.Item(UPDOWN_CLASS, kFontHeightUpDown, u"", kUpDown, 66, 18, 10, 12);
    b.Item(DialogTemplateBuilder::kButton, kBold, u"Bold", kCheck, 36, 34, 40, 10);
    b.Item(DialogTemplateBuilder::kButton, kClearType, u"Clear Type", kCheck, 80, 34, 76, 10);
    // Without WS_VISIBLE the frame is not drawn; it only reserves the area from 48 to 78, which
    // the other controls leave free.
    b.Item(DialogTemplateBuilder::kButton, kPreview, u"", BS_GROUPBOX, 4, 48, 152, 30);
    Label(b, u"Color scheme:", 4, 84, 100);
    b.Item(DialogTemplateBuilder::kComboBox, kSchemeList, u"", kDropList, 4, 96, 112, 12);
    // The button is 14 units high against the list's 12, so starting one unit higher centres it
    // beside the list. The list ends at 116 and the button runs from 120 to 156.
    b.Item(DialogTemplateBuilder::kButton, kSchemeApply, u"Apply", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 120, 95, 36,
           14);
    b.Item(DialogTemplateBuilder::kButton, kCursorBar, u"Show cursor as bar", kCheck, 4, 116, 152, 10);
    return b.Bytes();
}

// The layout list, then view, sort and reverse for each pane.
std::vector<BYTE> PanesPage() {
    using namespace panes_page;
    // Control numbers are unique only within a page: 1100 is the second pane's view list here and
    // the two-column icon box on the view page. The using directive in each function picks the
    // right set, so the sets should not be mixed.
    DialogTemplateBuilder b = Page();
    Label(b, u"Layout:", 4, 5, 40);
    b.Item(DialogTemplateBuilder::kComboBox, kLayout, u"", kDropList, 48, 3, 108, 12);
    // Each row holds the identifiers of one pane and the top from which its controls are measured.
    // For pane 2, with top 78, the view list is at 90, the sort list at 105 and the check box from
    // 120 to 130. Pane 1 ends at 74, just above it. A taller block would need a larger distance
    // between the two tops.
    const struct {
        std::u16string_view title;
        int view, sort, reverse;
        short top;
    } panes[] = {{u"Pane 1:", kPane1View, kPane1Sort, kPane1Reverse, 22},
                 {u"Pane 2:", kPane2View, kPane2Sort, kPane2Reverse, 78}};
    for (const auto& p : panes) {
        Label(b, p.title, 4, p.top, 60);
        Label(b, u"View:", 12, static_cast<short>(p.top + 14), 24);
        b.Item(DialogTemplateBuilder::kComboBox, static_cast<WORD>(p.view), u"", kDropList, 40,
               static_cast<short>(p.top + 12), 116, 12);
        Label(b, u"Sort:", 12, static_cast<short>(p.top + 29), 24);
        b.Item(DialogTemplateBuilder::kComboBox, static_cast<WORD>(p.sort), u"", kDropList, 40,
               static_cast<short>(p.top + 27), 116, 12);
        b.Item(DialogTemplateBuilder::kButton, static_cast<WORD>(p.reverse), u"Reverse sort", kCheck, 40,
               static_cast<short>(p.top + 42), 116, 10);
    }
    return b.Bytes();
}

// Shown files, then "Icons" and "Separate ext" for each view, then the
// information line's icon.
std::vector<BYTE> ViewPage() {
    using namespace view_page;
    DialogTemplateBuilder b = Page();
    Label(b, u"Show:", 4, 5, 34);
    b.Item(DialogTemplateBuilder::kButton, kSystem, u"System", kCheck, 44, 5, 50, 10);
    b.Item(DialogTemplateBuilder::kButton, kHidden, u"Hidden", kCheck, 98, 5, 58, 10);
    const struct {
        std::u16string_view title;
        int icons, ext;
    } rows[] = {{u"1-column:", k1cIcons, k1cSeparateExt},
                {u"2-column:", k2cIcons, k2cSeparateExt},
                {u"3-column:", k3cIcons, k3cSeparateExt},
                {u"Detailed:", kFullIcons, kFullSeparateExt}};
    // The rows stand at 24, 38, 52 and 66. The loop leaves y at 80, one step past the last row, so
    // the box after it lands at 86 and moves down by itself if a row is added.
    short y = 24;
    for (const auto& row : rows) {
        Label(b, row.title, 4, y, 40);
        b.Item(DialogTemplateBuilder::kButton, static_cast<WORD>(row.icons), u"Icons", kCheck, 44, y, 44, 10);
        b.Item(DialogTemplateBuilder::kButton, static_cast<WORD>(row.ext), u"Separate ext", kCheck, 92, y, 64, 10);
        y = static_cast<short>(y + 14);
    }
    b.Item(DialogTemplateBuilder::kButton, kInfoIcon, u"Show icon in file info", kCheck, 4, y + 6, 152, 10);
    return b.Bytes();
}

// The splitter's thickness and the slider's size, each with its arrows.
std::vector<BYTE> MiscPage() {
    using namespace misc_page;
    DialogTemplateBuilder b = Page();
    Label(b, u"Pane splitter thickness:", 4, 6, 104);
    b.Item(DialogTemplateBuilder::kEdit, kSplitterThickness, u"", kNumber, 110, 4, 30, 12);
    // Each field is followed at once by its own arrows. With both fields placed first, the first
    // pair of arrows would attach to the second field.
    b.Item(UPDOWN_CLASS, kSplitterThicknessUpDown, u"", kUpDown, 140, 4, 10, 12);
    Label(b, u"Pane slider size:", 4, 24, 104);
    b.Item(DialogTemplateBuilder::kEdit, kSliderSize, u"", kNumber, 110, 22, 30, 12);
    b.Item(UPDOWN_CLASS, kSliderSizeUpDown, u"", kUpDown, 140, 22, 10, 12);
    return b.Bytes();
}

// The action list over the page's width, "Assign" and "Clear" below it
// (the page keeps them on its bottom edge).
std::vector<BYTE> ButtonsPage() {
    using namespace buttons_page;
    DialogTemplateBuilder b = Page();
    b.Item(DialogTemplateBuilder::kStatic, kTitle, u"Command list:", WS_VISIBLE, 4, 4, 152, 10);
    // LVS_NOCOLUMNHEADER hides only the header: a report list still needs a column inserted before
    // its rows show. The list ends at 126, above the buttons at 130.
    b.Item(WC_LISTVIEW, kList, u"",
           WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER, 1,
           16, 158, 110);
    b.Item(DialogTemplateBuilder::kButton, kAssign, u"Assign", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 4, 130, 50, 14);
    b.Item(DialogTemplateBuilder::kButton, kClear, u"Clear", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 58, 130, 50, 14);
    return b.Bytes();
}

std::vector<BYTE> ConfirmationsPage() {
    using namespace confirmations_page;
    DialogTemplateBuilder b = Page();
    Label(b, u"Confirm:", 4, 4, 152);
    // The boxes are indented under the label and spaced 14 units apart, so the next free line is
    // at 60.
    b.Item(DialogTemplateBuilder::kButton, kCopyOverwrite, u"Overwrite when copying", kCheck, 12, 18, 144, 10);
    b.Item(DialogTemplateBuilder::kButton, kMoveOverwrite, u"Overwrite when moving", kCheck, 12, 32, 144, 10);
    b.Item(DialogTemplateBuilder::kButton, kExit, u"Exit", kCheck, 12, 46, 144, 10);
    return b.Bytes();
}

// A small centred box with one centred text and no buttons.
std::vector<BYTE> KeyCaptureBox() {
    DialogTemplateBuilder b(WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_CENTER, 0, 0, 100, 36, u"");
    b.Font(8, u"Tahoma");
    // The text starts empty and has its own number instead of the shared label number, so it can
    // be found and filled once the box exists.
    b.Item(DialogTemplateBuilder::kStatic, kKeyCaptureText, u"", WS_VISIBLE | SS_CENTER, 4, 8, 92, 22);
    return b.Bytes();
}

// The registry keeps views of the data, so the blocks live for the program.
struct Blocks {
    std::vector<BYTE> style = StylePage();
    std::vector<BYTE> panes = PanesPage();
    std::vector<BYTE> view = ViewPage();
    std::vector<BYTE> misc = MiscPage();
    std::vector<BYTE> buttons = ButtonsPage();
    std::vector<BYTE> confirmations = ConfirmationsPage();
    std::vector<BYTE> keyCapture = KeyCaptureBox();
};

}  // namespace

void RegisterOptionsTemplates() {
    // Later calls skip the building and register the same bytes again.
    static const Blocks b;
    platform::RegisterResource(RT_DIALOG, kStylePage, b.style);
    platform::RegisterResource(RT_DIALOG, kPanesPage, b.panes);
    platform::RegisterResource(RT_DIALOG, kViewPage, b.view);
    platform::RegisterResource(RT_DIALOG, kMiscPage, b.misc);
    platform::RegisterResource(RT_DIALOG, kButtonsPage, b.buttons);
    platform::RegisterResource(RT_DIALOG, kConfirmationsPage, b.confirmations);
    platform::RegisterResource(RT_DIALOG, kKeyCaptureBox, b.keyCapture);
}
