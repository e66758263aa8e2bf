// The main window's side of the Options sheet's owner interface: what the
// pages redo reaches the drawing resources, the layout, the panes and the
// hot keys.
#pragma once

#include "dialogs/options/options_owner.h"

OptionsOwner_c& ShellOptionsOwner();
