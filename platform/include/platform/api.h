// The device API: everything the program may call on the device.
#pragma once

#include <platform/change_notification.h>
#include <platform/controls.h>
#include <platform/dialogs.h>
#include <platform/gdi.h>
#include <platform/gui.h>
#include <platform/kernel.h>
#include <platform/menus.h>
#include <platform/resource_registry.h>
#include <platform/shell.h>
#include <platform/types.h>
#include <platform/wide.h>
