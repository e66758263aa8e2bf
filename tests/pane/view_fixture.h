// Shared by the view, band and text tests: a screen of a chosen size, the
// drawing resources made from test colours, a fake pane over plain entry
// records, and the memory canvas of tests/support to draw into and read back.
#pragma once

#include "pane/drawing_resources.h"
#include "pane/file_view.h"
#include "support/memory_canvas.h"

#include <platform/api.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Distinct colours so that every pixel tells what drew it.
namespace test_colour {
inline constexpr COLORREF kBack = RGB(0, 0, 96);
inline constexpr COLORREF kSeparator = RGB(0, 200, 200);
inline constexpr COLORREF kOverflow = RGB(255, 0, 0);
inline constexpr COLORREF kCursorRect = RGB(240, 240, 0);
inline constexpr COLORREF kCursorBar = RGB(0, 128, 0);
inline constexpr COLORREF kFullSeparator = RGB(136, 85, 85);
inline constexpr COLORREF kHeaderActive = RGB(128, 128, 0);
inline constexpr COLORREF kHeaderInactive = RGB(117, 117, 117);
inline constexpr COLORREF kFont = RGB(255, 255, 255);
inline constexpr COLORREF kFontSelected = RGB(10, 10, 10);
inline constexpr COLORREF kFontMarked = RGB(255, 255, 0);
inline constexpr COLORREF kFontSummary = RGB(255, 128, 0);
}  // namespace test_colour

class FakePane : public ViewOwner_c {
public:
    std::vector<FileEntry> entries;
    int32_t cursor = -1;
    int32_t top = 0;
    std::u16string path = u"\\";
    bool active = true;
    // The index every entry answers; kShellIcons asks the shell by name.
    static constexpr int32_t kShellIcons = -2;
    int32_t iconIndex = -1;
    int iconLookups = 0;

    int32_t GetEntryCount() const override { return static_cast<int32_t>(entries.size()); }
    const FileEntry& GetEntry(int32_t index) const override { return entries[static_cast<size_t>(index)]; }
    int32_t GetCursor() const override { return cursor; }
    int32_t GetTop() const override { return top; }
    int32_t GetIconIndex(int32_t index) override;
    const std::u16string& GetPath() const override { return path; }
    int32_t GetMarkedCount() const override;
    uint64_t GetMarkedSize() const override;
    bool IsPaneActive() const override { return active; }

    // A file (size in bytes) or a folder; the parent entry is "..".
    FileEntry& AddFile(std::u16string_view name, uint64_t size = 0);
    FileEntry& AddFolder(std::u16string_view name);
    FileEntry& AddParent();
    void AddFiles(int count);
};

// The memory canvas of the shared test support.
using karvo_test::Canvas;

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Resizes the screen, resolves the resolution's defaults and makes the
    // drawing resources again.
    void UseScreen(int width, int height);

    DrawingResources_c resources;
    FakePane pane;

private:
    struct Saved;
    std::shared_ptr<Saved> saved_;
};

inline bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
::testing::AssertionResult RectEq(const RECT& actual, const RECT& expected);
