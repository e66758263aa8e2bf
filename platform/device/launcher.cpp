// Detached program start: fork twice so that no child is left to reap, and
// report an exec failure back through a close-on-exec pipe. A program that
// fails within a moment (an opener without an application for the file)
// counts as a failed start.
#include "device/launcher.h"

#include "kernel/path_resolver.h"

#include <platform/kernel.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace device {

namespace {

// Until the host says, a machine without a display records: nothing could
// show what would be started.
bool DefaultRecording() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return !(x && *x) && !(w && *w);
}

bool g_recording = DefaultRecording();

// How long a start waits for the opener's own answer.
constexpr int kOpenerAnswerMs = 1000;
constexpr int kOpenerPollMs = 10;

std::vector<LaunchRequest>& Recorded() {
    static std::vector<LaunchRequest> requests;
    return requests;
}

}  // namespace

void SetLaunchRecording(bool on) { g_recording = on; }
bool LaunchRecording() { return g_recording; }

std::vector<LaunchRequest> TakeLaunchRequests() {
    std::vector<LaunchRequest> out;
    out.swap(Recorded());
    return out;
}

bool Launch(const LaunchRequest& request) {
    if (g_recording) {
        Recorded().push_back(request);
        return true;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(request.program.c_str()));
    for (const std::string& a : request.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // The middle process exits at once; the grandchild belongs to init.
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            const int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, 0);
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            execvp(argv[0], argv.data());
            const int e = errno;
            [[maybe_unused]] ssize_t n = write(report[1], &e, sizeof e);
            _exit(127);
        }
        if (grandchild < 0) _exit(1);
        // An opener that gives up at once (no application for the file) has
        // not started anything: wait a moment for its answer. One still
        // running then has started something and is left to init.
        for (int waited = 0; waited < kOpenerAnswerMs; waited += kOpenerPollMs) {
            int status = 0;
            if (waitpid(grandchild, &status, WNOHANG) == grandchild)
                _exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1);
            usleep(kOpenerPollMs * 1000);
        }
        _exit(0);
    }
    close(report[1]);
    int status = 0;
    waitpid(child, &status, 0);
    int execError = 0;
    ssize_t n;
    do {
        n = read(report[0], &execError, sizeof execError);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

std::string HostPathOf(std::u16string_view devicePath) {
    kernel::Location loc = kernel::Resolve(devicePath);
    if (loc.error) {
        SetLastError(loc.error);
        return {};
    }
    if (!loc.exists) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return {};
    }
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", loc.dir.Get());
    char buf[PATH_MAX];
    const ssize_t len = readlink(link, buf, sizeof buf - 1);
    if (len <= 0) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return {};
    }
    std::string path(buf, static_cast<size_t>(len));
    if (!loc.leaf.empty()) path += "/" + loc.leaf;
    return path;
}

}  // namespace device
