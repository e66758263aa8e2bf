// The emulator's options and their one-line errors.
#include "host/options.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using host::Options;
using host::ParseOptions;

// Gives each test a real folder "card" and a real file "file", so that paths can be accepted or
// refused for what they are. The process id in the folder's name keeps test programs running at
// the same time apart.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("karvo-options-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "card");
        std::FILE* f = std::fopen((dir / "file").c_str(), "w");
        std::fclose(f);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(OptionsTest, AcceptsTheDocumentedOptions) {
    Options o;
    std::string error;
    const std::string card = (dir / "card").string();
    const std::string script = (dir / "file").string();
    // The option --card may be repeated, and the cards keep the order given. Two cards may share
    // one folder under different names.
    ASSERT_TRUE(ParseOptions({"--root", dir.string(), "--card", "Home=" + card, "--card", "SD Card=" + card, "--screen",
                              "480x640", "--scale", "3", "--headless", "--script", script},
                             o, error))
        << error;
    EXPECT_EQ(o.root, dir.string());
    ASSERT_EQ(o.cards.size(), 2u);
    EXPECT_EQ(o.cards[1].first, "SD Card");
    // Names at the edge of what is allowed: one that merely begins like the reserved "Program
    // Files", one outside ASCII, and one of exactly 255 characters. At 256 the name is refused, as
    // the error cases show.
    Options named;
    EXPECT_TRUE(
        ParseOptions({"--card", "Program Files 2=" + card, "--card", "\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0=" + card,
                      "--card", std::string(255, 'n') + "=" + card},
                     named, error))
        << error;
    // These values are still those of the first parse; the names above went into an Options of
    // their own.
    EXPECT_EQ(o.width, 480);
    EXPECT_EQ(o.height, 640);
    EXPECT_EQ(o.scale, 3);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, script);

    // With no arguments the parse succeeds and leaves the defaults.
    Options d;
    ASSERT_TRUE(ParseOptions({}, d, error));
    EXPECT_EQ(d.width, 240);
    EXPECT_EQ(d.height, 320);
    EXPECT_TRUE(d.root.empty());
    EXPECT_EQ(d.scale, 0) << "no --scale: the window takes the largest scale that fits";
    for (const char* screen : {"320x240", "240x240", "640x480"}) {
        Options s;
        EXPECT_TRUE(ParseOptions({"--screen", screen}, s, error)) << screen;
    }
}

// The default scale: the largest whole one at which the screen fits the
// desktop's usable area; 1 when even that does not fit.
TEST(FittingScaleTest, LargestScaleThatFitsTheUsableArea) {
    // The scale is the smaller of the two whole quotients, kept between 1 and 8. A 480x640 screen
    // in 2560x1400 fits 5 times across but twice down, giving 2. At 1279 wide, 640 is one pixel
    // short of fitting twice, giving 1. A 240x240 screen in 10000x10000 would fit 41 times and is
    // held at 8.
    struct Case {
        int width, height, areaWidth, areaHeight, scale;
    } cases[] = {
        {480, 640, 1920, 1050, 1},  // 960x1280 is taller than a 1080-pixel display
        {480, 640, 2560, 1400, 2}, {240, 320, 1920, 1050, 3}, {240, 320, 1920, 1280, 4}, {320, 240, 1280, 720, 3},
        {640, 480, 1280, 960, 2},  {640, 480, 1279, 960, 1},  {240, 320, 200, 200, 1},   {240, 240, 10000, 10000, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::FittingScale(c.width, c.height, c.areaWidth, c.areaHeight), c.scale)
            << c.width << "x" << c.height << " in " << c.areaWidth << "x" << c.areaHeight;
}

TEST_F(OptionsTest, BadInputIsOneLineError) {
    const std::string file = (dir / "file").string();
    const std::string card = (dir / "card").string();
    struct Case {
        // These are strings and not literals because many arguments and messages contain the
        // temporary folder's path, known only at run time.
        std::vector<std::string> args;
        std::string error;
    };
    // The messages are compared whole, so a change of wording must be made here too. Bytes that
    // cannot be shown are written as hex, a newline as \x0a, which keeps the error on one line.
    // The bytes C2 85 are valid UTF-8 for a control character and are refused as such, while FF
    // can occur in no UTF-8 text and gets the encoding error.
    const Case cases[] = {
        {{"--root", "/no/such/folder"}, "--root /no/such/folder: not a folder"},
        {{"--root", file}, "--root " + file + ": not a folder"},
        {{"--root"}, "option --root needs a value"},
        {{"--card", "Home"}, "--card Home: expected NAME=DIR"},
        {{"--card", "=" + card}, "--card =" + card + ": expected NAME=DIR"},
        {{"--card", "Home=/no/such"}, "--card Home=/no/such: /no/such is not a folder"},
        {{"--card", "A:B=" + card}, "--card A:B=" + card + ": a card name cannot hold \\ / : * ? \" < > |"},
        {{"--card", "A\nB=" + card}, "--card A\\x0aB=" + card + ": a card name cannot hold control characters"},
        {{"--card", "Tab\there=" + card},
         "--card Tab\\x09here=" + card + ": a card name cannot hold control characters"},
        {{"--card", "C1\xC2\x85=" + card},
         "--card C1\\xc2\\x85=" + card + ": a card name cannot hold control characters"},
        {{"--card", std::string(256, 'n') + "=" + card},
         "--card " + std::string(256, 'n') + "=" + card + ": a card name has at most 255 characters"},
        {{"--card", "..=" + card}, "--card ..=" + card + ": a card cannot be named . or .."},
        {{"--card", "program FILES=" + card},
         "--card program FILES=" + card + ": a card cannot take the name of the device's folder Program Files"},
        {{"--card", "Bad\xFF=" + card}, "--card Bad\\xff=" + card + ": the card name is not valid UTF-8"},
        {{"--screen", "100x100"},
         "--screen 100x100: not a screen the device supports (240x320, 320x240, 240x240, 480x640, 640x480, 480x480)"},
        {{"--screen", "240"}, "--screen 240: expected WIDTHxHEIGHT"},
        {{"--screen", "240x320x1"}, "--screen 240x320x1: expected WIDTHxHEIGHT"},
        {{"--scale", "0"}, "--scale 0: expected a whole number from 1 to 8"},
        {{"--scale", "2x"}, "--scale 2x: expected a whole number from 1 to 8"},
        {{"--script", "/no/such.txt"}, "--script /no/such.txt: no such file"},
        {{"--fast"}, "unknown option --fast (see karvo --help)"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        // The first argument labels a failure, so each case needs at least one.
        EXPECT_FALSE(ParseOptions(c.args, o, error)) << c.args[0];
        EXPECT_EQ(error, c.error);
        // Checked apart from the text, so that an expected message with a line break in it would
        // fail as well.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
