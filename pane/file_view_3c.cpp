/*
 * Sets the shared short view to three columns with their own settings.
 */
#include "pane/file_view_3c.h"

#include "settings/settings_vars.h"

FileView3C_c::FileView3C_c(const DrawingResources_c& resources)
    : FileViewShortCommon_c(resources, 3, config::pane_3c_file_icon, config::pane_3c_separate_ext) {}
