/*
 * Shows the device's screen in an SDL window and turns SDL events into queued stylus, key and
 * character input. Wait serves an idle pump and may sleep; Poll serves a busy one and returns
 * without blocking. Both read events through HandleEvents, show changes through PresentIfDue and
 * give an attached script a step. Changed areas gather in damage_ until a frame slot is free, so a
 * present that comes too early loses nothing. Open has to succeed before Wait or Poll runs,
 * because they use impl_ unchecked.
 */
#include "host/sdl_backend.h"

#include "device/wait_cursor.h"
#include "gdi/surface.h"
#include "gui/pump.h"
#include "gui/region_names.h"
#include "host/device_control.h"
#include "host/options.h"
#include "host/script_runner.h"
#include "kernel/utf8.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace host {

namespace {

constexpr auto kFrame = std::chrono::microseconds(16667);  // 60 frames a second
// Poll does its work at most once in this time, so a busy pump is not slowed by reading events on
// every call.
constexpr auto kPollEvery = std::chrono::milliseconds(2);
constexpr auto kHold = std::chrono::milliseconds(600);

// Keys of the direction pad, the action key and the application buttons.
UINT KeyFor(SDL_Keycode k) {
    switch (k) {
        case SDLK_UP: return VK_UP;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return VK_RETURN;
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_TAB: return VK_TAB;
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_DELETE: return VK_DELETE;
        case SDLK_HOME: return VK_HOME;
        case SDLK_END: return VK_END;
        case SDLK_PAGEUP: return VK_PRIOR;
        case SDLK_PAGEDOWN: return VK_NEXT;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT: return VK_MENU;
        case SDLK_F1: return VK_APP1;
        case SDLK_F2: return VK_APP2;
        case SDLK_F3: return VK_APP3;
        case SDLK_F4: return VK_APP4;
        case SDLK_F5: return VK_APP5;
        case SDLK_F6: return VK_APP6;
        case SDLK_F7: return VK_F1;  // the soft keys
        case SDLK_F8: return VK_F2;
        // 0 means the key has no device key, and HandleEvent then queues nothing. Printable
        // characters arrive separately as SDL_TEXTINPUT.
        default: return 0;
    }
}

}  // namespace

// Keeps the SDL types out of the header. texW and texH are the size the texture was made for;
// PresentIfDue compares them with the screen to notice a rotation.
struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texW = 0;
    int texH = 0;
    gdi::Surface frame;  // the screen with the wait cursor over it
};

// Defined here, where Impl is a complete type, as the unique_ptr needs.
SdlBackend::SdlBackend() = default;

// Destroys in reverse order of creation. impl_ is set only after SDL_Init succeeded, so without it
// there is nothing to shut down; the single checks cover an Open that failed halfway.
SdlBackend::~SdlBackend() {
    if (!impl_) return;
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_Quit();
}

bool SdlBackend::Open(int scale, std::string& error) {
    // A scale of 0 or less means "fit the desktop". It starts as 1 because the display and borders
    // can be measured only once a window exists; RecreateTexture then sets the real scale.
    fitScale_ = scale <= 0;
    scale_ = fitScale_ ? 1 : scale;
    // A small screen scaled up needs no GPU; the software renderer starts in
    // a few milliseconds where a GL context takes a hundred or more. The
    // environment may still choose otherwise.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    impl_ = std::make_unique<Impl>();
    const gdi::Surface& s = gdi::ScreenSurface();
    // With a fitted scale the first size is provisional, so the window stays hidden until it has
    // been resized and centred.
    impl_->window = SDL_CreateWindow("Karvo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width * scale_,
                                     s.height * scale_, fitScale_ ? SDL_WINDOW_HIDDEN : 0);
    if (!impl_->window) {
        error = SDL_GetError();
        return false;
    }
    // No vsync: presenting must never hold the pump.
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, 0);
    if (!impl_->renderer) {
        error = SDL_GetError();
        return false;
    }
    RecreateTexture();
    if (fitScale_) {
        SDL_SetWindowPosition(impl_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        SDL_ShowWindow(impl_->window);
    }
    SDL_StartTextInput();
    return impl_->texture != nullptr;
}

// cardIn_ starts as true, so the card must already be inserted: the first F12 removes it. With an
// empty name F12 does nothing.
void SdlBackend::SetToggleCard(std::u16string name, std::string dir) {
    cardName_ = std::move(name);
    cardDir_ = std::move(dir);
}

// The largest scale at which the window, with its frame, fits the usable
// area of its display (without panels and docks).
int SdlBackend::DesktopScale(int width, int height) const {
    // SDL answers a negative index on failure; display 0 is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(impl_->window));
    SDL_Rect usable{};
    // Without usable bounds the whole display counts; if that is unknown too, the scale is 2.
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 && SDL_GetDisplayBounds(display, &usable) != 0) return 2;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(impl_->window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    return FittingScale(width, height, usable.w - left - right, usable.h - top - bottom);
}

void SdlBackend::RecreateTexture() {
    const gdi::Surface& s = gdi::ScreenSurface();
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    // Each pixel takes four bytes in this format, which the row length passed in PresentIfDue
    // relies on.
    impl_->texture =
        SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, s.width, s.height);
    impl_->texW = s.width;
    impl_->texH = s.height;
    // With a logical size SDL also reports mouse positions in device pixels, so HandleEvent passes
    // them on unscaled. At scale 2, a click at 100,60 in the window arrives as 50,30.
    SDL_RenderSetLogicalSize(impl_->renderer, s.width, s.height);
    if (fitScale_) scale_ = DesktopScale(s.width, s.height);
    SDL_SetWindowSize(impl_->window, s.width * scale_, s.height * scale_);
    // A turned window that fits the desktop stays on it.
    if (fitScale_) SDL_SetWindowPosition(impl_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    // A new texture has no defined content, so the whole screen must be uploaded.
    damage_ = RECT{0, 0, s.width, s.height};
    damagePending_ = true;
}

// Rounds down to whole milliseconds: 10 ms after the last frame, 6.667 ms are left and the answer
// is 6. -1 means nothing waits to be shown.
int64_t SdlBackend::MsUntilPresent() const {
    if (!damagePending_) return -1;
    const auto left = lastPresent_ + kFrame - Clock::now();
    return std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
}

void SdlBackend::PresentIfDue(bool force) {
    const RECT d = gdi::TakeScreenDamage();
    if (!gui::RectEmpty(d)) {
        // Merged before the early returns below, so an area that cannot be shown yet is kept for a
        // later frame.
        damage_ = damagePending_ ? gui::RectUnionBounds(damage_, d) : d;
        damagePending_ = true;
    }
    if (!damagePending_) return;
    const auto now = Clock::now();
    if (!force && now - lastPresent_ < kFrame) return;
    const gdi::Surface& screen = gdi::ScreenSurface();
    // Must come before the damage is extended and clipped, since it resets damage_ to the new
    // screen size.
    if (screen.width != impl_->texW || screen.height != impl_->texH) RecreateTexture();
    // The wait cursor is drawn over a copy of the screen, never into it; the
    // area it leaves is shown again from the screen itself.
    const bool cursor = gui::WaitCursorShown();
    if (cursor || cursorShown_) {
        const RECT c = device::WaitCursorRect(screen.width, screen.height);
        damage_ = gui::RectUnionBounds(damage_, c);
    }
    cursorShown_ = cursor;
    const gdi::Surface* shown = &screen;
    if (cursor) {
        impl_->frame = screen;
        device::DrawWaitCursor(impl_->frame);
        shown = &impl_->frame;
    }
    const gdi::Surface& s = *shown;
    // SDL_UpdateTexture reads straight from the surface's pixels, so an area reaching past the
    // edges would read outside them.
    const RECT r = gui::RectIntersect(damage_, RECT{0, 0, s.width, s.height});
    if (!gui::RectEmpty(r)) {
        const SDL_Rect area{r.left, r.top, r.right - r.left, r.bottom - r.top};
        // The row length is that of the whole surface, not of the area. On a screen 240 wide, an
        // area at left 20, top 10 starts at pixel 10 * 240 + 20 = 2420, with rows 960 bytes apart.
        SDL_UpdateTexture(impl_->texture, &area, s.pixels.data() + static_cast<size_t>(r.top) * s.width + r.left,
                          s.width * 4);
    }
    // Only the upload is limited to the damage. The full texture is drawn each time, because SDL
    // does not keep the back buffer's content after a present.
    SDL_RenderClear(impl_->renderer);
    SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, nullptr);
    SDL_RenderPresent(impl_->renderer);
    lastPresent_ = now;
    damagePending_ = false;
}

// Takes a void pointer so that the header needs no SDL type. False means an event type not handled
// here; HandleEvents ignores the answer.
bool SdlBackend::HandleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    switch (e.type) {
        case SDL_QUIT: CloseProgram(); return true;
        case SDL_MOUSEBUTTONDOWN: {
            const POINT p{e.button.x, e.button.y};
            if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT) {
                gui::QueueStylus(gui::Stylus::Down, p);
                stylusDown_ = true;
                if (e.button.button == SDL_BUTTON_RIGHT) {
                    // A tap-and-hold: rest, then lift.
                    holdRelease_ = Clock::now() + kHold;
                    holdPoint_ = p;
                }
            }
            return true;
        }
        case SDL_MOUSEBUTTONUP:
            // Releasing the right button does nothing here: HandleEvents lifts the stylus when the
            // hold time is over.
            if (e.button.button == SDL_BUTTON_LEFT && stylusDown_) {
                gui::QueueStylus(gui::Stylus::Up, POINT{e.button.x, e.button.y});
                stylusDown_ = false;
            }
            return true;
        // During a right-button hold movement is dropped as well, so the stylus rests where it
        // went down.
        case SDL_MOUSEMOTION:
            // A stylus has no hover: only movement while it touches counts.
            if (stylusDown_ && !holdRelease_) gui::QueueStylus(gui::Stylus::Move, POINT{e.motion.x, e.motion.y});
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // F11 and F12 act on the press. Their release reaches KeyFor, which gives 0, so the
            // program sees neither.
            if (down && e.key.keysym.sym == SDLK_F11) {
                RotateScreen();
                return true;
            }
            if (down && e.key.keysym.sym == SDLK_F12 && !cardName_.empty()) {
                std::string error;
                const bool ok =
                    cardIn_ ? RemoveCardFolder(cardName_, error) : InsertCardFolder(cardName_, cardDir_, error);
                if (ok) {
                    // Changes only on success, so after a failure the next F12 tries the same step
                    // again.
                    cardIn_ = !cardIn_;
                } else {
                    std::fprintf(stderr, "karvo: %s\n", error.c_str());
                }
                return true;
            }
            if (const UINT vk = KeyFor(e.key.keysym.sym)) gui::QueueKey(vk, down);
            return true;
        }
        // A character outside the 16-bit range is queued as two units: U+1F600 becomes D83D, then
        // DE00.
        case SDL_TEXTINPUT: {
            // UTF-8 to UTF-16 units for the focused window.
            for (const char16_t unit : kernel::Utf8ToUtf16Lossy(e.text.text)) gui::QueueChar(unit);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                const gdi::Surface& s = gdi::ScreenSurface();
                damage_ = RECT{0, 0, s.width, s.height};
                damagePending_ = true;
            }
            return true;
        default: return false;
    }
}

void SdlBackend::HandleEvents(bool block, int timeoutMs) {
    SDL_Event e;
    if (block) {
        if (SDL_WaitEventTimeout(&e, timeoutMs)) HandleEvent(&e);
    }
    while (SDL_PollEvent(&e)) HandleEvent(&e);
    // Checked after the events on every pass, so a hold ends under both Wait and Poll.
    if (holdRelease_ && Clock::now() >= *holdRelease_) {
        gui::QueueStylus(gui::Stylus::Up, holdPoint_);
        holdRelease_.reset();
        stylusDown_ = false;
    }
}

void SdlBackend::Wait(int64_t timeoutMs) {
    PresentIfDue(false);
    if (runner_) {
        runner_->Step(false, timeoutMs);
        // The script's step may have queued input; returning lets the pump handle it before any
        // sleep.
        if (gui::WorkPending()) return;
    }
    // Sleep until input, the next timer, the next frame slot, the end of a
    // hold or the script's next step, whichever is first.
    int64_t t = timeoutMs < 0 ? 1000 : timeoutMs;
    // At least 1 ms, because MsUntilPresent rounds down and a zero wait would spin until the slot
    // opens. With no timer and 6 ms left, t goes from 1000 to 6.
    if (const int64_t p = MsUntilPresent(); p >= 0) t = std::min(t, std::max<int64_t>(p, 1));
    if (holdRelease_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*holdRelease_ - Clock::now()).count();
        t = std::min<int64_t>(t, std::max<int64_t>(left, 0));
    }
    // A runner that waits for nothing in particular answers -1, which becomes 1 here, so its next
    // step follows after about a millisecond.
    if (runner_) t = std::min(t, std::max<int64_t>(runner_->MsUntilReady(), 1));
    HandleEvents(true, static_cast<int>(std::max<int64_t>(t, 0)));
    PresentIfDue(false);
}

void SdlBackend::Poll(bool) {
    const auto now = Clock::now();
    if (now - lastPoll_ < kPollEvery) return;
    lastPoll_ = now;
    HandleEvents(false, 0);
    PresentIfDue(false);
    if (runner_) runner_->Step(true, 0);
}

}  // namespace host
