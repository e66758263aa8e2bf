// Runs the built karvo binary headless and reads what it leaves behind.
#pragma once

#include "support/reference_image.h"

#include <filesystem>
#include <string>
#include <vector>

struct KarvoResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs karvo with `args` (shell-quoted here) and the environment variables
// `env` ("NAME=value", "NAME=" to unset) added.
KarvoResult RunKarvo(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

// A fresh folder that is removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    void Write(const std::string& name, const std::string& text) const;
    std::string Read(const std::string& name) const;
    // A settings file of the program folder of the device in "device/":
    // ASCII text stored as UTF-16 with a byte-order mark, as the program
    // writes it, and the ASCII text of one the program wrote.
    void WriteSettings(const std::string& file, const std::string& ascii) const;
    std::string ReadSettings(const std::string& file) const;

private:
    std::filesystem::path path_;
};

// Screenshots are read with the reference-image helper's PNG reader.
using karvo_test::Image;
using karvo_test::ReadPng;
