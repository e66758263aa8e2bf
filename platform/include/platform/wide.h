// UTF-16 versions of the C library's wide-character functions.
#pragma once

#include <platform/types.h>
