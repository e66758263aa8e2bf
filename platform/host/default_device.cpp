#include "host/default_device.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace host {
namespace {

// Copies `from` into `to` recursively, leaving files that exist alone. The
// ".keep" files only make git keep empty folders.
bool CopyTree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) return false;
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = to / fs::relative(it->path(), from);
        if (it->is_directory()) {
            fs::create_directories(target, ec);
        } else if (it->path().filename() != ".keep" && !fs::exists(target)) {
            fs::copy_file(it->path(), target, ec);
        }
        if (ec) return false;
    }
    return !ec;
}

fs::path UserDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "karvo";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/karvo";
    return fs::current_path() / ".karvo";
}

}  // namespace

bool PrepareDefaultDevice(const std::string& dataDir, DeviceFolders& out) {
    const fs::path base = UserDataFolder();
    const fs::path root = base / "device";
    const fs::path card = base / "Storage Card";
    std::error_code ec;
    if (!fs::exists(root, ec) && !CopyTree(fs::path(dataDir) / "device", root)) {
        std::fprintf(stderr, "karvo: cannot create the default device in %s\n", root.c_str());
        return false;
    }
    if (!fs::exists(card, ec) && !CopyTree(fs::path(dataDir) / "card", card)) {
        std::fprintf(stderr, "karvo: cannot create the default storage card in %s\n", card.c_str());
        return false;
    }
    out.root = root.string();
    out.card = card.string();
    return true;
}

bool ProvideProgramFolder(const std::string& deviceRoot, const std::string& dataDir) {
    const fs::path folder = fs::path(deviceRoot) / "Program Files" / "Karvo";
    std::error_code ec;
    if (fs::exists(folder, ec)) return true;
    if (!CopyTree(fs::path(dataDir) / "program", folder)) {
        std::fprintf(stderr, "karvo: cannot create the program folder in %s\n", folder.c_str());
        return false;
    }
    return true;
}

}  // namespace host
