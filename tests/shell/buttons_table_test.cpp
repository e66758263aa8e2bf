// The button table against "buttons.ini": every row's key names the setting
// the row reads, and the file lists the buttons in the table's order.
#include "shell_fixture.h"

#include "settings/button_table.h"
#include "shell/startup.h"

#include <algorithm>
#include <string>

namespace {

// Round trip through the settings file: a line with a distinct code is written for each table row,
// start-up loads them into the settings, one is cleared, and Shutdown writes the file that is then
// searched row by row. Start-up must come after the file is written.
std::string Ascii(std::u16string_view text) { return std::string(text.begin(), text.end()); }

using ButtonsTableTest = ShellTest;

TEST_F(ButtonsTableTest, EachButtonRowReadsAndWritesItsOwnKey) {
    const auto rows = ButtonActions();
    ASSERT_EQ(rows.size(), static_cast<size_t>(kButtonActionCount));
    std::string file;
    // The codes differ by row, so a row tied to another row's setting shows a wrong number: row 3
    // must read 203.
    for (size_t i = 0; i < rows.size(); ++i) file += Ascii(rows[i].key) + " = " + std::to_string(200 + i) + ";\n";
    WriteProgramFile("buttons.ini", file);

    ASSERT_TRUE(Initialise());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(*rows[i].code, static_cast<int32_t>(200 + i)) << Ascii(rows[i].key);
    *rows[3].code = 0;  // "Move left" cleared
    Shutdown();

    const std::string written = ProgramFile("buttons.ini");
    size_t last = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The cleared row is still expected in the file, as "= 0".
        const std::string line = Ascii(rows[i].key) + " = " + std::to_string(i == 3 ? 0 : 200 + i) + ";\n";
        const size_t at = written.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_GE(at, last) << line << " out of table order";
        last = at;
    }
    const int pane = static_cast<int>(std::count_if(
        rows.begin(), rows.end(), [](const ButtonAction& a) { return a.handler == CommandHandler::Pane; }));
    EXPECT_EQ(pane, 10) << "the pane's ten actions";
}

}  // namespace
