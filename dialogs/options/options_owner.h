// What the Options sheet asks of the program around it: the pages edit the
// settings themselves and call on the owner for what is redone afterwards
// (fonts, colours, layout, reading the panes, hot keys). The main window
// implements it; tests may give their own.
#pragma once

#include <platform/types.h>

#include <string>

class DrawingResources_c;

class OptionsOwner_c {
public:
    virtual ~OptionsOwner_c() = default;

    // The window the sheet is shown over.
    virtual HWND MainWindow() const = 0;
    // What the panes draw with; the Style page previews with its font and
    // background.
    virtual const DrawingResources_c& PaneDrawing() const = 0;
    // The folder that holds one folder per colour scheme.
    virtual std::u16string ColourSchemesFolder() const = 0;

    // The pane font again from the font settings.
    virtual void RecreatePaneFont() = 0;
    // Loads the scheme `color_scheme` names and rebuilds what draws with it.
    virtual void ApplyColourScheme() = 0;
    // The panes around the splitter at its stored position.
    virtual void LayOutPanes() = 0;
    // Pane 1 and then pane 2 read their folders.
    virtual void ReadPanes() = 0;
    // Pane 1 and then pane 2 take their view, sort and shown-files settings.
    virtual void LoadPaneSettings() = 0;
    // After a change of `pane_force_layout`: the splitter at the stored
    // position of the orientation now in force, the panes around it.
    virtual void PositionSplitter() = 0;
    // After a change of `splitter_thickness`: the bar keeps its leading
    // edge, which is stored again; the panes follow and are drawn at once.
    virtual void ApplySplitterThickness() = 0;
    // The main window takes the bound buttons again.
    virtual void RegisterHotKeys() = 0;
};
