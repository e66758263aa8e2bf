/*
 * Fills a new device in two stages that use different file systems. PrepareDefaultDevice copies
 * whole trees between host folders, while ProvideProgramFolder reads the host but writes through
 * the device's own calls, so the device must be mounted by then. Neither replaces a file that is
 * already there.
 */
#include "host/default_device.h"

#include "host/script.h"
#include "kernel/utf8.h"

#include <platform/kernel.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    // A failed open or increment sets `ec`, which ends the loop and makes the final return false.
    // Folders come before their contents, so a file's target folder exists by the time it is
    // copied.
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

std::string Narrow(std::u16string_view text) {
    std::string out;
    // Works per UTF-16 unit, so a character outside the basic plane becomes two question marks.
    // The result is only for messages.
    for (const char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// Reads GetLastError, so it has to run before any further device call that could replace the code.
std::string DeviceError(const char* what, std::u16string_view path) {
    return std::string(what) + " " + Narrow(path) + " on the device (error " + std::to_string(GetLastError()) + ")";
}

// A folder on the device, made unless a folder of that name (in any case)
// is there already.
bool MakeDeviceFolder(const std::u16string& path, std::string& error) {
    // Tries to create first and looks only on failure. An existing folder then counts as success,
    // but a file of that name does not.
    if (CreateDirectoryW(path.c_str(), nullptr)) return true;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
    error = DeviceError("cannot create the folder", path);
    return false;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        // A write may take fewer bytes than asked, so the loop resumes at `done`. A success that
        // wrote nothing counts as failure, as the loop would otherwise never end.
        if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

// Copies the host file `from` to the device path `to` (which is missing):
// written whole as "<to>.tmp", then renamed, so `to` is complete or absent.
bool CopyIntoDevice(const fs::path& from, const std::u16string& to, std::string& error) {
    std::ifstream in(from, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has the fail bit without the end-of-file bit and is caught
    // here; an empty file passes.
    if (!in.good() && !in.eof()) {
        error = "cannot read " + from.string();
        return false;
    }
    const std::u16string partial = to + u".tmp";
    // CREATE_ALWAYS replaces a ".tmp" left over from a start that was cut short.
    HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = DeviceError("cannot create", partial);
        return false;
    }
    // Flushed before the rename, so that the final name does not appear ahead of its data.
    bool ok = WriteAll(file, bytes) && FlushFileBuffers(file);
    // CloseHandle stands first in the condition so that the handle is closed even when writing
    // failed.
    ok = CloseHandle(file) && ok;
    if (!ok || !MoveFileW(partial.c_str(), to.c_str())) {
        error = DeviceError("cannot write", to);
        // Deleted only after the message is built, since this call may change the last error.
        DeleteFileW(partial.c_str());
        return false;
    }
    return true;
}

// An environment variable that is set but empty counts as unset; the last resort is a folder under
// the current directory.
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
    // A folder that exists is used as it stands, so things the user deleted from it do not come
    // back on the next start.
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
    // Only names the file; nothing here creates it.
    out.settings = (base / "device.ini").string();
    return true;
}

bool ProvideProgramFolder(std::u16string_view programFolder, const std::string& dataDir, std::string& error) {
    const fs::path from = fs::path(dataDir) / "program";
    const std::u16string folder(programFolder);
    // The folders on the way: "\Program Files\", then "\Program Files\Karvo\".
    for (size_t slash = folder.find(u'\\', 1); slash != std::u16string::npos; slash = folder.find(u'\\', slash + 1)) {
        if (!MakeDeviceFolder(folder.substr(0, slash), error)) return false;
    }
    std::error_code ec;
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        std::u16string relative;
        // A host name that does not convert to UTF-16 is passed over and does not fail the whole
        // run.
        if (!kernel::Utf8ToUtf16(fs::relative(it->path(), from).string(), relative)) continue;
        for (char16_t& c : relative)
            if (c == u'/') c = u'\\';
        const std::u16string target = folder + relative;
        if (it->is_directory()) {
            if (!MakeDeviceFolder(target, error)) return false;
        } else if (it->path().filename() != ".keep" && GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
            // Reached only when the device has nothing under that name, as CopyIntoDevice
            // requires.
            if (!CopyIntoDevice(it->path(), target, error)) return false;
        }
    }
    // Iteration errors end the loop quietly, so they are reported here; a missing source folder is
    // one of them.
    if (ec) {
        error = "cannot read " + from.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace host
