#include "options_fixture.h"

#include "resources/png_writer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
size_t FindVisible(const std::string& part, int id, std::smatch& m, bool visibleOnly = true) {
    const std::regex re("\\{\"class\": \"([^\"]*)\", \"id\": " + std::to_string(id) +
                        ", \"text\": \"((?:[^\"\\\\]|\\\\.)*)\", "
                        "\"rect\": \\[(-?\\d+), (-?\\d+), (-?\\d+), (-?\\d+)\\], "
                        "\"visible\": " +
                        std::string(visibleOnly ? "true" : "\\w+") +
                        ", \"enabled\": (\\w+), \"focused\": \\w+, \"checked\": (\\d+)");
    if (!std::regex_search(part, m, re)) return std::string::npos;
    return static_cast<size_t>(m.position(0));
}

std::string ToAscii(const std::string& utf16le) {
    std::string text;
    for (size_t i = 2; i + 1 < utf16le.size(); i += 2) text.push_back(utf16le[i]);
    return text;
}

}  // namespace

Control FrontControl(const std::string& json, int id, bool visibleOnly) {
    const std::string part = FrontPart(json);
    std::smatch m;
    Control c;
    if (FindVisible(part, id, m, visibleOnly) == std::string::npos) return c;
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

std::vector<int> ItemRect(const std::string& json, const std::string& text) {
    const std::regex re("\\{\"text\": \"" + text +
                        "\", \"id\": -?\\d+, \"checked\": \\w+, \"enabled\": \\w+, \"selected\": \\w+, "
                        "\"rect\": \\[(-?\\d+), (-?\\d+), (-?\\d+), (-?\\d+)\\]");
    std::smatch m;
    if (!std::regex_search(json, m, re)) return {0, 0, 0, 0};
    return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

std::vector<Pane> Panes(const std::string& json) {
    std::vector<Pane> panes;
    const auto at = json.find("\"panes\": [");
    if (at == std::string::npos) return panes;
    const std::string tail = json.substr(at);
    static const std::regex pane(
        R"re("marked_count": (\d+), "marked_size": \d+, "rect": \[(-?\d+), (-?\d+), (-?\d+), (-?\d+)\], )re"
        R"re("list_rect": \[(-?\d+), (-?\d+), (-?\d+), (-?\d+)\])re");
    for (std::sregex_iterator it(tail.begin(), tail.end(), pane), stop; it != stop; ++it) {
        Pane p;
        p.markedCount = std::stoi((*it)[1]);
        for (int i = 0; i < 4; ++i) p.rect[i] = std::stoi((*it)[2 + i]);
        for (int i = 0; i < 4; ++i) p.list[i] = std::stoi((*it)[6 + i]);
        panes.push_back(p);
    }
    return panes;
}

std::vector<int> SplitterRect(const std::string& json) {
    static const std::regex re(
        R"re("class": "SplitterClass", "id": \d+, "text": "", "rect": \[(-?\d+), (-?\d+), (-?\d+), (-?\d+)\])re");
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
    dir.Write("first.txt", "wait 300\n" + Dump("start.json") + "quit\n");
    const auto r = RunKarvo({"--headless", "--screen", screen_, "--root", (dir / "device").string(), "--script",
                             (dir / "first.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    start_ = Json("start.json");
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
    // The learning run: every page once, then the program ends with the
    // sheet open, which changes no setting.
    std::string learn = OpenOptions();
    for (int page = 0; page < 6; ++page) learn += Page(page) + Dump("page" + std::to_string(page) + ".json");
    const auto l = Run(learn);
    ASSERT_EQ(l.exitCode, 0) << l.err;
    pages_.clear();
    for (int page = 0; page < 6; ++page) pages_.push_back(Json("page" + std::to_string(page) + ".json"));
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

std::string OptionsE2eTest::TapAt(int x, int y) const {
    return "tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\n";
}

std::string OptionsE2eTest::TapControl(int page, int id) const {
    const Control c = PageControl(page, id);
    EXPECT_TRUE(c.found) << "no control " << id << " on page " << page;
    return TapAt(c.CentreX(), c.CentreY());
}

std::string OptionsE2eTest::TapRow(int row) const {
    const std::string& json = pages_[4];
    const auto list = json.find("\"class\": \"SysListView32\"");
    EXPECT_NE(list, std::string::npos);
    const std::string rows = json.substr(list);
    static const std::regex rect(R"re("rect": \[(-?\d+), (-?\d+), (-?\d+), (-?\d+)\]\})re");
    std::sregex_iterator it(rows.begin(), rows.end(), rect);
    // The list's own rectangle ends in "visible", its items' in "}".
    for (int i = 0; i < row && it != std::sregex_iterator(); ++i) ++it;
    EXPECT_NE(it, std::sregex_iterator()) << "row " << row << " is not shown";
    if (it == std::sregex_iterator()) return {};
    const auto& m = *it;
    return TapAt((std::stoi(m[1]) + std::stoi(m[3])) / 2, (std::stoi(m[2]) + std::stoi(m[4])) / 2);
}

std::string OptionsE2eTest::TapItem(const std::string& json, const std::string& text) const {
    const std::vector<int> r = ItemRect(json, text);
    EXPECT_NE(r[2], 0) << "no item " << text;
    return TapAt((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
}

std::string OptionsE2eTest::Page(int index) const {
    static const int kTabCentres[] = {20, 58, 97, 132, 172, 215};
    return TapAt(kTabCentres[index] * scale, height - 36 * scale) + "wait 100\n";
}

void ExpectMatchesReference(const std::filesystem::path& shot, const std::string& name, int taskBarHeight) {
    const std::filesystem::path reference = std::filesystem::path(KARVO_SOURCE_DIR) / "tests/golden" / (name + ".png");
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
    std::vector<uint32_t> difference(actual.pixels.size(), 0xFFFFFF);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = taskBarHeight; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (actual.At(x, y) == expected.At(x, y)) continue;
            difference[static_cast<size_t>(y) * actual.width + x] = 0xFF0000;
            if (differing++ == 0) firstX = x, firstY = y;
        }
    }
    if (differing == 0) return;
    const std::filesystem::path kept = std::filesystem::current_path() / (name + ".actual.png");
    const std::filesystem::path diff = std::filesystem::current_path() / (name + ".diff.png");
    std::filesystem::copy_file(shot, kept, std::filesystem::copy_options::overwrite_existing);
    const std::vector<uint8_t> png = EncodePng(actual.width, actual.height, difference);
    std::ofstream(diff, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    ADD_FAILURE() << name << ": " << differing << " pixels differ, the first at " << firstX << "," << firstY
                  << "; written: " << kept << " and " << diff;
}

}  // namespace options_e2e
