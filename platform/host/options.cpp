/*
 * Turns the command line into an Options value and holds the rules its values must meet.
 * ParseOptions walks the arguments once, checks each value as it is read, and stops at the first
 * problem with a one-line error. Folder and script paths are tested against the file system here,
 * so a wrong path is reported before a device is set up. The card name check and the scale
 * calculation are separate functions that other code can call too.
 */
#include "host/options.h"

#include "host/script.h"
#include "kernel/utf8.h"

#include <platform/wide.h>

#include <charconv>
#include <filesystem>
#include <system_error>

namespace host {
namespace {

// Succeeds only when the number fills the whole text: "12a" stops before the end and fails, as do
// an empty string, a leading plus sign or space, and a value too large for int. A minus sign is
// accepted, so callers check the range themselves.
bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// The error_code overload does not throw on a failed lookup; a missing or unreadable path simply
// counts as no folder.
bool IsFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// The screens the device supports: the handheld's portrait and landscape
// resolutions, normal and high.
bool SupportedScreen(int w, int h) {
    // Width and height must match as a pair, so 320x480 is refused although both numbers occur in
    // the table.
    static const int sizes[][2] = {{240, 320}, {320, 240}, {240, 240}, {480, 640}, {640, 480}, {480, 480}};
    for (const auto& s : sizes) {
        if (s[0] == w && s[1] == h) return true;
    }
    return false;
}

// The option's text with control characters and bytes that are not UTF-8
// written as \xNN, so that the error stays one readable line.
std::string Printable(const std::string& text, bool utf8) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The control characters U+0080 to U+009F are the two bytes C2 80 to C2 9F in UTF-8. They
        // are valid text but still unprintable, so both bytes are escaped together: U+0085 becomes
        // \xc2\x85.
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0 &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80;
        if (c < 0x20 || c == 0x7F || (!utf8 && c >= 0x80) || c1) {
            const size_t n = c1 ? 2 : 1;
            for (size_t k = 0; k < n; ++k) {
                const unsigned char b = static_cast<unsigned char>(text[i + k]);
                out += "\\x";
                out += hex[b >> 4];
                out += hex[b & 15];
            }
            // The loop itself steps over one byte, so only the second byte of a pair is added
            // here.
            i += n - 1;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

// The checks run in order and the first that fails gives the message; an empty result means the
// name is usable.
std::string CardNameProblem(std::u16string_view name) {
    if (name.empty()) return "expected NAME=DIR";
    if (name == u"." || name == u"..") return "a card cannot be named . or ..";
    for (const char16_t c : name) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return "a card name cannot hold control characters";
        if (std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos)
            return "a card name cannot hold \\ / : * ? \" < > |";
    }
    // Counts UTF-16 units, so a character outside the basic plane uses two of the 255.
    if (name.size() > 255) return "a card name has at most 255 characters";
    const std::u16string_view programs(kProgramsFolder);
    bool same = name.size() == programs.size();
    // Compares without regard to case and stops at the first difference. Names of another length
    // never enter the loop.
    for (size_t i = 0; same && i < name.size(); ++i) same = towlower(name[i]) == towlower(programs[i]);
    if (same) return "a card cannot take the name of the device's folder Program Files";
    return {};
}

// Tries the next scale before taking it, so the result is 1 even when the screen does not fit at
// all. A 240x320 screen in a 1920x1080 area gives 3: 720x960 fits, while 960x1280 is too high.
int FittingScale(int width, int height, int areaWidth, int areaHeight) {
    int scale = 1;
    while (scale < 8 && width * (scale + 1) <= areaWidth && height * (scale + 1) <= areaHeight) ++scale;
    return scale;
}

const char* UsageText() {
    return "usage: karvo [--root DIR] [--card NAME=DIR]... [--host-cards] [--screen WxH] [--scale N] [--headless]\n"
           "             [--script FILE]\n"
           "\n"
           "  --root DIR        use DIR as the whole device (default: the embedded device\n"
           "                    kept in ~/.local/share/karvo/)\n"
           "  --card NAME=DIR   show the host folder DIR as the storage card \\NAME\n"
           "  --host-cards      show the home folder as the card \\Home and each removable\n"
           "                    medium mounted in /media/$USER or /run/media/$USER as a\n"
           "                    card under its label (host_cards = true in device.ini\n"
           "                    beside the embedded device makes this the default)\n"
           "  --screen WxH      screen size: 240x320 (default), 320x240, 240x240,\n"
           "                    480x640, 640x480 or 480x480\n"
           "  --scale N         show each device pixel as NxN window pixels (1-8; default:\n"
           "                    the largest at which the window fits the desktop)\n"
           "  --headless        no window: virtual time, input from the script\n"
           "  --script FILE     run the input script FILE\n"
           "  --help            show this text\n"
           "  --version         show the version\n"
           "\n"
           "In the window: the mouse is the stylus (right button: tap-and-hold), arrow keys\n"
           "and Enter the direction pad, F1-F6 the application buttons, F11 rotates the\n"
           "screen, F12 removes or inserts the storage card.\n";
}

const char* VersionText() { return "karvo 0.1.0\n"; }

// Fields are filled in as the options are read, so after a failure the result may be half set and
// should not be used. A repeated option overrides the earlier one, except that cards add up. Help
// and version do not end the loop: a bad option after them is still an error.
bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, even one starting with dashes, and moves
        // the loop index past it. The reference a was bound before that, so later messages still
        // name the option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--root") {
            if (!value(o.root)) return false;
            if (!IsFolder(o.root)) {
                error = "--root " + o.root + ": not a folder";
                return false;
            }
        } else if (a == "--card") {
            if (!value(v)) return false;
            // Splits at the first equals sign, so the folder may contain more of them: A=/x=y is
            // the card A on /x=y. Both sides must be non-empty.
            const auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == v.size()) {
                error = "--card " + v + ": expected NAME=DIR";
                return false;
            }
            const std::string name = v.substr(0, eq);
            const std::string dir = v.substr(eq + 1);
            std::u16string wide;
            // The name is converted only to be checked; the list keeps the UTF-8 form. On failure
            // the text is printed with its non-ASCII bytes escaped, since they cannot be relied on
            // to be readable.
            if (!kernel::Utf8ToUtf16(name, wide)) {
                error = "--card " + Printable(v, false) + ": the card name is not valid UTF-8";
                return false;
            }
            if (const std::string problem = CardNameProblem(wide); !problem.empty()) {
                error = "--card " + Printable(v, true) + ": " + problem;
                return false;
            }
            if (!IsFolder(dir)) {
                error = "--card " + v + ": " + dir + " is not a folder";
                return false;
            }
            // Order matters: RunHost inserts the cards in this order and gives the first one to
            // the window as its toggle card.
            o.cards.emplace_back(name, dir);
        } else if (a == "--host-cards") {
            o.hostCards = true;
        } else if (a == "--screen") {
            if (!value(v)) return false;
            // A second x is caught by ParseInt, as 240x320x1 leaves "320x1" for the height.
            const auto x = v.find('x');
            int w = 0;
            int h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h)) {
                error = "--screen " + v + ": expected WIDTHxHEIGHT";
                return false;
            }
            if (!SupportedScreen(w, h)) {
                error = "--screen " + v +
                        ": not a screen the device supports (240x320, 320x240, 240x240, 480x640, "
                        "640x480, 480x480)";
                return false;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--scale") {
            if (!value(v)) return false;
            // Zero is refused here, so it remains the mark for a scale that was not given.
            if (!ParseInt(v, o.scale) || o.scale < 1 || o.scale > 8) {
                error = "--scale " + v + ": expected a whole number from 1 to 8";
                return false;
            }
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
            std::error_code ec;
            // A folder or a pipe is refused as well as a missing path; the contents are read later
            // by RunHost.
            if (!std::filesystem::is_regular_file(o.script, ec)) {
                error = "--script " + o.script + ": no such file";
                return false;
            }
        } else {
            error = "unknown option " + a + " (see karvo --help)";
            return false;
        }
    }
    return true;
}

}  // namespace host
