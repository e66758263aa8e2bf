// The input script: one command a line, checked as a whole before it runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    enum Kind { Tap, Down, Move, Up, Hold, Key, Type, Wait, Shot, Dump, Rotate, CardInsert, CardRemove, Quit } kind;
    int line = 0;
    int x = 0;
    int y = 0;
    unsigned key = 0;
    uint64_t ms = 0;
    std::u16string text;  // typed text; card name
    std::string path;     // shot or dump file; card folder
};

struct ScriptError {
    int line = 0;
    std::string reason;
};

// Parses the script text. On failure `error` has the line and the reason.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error);
bool LoadScript(const std::string& path, std::vector<ScriptCommand>& out, ScriptError& error);

}  // namespace host
