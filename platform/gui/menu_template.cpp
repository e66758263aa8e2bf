// Menu templates: the builder that writes resource bytes and LoadMenuW,
// which builds a menu from them.
#include "gui/menu_model.h"

#include <platform/kernel.h>
#include <platform/resource_registry.h>

#include <span>

namespace platform {

// Follows the indexes of the open popups down from the root to the list that takes new items. With
// open_ = {1, 0} that is the children of the first child of the second root node. Indexes are kept
// because push_back can move the nodes and leave pointers dangling.
std::vector<MenuTemplateBuilder::Node>& MenuTemplateBuilder::Current() {
    std::vector<Node>* level = &root_;
    for (size_t i : open_) level = &(*level)[i].children;
    return *level;
}

MenuTemplateBuilder& MenuTemplateBuilder::Item(WORD id, std::u16string_view text, WORD flags) {
    Current().push_back(Node{false, flags, id, std::u16string(text), {}});
    return *this;
}

MenuTemplateBuilder& MenuTemplateBuilder::Separator() {
    Current().push_back(Node{false, static_cast<WORD>(MF_SEPARATOR), 0, {}, {}});
    return *this;
}

MenuTemplateBuilder& MenuTemplateBuilder::Popup(std::u16string_view text, WORD flags) {
    Current().push_back(Node{true, flags, 0, std::u16string(text), {}});
    // Has to follow the push_back, as it records the index of the node just added. From here until
    // EndPopup, new items land in its children.
    open_.push_back(Current().size() - 1);
    return *this;
}

MenuTemplateBuilder& MenuTemplateBuilder::EndPopup() {
    // An EndPopup without an open popup is ignored, so items then go on to the root.
    if (!open_.empty()) open_.pop_back();
    return *this;
}

// Writes each item as flags, id (left out for popups) and zero-terminated text in little-endian
// words, with a popup's children right behind it. ReadLevel relies on this order.
void MenuTemplateBuilder::Write(const std::vector<Node>& level, std::vector<BYTE>& out) {
    auto word = [&](WORD w) {
        out.push_back(static_cast<BYTE>(w & 0xff));
        out.push_back(static_cast<BYTE>(w >> 8));
    };
    for (size_t i = 0; i < level.size(); ++i) {
        const Node& n = level[i];
        // Both bits are derived from the tree, so copies passed in by the caller are dropped: a
        // stray MF_END would make ReadLevel end the level early.
        WORD flags = static_cast<WORD>(n.flags & ~(MF_POPUP | MF_END));
        if (n.popup) flags |= MF_POPUP;
        if (i + 1 == level.size()) flags |= MF_END;
        word(flags);
        if (!n.popup) word(n.id);
        for (char16_t c : n.text) word(c);
        word(0);
        if (n.popup) Write(n.children, out);
    }
}

std::vector<BYTE> MenuTemplateBuilder::Bytes() const {
    std::vector<BYTE> out{0, 0, 0, 0};  // version 0, no extra header bytes
    Write(root_, out);
    return out;
}

}  // namespace platform

namespace {

// Reads one level of a template into `menu`; false when the data is cut short.
bool ReadLevel(std::span<const BYTE> b, size_t& pos, HMENU menu, int depth) {
    auto word = [&](WORD& w) {
        // Both bytes must be there: with 10 bytes, 8 is the last position that can be read.
        if (pos + 2 > b.size()) return false;
        w = static_cast<WORD>(b[pos] | (b[pos + 1] << 8));
        pos += 2;
        return true;
    };
    // Each nested popup recurses, so the depth is capped: 0 to 16 are read, and 17 fails the whole
    // menu.
    if (depth > 16) return false;
    for (;;) {
        WORD flags = 0, id = 0;
        if (!word(flags)) return false;
        const bool popup = (flags & MF_POPUP) != 0;
        if (!popup && !word(id)) return false;
        std::u16string text;
        for (WORD c = 0;;) {
            if (!word(c)) return false;
            if (!c) break;
            text += static_cast<char16_t>(c);
        }
        const UINT itemFlags = flags & ~(MF_END | MF_POPUP);
        if (popup) {
            // The submenu is filled before it is attached. On failure it belongs to nobody yet and
            // is destroyed here, while those attached earlier go with `menu`.
            HMENU sub = CreatePopupMenu();
            if (!ReadLevel(b, pos, sub, depth + 1)) {
                DestroyMenu(sub);
                return false;
            }
            AppendMenuW(menu, itemFlags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
        } else if ((itemFlags & MF_SEPARATOR) || (id == 0 && text.empty())) {
            // An item with id 0 and no text becomes a separator too, whatever its other flags.
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, itemFlags, id, text.c_str());
        }
        // These are still this item's own flags; for a popup, the nested call has already moved
        // pos past the children.
        if (flags & MF_END) return true;
    }
}

HMENU MenuFromBytes(std::span<const BYTE> bytes) {
    if (bytes.size() < 4) return nullptr;
    // Bytes 2 and 3 give the count of extra header bytes, so items start at 4 plus that; the
    // builder writes 0.
    const size_t offset = static_cast<size_t>(bytes[2] | (bytes[3] << 8));
    size_t pos = 4 + offset;
    HMENU menu = CreatePopupMenu();
    if (pos >= bytes.size()) return menu;  // an empty menu
    if (!ReadLevel(bytes, pos, menu, 0)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

}  // namespace

HMENU LoadMenuW(HINSTANCE, LPCWSTR name) {
    if (!name || !IS_INTRESOURCE(name)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const auto bytes = platform::FindRegisteredResource(RT_MENU, static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
    if (!bytes) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // Each call builds a new menu, which the caller has to free with DestroyMenu.
    HMENU menu = MenuFromBytes(*bytes);
    if (!menu) SetLastError(ERROR_INVALID_PARAMETER);
    return menu;
}
