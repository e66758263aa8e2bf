// A file pane in a window of its own on a temporary device: the pane's
// window class, a parent window, the view tests' drawing resources and
// colours, and helpers to fill folders and paint the pane into a canvas.
#pragma once

#include "memory_folders.h"
#include "view_fixture.h"

#include "pane/file_panel.h"
#include "pane/folder_reader.h"
#include "settings/colour_group.h"
#include "support/input.h"
#include "support/temp_device.h"

#include <memory>
#include <string>

class PanelTest : public ViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes pane 1 (windows, settings) and gives it `rect` in the parent;
    // it reads its folders through `reader`.
    void MakePane(RECT rect = RECT{0, 0, 240, 131}, FolderReader_c& reader = DeviceFolderReader());
    // `count` files "f000.txt"... in host folder `folder` ("" for the root).
    void MakeFiles(const std::string& folder, int count);
    // The pane drawn into a canvas of its client size.
    std::unique_ptr<Canvas> PaintedPane();
    // The pane window's pending update area (empty when none).
    RECT UpdateArea() const;
    // Paints what is pending so that the next change starts from nothing.
    void Validate();

    karvo_test::TempDevice device;
    ColourGroupList_c groups;
    StorageCardList_c cards;
    // Folders for panes that need more entries than real files would be
    // quick to make.
    MemoryFolders_c memory;
    HWND parent = nullptr;
    std::unique_ptr<FilePanel_c> panel;
};
