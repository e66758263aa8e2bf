/*
 * Sets the shared short view to one column with its own settings.
 */
#include "pane/file_view_1c.h"

#include "settings/settings_vars.h"

FileView1C_c::FileView1C_c(const DrawingResources_c& resources)
    : FileViewShortCommon_c(resources, 1, config::pane_1c_file_icon, config::pane_1c_separate_ext) {}
