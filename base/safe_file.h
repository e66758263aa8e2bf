// Replacing a settings file so that it is never left truncated or empty.
//
// The new contents go first to "<file>.tmp". Only when that file is written
// and closed is it renamed to "<file>.new", so a "<file>.new" is always
// complete. Then the old file is deleted and "<file>.new" renamed over to its
// place. If the program stops between those two steps, the file is missing
// and its complete ".new" lies beside it: the reader (Tokenizer_c::Open)
// reads that one. A failed write removes the partial ".tmp" and leaves the
// old file untouched.
#pragma once

#include <span>
#include <string>
#include <string_view>

std::u16string CompletedSavePath(std::u16string_view path);
std::u16string PartialSavePath(std::u16string_view path);

// "<file>.bad": the last file that the reader could take only in part, kept
// for the user to recover what it held.
std::u16string KeptBadPath(std::u16string_view path);

enum class OldFile {
    Replace,  // deleted once the new file is complete
    KeepBad,  // renamed to KeptBadPath, replacing an older one
};

// Writes the byte-order mark and `text` as UTF-16 little-endian to `path`,
// replacing the file as described above; a file that holds these bytes
// already is not touched. False when the file could not be replaced; the old
// contents then stay readable.
bool WriteTextFileSafely(std::u16string_view path, std::u16string_view text, OldFile old = OldFile::Replace);
