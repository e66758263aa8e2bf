#include "host/run_host.h"

#include <platform/controls.h>

#include "device/launcher.h"

#include "gdi/surface.h"
#include "gui/pump.h"
#include "gui/screen.h"
#include "host/default_device.h"
#include "host/device_control.h"
#include "host/device_settings.h"
#include "host/headless_backend.h"
#include "host/host_cards.h"
#include "host/instance_backend.h"
#include "host/instance_lock.h"
#include "host/mount_watch_backend.h"
#include "host/options.h"
#include "host/script.h"
#include "host/script_runner.h"
#include "host/sdl_backend.h"
#include "kernel/utf8.h"

#include <platform/device_setup.h>
#include <platform/gui.h>
#include <platform/kernel.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace host {
namespace {

// The dummy driver rules out a window even when a desktop is present. Otherwise a non-empty X or
// Wayland display is enough, and so is any other SDL driver named explicitly.
bool HaveDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "dummy") return false;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland) || (driver && *driver);
}

// Does not fail: text that is not valid UTF-8 is taken byte by byte, so byte E9 becomes U+00E9.
std::u16string Widen(const std::string& s) {
    std::u16string out;
    if (!kernel::Utf8ToUtf16(s, out)) {
        out.clear();
        for (unsigned char c : s) out.push_back(static_cast<char16_t>(c));
    }
    return out;
}

// A screenshot path for the run without display or script.
std::string StartupShotPath() {
    // Falls back to the current folder when there is no temporary one. The process id keeps runs
    // at the same time from overwriting each other's picture.
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) dir = ".";
    return (dir / ("karvo-screen-" + std::to_string(getpid()) + ".png")).string();
}

}  // namespace

int RunHost(int argc, char** argv, const std::string& dataDir) {
    Options o;
    std::string error;
    if (!ParseOptions(std::vector<std::string>(argv + 1, argv + argc), o, error)) {
        std::fprintf(stderr, "karvo: %s\n", error.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (o.version) {
        std::fputs(VersionText(), stdout);
        return 0;
    }
    std::vector<ScriptCommand> script;
    // Loaded before the device is touched, so a script with a mistake ends the run with nothing
    // set up.
    if (!o.script.empty()) {
        ScriptError se;
        if (!LoadScript(o.script, script, se)) {
            std::fprintf(stderr, "karvo: %s:%d: %s\n", o.script.c_str(), se.line, se.reason.c_str());
            return 2;
        }
    }

    // The device: its root, its cards, the program's folder and file name.
    if (o.root.empty()) {
        DeviceFolders folders;
        if (!PrepareDefaultDevice(dataDir, folders)) return 1;
        o.root = folders.root;
        // Put in front of the cards from the command line, so it is mounted first and becomes the
        // window's toggle card.
        o.cards.insert(o.cards.begin(), {"Storage Card", folders.card});
        // The setting can only switch host cards on; it does not cancel the option.
        if (ReadDeviceSettings(folders.settings).hostCards) o.hostCards = true;
    }
    // One program per device: a later start only asks the first to come forward.
    DeviceInstance instance;
    // Claim can succeed and still leave a message, so the string must be empty beforehand for the
    // test below to mean anything.
    error.clear();
    const DeviceInstance::Role role = instance.Claim(o.root, error);
    if (role == DeviceInstance::Role::Unchecked)
        std::fprintf(stderr, "karvo: %s; not checking for another instance\n", error.c_str());
    // The lock is held but the request socket could not be set up. The device is still protected
    // from a second run, which just gets no answer.
    if (role == DeviceInstance::Role::Primary && !error.empty())
        std::fprintf(stderr, "karvo: %s; a second start on this device will not find this one\n", error.c_str());
    if (role == DeviceInstance::Role::Secondary) InstallOtherInstanceWindow(instance);
    if (!platform::MountRoot(o.root)) {
        std::fprintf(stderr, "karvo: cannot use %s as the device root\n", o.root.c_str());
        return 2;
    }
    for (const auto& [name, dir] : o.cards) {
        if (!platform::InsertCard(Widen(name), dir)) {
            std::fprintf(stderr, "karvo: cannot mount %s as the storage card \\%s\n", dir.c_str(), name.c_str());
            return 2;
        }
    }
    // The user's own files: the home folder and the media mounted now.
    std::unique_ptr<HostCards_c> hostCards;
    if (o.hostCards) {
        hostCards = std::make_unique<HostCards_c>(UserHostCardSources());
        if (!hostCards->Start(error)) {
            std::fprintf(stderr, "karvo: %s\n", error.c_str());
            return 2;
        }
    }
    platform::SetModuleFileName(kProgramFile);
    // A start on a running device only brings that one forward: it writes nothing.
    if (role != DeviceInstance::Role::Secondary) {
        const std::u16string_view file(kProgramFile);
        // Passes the path up to and including its last backslash, \Program Files\Karvo\. A failure
        // here is only a warning.
        if (!ProvideProgramFolder(file.substr(0, file.rfind(u'\\') + 1), dataDir, error))
            std::fprintf(stderr, "karvo: %s; the program runs without its files\n", error.c_str());
    }
    InstallCardNotice();
    gdi::ResizeScreen(o.width, o.height);

    // The screen: a window when there is a display, else headless.
    bool headless = o.headless;
    if (!headless && !HaveDisplay()) {
        headless = true;
        std::printf("karvo: no display found; running headless\n");
    }
    std::unique_ptr<SdlBackend> sdl;
    if (!headless) {
        sdl = std::make_unique<SdlBackend>();
        // A display that is announced but cannot be opened is no error: the window object is
        // dropped and the run continues headless.
        if (!sdl->Open(o.scale, error)) {
            std::printf("karvo: no display (%s); running headless\n", error.c_str());
            sdl.reset();
            headless = true;
        }
    }
    // Headless runs never start host programs for the shell: they record them.
    device::SetLaunchRecording(headless);
    std::unique_ptr<ScriptRunner> runner;
    std::unique_ptr<HeadlessBackend> quiet;
    if (headless) {
        platform::UseVirtualTime(true, 0);
        // Both tests are needed: a script file that was given but holds no commands is run as it
        // is, without the picture and quit added here.
        if (script.empty() && o.script.empty()) {
            // Run until start-up is done, keep a picture of it, close normally.
            ScriptCommand shot{ScriptCommand::Shot};
            shot.path = StartupShotPath();
            ScriptCommand quit{ScriptCommand::Quit};
            script = {shot, quit};
            runner = std::make_unique<ScriptRunner>(std::move(script), true, true);
        } else {
            runner = std::make_unique<ScriptRunner>(std::move(script), true);
        }
        quiet = std::make_unique<HeadlessBackend>(*runner);
        gui::SetBackend(quiet.get());
    } else {
        if (!o.cards.empty()) sdl->SetToggleCard(Widen(o.cards.front().first), o.cards.front().second);
        if (!o.script.empty()) {
            runner = std::make_unique<ScriptRunner>(std::move(script), false);
            sdl->SetScript(runner.get());
        }
        gui::SetBackend(sdl.get());
    }
    // Output to a pipe or file is buffered, so the messages so far are pushed out before the
    // program takes over.
    std::fflush(stdout);
    // Media come and go as cards while the program runs.
    std::unique_ptr<MountWatchBackend> watching;
    if (hostCards) {
        // Wraps whichever backend is current, window or headless. The instance backend below wraps
        // the result in turn, so a wait passes from the instance check to the mount check to the
        // screen. Being declared later, the wrappers are destroyed before what they refer to.
        watching = std::make_unique<MountWatchBackend>(*gui::CurrentBackend(), *hostCards);
        gui::SetBackend(watching.get());
    }
    std::unique_ptr<InstanceBackend> listening;
    if (role == DeviceInstance::Role::Primary) {
        gui::Backend* inner = gui::CurrentBackend();
        listening = std::make_unique<InstanceBackend>(*inner, instance, RaiseProgramMainWindow);
        gui::SetBackend(listening.get());
    }

    // The device's standard controls exist before any program runs.
    InitCommonControls();
    gui::MarkProgramStart();
    // WinMain takes a pointer to writable characters, so this is an array and not a literal.
    static WCHAR commandLine[] = u"";
    int rc = WinMain(GetModuleHandleW(nullptr), nullptr, commandLine, SW_SHOW);
    // The backends belong to this function, so the pump must let go of them before they are
    // destroyed on return.
    gui::SetBackend(nullptr);
    RemoveOtherInstanceWindow();
    if (role == DeviceInstance::Role::Secondary) {
        // Still valid after the removal above, which clears the instance pointer but not the
        // result of the request.
        if (OtherInstanceRaised()) {
            std::printf("karvo: Karvo is already running on this device; brought it to the front\n");
        } else {
            std::fprintf(stderr, "karvo: Karvo is already running on this device but did not answer\n");
            rc = 1;
        }
    }
    // Comes last so that an exit code set by the script wins over the program's and over the 1 set
    // above.
    if (runner && runner->ExitOverride()) rc = *runner->ExitOverride();
    return rc;
}

}  // namespace host
