/*
 * Sets up a fresh window system for each test and turns the notifications its parent window
 * receives into plain records. Messages reach the static ParentProc, which finds the running test
 * through `current`, copies the details into a Note, stores it and then lets `react` answer.
 * Codes, CountOf and Last search those records afterwards. Input, waiting and text lookup are
 * passed on to the shared test helpers.
 */
#include "controls_fixture.h"

#include "controls/control_classes.h"
#include "support/control_text.h"
#include "support/input.h"

#include <algorithm>

// A window procedure is a plain function without an object, so the running test is published here.
// While it is null, ParentProc leaves all messages to the default handling.
ControlsTest* ControlsTest::current = nullptr;

namespace {

// What a list view's notification carries, by its code.
void ReadListNote(Note& n, LPARAM lParam) {
    // The code decides which structure lParam points to. Codes not listed keep the Note's
    // defaults, such as item -1, because their structure is not known here.
    switch (n.code) {
        case LVN_BEGINLABELEDITW:
        case LVN_ENDLABELEDITW: {
            const auto* di = reinterpret_cast<const NMLVDISPINFOW*>(lParam);
            n.item = di->item.iItem;
            // Keeps a null text, which a cancelled label edit sends, apart from an empty one. The
            // characters are copied so that the Note does not depend on the sender's buffer.
            n.hasText = di->item.pszText != nullptr;
            if (n.hasText) n.text = di->item.pszText;
            return;
        }
        case LVN_ITEMCHANGED:
        case LVN_ITEMCHANGING:
        case LVN_DELETEITEM:
        case LVN_INSERTITEM:
        case NM_CLICK:
        case NM_DBLCLK:
        case LVN_ITEMACTIVATE: {
            const auto* lv = reinterpret_cast<const NMLISTVIEW*>(lParam);
            n.item = lv->iItem;
            n.newState = lv->uNewState;
            n.oldState = lv->uOldState;
            n.changed = lv->uChanged;
            return;
        }
        default: return;
    }
}

}  // namespace

LRESULT ControlsTest::ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlsTest* t = current;
    if (t && (message == WM_COMMAND || message == WM_NOTIFY)) {
        Note n;
        n.message = message;
        if (message == WM_COMMAND) {
            // WM_COMMAND packs the control id into the low word and the notification code into the
            // high word.
            n.id = LOWORD(wParam);
            n.code = HIWORD(wParam);
            n.from = reinterpret_cast<HWND>(lParam);
        } else {
            const auto* h = reinterpret_cast<const NMHDR*>(lParam);
            n.id = static_cast<int>(h->idFrom);
            n.code = h->code;
            n.from = h->hwndFrom;
            // The sender's class is checked first, so that only a list view's notification is read
            // as a list view structure.
            WCHAR cls[32] = {};
            GetClassNameW(h->hwndFrom, cls, 32);
            if (std::u16string_view(cls) == std::u16string_view(WC_LISTVIEW)) ReadListNote(n, lParam);
            else if (h->code == UDN_DELTAPOS) {
                const auto* ud = reinterpret_cast<const NMUPDOWN*>(lParam);
                n.pos = ud->iPos;
                n.delta = ud->iDelta;
            } else if (h->code == DTN_DATETIMECHANGE) {
                const auto* dt = reinterpret_cast<const NMDATETIMECHANGE*>(lParam);
                n.pos = static_cast<int>(dt->dwFlags);
                n.time = dt->st;
            }
        }
        // Stored before `react` runs, so the notification is counted even if the reaction destroys
        // its sender.
        t->notes.push_back(n);
        if (t->react) {
            // A reaction that returns nullopt has only watched; the message is then answered with
            // 0.
            if (auto r = t->react(t->notes.back())) return *r;
        }
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void ControlsTest::SetUp() {
    gui::ResetForTests();
    platform::UseVirtualTime(true, 1000);
    gdi::ResizeScreen(240, 320);
    // Has to be set before the parent can receive a notification, or that one would go unrecorded.
    current = this;
    controls::RegisterControlClasses();
    WNDCLASSW wc{};
    wc.lpfnWndProc = &ControlsTest::ParentProc;
    wc.lpszClassName = u"ControlsHost";
    // A class background may be a system colour index plus one, as index 0 would otherwise look
    // like no brush. The mask keeps only the low byte of the constant.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>((COLOR_WINDOW & 0xff) + 1));
    ASSERT_NE(RegisterClassW(&wc), 0);
    parent =
        CreateWindowExW(0, u"ControlsHost", u"host", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    SetActiveWindow(parent);
}

void ControlsTest::TearDown() {
    // Reactions may capture locals of a test body that has already ended, so this is cleared
    // before the reset can cause more notifications.
    react = nullptr;
    gui::ResetForTests();
    current = nullptr;
    platform::UseVirtualTime(false);
}

// Takes edges, not sizes: {10, 10, 90, 40} makes a control 80 wide and 30 high. For a child window
// the menu argument carries the id.
HWND ControlsTest::Make(LPCWSTR cls, LPCWSTR text, DWORD style, RECT r, int id, DWORD exStyle) {
    return CreateWindowExW(exStyle, cls, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr,
                           nullptr);
}

void ControlsTest::Drain() { karvo_test::PumpUntilIdle(); }
void ControlsTest::Down(int x, int y) { karvo_test::Down(POINT{x, y}); }
void ControlsTest::Move(int x, int y) { karvo_test::Move(POINT{x, y}); }
void ControlsTest::Up(int x, int y) { karvo_test::Up(POINT{x, y}); }
void ControlsTest::Tap(int x, int y) { karvo_test::Tap(POINT{x, y}); }
void ControlsTest::Key(UINT vk) { karvo_test::Key(vk); }
void ControlsTest::Type(std::u16string_view text) { karvo_test::Type(text); }
void ControlsTest::Wait(int ms) { karvo_test::Wait(ms); }
POINT ControlsTest::Center(HWND h) const { return karvo_test::CentreOf(h); }

std::u16string ControlsTest::Text(HWND h) const { return karvo_test::WindowText(h); }

std::vector<UINT> ControlsTest::Codes(int id) const {
    std::vector<UINT> out;
    for (const Note& n : notes) {
        if (n.id == id) out.push_back(n.code);
    }
    return out;
}

// Counts from the start of the test, or from the last time it cleared `notes`.
int ControlsTest::CountOf(int id, UINT code) const {
    return static_cast<int>(
        std::count_if(notes.begin(), notes.end(), [&](const Note& n) { return n.id == id && n.code == code; }));
}

// Searches backwards for the newest match and gives null if there is none. The pointer leads into
// `notes`, so it holds only until another notification is recorded or the list is cleared.
const Note* ControlsTest::Last(int id, UINT code) const {
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
        if (it->id == id && it->code == code) return &*it;
    }
    return nullptr;
}
