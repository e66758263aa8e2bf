// A file name as it is drawn: every name shows something. A control
// character becomes the device's stand-in for a character a name cannot
// hold (drawn as its code in a frame), and a name of blanks only shows
// each blank as an open box.
#pragma once

#include <string>
#include <string_view>

// `name` itself when it draws as it is (no copy); otherwise the drawn form,
// kept in `storage`.
std::u16string_view VisibleName(std::u16string_view name, std::u16string& storage);
