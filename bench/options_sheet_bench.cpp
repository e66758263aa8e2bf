// The Options sheet on a 480 x 640 screen with the program running
// in-process: opening it from the command until its first page is painted
// (the Style page enumerates the device's fonts and lists the schemes),
// and switching from one page to the next until the new page is painted.
#include "settings/settings_schemas.h"
#include "settings/settings_vars.h"
#include "shell/file_commands.h"
#include "shell/shell_state.h"
#include "shell/startup.h"

#include "gdi/surface.h"
#include "gui/pump.h"

#include <platform/api.h>
#include <platform/device_setup.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Runs its step when a modal loop first waits, that is once everything
// queued, painting included, has been handled.
class StepBackend : public gui::Backend {
public:
    void Wait(int64_t) override {
        if (step) {
            auto s = std::move(step);
            step = nullptr;
            s();
            return;
        }
        platform::AdvanceVirtualTime(10);
    }
    void Poll(bool) override {}
    std::function<void()> step;
};

// Delivers what is queued, painting included.
void PumpAll() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

HWND Sheet() { return FindWindowW(u"#32770", nullptr); }

// The Style page's preview is painted: a point of it shows the panes'
// background colour (the preview box lies at 12..468 x 190..276).
bool PreviewPainted() {
    const COLORREF c = colors::pane_back;
    const uint32_t rgb = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    return gdi::ScreenSurface().At(20, 200) == rgb;
}

struct Program {
    fs::path root;
    StepBackend backend;
    bool ok = false;

    Program() {
        char pattern[] = "/tmp/karvo-options-bench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        root = pattern;
        const fs::path folder = root / "Program Files/Karvo";
        fs::create_directories(folder);
        fs::copy(fs::path(__FILE__).parent_path().parent_path() / "data/program/Colors", folder / "Colors",
                 fs::copy_options::recursive);
        for (int i = 0; i < 40; ++i) std::ofstream(root / ("file" + std::to_string(i) + ".txt")) << i;
        if (!platform::MountRoot(root.string())) return;
        platform::UseVirtualTime(true, 1000);
        gdi::ResizeScreen(480, 640);
        platform::SetModuleFileName(u"\\Program Files\\Karvo\\Karvo.exe");
        gui::SetBackend(&backend);
        RestoreDefaultSettings();
        ResetShellState();
        ok = Initialise();
        PumpAll();
    }
    ~Program() {
        Shutdown();
        gui::SetBackend(nullptr);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Program& TheProgram() {
    static Program program;
    return program;
}

void BM_OpenOptionsSheet(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ok) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (auto _ : state) {
        Clock::duration shown{};
        const Clock::time_point start = Clock::now();
        bool painted = false;
        p.backend.step = [&] {
            shown = Clock::now() - start;
            painted = PreviewPainted();
            SendMessageW(Sheet(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        };
        ShowOptions();
        if (!painted) {
            state.SkipWithError("the first page was not painted when the sheet waited");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(shown).count());
    }
}
BENCHMARK(BM_OpenOptionsSheet)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SwitchOptionsPage(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ok) {
        state.SkipWithError("the program did not start");
        return;
    }
    p.backend.step = [&] {
        // Every page made once first: what is timed is showing one.
        for (int page = 0; page < 6; ++page) {
            SendMessageW(Sheet(), PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
            PumpAll();
        }
        int page = 0;
        for (auto _ : state) {
            page = (page + 1) % 6;
            SendMessageW(Sheet(), PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
            PumpAll();
        }
        // Back on the Style page, painted by the same pumping.
        while (page != 0) {
            page = (page + 1) % 6;
            SendMessageW(Sheet(), PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
            PumpAll();
        }
        if (!PreviewPainted()) state.SkipWithError("a page shown was not painted");
        SendMessageW(Sheet(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    };
    ShowOptions();
}
BENCHMARK(BM_SwitchOptionsPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
