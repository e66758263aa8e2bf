// The SDL backend's mapping of a person's input, on SDL's display-less
// driver: mouse to stylus, keys to the direction pad and application
// buttons, typed text to characters.
#include "host/sdl_backend.h"
#include "gdi/surface.h"
#include "gui/pump.h"
#include "support/input.h"

#include <platform/device_setup.h>
#include <platform/gui.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Puts made-up SDL events through the backend and checks which window messages come out. Events
// wait in SDL's queue until Pump lets the backend take them and dispatches the result, and Proc
// keeps the mouse, key and character messages in the shared g_got. A test can therefore queue a
// whole gesture, pump once and compare the list in order.
std::vector<MSG> g_got;

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_MOUSEMOVE || m == WM_KEYDOWN || m == WM_KEYUP ||
        m == WM_CHAR)
        g_got.push_back(MSG{h, m, w, l, 0, {}});
    return DefWindowProcW(h, m, w, l);
}

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before Open, since SDL picks its video driver when it starts up.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        gui::ResetForTests();
        gdi::ResizeScreen(240, 320);
        g_got.clear();
        std::string error;
        // A machine where SDL cannot start is no failure of the mapping, so the test is skipped
        // before a backend is set or a window made.
        if (!backend.Open(2, error)) GTEST_SKIP() << "SDL cannot open its dummy display: " << error;
        gui::SetBackend(&backend);
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = u"SdlTest";
        RegisterClassW(&wc);
        main = CreateWindowExW(0, u"SdlTest", u"", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        // The backend is a member of the fixture and dies with it, so the window system must let
        // go of the pointer first.
        gui::SetBackend(nullptr);
        gui::ResetForTests();
    }
    // Lets the backend take what SDL queued, then dispatches it.
    void Pump() {
        backend.Wait(0);
        karvo_test::PumpUntilIdle();
    }
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
        // Zeroed first, so the fields not set here hold no stray values.
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        return e;
    }
    host::SdlBackend backend;
    HWND main = nullptr;
};

TEST_F(SdlBackendTest, MouseIsTheStylusWithoutHover) {
    SDL_Event hover{};
    hover.type = SDL_MOUSEMOTION;
    hover.motion.x = 5;
    hover.motion.y = 5;
    Push(hover);
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 30));
    // The same kind of event as the hover; only its place between press and release makes it a
    // drag.
    SDL_Event drag = hover;
    drag.motion.x = 25;
    drag.motion.y = 35;
    Push(drag);
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 25, 35));
    Pump();
    // Four events give three messages: motion without the button down is dropped, as a stylus
    // cannot hover.
    ASSERT_EQ(g_got.size(), 3u);
    EXPECT_EQ(g_got[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(g_got[0].lParam, MAKELPARAM(20, 30));
    EXPECT_EQ(g_got[1].message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(g_got[1].lParam, MAKELPARAM(25, 35));
    EXPECT_EQ(g_got[2].message, static_cast<UINT>(WM_LBUTTONUP));
}

TEST_F(SdlBackendTest, KeysAndTextReachTheFocus) {
    SetFocus(main);
    Push(Key(SDL_KEYDOWN, SDLK_F1));
    Push(Key(SDL_KEYUP, SDLK_F1));
    Push(Key(SDL_KEYDOWN, SDLK_UP));
    Push(Key(SDL_KEYDOWN, SDLK_RETURN));
    // It must add nothing: the letter would otherwise show up among the key messages, or twice
    // among the characters.
    Push(Key(SDL_KEYDOWN, SDLK_a));  // a letter comes as text, not as a key
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "a\xc3\xa9");
    Push(text);
    Pump();
    std::vector<WPARAM> downs;
    std::u16string chars;
    for (const MSG& m : g_got) {
        if (m.message == WM_KEYDOWN) downs.push_back(m.wParam);
        if (m.message == WM_CHAR) chars.push_back(static_cast<char16_t>(m.wParam));
    }
    // F1 arrives as the first application button. The list has three entries for four pressed keys
    // because the letter is left out.
    EXPECT_EQ(downs, (std::vector<WPARAM>{VK_APP1, VK_UP, VK_RETURN}));
    // Return gives a character as well as a key message, so the \r comes before the typed text.
    // The three UTF-8 bytes of that text make two characters.
    EXPECT_EQ(chars, u"\ra\u00e9");
}

}  // namespace
