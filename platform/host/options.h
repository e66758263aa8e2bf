// The emulator's command line. The options configure the device, never the
// program.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

struct Options {
    std::string root;                                        // empty: the embedded default device
    std::vector<std::pair<std::string, std::string>> cards;  // name, host folder
    bool hostCards = false;                                  // the home folder and removable media as cards
    int width = 240;
    int height = 320;
    int scale = 0;  // 0: the largest that fits the display (FittingScale)
    bool headless = false;
    std::string script;
    bool help = false;
    bool version = false;
};

// Parses and checks the options. On failure `error` holds one line saying
// what is wrong (the caller prints it and exits with 2).
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// The folder below the device root that holds the program's folder; no card
// may take its name, or it would hide the program's settings.
inline constexpr char16_t kProgramsFolder[] = u"Program Files";
// The program's file as a device path, in that folder.
inline constexpr char16_t kProgramFile[] = u"\\Program Files\\Karvo\\Karvo.exe";

// Why a storage card cannot be named `name` (one line), or empty when it can:
// the name must be one a device name can hold, at most 255 characters, and
// not the name of the programs folder in any case.
std::string CardNameProblem(std::u16string_view name);

// The largest whole scale from 1 to 8 at which a `width` x `height` screen
// fits an area of `areaWidth` x `areaHeight` window pixels; 1 when none does.
int FittingScale(int width, int height, int areaWidth, int areaHeight);

const char* UsageText();
const char* VersionText();

}  // namespace host
