// Standard and common controls: classes, messages and notifications.
#pragma once

#include <platform/gui.h>
#include <platform/types.h>

// ---- Class names ---------------------------------------------------------------
#define WC_BUTTON u"BUTTON"
#define WC_STATIC u"STATIC"
#define WC_EDIT u"EDIT"
#define WC_COMBOBOX u"COMBOBOX"
#define WC_LISTBOX u"LISTBOX"
#define WC_SCROLLBAR u"SCROLLBAR"
#define WC_LISTVIEW u"SysListView32"
#define WC_TABCONTROL u"SysTabControl32"
#define PROGRESS_CLASS u"msctls_progress32"
#define UPDOWN_CLASS u"msctls_updown32"
#define DATETIMEPICK_CLASS u"SysDateTimePick32"
#define TOOLTIPS_CLASS u"tooltips_class32"
// The names with W expand to the same literals as those without, so either spelling finds the same
// class.
#define WC_BUTTONW WC_BUTTON
#define WC_STATICW WC_STATIC
#define WC_EDITW WC_EDIT
#define WC_COMBOBOXW WC_COMBOBOX
#define WC_LISTVIEWW WC_LISTVIEW
#define WC_TABCONTROLW WC_TABCONTROL
#define PROGRESS_CLASSW PROGRESS_CLASS
#define UPDOWN_CLASSW UPDOWN_CLASS
#define DATETIMEPICK_CLASSW DATETIMEPICK_CLASS
#define TOOLTIPS_CLASSW TOOLTIPS_CLASS

// ---- Common controls initialisation --------------------------------------------
struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
using LPINITCOMMONCONTROLSEX = INITCOMMONCONTROLSEX*;
#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_HOTKEY_CLASS 0x00000040
#define ICC_ANIMATE_CLASS 0x00000080
// The union of the eight single bits above it: 0x01 to 0x80 add up to 0xFF. The later flags lie
// outside it.
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_DATE_CLASSES 0x00000100
#define ICC_USEREX_CLASSES 0x00000200
#define ICC_COOL_CLASSES 0x00000400
#define ICC_INTERNET_CLASSES 0x00000800
#define ICC_PAGESCROLLER_CLASS 0x00001000
#define ICC_NATIVEFNTCTL_CLASS 0x00002000
#define ICC_STANDARD_CLASSES 0x00004000
#define ICC_LINK_CLASS 0x00008000

// Registers the control classes named in `init` (all of ours, whatever the
// flags: they are cheap). FALSE for a null or wrongly sized structure.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
// Unlike the Ex form this gives no result, so a caller can't learn of a failure.
void InitCommonControls();

// ---- Owner drawing ---------------------------------------------------------------
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODT_HEADER 100
#define ODT_TAB 101
#define ODT_LISTVIEW 102
// The ODA bits tell why drawing is asked for, the ODS bits below what state to draw. Both start at
// 0x0001, so a value means nothing without the field it came from.
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_DEFAULT 0x0020

// WM_DRAWITEM carries its address in lParam. The owner draws into hDC within rcItem, in the
// coordinates of that device context.
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    // A set of ODS bits, to be tested one by one: 0x0011 is an item both selected and focused.
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// WM_MEASUREITEM carries its address in lParam. The owner answers by writing itemWidth and
// itemHeight; the other fields tell it which item is meant.
struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

// ---- What a control asks of the dialog manager (WM_GETDLGCODE) -----------------
#ifndef DLGC_WANTARROWS
#define DLGC_WANTARROWS 0x0001
// The guard looks at DLGC_WANTARROWS alone, so a header that defines that name first has to bring
// the whole group with it.
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
// The same bit as DLGC_WANTALLKEYS: the two can't be told apart, and both as labels in one switch
// would not compile.
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000
#endif

// ---- Common notifications (WM_NOTIFY codes) ------------------------------------
#define NM_FIRST 0u
// The codes count down from zero in unsigned arithmetic and wrap: NM_OUTOFMEMORY is 0xFFFFFFFF,
// NM_CLICK 0xFFFFFFFE. Other control families count from bases of their own further down, which
// keeps the ranges apart in WM_NOTIFY.
#define NM_OUTOFMEMORY (NM_FIRST - 1u)
#define NM_CLICK (NM_FIRST - 2u)
#define NM_DBLCLK (NM_FIRST - 3u)
#define NM_RETURN (NM_FIRST - 4u)
#define NM_RCLICK (NM_FIRST - 5u)
#define NM_RDBLCLK (NM_FIRST - 6u)
#define NM_SETFOCUS (NM_FIRST - 7u)
#define NM_KILLFOCUS (NM_FIRST - 8u)
#define NM_CUSTOMDRAW (NM_FIRST - 12u)
#define NM_HOVER (NM_FIRST - 13u)

// A message range shared by the common controls, away from the WM_USER numbers that each class
// uses in its own way.
#define CCM_FIRST 0x2000
#define CCM_SETBKCOLOR (CCM_FIRST + 1)
#define CCM_SETVERSION (CCM_FIRST + 7)
#define CCM_GETVERSION (CCM_FIRST + 8)

// ---- Static ----------------------------------------------------------------------
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_GRAYFRAME 0x00000008L
#define SS_WHITEFRAME 0x00000009L
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_OWNERDRAW 0x0000000DL
#define SS_BITMAP 0x0000000EL
// The low five bits hold one type number, not separate flags. Mask first, then compare: SS_RIGHT
// (2) has a bit in common with SS_ICON (3), so a plain & with SS_ICON would take right-aligned
// text for an icon.
#define SS_TYPEMASK 0x0000001FL
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_SUNKEN 0x00001000L
#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173
#define STN_CLICKED 0
#define STN_DBLCLK 1
#define STN_ENABLE 2
#define STN_DISABLE 3

// ---- Button ----------------------------------------------------------------------
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_USERBUTTON 0x00000008L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW 0x0000000BL
// The button kind is a number in the low four bits. BS_AUTORADIOBUTTON (9) contains the bit of
// BS_DEFPUSHBUTTON (1), so compare the masked value instead of testing bits.
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
// Zero, so it can't be tested with &; a button shows text when neither BS_ICON nor BS_BITMAP is
// set.
#define BS_TEXT 0x00000000L
#define BS_ICON 0x00000040L
#define BS_BITMAP 0x00000080L
#define BS_LEFT 0x00000100L
#define BS_RIGHT 0x00000200L
// Both side bits together: 0x100 | 0x200. Look at the pair as a whole, or a centred button passes
// for a left-aligned one. BS_VCENTER is built the same way from BS_TOP and BS_BOTTOM.
#define BS_CENTER 0x00000300L
#define BS_TOP 0x00000400L
#define BS_BOTTOM 0x00000800L
#define BS_VCENTER 0x00000C00L
#define BS_PUSHLIKE 0x00001000L
#define BS_MULTILINE 0x00002000L
#define BS_NOTIFY 0x00004000L
#define BS_FLAT 0x00008000L

#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7

// The check state is a value from 0 to 2 in the low two bits; BST_PUSHED and BST_FOCUS are flags
// on top. BM_GETSTATE can thus answer 0x0005, checked and pressed, where BM_GETCHECK answers 1.
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5
// Second names for the same codes, so a switch can list just one of each pair.
#define BN_PUSHED BN_HILITE
#define BN_UNPUSHED BN_UNHILITE
#define BN_DBLCLK BN_DOUBLECLICKED
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

// ---- Edit ------------------------------------------------------------------------
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_COMBOBOX 0x0200L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L

#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_GETRECT 0x00B2
#define EM_SETRECT 0x00B3
#define EM_SCROLL 0x00B5
#define EM_LINESCROLL 0x00B6
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_LINEINDEX 0x00BB
#define EM_LINELENGTH 0x00C1
#define EM_REPLACESEL 0x00C2
#define EM_GETLINE 0x00C4
#define EM_LIMITTEXT 0x00C5
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_LINEFROMCHAR 0x00C9
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_SETREADONLY 0x00CF
#define EM_GETPASSWORDCHAR 0x00D2
// The same message under a second name; one case in an edit procedure serves both.
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_GETLIMITTEXT 0x00D5
#define EM_POSFROMCHAR 0x00D6
#define EM_CHARFROMPOS 0x00D7

// These arrive in the high word of wParam with WM_COMMAND. EN_UPDATE comes before the changed text
// is drawn, EN_CHANGE after it.
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

// ---- Combo box -------------------------------------------------------------------
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
// Equals CBS_SIMPLE | CBS_DROPDOWN, so the kind has to be read as a number from the low two bits:
// a & with CBS_DROPDOWN is also true for a drop-down list.
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L
#define CBS_UPPERCASE 0x2000L
#define CBS_LOWERCASE 0x4000L

#define CB_OKAY 0
// Failures are negative because 0 is a good answer, the index of the first item. Compare with
// CB_ERR instead of testing for zero.
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_DIR 0x0145
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
// The message carries no buffer size. Ask CB_GETLBTEXTLEN first and leave room for one more unit,
// the terminator.
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
// Matches items that begin with the text, whereas CB_FINDSTRINGEXACT wants the whole item to
// match. The search starts after the index in wParam, and -1 there means from the top.
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDCONTROLRECT 0x0152
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_SETEXTENDEDUI 0x0155
#define CB_GETEXTENDEDUI 0x0156
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CB_GETTOPINDEX 0x015B
#define CB_SETTOPINDEX 0x015C
#define CB_GETDROPPEDWIDTH 0x015F
#define CB_SETDROPPEDWIDTH 0x0160

#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
// CBN_SELENDOK tells that the choice made in the list was accepted, CBN_SELENDCANCEL that it is to
// be dropped.
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// ---- List box (the list of an open combo box) ----------------------------------
#define LB_OKAY 0
// The same convention as CB_ERR: -1 means no such item or no selection, and 0 is a valid index.
#define LB_ERR (-1)
#define LB_ADDSTRING 0x0180
#define LB_RESETCONTENT 0x0184
#define LB_SETCURSEL 0x0186
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_GETTOPINDEX 0x018E
#define LB_FINDSTRING 0x018F
#define LB_SETTOPINDEX 0x0197
#define LB_GETITEMRECT 0x0198
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2

// ---- Scroll bar ------------------------------------------------------------------
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L

// These four name a bar, while the SB codes below name a scroll action, and the numbers overlap:
// SB_VERT and SB_LINEDOWN are both 1. The place where a value is passed decides its meaning.
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

#define SB_LINEUP 0
// The horizontal names repeat the vertical values, so one switch handles both directions but can't
// list both names.
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
// SB_THUMBTRACK comes repeatedly during a drag, SB_THUMBPOSITION when the thumb is let go. The
// position in the scroll message has just 16 bits; for longer ranges read nTrackPos.
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
// Comes to 0x17, that is 1 + 2 + 4 + 16. SIF_DISABLENOSCROLL (8) is left out, as it asks for a
// behaviour and names no field.
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

// Set cbSize to the size of the structure and fMask to the fields in play before sending it, for
// reading as well as for setting.
struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    // The page counts in the units of the range and shortens the way of the thumb: the last
    // position is nMax - nPage + 1, so 0 to 99 with a page of 10 ends at 90.
    UINT nPage;
    int nPos;
    // The thumb's position during a drag, for reading; nPos stays behind until the owner sets it.
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_ENABLE_ARROWS 0x00E4
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA

// ---- Progress bar ----------------------------------------------------------------
#define PBS_SMOOTH 0x01
#define PBS_VERTICAL 0x04
// Packs both ends into lParam as 16-bit halves, the minimum in the low word; PBM_SETRANGE32 takes
// them whole in wParam and lParam. WM_USER numbers are private to a class: WM_USER + 1 sent to a
// tool tip is TTM_ACTIVATE.
#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
// Advances by the amount last given with PBM_SETSTEP, while PBM_DELTAPOS brings its own amount.
#define PBM_STEPIT (WM_USER + 5)
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)
#define PBM_SETBARCOLOR (WM_USER + 9)
#define PBM_SETBKCOLOR CCM_SETBKCOLOR

struct PBRANGE {
    int iLow;
    int iHigh;
};
using PPBRANGE = PBRANGE*;

// ---- Up-down ---------------------------------------------------------------------
#define UD_MAXVAL 0x7fff
// -32767, so that the range is symmetrical and -32768 stays outside it.
#define UD_MINVAL (-UD_MAXVAL)
#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
// Takes the window just before the up-down in z-order as its buddy, so the order of creation
// matters.
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080

// Packs the upper end into the low word and the lower end into the high word, the reverse of
// PBM_SETRANGE. UDM_SETRANGE32 takes the lower end in wParam and the upper in lParam.
#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETACCEL (WM_USER + 107)
#define UDM_GETACCEL (WM_USER + 108)
#define UDM_SETBASE (WM_USER + 109)
#define UDM_GETBASE (WM_USER + 110)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)

#define UDN_FIRST (0u - 721u)
// 0 - 721 - 1 wraps to 4294966574, the unsigned form of -722.
#define UDN_DELTAPOS (UDN_FIRST - 1u)

// Sent before the position changes: iPos is the present value and iDelta the proposed step, so 5
// and 1 announce 6. A nonzero answer stops the change.
struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};
using LPNMUPDOWN = NMUPDOWN*;

// One stage of acceleration: once an arrow has been held for nSec seconds, the step becomes nInc.
struct UDACCEL {
    UINT nSec;
    UINT nInc;
};

// ---- Date and time picker --------------------------------------------------------
#define DTS_UPDOWN 0x0001
#define DTS_SHOWNONE 0x0002
#define DTS_SHORTDATEFORMAT 0x0000
#define DTS_LONGDATEFORMAT 0x0004
// Contains the bit of DTS_UPDOWN (0x0001) besides 0x0008. Compare the masked value with 0x0009,
// since a date picker with arrows also gives a nonzero &.
#define DTS_TIMEFORMAT 0x0009
#define DTS_APPCANPARSE 0x0010
#define DTS_RIGHTALIGN 0x0020

// The same base as LVM_FIRST: 0x1001 reads the time of a date picker but sets the background
// colour of a list view. Be sure of the class of the window before sending.
#define DTM_FIRST 0x1000
#define DTM_GETSYSTEMTIME (DTM_FIRST + 1)
#define DTM_SETSYSTEMTIME (DTM_FIRST + 2)
#define DTM_GETRANGE (DTM_FIRST + 3)
#define DTM_SETRANGE (DTM_FIRST + 4)
#define DTM_SETFORMATW (DTM_FIRST + 50)
#define DTM_SETFORMAT DTM_SETFORMATW

#define GDT_ERROR (-1)
// Success is zero here, so the answer of DTM_GETSYSTEMTIME has to be compared by name and not used
// as a truth value.
#define GDT_VALID 0
#define GDT_NONE 1
// These bits tell which ends of a range are present, the minimum in the first SYSTEMTIME of a pair
// and the maximum in the second.
#define GDTR_MIN 0x0001
#define GDTR_MAX 0x0002

#define DTN_FIRST (0u - 760u)
// Counts up from its base, unlike the NM, TCN and LVN codes: -760 + 1 is -759 in unsigned form.
#define DTN_DATETIMECHANGE (DTN_FIRST + 1u)
#define DTN_DROPDOWN (DTN_FIRST + 6u)
#define DTN_CLOSEUP (DTN_FIRST + 7u)

struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags;  // GDT_VALID or GDT_NONE
    // Holds a date only when dwFlags is GDT_VALID.
    SYSTEMTIME st;
};
using LPNMDATETIMECHANGE = NMDATETIMECHANGE*;

// ---- Tab control -----------------------------------------------------------------
#define TCS_TABS 0x0000
#define TCS_BOTTOM 0x0002
#define TCS_BUTTONS 0x0100
#define TCS_MULTILINE 0x0200
#define TCS_FIXEDWIDTH 0x0400
#define TCS_FOCUSNEVER 0x8000

#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_RTLREADING 0x0004
#define TCIF_PARAM 0x0008
#define TCIF_STATE 0x0010

#define TCM_FIRST 0x1300
#define TCM_GETIMAGELIST (TCM_FIRST + 2)
#define TCM_SETIMAGELIST (TCM_FIRST + 3)
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
// Converts between the control's whole rectangle and the area left for the page: wParam TRUE goes
// from page to whole, FALSE from whole to page. The RECT in lParam is changed in place.
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCM_SETITEMSIZE (TCM_FIRST + 41)
#define TCM_GETCURFOCUS (TCM_FIRST + 47)
#define TCM_SETCURFOCUS (TCM_FIRST + 48)
#define TCM_GETITEMW (TCM_FIRST + 60)
#define TCM_SETITEMW (TCM_FIRST + 61)
#define TCM_INSERTITEMW (TCM_FIRST + 62)
#define TCM_GETITEM TCM_GETITEMW
#define TCM_SETITEM TCM_SETITEMW
#define TCM_INSERTITEM TCM_INSERTITEMW

#define TCN_FIRST (0u - 550u)
#define TCN_KEYDOWN (TCN_FIRST - 0u)
#define TCN_SELCHANGE (TCN_FIRST - 1u)
// Comes before the switch, and a TRUE answer keeps the old tab; TCN_SELCHANGE follows once the new
// tab is current. Hide the old page on the first and show the new one on the second.
#define TCN_SELCHANGING (TCN_FIRST - 2u)

struct TCITEMW {
    // TCIF bits naming the fields that count; the others are ignored when setting and need not be
    // filled when reading.
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPWSTR pszText;
    // The size of the pszText buffer when reading an item; unused when setting, where the text
    // ends at its terminator.
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
using TCITEM = TCITEMW;
using LPTCITEMW = TCITEMW*;

#define TCHT_NOWHERE 0x0001
#define TCHT_ONITEMICON 0x0002
#define TCHT_ONITEMLABEL 0x0004
#define TCHT_ONITEM (TCHT_ONITEMICON | TCHT_ONITEMLABEL)
// The caller fills pt in client coordinates; TCM_HITTEST writes flags and answers the tab's index,
// or -1 off the tabs.
struct TCHITTESTINFO {
    POINT pt;
    UINT flags;
};

// ---- Tool tips -------------------------------------------------------------------
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
// With this flag uId in TOOLINFOW is a window handle and the tool is that whole window; without it
// uId is a plain number and rect bounds the tool.
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
// Lets the tip watch the tool's mouse messages itself; without it the owner has to pass them on
// with TTM_RELAYEVENT.
#define TTF_SUBCLASS 0x0010
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100
// A marker in place of a pointer, with the value -1: compare with it before reading the text, as
// it must not be dereferenced. The cast through intptr_t widens -1 to the width of a pointer
// first.
#define LPSTR_TEXTCALLBACKW (reinterpret_cast<LPWSTR>(static_cast<intptr_t>(-1)))

#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_TRACKACTIVATE (WM_USER + 17)
#define TTM_TRACKPOSITION (WM_USER + 18)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_POP (WM_USER + 28)
#define TTM_ADDTOOLW (WM_USER + 50)
#define TTM_DELTOOLW (WM_USER + 51)
#define TTM_NEWTOOLRECTW (WM_USER + 52)
#define TTM_GETTOOLINFOW (WM_USER + 53)
#define TTM_SETTOOLINFOW (WM_USER + 54)
#define TTM_HITTESTW (WM_USER + 55)
#define TTM_GETTEXTW (WM_USER + 56)
#define TTM_UPDATETIPTEXTW (WM_USER + 57)
#define TTM_ADDTOOL TTM_ADDTOOLW
#define TTM_DELTOOL TTM_DELTOOLW
#define TTM_UPDATETIPTEXT TTM_UPDATETIPTEXTW

#define TTN_FIRST (0u - 520u)
#define TTN_SHOW (TTN_FIRST - 1u)
#define TTN_POP (TTN_FIRST - 2u)
#define TTN_GETDISPINFOW (TTN_FIRST - 10u)
#define TTN_NEEDTEXTW TTN_GETDISPINFOW

// The pair of hwnd and uId identifies a tool, so later messages about it have to repeat both as
// they were when it was added.
struct TOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPWSTR lpszText;
    LPARAM lParam;
};
using TOOLINFO = TOOLINFOW;
using LPTOOLINFOW = TOOLINFOW*;

// The owner answers by pointing lpszText at its own text or by copying into szText, which holds 79
// units and the terminator. Text given by pointer has to outlive the handler.
struct NMTTDISPINFOW {
    NMHDR hdr;
    LPWSTR lpszText;
    WCHAR szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};

// ---- List view -------------------------------------------------------------------
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
// The view is a number in the low two bits: LVS_LIST (3) contains the bits of both LVS_REPORT and
// LVS_SMALLICON, so mask and compare.
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_NOLABELWRAP 0x0080
#define LVS_AUTOARRANGE 0x0100
#define LVS_EDITLABELS 0x0200
#define LVS_OWNERDRAWFIXED 0x0400
// The control keeps no item contents: it is told a count with LVM_SETITEMCOUNT and asks for what
// it draws through LVN_GETDISPINFOW.
#define LVS_OWNERDATA 0x1000
#define LVS_NOSCROLL 0x2000
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000

// Set with LVM_SETEXTENDEDLISTVIEWSTYLE. They are no window styles, and given to CreateWindowEx
// they would be read as other bits.
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_SUBITEMIMAGES 0x00000002
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_TRACKSELECT 0x00000008
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_ONECLICKACTIVATE 0x00000040

#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIF_INDENT 0x0010
#define LVIF_NORECOMPUTE 0x0800
#define LVIF_DI_SETITEM 0x1000

#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
#define LVIS_OVERLAYMASK 0x0F00
// Holds a one-based image index shifted left by 12, with 0 for none. With check boxes 0x1000 is an
// empty box and 0x2000 a ticked one.
#define LVIS_STATEIMAGEMASK 0xF000

#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVNI_ABOVE 0x0100
#define LVNI_BELOW 0x0200

#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCF_IMAGE 0x0010
#define LVCF_ORDER 0x0020
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
// Stand in for a width: fit the column to its contents, or to contents and header text.
#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)

#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVIR_SELECTBOUNDS 3

#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEMSTATEICON 0x0008
// Comes to 0x000E. LVHT_ONITEMSTATEICON and LVHT_ABOVE share 0x0008, so flags alone don't settle
// whether an item was hit; look at the returned index too.
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)
#define LVHT_ABOVE 0x0008
#define LVHT_BELOW 0x0010
#define LVHT_TORIGHT 0x0020
#define LVHT_TOLEFT 0x0040

#define LVFI_PARAM 0x0001
#define LVFI_STRING 0x0002
#define LVFI_PARTIAL 0x0008
#define LVFI_WRAP 0x0020

// Instead of an image index: the list view asks the owner for it through LVN_GETDISPINFOW when it
// draws.
#define I_IMAGECALLBACK (-1)
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKW

#define LVM_FIRST 0x1000
#define LVM_GETBKCOLOR (LVM_FIRST + 0)
#define LVM_SETBKCOLOR (LVM_FIRST + 1)
#define LVM_GETIMAGELIST (LVM_FIRST + 2)
#define LVM_SETIMAGELIST (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_SCROLL (LVM_FIRST + 20)
#define LVM_REDRAWITEMS (LVM_FIRST + 21)
#define LVM_GETEDITCONTROL (LVM_FIRST + 24)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_GETTEXTCOLOR (LVM_FIRST + 35)
#define LVM_SETTEXTCOLOR (LVM_FIRST + 36)
#define LVM_GETTEXTBKCOLOR (LVM_FIRST + 37)
#define LVM_SETTEXTBKCOLOR (LVM_FIRST + 38)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)
#define LVM_UPDATE (LVM_FIRST + 42)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_SETITEMCOUNT (LVM_FIRST + 47)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETSUBITEMRECT (LVM_FIRST + 56)
#define LVM_SUBITEMHITTEST (LVM_FIRST + 57)
#define LVM_GETSELECTIONMARK (LVM_FIRST + 66)
#define LVM_SETSELECTIONMARK (LVM_FIRST + 67)
#define LVM_GETITEMW (LVM_FIRST + 75)
#define LVM_SETITEMW (LVM_FIRST + 76)
#define LVM_INSERTITEMW (LVM_FIRST + 77)
#define LVM_FINDITEMW (LVM_FIRST + 83)
#define LVM_GETSTRINGWIDTHW (LVM_FIRST + 87)
#define LVM_GETCOLUMNW (LVM_FIRST + 95)
#define LVM_SETCOLUMNW (LVM_FIRST + 96)
#define LVM_INSERTCOLUMNW (LVM_FIRST + 97)
#define LVM_GETITEMTEXTW (LVM_FIRST + 115)
#define LVM_SETITEMTEXTW (LVM_FIRST + 116)
#define LVM_EDITLABELW (LVM_FIRST + 118)
#define LVM_GETITEM LVM_GETITEMW
#define LVM_SETITEM LVM_SETITEMW
#define LVM_INSERTITEM LVM_INSERTITEMW
#define LVM_FINDITEM LVM_FINDITEMW
#define LVM_GETCOLUMN LVM_GETCOLUMNW
#define LVM_SETCOLUMN LVM_SETCOLUMNW
#define LVM_INSERTCOLUMN LVM_INSERTCOLUMNW
#define LVM_GETITEMTEXT LVM_GETITEMTEXTW
#define LVM_SETITEMTEXT LVM_SETITEMTEXTW
#define LVM_EDITLABEL LVM_EDITLABELW

#define LVN_FIRST (0u - 100u)
// Comes before a change, and a TRUE answer prevents it; LVN_ITEMCHANGED reports it afterwards. One
// click can bring several, for the item losing the selection and the one gaining it.
#define LVN_ITEMCHANGING (LVN_FIRST - 0u)
#define LVN_ITEMCHANGED (LVN_FIRST - 1u)
#define LVN_INSERTITEM (LVN_FIRST - 2u)
#define LVN_DELETEITEM (LVN_FIRST - 3u)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4u)
#define LVN_COLUMNCLICK (LVN_FIRST - 8u)
#define LVN_BEGINDRAG (LVN_FIRST - 9u)
#define LVN_ITEMACTIVATE (LVN_FIRST - 14u)
#define LVN_KEYDOWN (LVN_FIRST - 55u)
#define LVN_BEGINLABELEDITW (LVN_FIRST - 75u)
#define LVN_ENDLABELEDITW (LVN_FIRST - 76u)
#define LVN_GETDISPINFOW (LVN_FIRST - 77u)
#define LVN_SETDISPINFOW (LVN_FIRST - 78u)
#define LVN_BEGINLABELEDIT LVN_BEGINLABELEDITW
#define LVN_ENDLABELEDIT LVN_ENDLABELEDITW
#define LVN_GETDISPINFO LVN_GETDISPINFOW

// mask holds LVCF bits for the fields in play. In a report view the text of column 0 is the item's
// own, that of later columns its subitems'.
struct LVCOLUMNW {
    UINT mask;
    int fmt;
    int cx;
    LPWSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
};
using LVCOLUMN = LVCOLUMNW;
using LPLVCOLUMNW = LVCOLUMNW*;

// One structure serves setting, reading and asking. mask holds LVIF bits, and a field without its
// bit is ignored even if it was filled.
struct LVITEMW {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    // The state bits to touch or to fetch; bits outside it stay as they are, whatever state holds.
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
};
using LVITEM = LVITEMW;
using LPLVITEMW = LVITEMW*;

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    // Compare with uOldState to find what happened: LVIS_SELECTED here but not there means the
    // item has just been selected.
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;
using NM_LISTVIEW = NMLISTVIEW;

// Begins with the fields of NMLISTVIEW in the same order and adds uKeyFlags at the end, so keep
// the two in step.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

struct NMLVDISPINFOW {
    NMHDR hdr;
    // For LVN_GETDISPINFOW its mask names what the owner has to fill in. At the end of a label
    // edit pszText is the new text, or null when the edit was cancelled.
    LVITEMW item;
};
using NMLVDISPINFO = NMLVDISPINFOW;
using LV_DISPINFO = NMLVDISPINFOW;

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

// The caller fills pt in client coordinates and the control writes the rest; iItem is -1 when no
// item was hit.
struct LVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
};
using LPLVHITTESTINFO = LVHITTESTINFO*;

struct LVFINDINFOW {
    // LVFI bits choose what is compared: lParam with LVFI_PARAM, psz with LVFI_STRING, and the
    // beginning of the text with LVFI_PARTIAL.
    UINT flags;
    LPCWSTR psz;
    LPARAM lParam;
    POINT pt;
    UINT vkDirection;
};
using LVFINDINFO = LVFINDINFOW;

// The list view's helpers, as the program calls them.
inline int ListView_GetItemCount(HWND h) { return static_cast<int>(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0)); }
// Answers the index the item got, or -1. It may differ from item->iItem in a sorted list, so use
// the answer for the subitems.
inline int ListView_InsertItem(HWND h, const LVITEMW* item) {
    return static_cast<int>(SendMessageW(h, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(item)));
}
inline BOOL ListView_SetItem(HWND h, const LVITEMW* item) {
    return static_cast<BOOL>(SendMessageW(h, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(item)));
}
inline BOOL ListView_GetItem(HWND h, LVITEMW* item) {
    return static_cast<BOOL>(SendMessageW(h, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(item)));
}
// Later items move down by one, so a loop that deletes several should run from the last index to
// the first.
inline BOOL ListView_DeleteItem(HWND h, int i) { return static_cast<BOOL>(SendMessageW(h, LVM_DELETEITEM, i, 0)); }
inline BOOL ListView_DeleteAllItems(HWND h) { return static_cast<BOOL>(SendMessageW(h, LVM_DELETEALLITEMS, 0, 0)); }
inline int ListView_InsertColumn(HWND h, int i, const LVCOLUMNW* col) {
    return static_cast<int>(SendMessageW(h, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(col)));
}
inline BOOL ListView_SetColumnWidth(HWND h, int i, int cx) {
    // MAKELPARAM keeps the low 16 bits of cx: LVSCW_AUTOSIZE (-1) travels as 0x0000FFFF, and the
    // receiver has to read the low word as signed.
    return static_cast<BOOL>(SendMessageW(h, LVM_SETCOLUMNWIDTH, i, MAKELPARAM(cx, 0)));
}
inline int ListView_GetColumnWidth(HWND h, int i) {
    return static_cast<int>(SendMessageW(h, LVM_GETCOLUMNWIDTH, i, 0));
}
inline int ListView_GetNextItem(HWND h, int start, UINT flags) {
    // The search begins after start, and -1 begins at the first item. To walk the selection pass
    // -1, then each answer in turn, until -1 comes back.
    return static_cast<int>(SendMessageW(h, LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(flags, 0)));
}
// The index goes in wParam, so iItem and mask of the structure stay zero. A state of 0 with
// LVIS_SELECTED as mask deselects the item and leaves its focus alone.
inline void ListView_SetItemState(HWND h, int i, UINT state, UINT mask) {
    LVITEMW item{};
    item.stateMask = mask;
    item.state = state;
    SendMessageW(h, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
}
inline UINT ListView_GetItemState(HWND h, int i, UINT mask) {
    return static_cast<UINT>(SendMessageW(h, LVM_GETITEMSTATE, static_cast<WPARAM>(i), mask));
}
inline void ListView_SetItemText(HWND h, int i, int sub, LPCWSTR text) {
    LVITEMW item{};
    item.iSubItem = sub;
    // The cast is needed because the structure also serves for reading, where pszText is written
    // to; this message just reads the text.
    item.pszText = const_cast<LPWSTR>(text);
    SendMessageW(h, LVM_SETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
}
inline void ListView_GetItemText(HWND h, int i, int sub, LPWSTR text, int size) {
    LVITEMW item{};
    item.iSubItem = sub;
    item.pszText = text;
    // Counts the terminator too: a buffer of 80 takes 79 units. The helper returns nothing, so a
    // text cut short goes unnoticed by the caller.
    item.cchTextMax = size;
    SendMessageW(h, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
}
inline DWORD ListView_SetExtendedListViewStyle(HWND h, DWORD style) {
    // The zero wParam is the mask and means the whole set is replaced. To add one style, read the
    // set with the Get helper and pass it back with the new bit.
    return static_cast<DWORD>(SendMessageW(h, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
}
inline DWORD ListView_GetExtendedListViewStyle(HWND h) {
    return static_cast<DWORD>(SendMessageW(h, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}
// Answers the list that was set before, or null, so the caller can restore or free it.
inline HIMAGELIST ListView_SetImageList(HWND h, HIMAGELIST list, int which) {
    return reinterpret_cast<HIMAGELIST>(
        SendMessageW(h, LVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list)));
}
inline HIMAGELIST ListView_GetImageList(HWND h, int which) {
    return reinterpret_cast<HIMAGELIST>(SendMessageW(h, LVM_GETIMAGELIST, static_cast<WPARAM>(which), 0));
}
// The edit control lives just for the duration of the edit; don't keep the handle past
// LVN_ENDLABELEDITW.
inline HWND ListView_EditLabel(HWND h, int i) {
    return reinterpret_cast<HWND>(SendMessageW(h, LVM_EDITLABELW, static_cast<WPARAM>(i), 0));
}
inline HWND ListView_GetEditControl(HWND h) {
    return reinterpret_cast<HWND>(SendMessageW(h, LVM_GETEDITCONTROL, 0, 0));
}
inline BOOL ListView_EnsureVisible(HWND h, int i, BOOL partial) {
    return static_cast<BOOL>(SendMessageW(h, LVM_ENSUREVISIBLE, static_cast<WPARAM>(i), partial));
}
inline BOOL ListView_GetItemRect(HWND h, int i, RECT* r, int code) {
    // The message reads the wanted part, an LVIR code, from left and then overwrites it with the
    // result, so the code has to be stored anew before each call.
    if (r) r->left = code;
    return static_cast<BOOL>(SendMessageW(h, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(r)));
}
inline int ListView_GetSelectedCount(HWND h) { return static_cast<int>(SendMessageW(h, LVM_GETSELECTEDCOUNT, 0, 0)); }
inline int ListView_GetTopIndex(HWND h) { return static_cast<int>(SendMessageW(h, LVM_GETTOPINDEX, 0, 0)); }
inline int ListView_GetCountPerPage(HWND h) { return static_cast<int>(SendMessageW(h, LVM_GETCOUNTPERPAGE, 0, 0)); }
inline int ListView_HitTest(HWND h, LVHITTESTINFO* info) {
    // The index is also in info->iItem, and info->flags tells which part of the item was hit.
    return static_cast<int>(SendMessageW(h, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
