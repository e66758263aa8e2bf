// What a batch of settings changes redoes, in one place and in a fixed
// order: the pane font, the colour scheme, the panes' layout and contents,
// the panes' own settings, the splitter, the hot keys. Registered with the
// settings once the main window and the panes exist.
#pragma once

class SettingChanges_c;

void ApplySettingChanges(const SettingChanges_c& changes);
