// Texts of sizes, grouped numbers, entry times and file names as the panes
// and dialogs show them.
#pragma once

#include <platform/api.h>

#include <cstdint>
#include <string>
#include <string_view>

// "524287 bytes" / "512 K" / "5.0 M" / " 1.0 G " / "4.0 G"; without the unit
// the byte count alone is "524287".
std::u16string FormatSize(uint64_t size, bool withUnit);
// A size with its unit, short enough for a pane's header and info line:
// "1023 bytes", then kilobytes from 1 K on ("476 K") and FormatSize's M and
// G texts without the spaces around them.
std::u16string FormatSizeBrief(uint64_t size);
// The header's summary of the marked entries: "476 K in 3 files".
std::u16string FormatMarkedSummary(uint64_t size, int32_t count);
// The end of a job in one line when it passed entries over: "12 copied, 3
// skipped" (`doneWord` "copied"); empty when it skipped nothing.
std::u16string FormatJobEnd(int done, int skipped, std::u16string_view doneWord);
// Groups of three digits separated by spaces: "1 002 003".
std::u16string FormatGroupedNumber(uint64_t number);
// A text of at most `limit` units: the text itself when it fits, else "..."
// and its last `limit` - 3 units (never half a surrogate pair). For texts
// shown in fields of a fixed size; the whole text is kept where it is used.
std::u16string ShortenAtFront(std::u16string_view text, size_t limit);
// The system's short date and its 24-hour time without seconds.
std::u16string FormatShortDate(const SYSTEMTIME& time);
std::u16string FormatShortTime(const SYSTEMTIME& time);
// A file time (UTC) as local calendar time; all zero when it cannot convert.
SYSTEMTIME LocalTimeOf(const FILETIME& utc);

// A file name as it is drawn: every name shows something. A control
// character becomes the device's stand-in for a character a name cannot
// hold (drawn as its code in a frame), and a name of blanks only shows
// each blank as an open box. `name` itself when it draws as it is (no copy); otherwise the drawn form,
// kept in `storage`.
std::u16string_view VisibleName(std::u16string_view name, std::u16string& storage);
