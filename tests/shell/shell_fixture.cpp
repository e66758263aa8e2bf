/*
 * Puts the in-process program into a known state around each test and gives tests access to its
 * settings files. Setup and teardown both go through NewProcess(), and the file helpers share one
 * program folder, converting between UTF-16 on the device and UTF-8 in the tests.
 */
#include "shell_fixture.h"

#include "gdi/surface.h"
#include "gui/pump.h"
#include "settings/settings_schemas.h"
#include "shell/shell_state.h"

#include <platform/device_setup.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const std::string kProgramDir = "Program Files/Karvo";

}  // namespace

void ShellTest::SetUp() {
    gui::ResetForTests();
    platform::UseVirtualTime(true, 1000);
    gdi::ResizeScreen(240, 320);
    platform::SetModuleFileName(u"\\Program Files\\Karvo\\Karvo.exe");
    device.MakeHostDir(kProgramDir);
    NewProcess();
}

void ShellTest::TearDown() {
    gui::ResetForTests();
    platform::ClearFaults();
    platform::UseVirtualTime(false);
    NewProcess();
}

void ShellTest::NewProcess() {
    RestoreDefaultSettings();
    ResetShellState();
}

void ShellTest::InstallColourSchemes() {
    // Needs the program folder made by SetUp(). This overload throws on failure, and also when a
    // target file already exists.
    std::filesystem::copy(std::string(KARVO_SOURCE_DIR) + "/data/program/Colors",
                          device.HostPath(kProgramDir + "/Colors"), std::filesystem::copy_options::recursive);
}

bool ShellTest::ProgramFileExists(const std::string& name) const { return device.HostExists(kProgramDir + "/" + name); }

std::string ShellTest::ProgramFile(const std::string& name) const {
    if (!ProgramFileExists(name)) return {};
    const std::string bytes = device.ReadHostFile(kProgramDir + "/" + name);
    std::u16string text;
    // Joins two bytes, low one first: 0x41 0x00 gives 'A'. The unsigned casts stop bytes from 0x80
    // up from sign-extending into the other half. An odd last byte is ignored.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    if (!text.empty() && text[0] == u'\xFEFF') text.erase(0, 1);
    return karvo_test::Utf8(text);
}

void ShellTest::WriteProgramFile(const std::string& name, const std::string& utf8) const {
    // Writes the mark first, so ProgramFile() reads the same text back.
    const std::u16string text = u"\xFEFF" + karvo_test::Utf16(utf8);
    std::string bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    device.WriteHostFile(kProgramDir + "/" + name, bytes);
}
