// Opens the help file "KRV.htm" in the help viewer at one of its sections.
#pragma once

#include <string_view>

namespace help_anchor {
inline constexpr std::u16string_view kMainContents = u"Main_Contents";
inline constexpr std::u16string_view kOptions = u"Options";
inline constexpr std::u16string_view kCopyMove = u"CopyMove";
inline constexpr std::u16string_view kDelete = u"Delete";
inline constexpr std::u16string_view kProps = u"Props";
inline constexpr std::u16string_view kCreateFolder = u"CreateFolder";
inline constexpr std::u16string_view kFileSearch = u"FileSearch";
inline constexpr std::u16string_view kToolbar = u"Toolbar";
inline constexpr std::u16string_view kBookmarks = u"Bookmarks";
}  // namespace help_anchor

// Starts "peghelp.exe" with "file:KRV.htm#" + anchor. A missing viewer or
// help file is not reported: help is a convenience, never an error.
void OpenHelp(std::u16string_view anchor);
