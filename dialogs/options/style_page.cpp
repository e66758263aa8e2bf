#include "base/path_helpers.h"
#include "dialogs/options/options_pages.h"
#include "pane/drawing_resources.h"
#include "resources/options_templates.h"
#include "settings/font_height.h"
#include "settings/setting_changes.h"
#include "ui/dialog_frame.h"

namespace {

using namespace style_page;

constexpr int kTextLimit = 254;

StylePage_c::State& TheState() {
    static StylePage_c::State state;
    return state;
}

int CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) {
    reinterpret_cast<std::vector<LOGFONTW>*>(param)->push_back(*font);
    // A nonzero result keeps the enumeration going.
    return 1;
}

// The face the device draws the pane font with (the font it fell back to
// when the named face is not installed).
std::u16string DrawnFace(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    WCHAR face[LF_FACESIZE] = {};
    const int n = GetTextFaceW(dc, LF_FACESIZE, face);
    // The font is still in use by the panes, so it is selected out before the device context goes.
    SelectObject(dc, old);
    DeleteDC(dc);
    return std::u16string(face, static_cast<size_t>(n > 0 ? n : 0));
}

// The colour schemes: the folders in `folder`, in the order the device lists them.
std::vector<std::u16string> ColourSchemeNames(const std::u16string& folder) {
    std::vector<std::u16string> names;
    const std::u16string pattern = AddTrailingBackslash(folder) + u"*";
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) names.emplace_back(data.cFileName);
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return names;
}

}  // namespace

StylePage_c::StylePage_c(const OptionsSurroundings& surroundings)
    : PropertyPage_c(help_anchor::kOptions), surroundings_(surroundings) {}

void StylePage_c::Show() {
    State& s = TheState();
    s.initialised = false;
    s.families.clear();
    FillFontList();
    // Up to the largest height with which every pane still shows a row.
    SetNumber(kFontHeight, kFontHeightUpDown, {1, LargestFontHeight()}, config::font_height);
    SetChecked(kBold, config::font_bold);
    SetChecked(kClearType, config::font_clear_type);
    FillSchemeList();
    SetChecked(kCursorBar, config::pane_cursor_bar);
    s.colourScheme = config::color_scheme;
    s.fontName = config::font_name;
    s.fontHeight = config::font_height;
    s.fontBold = config::font_bold;
    s.fontClearType = config::font_clear_type;
    s.initialised = true;
}

void StylePage_c::FillFontList() {
    State& s = TheState();
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesW(screen, nullptr, &CollectFamily, reinterpret_cast<LPARAM>(&s.families));
    ReleaseDC(nullptr, screen);
    HWND list = Item(kFontList);
    for (const LOGFONTW& family : s.families)
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(family.lfFaceName));
    // A device without the families it should have still offers the face in use.
    if (s.families.empty()) SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(config::font_name.c_str()));
    // The list's prefix search, so a stored name that starts a family's name
    // finds it; a face that is not installed shows the one drawn instead.
    if (SendMessageW(list, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(config::font_name.c_str())) != CB_ERR)
        return;
    const std::u16string drawn = DrawnFace(surroundings_.paneDrawing->Font().Handle());
    const LRESULT at = drawn.empty() ? CB_ERR
                                     : SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>(drawn.c_str()));
    SendMessageW(list, CB_SETCURSEL, at == CB_ERR ? 0 : static_cast<WPARAM>(at), 0);
}

void StylePage_c::FillSchemeList() {
    HWND list = Item(kSchemeList);
    const std::vector<std::u16string> schemes = ColourSchemeNames(surroundings_.colourSchemesFolder);
    for (const std::u16string& name : schemes)
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    EnableWindow(list, schemes.empty() ? FALSE : TRUE);
    if (!schemes.empty())
        SendMessageW(list, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(config::color_scheme.c_str()));
}

void StylePage_c::StoreFont() {
    WriteSetting(config::font_name, Text(kFontList, kTextLimit));
    // An empty or 0 size is the default; none larger than the panes can show.
    WriteSetting(config::font_height, UsableFontHeight(Number(kFontHeight)));
    WriteSetting(config::font_bold, Checked(kBold));
    WriteSetting(config::font_clear_type, Checked(kClearType));
}

void StylePage_c::StoreSchemeChoice() {
    if (!IsWindowEnabled(Item(kSchemeList))) return;
    std::u16string scheme = Text(kSchemeList, kTextLimit);
    if (scheme != config::color_scheme) WriteSetting(config::color_scheme, std::move(scheme));
}

void StylePage_c::Apply() {
    TheState().initialised = false;
    WriteSetting(config::pane_cursor_bar, Checked(kCursorBar));
    StoreFont();
    StoreSchemeChoice();
}

void StylePage_c::Revert() {
    State& s = TheState();
    s.initialised = false;
    {
        // The font goes back the way its preview came: the panes were never
        // laid out with it.
        SettingsBatch_c preview(SettingsBatch_c::Kind::Preview);
        WriteSetting(config::font_name, s.fontName);
        WriteSetting(config::font_height, s.fontHeight);
        WriteSetting(config::font_bold, s.fontBold);
        WriteSetting(config::font_clear_type, s.fontClearType);
    }
    // A scheme tried with "Apply" goes back with the panes' layout and contents.
    if (config::color_scheme != s.colourScheme) WriteSetting(config::color_scheme, s.colourScheme);
}

void StylePage_c::OnCommand(int id, int code, HWND) {
    if (id == kSchemeApply && code == BN_CLICKED) {
        {
            SettingsBatch_c preview(SettingsBatch_c::Kind::Preview);
            StoreSchemeChoice();
        }
        InvalidateRect(Window(), nullptr, TRUE);
        return;
    }
    if (!TheState().initialised) return;
    const bool fontChange = (code == BN_CLICKED && id != kSchemeApply) ||
                            (code == CBN_SELCHANGE && id != kSchemeList) || (code == EN_CHANGE && id == kFontHeight);
    if (!fontChange) return;
    {
        SettingsBatch_c preview(SettingsBatch_c::Kind::Preview);
        StoreFont();
    }
    InvalidateRect(Window(), nullptr, TRUE);
}

bool StylePage_c::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Window(), &ps);
    RECT r{};
    GetWindowRect(Item(kPreview), &r);
    MapWindowPoints(nullptr, Window(), reinterpret_cast<LPPOINT>(&r), 2);
    const DrawingResources_c& drawing = *surroundings_.paneDrawing;
    FillRect(dc, &r, drawing.BackBrush());
    HGDIOBJ old = SelectObject(dc, drawing.Font().Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colors::pane_font);
    DrawTextW(dc, u"Text", 4, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    EndPaint(Window(), &ps);
    return true;
}
