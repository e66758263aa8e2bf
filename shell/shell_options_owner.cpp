/*
 * Passes what the Options pages ask for on to the shell's free functions and to the state behind
 * Shell(). The object keeps no data of its own, so an answer reflects the shell at the moment of
 * the call. Members that share a name with a free function reach it with `::`; without that they
 * would call themselves.
 */
#include "shell/shell_options_owner.h"

#include "pane/file_panel.h"
#include "shell/hardware_buttons.h"
#include "shell/pane_drawing.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/window_layout.h"

#include <platform/api.h>

namespace {

class ShellOptionsOwner_c final : public OptionsOwner_c {
public:
    HWND MainWindow() const override { return Shell().mainWindow; }
    const DrawingResources_c& PaneDrawing() const override { return ::PaneDrawing(); }
    std::u16string ColourSchemesFolder() const override { return Shell().programFolder + u"Colors"; }

    void RecreatePaneFont() override { ::PaneDrawing().CreatePaneFont(); }
    void ApplyColourScheme() override { ::ApplyColourScheme(); }
    void LayOutPanes() override { ::LayOutPanes(); }
    void ReadPanes() override {
        // A pane that has not been created yet is null and is skipped.
        for (FilePanel_c* pane : {Pane1(), Pane2()})
            if (pane) pane->Read();
    }
    void LoadPaneSettings() override {
        for (FilePanel_c* pane : {Pane1(), Pane2()})
            if (pane) pane->LoadSettings();
    }
    void PositionSplitter() override { ::PositionSplitter(false); }
    void ApplySplitterThickness() override {
        ::ApplySplitterThickness();
        // Paints the main window's pending region now instead of when the message queue runs dry.
        if (HWND main = Shell().mainWindow) UpdateWindow(main);
    }
    void RegisterHotKeys() override { RegisterButtonHotKeys(); }
};

}  // namespace

OptionsOwner_c& ShellOptionsOwner() {
    static ShellOptionsOwner_c owner;
    return owner;
}
