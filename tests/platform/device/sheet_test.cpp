// Property sheets: pages created when first shown, the notification order
// of apply and cancel, the callback, the tabs at the bottom, OK and Cancel
// from the sheet's menu bar, and the input panel resizing the sheet.
#include "handheld_shell_fixture.h"

#include "gui/dump_hooks.h"

#include <platform/state_dump.h>

#include <string>

namespace {

// Runs whole property sheets against a script of user actions and checks what the pages and the
// sheet callback were told. PropertySheetW blocks until the sheet closes, so a test first queues
// its taps, keys and checks with Then and makes the call afterwards; the steps run while the sheet
// waits for input. PageProc and SheetCallback get no pointer to the test, so they record into the
// fixture's vectors through globals that SetUp sets. The tests then read back the page numbers for
// a notification code, in order of arrival.
struct PageEvent {
    int page;
    UINT code;  // WM_INITDIALOG or a PSN_ code
};
std::vector<PageEvent>* g_events = nullptr;
// Indexed by page number, so a page's lParam must stay from 0 to 2.
LRESULT g_applyAnswer[3] = {};
std::vector<UINT>* g_callbacks = nullptr;

// A page learns its number from the lParam of its PROPSHEETPAGEW, handed over with WM_INITDIALOG,
// and keeps it in the window's user data, where the later notifications find it.
INT_PTR PageProc(HWND dlg, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* page = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
        SetWindowLongW(dlg, GWL_USERDATA, static_cast<LONG>(page->lParam));
        g_events->push_back({static_cast<int>(page->lParam), WM_INITDIALOG});
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        const int page = GetWindowLongW(dlg, GWL_USERDATA);
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        g_events->push_back({page, code});
        // A dialog procedure's return value here just says that the message was handled, so the
        // answer to PSN_APPLY goes through DWL_MSGRESULT.
        if (code == PSN_APPLY) SetWindowLongW(dlg, DWL_MSGRESULT, static_cast<LONG>(g_applyAnswer[page]));
        return TRUE;
    }
    return FALSE;
}

// The menu bar needs the sheet's window as its parent, so it is made at PSCB_INITIALIZED;
// PSCB_GETVERSION is answered with the version and other messages with 0.
int SheetCallback(HWND sheet, UINT message, LPARAM) {
    g_callbacks->push_back(message);
    if (message == PSCB_INITIALIZED) {
        SHMENUBARINFO mb{};
        mb.cbSize = sizeof mb;
        mb.hwndParent = sheet;
        mb.nToolBarId = 5007;
        SHCreateMenuBar(&mb);
    }
    return message == PSCB_GETVERSION ? COMCTL32_VERSION : 0;
}

class SheetTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        g_events = &events;
        g_callbacks = &callbacks;
        // A global outlives the test, so a refusal set by one test would otherwise carry over to
        // the next.
        for (LRESULT& a : g_applyAnswer) a = PSNRET_NOERROR;
        bar_ = platform::MenuTemplateBuilder().Item(1, u"Ok").Item(2, u"Cancel").Bytes();
        platform::RegisterResource(RT_MENU, 5007, bar_);
        page_ = platform::DialogTemplateBuilder(WS_POPUP | WS_CAPTION, 0, 0, 120, 100, u"Page")
                    .Font(8, u"Tahoma")
                    .Item(platform::DialogTemplateBuilder::kButton, 1100, u"Check",
                          WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 4, 4, 80, 12)
                    .Item(platform::DialogTemplateBuilder::kButton, 1101, u"Other",
                          WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 4, 20, 80, 12)
                    .Bytes();
        platform::RegisterResource(RT_DIALOG, 5010, page_);
        main = Top({0, 26, 240, 294});
        const char16_t* titles[] = {u"General", u"View", u"Buttons"};
        for (int i = 0; i < 3; ++i) {
            PROPSHEETPAGEW& p = pages[i];
            p = PROPSHEETPAGEW{};
            p.dwSize = sizeof p;
            p.dwFlags = PSP_USETITLE;
            p.pszTemplate = MAKEINTRESOURCEW(5010);
            p.pszTitle = titles[i];
            p.pfnDlgProc = &PageProc;
            p.lParam = i;
        }
        header = PROPSHEETHEADERW{};
        header.dwSize = sizeof header;
        header.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_MAXIMIZE;
        header.hwndParent = main;
        header.pszCaption = u"Options";
        header.nPages = 3;
        header.nStartPage = 0;
        header.ppsp = pages;
        header.pfnCallback = &SheetCallback;
    }
    static HWND Sheet() {
        // Other dialogs share this window class, so the caption tells the sheet apart. The result
        // is null when no sheet is open, which the tests also use to check that it closed.
        for (HWND h = FindWindowW(u"#32770", nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
            WCHAR t[16] = {};
            GetWindowTextW(h, t, 16);
            if (std::u16string(t) == u"Options") return h;
        }
        return nullptr;
    }
    // Taps the tab of a page: the tabs run along the sheet's bottom edge.
    void ThenTapTab(int index) {
        // The sheet does not exist yet when the script is written, so it is looked up as the step
        // runs. For page 2, with the sheet at x = 0, the tap lands at 2 + 88 + 10 = 100.
        Then([index] {
            const RECT r = ScreenRectOf(Sheet());
            const int x = r.left + 2 + index * 44 + 10;  // tabs are at least 44 pixels apart here
            karvo_test::QueueTap({x, r.bottom - 8});
        });
    }
    std::vector<PageEvent> Codes(UINT code) const {
        std::vector<PageEvent> out;
        for (const PageEvent& e : events) {
            if (e.code == code) out.push_back(e);
        }
        return out;
    }
    std::vector<int> PagesOf(UINT code) const {
        std::vector<int> out;
        for (const PageEvent& e : Codes(code)) out.push_back(e.page);
        return out;
    }
    HWND main = nullptr;
    PROPSHEETPAGEW pages[3];
    PROPSHEETHEADERW header;
    std::vector<PageEvent> events;
    std::vector<UINT> callbacks;
    std::vector<BYTE> bar_, page_;
};

TEST_F(SheetTest, OkAppliesToEveryOpenedPageInPageOrder) {
    Then([] {
        HWND sheet = Sheet();
        ASSERT_TRUE(sheet);
        const RECT r = ScreenRectOf(sheet);
        EXPECT_EQ(r.top, 26) << "PSH_MAXIMIZE: the visible desktop";
        EXPECT_EQ(r.bottom, 320 - 26);
        EXPECT_TRUE(SHFindMenuBar(sheet)) << "the callback made the sheet's menu bar";
    });
    ThenTapTab(2);
    ThenTap(5, 310);  // "Ok" on the sheet's menu bar
    EXPECT_EQ(PropertySheetW(&header), 1);
    EXPECT_EQ(callbacks, (std::vector<UINT>{PSCB_GETVERSION, PSCB_INITIALIZED}));
    EXPECT_EQ(PagesOf(WM_INITDIALOG), (std::vector<int>{0, 2})) << "page 1 was never shown, so never made";
    EXPECT_EQ(PagesOf(PSN_SETACTIVE), (std::vector<int>{0, 2}));
    // Page 0 loses activation at the tab tap, page 2 when Ok is tapped.
    EXPECT_EQ(PagesOf(PSN_KILLACTIVE), (std::vector<int>{0, 2}));
    EXPECT_EQ(PagesOf(PSN_APPLY), (std::vector<int>{0, 2}));
    EXPECT_TRUE(PagesOf(PSN_RESET).empty());
    EXPECT_FALSE(Sheet());
    EXPECT_EQ(FindWindowW(u"menu_worker", nullptr), nullptr) << "the sheet's bar goes with it";
}

TEST_F(SheetTest, CancelResetsOpenedPagesAndReturnsZero) {
    // Page 1 opens first here, so opening order and page order differ and the checks below can
    // tell them apart.
    header.nStartPage = 1;
    ThenTapTab(0);
    ThenTap(60, 310);  // "Cancel"
    EXPECT_EQ(PropertySheetW(&header), 0);
    EXPECT_EQ(PagesOf(WM_INITDIALOG), (std::vector<int>{1, 0}));
    EXPECT_EQ(PagesOf(PSN_RESET), (std::vector<int>{0, 1})) << "in page order, not opening order";
    EXPECT_TRUE(PagesOf(PSN_APPLY).empty());
}

TEST_F(SheetTest, APageThatRefusesApplyKeepsTheSheetOpenOnThatPage) {
    g_applyAnswer[2] = PSNRET_INVALID;
    ThenTapTab(2);
    // Going back to page 0 leaves the refusing page hidden when Ok is tapped, so the sheet has to
    // switch to it.
    ThenTapTab(0);
    ThenTap(5, 310);  // Ok: page 2 refuses
    Then([&] {
        HWND sheet = Sheet();
        ASSERT_TRUE(sheet) << "still open";
        HWND current = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        ASSERT_TRUE(current);
        EXPECT_EQ(GetWindowLongW(current, GWL_USERDATA), 2) << "the refusing page is shown";
        g_applyAnswer[2] = PSNRET_NOERROR;
        karvo_test::QueueTap({5, 310});
    });
    EXPECT_EQ(PropertySheetW(&header), 1);
    // The second Ok starts over from page 0, though that page has already accepted once: 0, 2
    // refused, then 0, 2 accepted.
    EXPECT_EQ(PagesOf(PSN_APPLY), (std::vector<int>{0, 2, 0, 2}));
}

TEST_F(SheetTest, HelpGoesToTheCurrentPageAndTheInputPanelResizesTheSheet) {
    Then([] {
        HWND sheet = Sheet();
        HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        SendMessageW(GetDlgItem(page, 1100), WM_HELP, 0, 0);  // help asked in a control of the page
        SipShowIM(SIPF_ON);
        const RECT r = ScreenRectOf(sheet);
        EXPECT_EQ(r.bottom, 320 - 26 - 80) << "shrunk to the visible desktop";
        EXPECT_EQ(ScreenRectOf(page).bottom, r.bottom - 20) << "the page above the tabs";
        SipShowIM(SIPF_OFF);
        EXPECT_EQ(ScreenRectOf(sheet).bottom, 320 - 26);
        // Posted, not sent, so the step ends before the sheet begins to close.
        PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(PropertySheetW(&header), 0);
    EXPECT_EQ(PagesOf(PSN_HELP), std::vector<int>{0});
}

TEST_F(SheetTest, TabMovesWithinThePageAndEnterIsTheSheetsOk) {
    Then([] {
        HWND page = reinterpret_cast<HWND>(SendMessageW(Sheet(), PSM_GETCURRENTPAGEHWND, 0, 0));
        EXPECT_EQ(GetFocus(), GetDlgItem(page, 1100)) << "the page's first control has the focus";
        // The key is just queued here; its effect shows once the sheet's loop has handled it, so
        // the next focus check waits for a step of its own.
        karvo_test::QueueKey(VK_TAB);
    });
    Then([] {
        HWND page = reinterpret_cast<HWND>(SendMessageW(Sheet(), PSM_GETCURRENTPAGEHWND, 0, 0));
        EXPECT_EQ(GetFocus(), GetDlgItem(page, 1101)) << "Tab goes to the page's next control";
        karvo_test::QueueKey(VK_RETURN);
    });
    EXPECT_EQ(PropertySheetW(&header), 1);
    EXPECT_EQ(PagesOf(PSN_APPLY), std::vector<int>{0});
}

TEST_F(SheetTest, BadHeadersAndMissingTemplatesFail) {
    PROPSHEETHEADERW bad = header;
    // Without this flag the header describes its pages by handle instead of by the structures in
    // ppsp.
    bad.dwFlags &= ~PSH_PROPSHEETPAGE;
    EXPECT_EQ(PropertySheetW(&bad), -1);
    // No dialog is registered under 4321. Page 1 is not the start page, yet the sheet fails as a
    // whole, before any page gets WM_INITDIALOG.
    pages[1].pszTemplate = MAKEINTRESOURCEW(4321);
    EXPECT_EQ(PropertySheetW(&header), -1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(FindWindowW(u"#32770", nullptr), nullptr);
}

}  // namespace

namespace {

// The sheet's strip as its dump lists it: the tabs (id = page) and arrows.
std::vector<platform::DumpItem> StripItems(HWND sheet) {
    platform::WindowDumpDetails details;
    if (const platform::WindowDumpHook* hook = gui::WindowDumpHookFor(u"#32770")) (*hook)(sheet, details);
    return details.items;
}

// The result points into `keep`, which the next call with the same vector replaces; a caller
// holding two items needs two vectors.
const platform::DumpItem* StripItem(HWND sheet, int id, std::vector<platform::DumpItem>& keep) {
    keep = StripItems(sheet);
    for (const platform::DumpItem& item : keep)
        if (item.id == id) return &item;
    return nullptr;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Eight long titles on a 240-pixel strip: the strip shows whole tabs only,
// with arrows that bring the others; each page is reached by taps alone.
TEST_F(SheetTest, TabsThatDoNotFitScrollWithArrowsAndEachPageIsReachedByTaps) {
    PROPSHEETPAGEW many[8];
    // pszTitle points into these strings, so they sit in a fixed array that lives until
    // PropertySheetW returns.
    std::u16string titles[8];
    for (int i = 0; i < 8; ++i) {
        titles[i] = u"Confirmations " + std::u16string(1, static_cast<char16_t>(u'1' + i));
        many[i] = pages[0];
        many[i].pszTitle = titles[i].c_str();
        // Eight pages share the three slots of g_applyAnswer. The strip's ids, not this number,
        // tell which page was reached.
        many[i].lParam = i % 3;
    }
    header.nPages = 8;
    header.ppsp = many;
    std::vector<int> reached;
    for (int target = 0; target < 8; ++target) {
        // Up to eight steps: a tap on ">" until the tab shows, then on it.
        for (int step = 0; step < 8; ++step) {
            // The target is captured by value, because the loops have long ended when the step
            // runs. Eight steps and a check for each of eight pages make 72 queued before the
            // sheet opens.
            Then([target] {
                // Each lookup keeps its own copy of the strip's items.
                std::vector<platform::DumpItem> keep, keepBack, keepForward;
                HWND sheet = Sheet();
                const RECT s = ScreenRectOf(sheet);
                const platform::DumpItem* tab = StripItem(sheet, target, keep);
                const platform::DumpItem* back = StripItem(sheet, -1, keepBack);
                ASSERT_TRUE(tab && back) << "the strip lists the tabs and its arrows";
                for (const platform::DumpItem& item : StripItems(sheet)) {
                    if (item.id < 0 || !item.rect) continue;
                    EXPECT_LE(item.rect->right, back->rect->left) << "a shown tab is whole, left of the arrows";
                    EXPECT_GE(item.rect->left, s.left);
                }
                // Already there, so the remaining steps for this page do nothing.
                if (tab->selected) return;
                if (tab->rect) {
                    karvo_test::QueueTap(Centre(*tab->rect));
                } else {
                    const platform::DumpItem* forward = StripItem(sheet, -2, keepForward);
                    // Tabs left of the first shown one come back with "<".
                    const platform::DumpItem* first = nullptr;
                    for (const platform::DumpItem& item : keep)
                        if (item.id >= 0 && item.rect && !first) first = &item;
                    // If the first shown tab is 3 and the target 1, the tap goes to "<"; a hidden
                    // target with a higher id takes ">".
                    const bool left = first && target < first->id;
                    karvo_test::QueueTap(Centre(*(left ? back : forward)->rect));
                }
            });
        }
        // Runs after the page's eight steps, so a page missing from `reached` was not selected
        // within them.
        Then([target, &reached] {
            std::vector<platform::DumpItem> keep;
            const platform::DumpItem* tab = StripItem(Sheet(), target, keep);
            if (tab && tab->selected) reached.push_back(target);
        });
    }
    ThenTap(60, 310);  // "Cancel"
    EXPECT_EQ(PropertySheetW(&header), 0);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
