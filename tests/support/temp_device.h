// A fresh device on real files for one test: a temporary host folder mounted
// as the device root "\", optional storage cards in folders of their own,
// helpers to make and inspect host files, and removal of everything at the
// end (read-only and unreadable folders included).
//
//   TempDevice device;                       // mounted now
//   device.WriteHostFile("a/b.txt", "text"); // host side, relative to the root
//   CreateFileW(u"\\a\\b.txt", ...);          // device side
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace karvo_test {

class TempDevice {
public:
    // Mounts a new empty root; with a card name, also a storage card.
    explicit TempDevice(std::u16string_view cardName = {});
    ~TempDevice();
    TempDevice(const TempDevice&) = delete;
    TempDevice& operator=(const TempDevice&) = delete;

    // Host folder of the device root.
    const std::string& Root() const { return root_; }
    // Host path of `relative` (slash-separated) below the root.
    std::string HostPath(std::string_view relative) const;

    // Mounts a new empty host folder as card `name`; returns that folder.
    std::string AddCard(std::u16string_view name);
    // Host folder of the card mounted by the constructor or AddCard.
    std::string CardDir(size_t index = 0) const { return cards_.at(index); }

    // Host side helpers; paths are relative to `base` (the root by default).
    // They fail the test (ADD_FAILURE) when the host refuses.
    void MakeHostDir(std::string_view relative) const;
    void WriteHostFile(std::string_view relative, std::string_view contents) const;
    std::string ReadHostFile(std::string_view relative) const;
    bool HostExists(std::string_view relative) const;  // links not followed

private:
    std::string root_;
    std::vector<std::string> cards_;
    std::vector<std::string> extraDirs_;
};

// Removes a host tree, making folders writable and searchable first.
void RemoveHostTree(const std::string& path);
// Makes a fresh empty host folder below the temporary folder.
std::string MakeHostTempDir(std::string_view prefix = "karvo");

// UTF-8 -> UTF-16 for building device paths from host names in tests.
std::u16string Utf16(std::string_view utf8);
std::string Utf8(std::u16string_view utf16);

// A test fixture with a fresh device per test.
class TempDeviceTest : public ::testing::Test {
protected:
    TempDevice device;
};

}  // namespace karvo_test
