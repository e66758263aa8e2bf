// ShellExecuteEx: a device file opens with the host's default application
// (xdg-open with the file's host path as its one argument; an opener that is
// missing or reports failure is the no-association error); the help viewer
// "peghelp.exe" opens the help file in the host's browser at its anchor.
#include "device/launcher.h"

#include <platform/kernel.h>
#include <platform/shell.h>
#include <platform/wide.h>

#include "kernel/utf8.h"

#include <cctype>
#include <cstdio>

#include <string>

namespace {

// A relative file counts from the given directory, as the shell does.
std::u16string FullDevicePath(LPCWSTR file, LPCWSTR directory) {
    std::u16string f = file;
    if (!f.empty() && f[0] == u'\\') return f;
    std::u16string d = directory ? directory : u"\\";
    if (d.empty() || d.back() != u'\\') d += u'\\';
    return d + f;
}

// Percent-encodes what a file URL cannot hold as it is.
std::string FileUrl(const std::string& hostPath, const std::string& anchor) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : hostPath) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    if (!anchor.empty()) url += "#" + anchor;
    return url;
}

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (towlower(a[i]) != towlower(b[i])) return false;
    }
    return true;
}

// The help file of "file:<name>#<anchor>": the program's folder first, then
// the device's Windows folder, as the viewer searches.
bool OpenHelp(std::u16string_view commandLine) {
    std::u16string_view spec = commandLine;
    if (spec.substr(0, 5) == u"file:") spec.remove_prefix(5);
    const size_t hash = spec.find(u'#');
    const std::u16string name(spec.substr(0, hash));
    const std::string anchor =
        hash == std::u16string_view::npos ? std::string() : kernel::Utf8FromUtf16(spec.substr(hash + 1));
    if (name.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    std::u16string candidates[2];
    WCHAR module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::u16string folder = module;
    folder.resize(folder.rfind(u'\\') == std::u16string::npos ? 0 : folder.rfind(u'\\') + 1);
    candidates[0] = name[0] == u'\\' ? name : folder + name;
    candidates[1] = u"\\Windows\\" + name;
    for (const std::u16string& c : candidates) {
        const std::string host = device::HostPathOf(c);
        if (host.empty()) continue;
        if (!device::Launch({"xdg-open", {FileUrl(host, anchor)}})) {
            SetLastError(ERROR_NO_ASSOCIATION);
            return false;
        }
        return true;
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
}

}  // namespace

BOOL ShellExecuteEx(LPSHELLEXECUTEINFO info) {
    if (!info || !info->lpFile || !info->lpFile[0]) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->hProcess = nullptr;
    auto fail = [&](DWORD code, intptr_t se) {
        SetLastError(code);
        info->hInstApp = reinterpret_cast<HINSTANCE>(se);
        return FALSE;
    };
    const std::u16string file = info->lpFile;
    if (SameIgnoringCase(file, u"peghelp.exe") || SameIgnoringCase(file, u"\\Windows\\peghelp.exe")) {
        if (!OpenHelp(info->lpParameters ? info->lpParameters : u"")) return fail(GetLastError(), SE_ERR_FNF);
        info->hInstApp = reinterpret_cast<HINSTANCE>(intptr_t{42});
        return TRUE;
    }
    const std::string host = device::HostPathOf(FullDevicePath(info->lpFile, info->lpDirectory));
    if (host.empty()) {
        const DWORD e = GetLastError();
        return fail(e, e == ERROR_PATH_NOT_FOUND ? SE_ERR_PNF : SE_ERR_FNF);
    }
    if (!device::Launch({"xdg-open", {host}})) return fail(ERROR_NO_ASSOCIATION, SE_ERR_NOASSOC);
    info->hInstApp = reinterpret_cast<HINSTANCE>(intptr_t{42});  // above 32: started
    return TRUE;
}

BOOL CreateProcessW(LPCWSTR application, LPWSTR commandLine, void*, void*, BOOL, DWORD, LPVOID, LPCWSTR, void*,
                    LPPROCESS_INFORMATION info) {
    if (info) *info = PROCESS_INFORMATION{};
    const std::u16string app = application ? application : u"";
    if (!(SameIgnoringCase(app, u"peghelp.exe") || SameIgnoringCase(app, u"\\Windows\\peghelp.exe"))) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    return OpenHelp(commandLine ? commandLine : u"") ? TRUE : FALSE;
}
