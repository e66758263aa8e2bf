/*
 * Runs the karvo binary through the shell and collects its exit code and both output streams,
 * which are redirected into a temporary folder and read back once the process has ended. The same
 * folder type holds the tests' files and converts settings between ASCII and UTF-16.
 */
#include "karvo_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

// A single quote cannot be escaped inside single quotes, so it closes the string, adds an escaped
// quote and reopens it: a'b becomes 'a'\''b'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') {
            q += "'\\''";
        } else {
            q.push_back(c);
        }
    }
    return q + "'";
}

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

KarvoResult RunKarvo(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    TempFolder io;
    std::string cmd = "env";
    for (const std::string& e : env) {
        if (!e.empty() && e.back() == '=') {
            cmd += " -u " + Quote(e.substr(0, e.size() - 1));
        } else {
            cmd += " " + Quote(e);
        }
    }
    // Leak reports of the sanitizer build would only add noise to stderr.
    cmd += " ASAN_OPTIONS=detect_leaks=0 " + Quote(KARVO_BINARY);
    for (const std::string& a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote((io / "out").string()) + " 2>" + Quote((io / "err").string());
    const int status = std::system(cmd.c_str());
    KarvoResult r;
    // A shell that did not exit normally gives -1, which no real exit code (0 to 255) can equal.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(io / "out");
    r.err = Slurp(io / "err");
    return r;
}

TempFolder::TempFolder() {
    // mkdtemp replaces the X's in this buffer, so the path is kept only after the call.
    std::string tmpl = (std::filesystem::temp_directory_path() / "karvo-e2e-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    path_ = tmpl;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
}

std::string TempFolder::Read(const std::string& name) const { return Slurp(path_ / name); }

void TempFolder::WriteSettings(const std::string& file, const std::string& ascii) const {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    Write("device/Program Files/Karvo/" + file, bytes);
}

std::string TempFolder::ReadSettings(const std::string& file) const {
    const std::string bytes = Read("device/Program Files/Karvo/" + file);
    std::string text;
    // Starts past the two-byte mark; an empty or missing file gives empty text.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) text.push_back(bytes[i]);
    return text;
}
