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

private:
    std::filesystem::path path_;
};

// Screenshots are read with the reference-image helper's PNG reader.
using karvo_test::Image;
using karvo_test::ReadPng;
