// Dialogs built from templates: modal and modeless dialogs, their items, the
// keyboard interface (Enter, Escape, Tab) and dialog units.
#pragma once

#include <platform/controls.h>
#include <platform/gui.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Template header and item, as laid out in resource data (2-byte packing).
#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
};
struct DLGITEMTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
};
#pragma pack(pop)
using LPCDLGTEMPLATEW = const DLGTEMPLATE*;
using LPCDLGTEMPLATE = const DLGTEMPLATE*;

// Dialog styles
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x04L
#define DS_FIXEDSYS 0x08L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x400L
#define DS_CENTER 0x800L

// Button results
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Dialog window data
#define DWL_MSGRESULT 0
#define DWL_DLGPROC 4
#define DWL_USER 8
#define DWLP_MSGRESULT DWL_MSGRESULT
#define DWLP_DLGPROC DWL_DLGPROC
#define DWLP_USER DWL_USER
#define DLGWINDOWEXTRA 12

// Dialog messages
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B
#define WM_NEXTDLGCTL 0x0028

// WM_GETDLGCODE answers (DLGC_*), the button messages the item calls use
// (BM_*, BST_*) and BN_CLICKED come from the controls header.

// The dialog window class.
#define WC_DIALOG MAKEINTRESOURCEW(0x8002)

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
inline INT_PTR DialogBoxW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc) {
    return DialogBoxParamW(instance, templateName, owner, proc, 0);
}
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
inline HWND CreateDialogW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc) {
    return CreateDialogParamW(instance, templateName, owner, proc, 0);
}
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
BOOL IsDialogMessageW(HWND dialog, LPMSG msg);
BOOL MapDialogRect(HWND dialog, LPRECT rect);
LONG GetDialogBaseUnits();

namespace platform {

// Writes a dialog template in the resource layout: header, menu, class,
// title, font, then each item aligned to four bytes with its class (a name,
// or one of the atoms 0x0080 button, 0x0081 edit, 0x0082 static, 0x0083
// list box, 0x0084 scroll bar, 0x0085 combo box), text and no extra data.
// Positions and sizes are dialog units.
class DialogTemplateBuilder {
public:
    static constexpr WORD kButton = 0x0080;
    static constexpr WORD kEdit = 0x0081;
    static constexpr WORD kStatic = 0x0082;
    static constexpr WORD kListBox = 0x0083;
    static constexpr WORD kScrollBar = 0x0084;
    static constexpr WORD kComboBox = 0x0085;

    DialogTemplateBuilder(DWORD style, short x, short y, short cx, short cy, std::u16string_view title);
    // Sets DS_SETFONT with the face and point size.
    DialogTemplateBuilder& Font(WORD pointSize, std::u16string_view face);
    DialogTemplateBuilder& ExStyle(DWORD exStyle);
    // An item of a predefined class.
    DialogTemplateBuilder& Item(WORD classAtom, WORD id, std::u16string_view text, DWORD style, short x, short y,
                                short cx, short cy, DWORD exStyle = 0);
    // An item of a class given by name.
    DialogTemplateBuilder& Item(std::u16string_view className, WORD id, std::u16string_view text, DWORD style, short x,
                                short y, short cx, short cy, DWORD exStyle = 0);
    std::vector<BYTE> Bytes() const;

private:
    struct ItemDef {
        WORD atom = 0;
        std::u16string className;
        WORD id = 0;
        std::u16string text;
        DWORD style = 0;
        DWORD exStyle = 0;
        short x = 0, y = 0, cx = 0, cy = 0;
    };
    DWORD style_;
    DWORD exStyle_ = 0;
    short x_, y_, cx_, cy_;
    std::u16string title_;
    WORD pointSize_ = 0;
    std::u16string face_;
    std::vector<ItemDef> items_;
};

}  // namespace platform
