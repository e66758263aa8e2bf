// The device API: everything the program may call on the device.
#pragma once

#include <platform/types.h>
#include <platform/kernel.h>
#include <platform/wide.h>
#include <platform/gdi.h>
#include <platform/gui.h>
#include <platform/controls.h>
#include <platform/dialogs.h>
#include <platform/menus.h>
#include <platform/shell.h>
#include <platform/resource_registry.h>
