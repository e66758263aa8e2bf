/*
 * Keeps each live window in a numbered slot and hands out handles that can be checked before use.
 * Creation reuses a freed slot when there is one, and freeing moves the slot to a new generation,
 * so an old handle does not match the slot's next window.
 */
#include "gui/window.h"

namespace gui {
namespace {

constexpr uint32_t kMaxSlots = 1u << 14;

uintptr_t Encode(uint32_t slot, uint16_t generation) {
    // Bits 0-1 stay zero, bits 2-15 hold the slot and bits 16-31 the generation: slot 3 with
    // generation 1 gives 0x1000C.
    return (static_cast<uintptr_t>(generation) << 16) | (static_cast<uintptr_t>(slot) << 2);
}

}  // namespace

WindowTable& WindowTable::Get() {
    static WindowTable table;
    return table;
}

Window* WindowTable::Find(HWND h) {
    const auto v = reinterpret_cast<uintptr_t>(h);
    if (v == 0 || (v & 3) != 0) return nullptr;
    const uint32_t slot = static_cast<uint32_t>((v >> 2) & (kMaxSlots - 1));
    const auto generation = static_cast<uint16_t>(v >> 16);
    // The cast above dropped everything past bit 31, so such a value must be refused here or it
    // would pass for a real handle.
    if ((v >> 32) != 0 || slot >= slots_.size()) return nullptr;
    Slot& s = slots_[slot];
    if (s.generation != generation || !s.window) return nullptr;
    return s.window.get();
}

Window* WindowTable::Create() {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        if (slots_.size() >= kMaxSlots) return nullptr;
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.window = std::make_unique<Window>();
    s.window->handle = reinterpret_cast<HWND>(Encode(slot, s.generation));
    s.window->createdSeq = NextCreationSeq();
    return s.window.get();
}

void WindowTable::Free(HWND h) {
    if (!Find(h)) return;
    const auto v = reinterpret_cast<uintptr_t>(h);
    const uint32_t slot = static_cast<uint32_t>((v >> 2) & (kMaxSlots - 1));
    Slot& s = slots_[slot];
    // A window freed while still invalid must leave the count too, and its region is gone after
    // the reset.
    if (!s.window->invalid.Empty()) --invalidCount_;
    s.window.reset();
    // Generation 0 would let a handle collide with a null high half; skip it.
    if (++s.generation == 0) s.generation = 1;
    freeSlots_.push_back(slot);
}

std::vector<HWND> WindowTable::All() const {
    std::vector<HWND> out;
    for (const Slot& s : slots_) {
        if (s.window) out.push_back(s.window->handle);
    }
    return out;
}

}  // namespace gui
