/*
 * Takes paths apart and joins them as plain text, and asks the system only for the mounted cards
 * and the program's location. The card functions list the cards anew on each call, so nothing is
 * cached when a card comes or goes, and they compare lower-cased names through CardOfPath.
 * ResolveTypedPath only rewrites typed text; judging its characters is left to TypedPathIsValid.
 */
#include "base/path_helpers.h"

#include <platform/api.h>

#include <algorithm>
#include <vector>

// Both parts are views into `name` and last only as long as its storage. ".profile" is all base,
// and "a." has an empty extension just like "a".
NameParts SplitExtension(std::u16string_view name) {
    const size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos || dot == 0) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

std::u16string FolderOfPath(std::u16string_view path) {
    const size_t slash = path.rfind(u'\\');
    if (slash == std::u16string_view::npos) return u"\\";
    return std::u16string(path.substr(0, slash + 1));
}

std::u16string AddTrailingBackslash(std::u16string_view path) {
    std::u16string out(path);
    // An empty path stays empty; a backslash added here would turn it into the root.
    if (!out.empty() && out.back() != u'\\') out.push_back(u'\\');
    return out;
}

std::u16string RemoveTrailingBackslash(std::u16string_view path) {
    // The root "\" becomes an empty string.
    if (!path.empty() && path.back() == u'\\') path.remove_suffix(1);
    return std::u16string(path);
}

std::u16string ResolveTypedPath(std::u16string_view text, std::u16string_view base) {
    std::u16string out(text);
    std::replace(out.begin(), out.end(), u'/', u'\\');
    // Tested after the slashes are converted, so "a/b" counts as a path and is not put inside
    // `base`. "docs" with the base "\card" gives "\card\docs".
    if (out.find(u'\\') == std::u16string::npos) out = AddTrailingBackslash(base) + out;
    return RemoveTrailingBackslash(out);
}

std::u16string TrimBackslashes(std::u16string_view path) {
    if (!path.empty() && path.back() == u'\\') path.remove_suffix(1);
    while (!path.empty() && path.front() == u'\\') path.remove_prefix(1);
    return std::u16string(path);
}

std::u16string LowerCaseCopy(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) c = towlower(c);
    return out;
}

namespace {

// The first card, in enumeration order, whose lower-cased name is the whole
// first folder of the lower-cased path (after at most one leading
// backslash); -1 when none. "\CardStuff" is not on the card "Card".
int CardOfPath(const std::u16string& lowerPath, const std::vector<std::u16string>& lowerCards) {
    const size_t start = !lowerPath.empty() && lowerPath[0] == u'\\' ? 1 : 0;
    for (size_t i = 0; i < lowerCards.size(); ++i) {
        const std::u16string& card = lowerCards[i];
        if (lowerPath.compare(start, card.size(), card) != 0) continue;
        const size_t end = start + card.size();
        // The comparison succeeded, so the path holds the whole card name and `end` is at most its
        // size; the size test must come first to keep the index in range.
        if (end == lowerPath.size() || lowerPath[end] == u'\\') return static_cast<int>(i);
    }
    return -1;
}

// The lower-cased names of the mounted cards, in enumeration order.
std::vector<std::u16string> LowerCardNames() {
    std::vector<std::u16string> cards;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFlashCard(&data);
    if (search == INVALID_HANDLE_VALUE) return cards;
    do {
        // An empty name would match in CardOfPath without using any characters and put the root
        // "\" on that card.
        if (data.cFileName[0] != 0) cards.push_back(LowerCaseCopy(data.cFileName));
    } while (FindNextFlashCard(search, &data));
    FindClose(search);
    return cards;
}

}  // namespace

bool OnDifferentStorageCards(std::u16string_view path1, std::u16string_view path2) {
    const std::vector<std::u16string> cards = LowerCardNames();
    if (cards.empty()) return false;
    // Paths on no card both give -1 and so count as being on the same storage.
    return CardOfPath(LowerCaseCopy(path1), cards) != CardOfPath(LowerCaseCopy(path2), cards);
}

std::u16string StorageCardOfPath(std::u16string_view path) {
    const std::vector<std::u16string> cards = LowerCardNames();
    const int card = CardOfPath(LowerCaseCopy(path), cards);
    return card < 0 ? std::u16string() : cards[static_cast<size_t>(card)];
}

bool StorageCardMounted(std::u16string_view lowerName) {
    const std::vector<std::u16string> cards = LowerCardNames();
    return std::find(cards.begin(), cards.end(), lowerName) != cards.end();
}

std::u16string ProgramFolder() {
    WCHAR name[256] = {};
    const DWORD length = GetModuleFileNameW(nullptr, name, 256);
    // A failed call returns length 0, which leaves an empty view and makes the result the root.
    std::u16string_view file(name, std::min<DWORD>(length, 255));
    const size_t slash = file.rfind(u'\\');
    if (slash == std::u16string_view::npos) return u"\\";
    return LowerCaseCopy(file.substr(0, slash + 1));
}

namespace {

bool Separator(char16_t c) { return c == u'\\' || c == u'/'; }

// Checks one name between separators, so the separators themselves are not in the list of refused
// characters. The empty test comes first because back() needs a character.
bool ComponentIsValid(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    if (name.back() == u'.' || name.back() == u' ') return false;
    for (char16_t c : name) {
        if (c < 0x20 || std::u16string_view(u":*?\"<>|").find(c) != std::u16string_view::npos) return false;
    }
    return true;
}

}  // namespace

bool TypedPathIsValid(std::u16string_view text) {
    if (!text.empty() && Separator(text.front())) text.remove_prefix(1);
    if (!text.empty() && Separator(text.back())) text.remove_suffix(1);
    // Nothing is left of an empty text, "\" or "\\", and all three are accepted.
    if (text.empty()) return true;
    size_t start = 0;
    // Runs one step past the end so that the last component, which no separator follows, is
    // checked too. In "a\\b" the second separator closes an empty component at index 2, and the
    // path is refused.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !Separator(text[i])) continue;
        if (!ComponentIsValid(text.substr(start, i - start))) return false;
        start = i + 1;
    }
    return true;
}
