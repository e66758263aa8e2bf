/*
 * Maps the address of a settings variable to its place among all settings and collects the places
 * written while a batch is open. Each batch puts itself on top of a stack linked through outer_,
 * Record marks the written setting in the top batch, and the destructor hands the marks to the
 * registered applier. The top batch and the applier are shared by the whole process, so batches
 * have to close in the reverse order of opening.
 */
#include "settings/setting_changes.h"

#include <algorithm>
#include <array>

namespace {

// Each schema's variables in written order.
#define KARVO_SKIP_COMMENT(text)
#define KARVO_SETTING_ADDRESS(type, key, value) static_cast<const void*>(&NS::key),
#define NS config
constexpr std::array kConfigAddresses = {KARVO_CONFIG_SETTINGS(KARVO_SKIP_COMMENT, KARVO_SETTING_ADDRESS)};
#undef NS
#define NS buttons
constexpr std::array kButtonAddresses = {KARVO_BUTTON_SETTINGS(KARVO_SKIP_COMMENT, KARVO_SETTING_ADDRESS)};
#undef NS
#define NS colors
constexpr std::array kColorAddresses = {KARVO_COLOR_SETTINGS(KARVO_SKIP_COMMENT, KARVO_SETTING_ADDRESS)};
#undef NS
#undef KARVO_SETTING_ADDRESS
#undef KARVO_SKIP_COMMENT

// The bitset of written settings is sized by kSettingCount but indexed by places in these arrays,
// so the two counts must agree.
static_assert(kConfigAddresses.size() + kButtonAddresses.size() + kColorAddresses.size() == kSettingCount);

struct Range {
    const int32_t* variable;
    IntRange range;
};
#define KARVO_SETTING_RANGE(key, lowest, highest, notSet) Range{&config::key, {lowest, highest, notSet}},
constexpr std::array kRanges = {KARVO_CONFIG_RANGES(KARVO_SETTING_RANGE)};
#undef KARVO_SETTING_RANGE

template <class Addresses>
size_t IndexIn(const Addresses& addresses, const void* variable) {
    for (size_t i = 0; i < addresses.size(); ++i)
        if (addresses[i] == variable) return i;
    return addresses.size();
}

SettingsApplier& Applier() {
    static SettingsApplier applier = nullptr;
    return applier;
}

SettingsBatch_c*& Innermost() {
    static SettingsBatch_c* innermost = nullptr;
    return innermost;
}

void Apply(const SettingChanges_c& changes) {
    if (!changes.Empty() && Applier()) Applier()(changes);
}

}  // namespace

// The three arrays are laid end to end. The config keys take places 0 to 48, so config::splitter_x
// is 6 and colors::splitter_fill is 49 plus the number of buttons plus 1.
size_t SettingIndex(const void* variable) {
    size_t base = 0;
    if (size_t i = IndexIn(kConfigAddresses, variable); i < kConfigAddresses.size()) return base + i;
    base += kConfigAddresses.size();
    if (size_t i = IndexIn(kButtonAddresses, variable); i < kButtonAddresses.size()) return base + i;
    base += kButtonAddresses.size();
    if (size_t i = IndexIn(kColorAddresses, variable); i < kColorAddresses.size()) return base + i;
    return kSettingCount;
}

void SettingChanges_c::Add(const void* variable) {
    // Any other object is left out here, because std::bitset::set throws for a place of
    // kSettingCount.
    if (const size_t i = SettingIndex(variable); i < kSettingCount) written_.set(i);
}

bool SettingChanges_c::Has(const void* variable) const {
    const size_t i = SettingIndex(variable);
    return i < kSettingCount && written_.test(i);
}

bool SettingChanges_c::HasAny(std::initializer_list<const void*> variables) const {
    return std::any_of(variables.begin(), variables.end(), [this](const void* v) { return Has(v); });
}

bool SettingChanges_c::HasButton() const {
    for (size_t i = 0; i < kButtonAddresses.size(); ++i)
        if (written_.test(kConfigAddresses.size() + i)) return true;
    return false;
}

void SetSettingsApplier(SettingsApplier applier) { Applier() = applier; }

SettingsBatch_c::SettingsBatch_c(Kind kind) : outer_(Innermost()) {
    changes_.preview = kind == Kind::Preview;
    Innermost() = this;
}

SettingsBatch_c::~SettingsBatch_c() {
    // Unlinked before the applier runs, so that settings the applier writes are recorded in the
    // outer batch, or only stored when there is none, and not in the batch being destroyed.
    Innermost() = outer_;
    Apply(changes_);
}

void SettingsBatch_c::Record(const void* variable) {
    if (SettingsBatch_c* batch = Innermost()) batch->changes_.Add(variable);
}

IntRange SettingRange(const int32_t& variable) {
    for (const Range& r : kRanges)
        if (r.variable == &variable) return r.range;
    // The buttons have no rows in kRanges; being in their array is enough to get the shared range.
    if (IndexIn(kButtonAddresses, &variable) < kButtonAddresses.size()) return {0, KARVO_BUTTON_CODE_HIGHEST};
    return {};
}
