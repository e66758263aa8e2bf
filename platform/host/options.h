// The emulator's command line. The options configure the device, never the
// program.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace host {

struct Options {
    std::string root;  // empty: the embedded default device
    std::vector<std::pair<std::string, std::string>> cards;  // name, host folder
    int width = 240;
    int height = 320;
    int scale = 2;
    bool headless = false;
    std::string script;
    bool help = false;
    bool version = false;
};

// Parses and checks the options. On failure `error` holds one line saying
// what is wrong (the caller prints it and exits with 2).
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

const char* UsageText();
const char* VersionText();

}  // namespace host
