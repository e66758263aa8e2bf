#include "options_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>

namespace options_e2e {

namespace {

// The windows in front of the main window, as the dump lists them.
std::string FrontPart(const std::string& json) {
    const auto start = json.find("\"windows\": [");
    if (start == std::string::npos) return {};
    const auto main = json.find("\"class\": \"FileManagerClass\"", start);
    return json.substr(start, main == std::string::npos ? std::string::npos : main - start);
}

// Where the visible control `id` starts in `part`, or npos.
size_t FindVisible(const std::string& part, int id, std::smatch& m) {
    const std::regex re("\\{\"class\": \"([^\"]*)\", \"id\": " + std::to_string(id) +
                        ", \"text\": \"((?:[^\"\\\\]|\\\\.)*)\", "
                        "\"rect\": \\[(-?\\d+), (-?\\d+), (-?\\d+), (-?\\d+)\\], "
                        "\"visible\": true, \"enabled\": (\\w+), \"focused\": \\w+, \"checked\": (\\d+)");
    if (!std::regex_search(part, m, re)) return std::string::npos;
    return static_cast<size_t>(m.position(0));
}

std::string ToAscii(const std::string& utf16le) {
    std::string text;
    for (size_t i = 2; i + 1 < utf16le.size(); i += 2) text.push_back(utf16le[i]);
    return text;
}

}  // namespace

Control FrontControl(const std::string& json, int id) {
    const std::string part = FrontPart(json);
    std::smatch m;
    Control c;
    if (FindVisible(part, id, m) == std::string::npos) return c;
    c.found = true;
    c.cls = m[1];
    c.text = m[2];
    for (int i = 0; i < 4; ++i) c.rect[i] = std::stoi(m[3 + i]);
    c.enabled = m[7] == "true";
    c.checked = std::stoi(m[8]);
    return c;
}

std::vector<std::string> ItemTexts(const std::string& json, int id) {
    const std::string part = FrontPart(json);
    std::smatch m;
    const size_t at = FindVisible(part, id, m);
    std::vector<std::string> texts;
    if (at == std::string::npos) return texts;
    const auto items = part.find("\"items\": [", at);
    const auto end = part.find("], \"children\"", items);
    static const std::regex text(R"re(\{"text": "((?:[^"\\]|\\.)*)")re");
    const std::string list = part.substr(items, end - items);
    for (std::sregex_iterator it(list.begin(), list.end(), text), stop; it != stop; ++it) texts.push_back((*it)[1]);
    return texts;
}

std::vector<Pane> Panes(const std::string& json) {
    std::vector<Pane> panes;
    const auto at = json.find("\"panes\": [");
    if (at == std::string::npos) return panes;
    const std::string tail = json.substr(at);
    static const std::regex pane(
        R"re("marked_count": (\d+), "marked_size": \d+, "rect": \[(-?\d+), (-?\d+), (-?\d+), (-?\d+)\])re");
    for (std::sregex_iterator it(tail.begin(), tail.end(), pane), stop; it != stop; ++it) {
        Pane p;
        p.markedCount = std::stoi((*it)[1]);
        for (int i = 0; i < 4; ++i) p.rect[i] = std::stoi((*it)[2 + i]);
        panes.push_back(p);
    }
    return panes;
}

std::vector<int> SplitterRect(const std::string& json) {
    static const std::regex re(R"re("class": "SplitterClass", "id": \d+, "text": "", "rect": \[(-?\d+), (-?\d+), (-?\d+), (-?\d+)\])re");
    std::smatch m;
    if (!std::regex_search(json, m, re)) return {0, 0, 0, 0};
    return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

void OptionsE2eTest::MakeDevice(const std::string& config, const std::string& buttons, const std::string& screen) {
    screen_ = screen;
    width = std::stoi(screen.substr(0, screen.find('x')));
    height = std::stoi(screen.substr(screen.find('x') + 1));
    scale = std::max(width, height) >= 480 ? 2 : 1;
    std::filesystem::remove_all(dir / "device");
    std::filesystem::create_directories(dir / "device");
    dir.Write("first.txt", "quit\n");
    const auto r = RunKarvo({"--headless", "--screen", screen_, "--root", (dir / "device").string(), "--script",
                             (dir / "first.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto write = [&](const std::string& name, const std::string& text) {
        if (text.empty()) return;
        std::string bytes = "\xFF\xFE";
        for (char c : text) {
            bytes.push_back(c);
            bytes.push_back('\0');
        }
        dir.Write("device/Program Files/Karvo/" + name, bytes);
    };
    write("config.ini", config);
    write("buttons.ini", buttons);
}

KarvoResult OptionsE2eTest::Run(const std::string& script) {
    dir.Write("script.txt", "wait 300\n" + script + "quit\n");
    return RunKarvo({"--headless", "--screen", screen_, "--root", (dir / "device").string(), "--script",
                     (dir / "script.txt").string()});
}

std::string OptionsE2eTest::ReadSettings(const std::string& name) const {
    return ToAscii(dir.Read("device/Program Files/Karvo/" + name));
}

std::string OptionsE2eTest::Setting(const std::string& file, const std::string& key) const {
    const std::string text = ReadSettings(file);
    const std::regex re("(^|\n)" + key + " = ([^;]*);");
    std::smatch m;
    return std::regex_search(text, m, re) ? m[2].str() : "missing";
}

std::string OptionsE2eTest::Tap(int x, int y) const {
    return "tap " + std::to_string(x * scale) + " " + std::to_string(y * scale) + "\nwait 50\n";
}

std::string OptionsE2eTest::Page(int index) const {
    static const int kTabCentres[] = {20, 58, 97, 132, 172, 215};
    return TapBottom(kTabCentres[index], 36) + "wait 100\n";
}

void ExpectMatchesReference(const std::filesystem::path& shot, const std::string& name, int taskBarHeight) {
    const std::filesystem::path reference =
        std::filesystem::path(KARVO_SOURCE_DIR) / "tests/e2e/reference" / (name + ".png");
    if (std::getenv("KARVO_WRITE_REFERENCES")) {
        std::filesystem::create_directories(reference.parent_path());
        std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    Image actual, expected;
    ASSERT_TRUE(ReadPng(shot, actual)) << shot;
    ASSERT_TRUE(ReadPng(reference, expected)) << "no reference image " << reference;
    ASSERT_EQ(actual.width, expected.width) << name;
    ASSERT_EQ(actual.height, expected.height) << name;
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = taskBarHeight; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (actual.At(x, y) == expected.At(x, y)) continue;
            if (differing++ == 0) firstX = x, firstY = y;
        }
    }
    if (differing > 0) {
        const std::filesystem::path kept = std::filesystem::current_path() / (name + ".actual.png");
        std::filesystem::copy_file(shot, kept, std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE() << name << ": " << differing << " pixels differ, the first at " << firstX << "," << firstY
                      << "; the shot is kept as " << kept;
    }
}

}  // namespace options_e2e
