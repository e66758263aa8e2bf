#include "resources/properties_templates.h"

#include "resources/pixel_pictures.h"

#include <platform/api.h>
#include <platform/resource_registry.h>

#include <vector>

namespace {

using platform::DialogTemplateBuilder;

// Sizes and positions in the templates are dialog units, which scale with the dialog's font, not
// pixels.
constexpr short kWidth = 160;
// Labels run from 3 to 51 and values start at 52 with 160 - 52 - 3 = 105 units, which leaves the
// same margin of 3 on the right as on the left.
constexpr short kLabelWidth = 48, kValueLeft = 52, kValueWidth = kWidth - kValueLeft - 3;

// The head both the page and the drive dialog share: icon, name and type.
void Head(DialogTemplateBuilder& b) {
    b.Item(DialogTemplateBuilder::kStatic, kPropIconId, u"", WS_VISIBLE | SS_ICON, 3, 3, 16, 16);
    // SS_NOPREFIX keeps an ampersand in a name visible; without it the control would take it as
    // the mark of an underlined letter.
    b.Item(DialogTemplateBuilder::kStatic, kPropNameId, u"", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 24, 3, kWidth - 27,
           10);
    b.Item(DialogTemplateBuilder::kStatic, kPropTypeId, u"", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 24, 14, kWidth - 27,
           10);
}

// A label and its value on one line at `y`.
void Line(DialogTemplateBuilder& b, WORD labelId, std::u16string_view label, WORD valueId, short y) {
    b.Item(DialogTemplateBuilder::kStatic, labelId, label, WS_VISIBLE | SS_LEFT, 3, y, kLabelWidth, 10);
    b.Item(DialogTemplateBuilder::kStatic, valueId, u"", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, kValueLeft, y, kValueWidth,
           10);
}

std::vector<BYTE> PropertiesPage() {
    DialogTemplateBuilder b(WS_CHILD, 0, 0, kWidth, 150, u"Properties");
    b.Font(8, u"Tahoma");
    Head(b);
    // 0xFFFF is the customary id of a static control that needs no lookup, so several labels may
    // share it.
    Line(b, 0xFFFF, u"Location:", kPropLocationId, 32);
    Line(b, 0xFFFF, u"Size:", kPropSizeId, 46);
    // Unlike the two labels above, this one has its own id, so it can be addressed separately from
    // its value.
    Line(b, kPropContainsLabelId, u"Contains:", kPropContainsId, 60);
    return b.Bytes();
}

std::vector<BYTE> TimeAttributesPage() {
    DialogTemplateBuilder b(WS_CHILD, 0, 0, kWidth, 150, u"Time/Attributes");
    b.Font(8, u"Tahoma");
    b.Item(DialogTemplateBuilder::kStatic, 0xFFFF, u"Modified:", WS_VISIBLE | SS_LEFT, 3, 4, 60, 10);
    b.Item(DATETIMEPICK_CLASS, kDatePickerId, u"", WS_VISIBLE | WS_TABSTOP | WS_BORDER | DTS_SHORTDATEFORMAT, 3, 16, 76,
           13);
    // The pickers fill the line: the date ends at 3 + 76 = 79, and after a gap of 3 the time ends
    // at 82 + 75 = 157, at the right margin.
    b.Item(DATETIMEPICK_CLASS, kTimePickerId, u"", WS_VISIBLE | WS_TABSTOP | WS_BORDER | DTS_TIMEFORMAT, 82, 16, 75,
           13);
    b.Item(DialogTemplateBuilder::kButton, kOriginalTimeId, u"Original", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 3, 33,
           50, 13);
    b.Item(DialogTemplateBuilder::kButton, kCurrentTimeId, u"Current", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 58, 33,
           50, 13);
    b.Item(DialogTemplateBuilder::kButton, 0xFFFF, u"Attributes", WS_VISIBLE | BS_GROUPBOX, 3, 52, kWidth - 6, 56);
    // Two columns at 8 and 80, in rows 14 apart. The last row ends at 91 + 11 = 102, inside the
    // group box, which ends at 52 + 56 = 108; moving a box or adding a row must keep to that.
    const struct {
        WORD id;
        std::u16string_view text;
        short x, y;
    } boxes[] = {
        {kArchiveBoxId, u"Archive", 8, 63}, {kReadOnlyBoxId, u"Read-only", 80, 63},
        {kHiddenBoxId, u"Hidden", 8, 77},   {kSystemBoxId, u"System", 80, 77},
        {kRomBoxId, u"ROM", 8, 91},
    };
    for (const auto& box : boxes)
        b.Item(DialogTemplateBuilder::kButton, box.id, box.text, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, box.x,
               box.y, 68, 11);
    b.Item(DialogTemplateBuilder::kButton, kSubfoldersId, u"Apply to subfolders",
           WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 3, 114, kWidth - 6, 11);
    return b.Bytes();
}

// A full-screen dialog (the shell sizes it).
std::vector<BYTE> DrivePropertiesDialog() {
    DialogTemplateBuilder b(WS_POPUP | DS_MODALFRAME, 0, 0, kWidth, 180, u"Properties");
    b.Font(8, u"Tahoma");
    Head(b);
    // Used space and contents reuse ids of the "Properties" page, which is fine because ids need
    // to be unique only within one dialog.
    Line(b, 0xFFFF, u"Used space:", kPropSizeId, 32);
    Line(b, 0xFFFF, u"Contains:", kPropContainsId, 46);
    Line(b, 0xFFFF, u"Total space:", kDriveTotalId, 60);
    Line(b, 0xFFFF, u"Free space:", kDriveFreeId, 74);
    return b.Bytes();
}

// Two sheets of paper, one over the other: '#' black, 'w' white, 'g' grey.
constexpr PixelPicture kSeveralEntriesPicture = {
    "wwwwwwwwwwwwwwww", "w#######wwwwwwww", "w#wwwww##wwwwwww", "w#wwwww#w#wwwwww",
    "w#w###w####wwwww", "w#wwwww#######ww", "w#w####w#wwwww##", "w#wwwww#w###w#g#",
    "w#w####w#wwwww#w", "w#wwwww#w####w#w", "w#######w#wwww#w", "wwwwwww#w####w#w",
    "wwwwwww#wwwwww#w", "wwwwwww########w", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww",
};

// Doubles the 16 x 16 picture to 32 x 32, 1024 pixels in all, and encodes it. Characters other
// than '#' and 'g' become white, so the area around the sheets is opaque white too.
std::vector<BYTE> SeveralEntriesIcon() {
    constexpr int kScale = 2, kSize = 16 * kScale;
    std::vector<uint32_t> pixels(kSize * kSize);
    PaintPixelPicture(
        kSeveralEntriesPicture, kScale, 0,
        [](char c) -> uint32_t { return c == '#'   ? 0x000000
                                        : c == 'g' ? 0x808080
                                                   : 0xFFFFFF; }, pixels, kSize, 0);
    return EncodePng(kSize, kSize, pixels);
}

}  // namespace

// The first call builds the blocks; later calls register the same unchanged vectors again, so
// views handed out earlier stay valid.
void RegisterPropertiesDialogs() {
    // The registry keeps views of the data, so the blocks live for the program.
    static const std::vector<BYTE> page = PropertiesPage();
    static const std::vector<BYTE> time = TimeAttributesPage();
    static const std::vector<BYTE> drive = DrivePropertiesDialog();
    platform::RegisterResource(RT_DIALOG, kPropertiesPage, page);
    platform::RegisterResource(RT_DIALOG, kTimeAttributesPage, time);
    platform::RegisterResource(RT_DIALOG, kDrivePropertiesDialog, drive);
    static const std::vector<BYTE> icon = SeveralEntriesIcon();
    platform::RegisterResource(RT_ICON, kSeveralEntriesIcon, icon);
}
