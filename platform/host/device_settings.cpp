/*
 * Parses the settings file line by line into a struct that starts with the defaults, so a bad line
 * costs only itself and a later valid line overrides an earlier one.
 */
#include "host/device_settings.h"

#include <cstdio>
#include <fstream>
#include <string_view>

namespace host {
namespace {

std::string_view Trim(std::string_view s) {
    // Stripping "\r" lets files with Windows line ends parse.
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

DeviceSettings ReadDeviceSettings(const std::string& file) {
    DeviceSettings settings;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string_view text = line;
        // Cuts the comment before splitting, so a value cannot contain "#".
        if (const size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        text = Trim(text);
        if (text.empty()) continue;
        const size_t eq = text.find('=');
        // Without "=", `eq` is npos: the whole line becomes the key, the value stays empty and the
        // line is reported.
        const std::string_view key = Trim(text.substr(0, eq));
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : Trim(text.substr(eq + 1));
        if (key == "host_cards" && (value == "true" || value == "false")) {
            settings.hostCards = value == "true";
        } else {
            std::fprintf(stderr, "karvo: %s:%d: not a device setting (host_cards = true or false)\n", file.c_str(),
                         number);
        }
    }
    return settings;
}

}  // namespace host
