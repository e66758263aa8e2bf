// The program's start-up and shutdown sequences.
#pragma once

// Reads the settings files, builds the windows and both panes and reads
// their folders. False when the main window, its menus or its geometry
// could not be made.
bool Initialise();
// Writes "config.ini", "buttons.ini" and "recent.txt" back and releases
// everything; safe after a failed or partial Initialise.
void Shutdown();
// Loads the colours and colour groups of the scheme `color_scheme` names and
// rebuilds what is drawn with them.
void ApplyColourScheme();
// Replaces the "not set" value -1 of the screen-dependent settings.
void ResolveNotSetDefaults();
// The panes' part of the device's state dump (shell/pane_dump.cpp), from
// start-up until shutdown.
void InstallPaneDump();
void RemovePaneDump();

class SettingChanges_c;
// What a batch of settings changes redoes (shell/setting_effects.cpp), in
// one place and a fixed order: the pane font, the colour scheme, the panes'
// layout and contents, the panes' own settings, the splitter, the hot keys.
// Registered with the settings from start-up until shutdown.
void ApplySettingChanges(const SettingChanges_c& changes);
// After a turn of the screen: a pane font taller than the smaller pane can
// now show is cut down, and the panes are laid out and read again with it.
void KeepPaneFontUsable();
