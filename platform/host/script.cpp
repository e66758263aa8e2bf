/*
 * Turns script text into a list of commands and stops at the first bad line. LoadScript reads the
 * file and hands its text to ParseScript, which splits each line into a command word and its
 * arguments and checks them with the helpers above it. On failure the output list may hold the
 * commands before the bad line, so callers must go by the return value. Whether a shot or dump
 * file can be written, or a card folder exists, is found out when the command runs.
 */
#include "host/script.h"

#include "host/options.h"
#include "kernel/utf8.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace host {

namespace {

// Strips spaces and tabs alone; a carriage return has to be removed beforehand. For " ab " b is 1
// and e is 2, so two characters are kept. A blank string gives an empty one.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole string must be a decimal number: "12x" stops at the x and fails, as do "", "+5" and "
// 5". A number outside lo to hi also returns false but is already stored in out, so out counts
// only on true.
bool ParseNumber(const std::string& s, int64_t lo, int64_t hi, int64_t& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && out >= lo && out <= hi;
}

// Tries the names first, then APP1 to APP6, F1 to F12 and last a plain code. Names are
// case-sensitive. Digits mean a key code and not a character, so "13" is the same key as RETURN
// (0x0D).
bool KeyCode(const std::string& name, unsigned& out) {
    struct Named {
        const char* name;
        unsigned code;
    };
    static const Named names[] = {{"UP", 0x26},     {"DOWN", 0x28}, {"LEFT", 0x25}, {"RIGHT", 0x27}, {"RETURN", 0x0D},
                                  {"ESCAPE", 0x1B}, {"TAB", 0x09},  {"BACK", 0x08}, {"DELETE", 0x2E}};
    for (const Named& n : names) {
        if (name == n.name) {
            out = n.code;
            return true;
        }
    }
    int64_t v = 0;
    // The length of 4 leaves room for exactly one digit. "APP7" fails the range, matches nothing
    // further down and ends as an unknown key.
    if (name.size() == 4 && name.compare(0, 3, "APP") == 0 && ParseNumber(name.substr(3), 1, 6, v)) {
        out = 0xC0 + static_cast<unsigned>(v);  // APP1..APP6 = 193..198
        return true;
    }
    if (name.size() >= 2 && name[0] == 'F' && ParseNumber(name.substr(1), 1, 12, v)) {
        out = 0x6F + static_cast<unsigned>(v);  // F1 = 0x70
        return true;
    }
    if (ParseNumber(name, 1, 254, v)) {
        out = static_cast<unsigned>(v);
        return true;
    }
    return false;
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error) {
    out.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Captures lineNo by reference, so the error names the line being parsed. It returns false so
    // that a caller can report and leave in one statement.
    auto fail = [&](std::string reason) {
        error = ScriptError{lineNo, std::move(reason)};
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // LoadScript reads in binary mode, so files with CRLF line ends still carry the carriage
        // return here.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string trimmed = Trim(raw);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        const auto space = trimmed.find_first_of(" \t");
        const std::string word = trimmed.substr(0, space);
        // The rest of the line, verbatim for `type`, without a comment otherwise.
        const std::string restRaw = space == std::string::npos ? std::string() : trimmed.substr(space + 1);
        std::string rest = restRaw;
        if (word != "type") {
            // For commands other than `type`, a # starts a comment even inside a word: "shot a#1"
            // has the path "a".
            if (auto hash = rest.find('#'); hash != std::string::npos) rest = rest.substr(0, hash);
            rest = Trim(rest);
        }
        const std::vector<std::string> args = Words(rest);
        // The kind has no default value, so Quit is just a starting value that each accepted
        // branch replaces. The line number is kept for messages while the script runs.
        ScriptCommand c{ScriptCommand::Quit};
        c.line = lineNo;
        // Shared by the commands that take a position. The limits are those of a signed 16-bit
        // number, so negative and off-screen points are accepted and the casts to int lose
        // nothing.
        auto point = [&](ScriptCommand::Kind kind) {
            c.kind = kind;
            int64_t x = 0;
            int64_t y = 0;
            if (args.size() != 2) return fail(word + " needs X and Y");
            if (!ParseNumber(args[0], -32768, 32767, x)) return fail("bad number '" + args[0] + "' for X");
            if (!ParseNumber(args[1], -32768, 32767, y)) return fail("bad number '" + args[1] + "' for Y");
            c.x = static_cast<int>(x);
            c.y = static_cast<int>(y);
            return true;
        };
        bool ok = true;
        if (word == "tap") {
            ok = point(ScriptCommand::Tap);
        } else if (word == "down") {
            ok = point(ScriptCommand::Down);
        } else if (word == "move") {
            ok = point(ScriptCommand::Move);
        } else if (word == "up") {
            ok = point(ScriptCommand::Up);
        } else if (word == "hold") {
            ok = point(ScriptCommand::Hold);
        } else if (word == "key") {
            c.kind = ScriptCommand::Key;
            if (args.size() != 1) return fail("key needs one key code or name");
            if (!KeyCode(args[0], c.key)) return fail("unknown key '" + args[0] + "'");
        } else if (word == "type") {
            c.kind = ScriptCommand::Type;
            // Uses restRaw so that a # and inner spaces are typed as written. Just one separator
            // is removed: "type  hi" with two spaces types " hi". Blanks at the end of the line
            // are gone already.
            if (!kernel::Utf8ToUtf16(restRaw, c.text)) return fail("the text is not valid UTF-8");
        } else if (word == "wait") {
            c.kind = ScriptCommand::Wait;
            int64_t ms = 0;
            if (args.size() != 1) return fail("wait needs a time in milliseconds");
            // The upper limit of 86,400,000 ms is 24 hours.
            if (!ParseNumber(args[0], 0, 86'400'000, ms)) return fail("bad number '" + args[0] + "' for MS");
            c.ms = static_cast<uint64_t>(ms);
        } else if (word == "shot" || word == "dump") {
            c.kind = word == "shot" ? ScriptCommand::Shot : ScriptCommand::Dump;
            if (rest.empty()) return fail(word + " needs a file name");
            // The path is the whole rest of the line, so a file name may contain spaces.
            c.path = rest;
        } else if (word == "rotate") {
            c.kind = ScriptCommand::Rotate;
            if (!args.empty()) return fail("rotate takes no arguments");
        } else if (word == "card") {
            // A folder name with spaces splits into several words, hence three or more arguments.
            if (args.size() >= 3 && args[0] == "insert") {
                c.kind = ScriptCommand::CardInsert;
                if (!kernel::Utf8ToUtf16(args[1], c.text)) return fail("the card name is not valid UTF-8");
                if (const std::string problem = CardNameProblem(c.text); !problem.empty()) return fail(problem);
                // The folder is the rest after the name, spaces included.
                const auto namePos = rest.find(args[1], rest.find("insert") + 6);
                // For "insert in /a b" the search starts at 6, past "insert", and finds the name
                // at 7; from 9 on, " /a b" is trimmed to "/a b". A search from 0 would find the
                // "in" of "insert" instead.
                c.path = Trim(rest.substr(namePos + args[1].size()));
            } else if (args.size() == 2 && args[0] == "remove") {
                c.kind = ScriptCommand::CardRemove;
                if (!kernel::Utf8ToUtf16(args[1], c.text)) return fail("the card name is not valid UTF-8");
            } else {
                return fail("expected 'card insert NAME DIR' or 'card remove NAME'");
            }
        } else if (word == "quit") {
            c.kind = ScriptCommand::Quit;
            if (!args.empty()) return fail("quit takes no arguments");
        } else {
            return fail("unknown command '" + word + "'");
        }
        // Only point() can leave ok false, and it has filled in the error by then.
        if (!ok) return false;
        out.push_back(std::move(c));
    }
    return true;
}

bool LoadScript(const std::string& path, std::vector<ScriptCommand>& out, ScriptError& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = ScriptError{0, "cannot read " + path};
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), out, error);
}

}  // namespace host
