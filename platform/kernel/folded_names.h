// Case-insensitive lookup of names in a host folder, with a cache for large
// folders. Without it every create in a folder of n entries reads all n of
// them, and copying many files into one folder grows with the square of
// their number.
//
// A folder's cached names are trusted while its modification time is the
// one seen when they were read; the device's own changes update the cache in
// place (a change by another program in the same clock tick as one of ours
// can go unseen until the folder changes again).
#pragma once

#include <string>
#include <string_view>

namespace kernel {

// The host spelling of the first entry of `dirfd` whose device name equals
// `deviceName` case-insensitively, or empty.
std::string LookupFolded(int dirfd, std::u16string_view deviceName);

// The device created `hostName` in `dirfd` right after a lookup of that name
// missed (the lookup checked the cache against the folder just before).
void NoteEntryAdded(int dirfd, std::string_view hostName);
// The device removed `hostName` from `dirfd` (or renamed it away).
void NoteEntryRemoved(int dirfd, std::string_view hostName);

}  // namespace kernel
