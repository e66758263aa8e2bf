/*
 * Finds the data folder relative to the running executable, read from /proc/self/exe, and falls
 * back to the built-in path.
 */
#include "host/data_folder.h"

#include <filesystem>
#include <system_error>

namespace host {

std::string DataFolder(const std::string& fromProgram, const std::string& builtIn) {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return builtIn;
    // Resolves ".." textually: "/opt/k/bin" with "../share" gives "/opt/k/share".
    const std::filesystem::path installed = (program.parent_path() / fromProgram).lexically_normal();
    if (std::filesystem::is_directory(installed / "program", ec)) return installed.string();
    return builtIn;
}

}  // namespace host
