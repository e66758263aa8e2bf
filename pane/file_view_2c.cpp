/*
 * Sets the shared short view to two columns with their own settings.
 */
#include "pane/file_view_2c.h"

#include "settings/settings_vars.h"

FileView2C_c::FileView2C_c(const DrawingResources_c& resources)
    : FileViewShortCommon_c(resources, 2, config::pane_2c_file_icon, config::pane_2c_separate_ext) {}
