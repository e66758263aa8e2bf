// How the program changes a setting. Reads stay direct (config::font_name);
// every write goes through WriteSetting, which stores the value and records
// which setting was written. What a change must redo (a new pane font, a
// new layout, the hot keys again) is applied in one place, the applier the
// shell registers, once for each batch of writes: a page's Apply writes
// many settings and the panes are laid out once for all of them.
//
// A write outside any batch is only stored: it comes from the part that
// carries the change out itself (a pane remembering its view, the layout
// its splitter position, a toggle of the shell, the defaults at start-up).
//
// A write is recorded even when it stores the value the setting held: a
// page's Apply stores every control it shows, and what those settings redo
// is redone (the panes are read again after the Style page's Apply).
#pragma once

#include "settings/saved_var_kinds.h"
#include "settings/settings_vars.h"

#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <utility>

// The settings of the three schemas, each by its place: "config.ini"'s keys,
// then "buttons.ini"'s, then "colors.ini"'s.
#define KARVO_SKIP_COMMENT(text)
#define KARVO_COUNT_SETTING(type, key, value) +1
inline constexpr size_t kSettingCount = 0 KARVO_CONFIG_SETTINGS(KARVO_SKIP_COMMENT, KARVO_COUNT_SETTING)
    KARVO_BUTTON_SETTINGS(KARVO_SKIP_COMMENT, KARVO_COUNT_SETTING)
        KARVO_COLOR_SETTINGS(KARVO_SKIP_COMMENT, KARVO_COUNT_SETTING);
#undef KARVO_COUNT_SETTING
#undef KARVO_SKIP_COMMENT

// The place of a settings variable, or kSettingCount for any other object.
size_t SettingIndex(const void* variable);

// The settings a batch wrote.
class SettingChanges_c {
public:
    void Add(const void* variable);
    bool Has(const void* variable) const;
    // Any of `variables`.
    bool HasAny(std::initializer_list<const void*> variables) const;
    // Any key of "buttons.ini".
    bool HasButton() const;
    bool Empty() const { return written_.none(); }

    // A preview shows at once what can be seen without moving the panes (a
    // font, the colours) and leaves the layout and the panes' contents to
    // the Apply or Cancel of the page that previewed.
    bool preview = false;

private:
    std::bitset<kSettingCount> written_;
};

// What the program redoes after a batch; the shell registers it once its
// windows exist. Without one, writes are only stored (at start-up, in tests).
using SettingsApplier = void (*)(const SettingChanges_c& changes);
void SetSettingsApplier(SettingsApplier applier);

// Writes made while a batch is open are applied together when it closes;
// a batch opened inside another keeps its own writes and applies them when
// it closes, before the outer one.
class SettingsBatch_c {
public:
    enum class Kind { Apply, Preview };
    explicit SettingsBatch_c(Kind kind = Kind::Apply);
    ~SettingsBatch_c();
    SettingsBatch_c(const SettingsBatch_c&) = delete;
    SettingsBatch_c& operator=(const SettingsBatch_c&) = delete;

    // For WriteSetting: records into the innermost open batch, if any.
    static void Record(const void* variable);

private:
    SettingChanges_c changes_;
    SettingsBatch_c* outer_;
};

// The one way to change a setting: `variable` is one of config::, buttons::
// or colors::.
template <class T, class V>
void WriteSetting(T& variable, V&& value) {
    variable = std::forward<V>(value);
    SettingsBatch_c::Record(&variable);
}

// The range a number setting keeps (the table's KARVO_CONFIG_RANGES; every
// button code 0..KARVO_BUTTON_CODE_HIGHEST); the whole int range for a
// setting without one.
IntRange SettingRange(const int32_t& variable);
