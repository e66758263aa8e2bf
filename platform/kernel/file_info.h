// What the device reports about a host entry: attributes, times and size,
// filled into a find-data record.
#pragma once

#include <platform/kernel.h>

#include <string_view>
#include <sys/stat.h>

namespace kernel {

struct Location;

// The bits kept in the extended attribute.
inline constexpr const char* kAttributeXattr = "user.karvo.attributes";
inline constexpr DWORD kStoredAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// Device attributes of an entry. `st` is the entry itself (links not
// followed); `target` is what a link points to (nullptr when it dangles or is
// not a link). `dirfd`/`name` locate the entry for its extended attribute
// ("" for dirfd itself). A card's mount folder also carries 0x100.
DWORD AttributesOf(int dirfd, const char* name, std::string_view hostName, const struct statx& st,
                   const struct statx* target, bool cardFolder);

// Fills everything but the name; sizes and times come from `target` for a
// link that resolves, else from the entry itself.
void FillFindData(const struct statx& st, const struct statx* target, DWORD attributes, WIN32_FIND_DATAW& data);

// Attributes and find data of a resolved location (links are resolved inside
// the mount for their type and size).
DWORD LocationAttributes(Location& loc, struct statx* targetOut = nullptr, bool* targetValid = nullptr);

// The identity of an entry's version (see GetFileIdentity).
void FillIdentity(const struct statx& st, FILE_IDENTITY& identity);
// The two are one version of one file.
bool SameIdentity(const FILE_IDENTITY& a, const FILE_IDENTITY& b);

// The stored hidden/system/archive bits; `fallback` when none are stored.
DWORD ReadStoredAttributes(int dirfd, const char* name, DWORD fallback);

}  // namespace kernel
