// A fresh device and window system for one run of the program in-process:
// the device has the program folder "\Program Files\Karvo\" (optionally
// with the colour schemes of a new device), the settings hold their
// defaults and the shell state is empty.
#pragma once

#include "support/temp_device.h"

#include <gtest/gtest.h>

#include <string>

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies data/program/Colors into the device's program folder.
    void InstallColourSchemes();
    // Host text of a settings file of the program folder (UTF-16 turned
    // into UTF-8, the byte-order mark dropped); empty when missing.
    std::string ProgramFile(const std::string& name) const;
    void WriteProgramFile(const std::string& name, const std::string& utf8) const;
    bool ProgramFileExists(const std::string& name) const;
    // Forgets everything of a previous run, as a new process would.
    void NewProcess();

    karvo_test::TempDevice device;
};
