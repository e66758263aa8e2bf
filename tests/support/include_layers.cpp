/*
 * Checks the include lines of a source tree against layer rules, reading the files as plain text
 * without a preprocessor. Folders are ranked by their place in the list of layers: a quoted
 * include may reach the file's own layer or an earlier one, and in sealed folders no quoted
 * include is allowed. Violations are gathered as pairs of file and included path, which can then
 * be turned into text. A small writer creates source files together with their folders.
 */
#include "support/include_layers.h"

#include <fstream>
#include <map>

namespace karvo_test {

namespace fs = std::filesystem;

namespace {

// The path of an include line and its opening delimiter ('"' or '<'), or an
// empty path.
std::string IncludedPath(const std::string& line, char& delimiter) {
    // Blanks may stand before the # and on both sides of the word include. A line that starts with
    // // is passed over, because its first character is not a #.
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return {};
    delimiter = line[at];
    const size_t end = line.find(delimiter == '"' ? '"' : '>', at + 1);
    if (end == std::string::npos) return {};
    return line.substr(at + 1, end - at - 1);
}

bool StandardOrDeviceApi(const std::string& path) {
    if (path.rfind("platform/", 0) == 0) return true;
    // Standard C++ headers have neither a slash nor a dot: "vector" passes, while "stdio.h" and
    // "gtest/gtest.h" do not.
    return path.find('/') == std::string::npos && path.find('.') == std::string::npos;
}

std::vector<fs::path> SourcesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    // A folder that does not exist counts as empty, where the iterator would throw.
    if (!fs::is_directory(folder)) return files;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        const std::string ext = item.path().extension().string();
        if (item.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(item.path());
    }
    return files;
}

}  // namespace

std::vector<IncludeViolation> LayerViolations(const fs::path& root, const LayerRules& rules) {
    std::map<std::string, size_t> rank;
    for (size_t i = 0; i < rules.layers.size(); ++i) rank[rules.layers[i]] = i;
    std::vector<IncludeViolation> out;
    const auto check = [&](const fs::path& file, bool sealed, size_t own) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            char delimiter = 0;
            const std::string path = IncludedPath(line, delimiter);
            if (path.empty()) continue;
            bool allowed = false;
            if (delimiter == '<') {
                allowed = !rules.standardAndDeviceApiOnly || StandardOrDeviceApi(path);
            } else {
                // The first folder of the path decides. With layers base, gdi, gui a file in gdi
                // has rank 1, so "base/a.h" (0) and "gdi/b.h" (1) pass and "gui/c.h" (2) is
                // reported. A path without a slash is refused even for a neighbouring file.
                const auto found = rank.find(path.substr(0, path.find('/')));
                allowed = !sealed && path.find('/') != std::string::npos && found != rank.end() && found->second <= own;
            }
            if (!allowed) out.push_back({fs::relative(file, root).generic_string(), path});
        }
    };
    for (size_t own = 0; own < rules.layers.size(); ++own)
        for (const fs::path& file : SourcesUnder(root / rules.layers[own])) check(file, false, own);
    // The rank 0 passed here has no effect, since sealed refuses quoted includes before ranks are
    // compared.
    for (const std::string& folder : rules.sealed)
        for (const fs::path& file : SourcesUnder(root / folder)) check(file, true, 0);
    return out;
}

std::string Describe(const std::vector<IncludeViolation>& violations) {
    std::string text;
    for (const auto& v : violations) text += "  " + v.file + " includes " + v.include + "\n";
    return text;
}

void WriteSource(const fs::path& root, const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    // The stream is a temporary, so the file is written out and closed when the statement ends and
    // can be read at once.
    std::ofstream(root / file) << text;
}

}  // namespace karvo_test
