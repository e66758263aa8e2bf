// The emulator: sets up the device from its options and runs the program on it.
//   karvo [--root DIR] [--card NAME=DIR]... [--screen WxH] [--scale N] [--headless] [--script FILE]
#include "host/default_device.h"

#include <platform/device_setup.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string root;
    std::vector<std::pair<std::string, std::string>> cards;
    int width = 240;
    int height = 320;
    int scale = 2;
    bool headless = false;
    std::string script;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: karvo [--root DIR] [--card NAME=DIR]... [--screen WxH] [--scale N] [--headless] "
                 "[--script FILE]\n");
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--root") {
            if (!value(o.root)) return false;
        } else if (a == "--card") {
            if (!value(v)) return false;
            const auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) return false;
            o.cards.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--screen") {
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 ||
                o.height <= 0)
                return false;
        } else if (a == "--scale") {
            if (!value(v) || std::sscanf(v.c_str(), "%d", &o.scale) != 1 || o.scale <= 0) return false;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else {
            return false;
        }
    }
    return true;
}

std::u16string Utf16(const std::string& s) {
    // Card names given on the command line are plain text; the kernel maps
    // host names losslessly, this only widens ASCII and passes the rest on.
    std::u16string out;
    for (unsigned char c : s) out.push_back(static_cast<char16_t>(c));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        Usage();
        return 2;
    }
    const std::string dataDir = KARVO_DATA_DIR;
    if (o.root.empty()) {
        host::DeviceFolders folders;
        if (!host::PrepareDefaultDevice(dataDir, folders)) return 1;
        o.root = folders.root;
        o.cards.insert(o.cards.begin(), {"Storage Card", folders.card});
    }
    if (!host::ProvideProgramFolder(o.root, dataDir)) return 1;
    std::printf("karvo: device root %s\n", o.root.c_str());
    for (const auto& [name, dir] : o.cards) std::printf("karvo: storage card \\%s = %s\n", name.c_str(), dir.c_str());
    std::printf("karvo: the screen is not built yet; nothing more to run.\n");
    (void)Utf16;
    return 0;
}
