// The one write path: which settings a batch wrote, batches inside batches,
// previews, and writes outside any batch.
#include "settings/setting_changes.h"

#include <gtest/gtest.h>

#include "settings/settings_schemas.h"

#include <set>
#include <vector>

namespace {

// Holds a copy of each change set in the order applied. It is a global because the applier is a
// plain function with nowhere else to put its results.
std::vector<SettingChanges_c> applied;

void Record(const SettingChanges_c& changes) { applied.push_back(changes); }

class SettingChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        applied.clear();
        SetSettingsApplier(&Record);
    }
    void TearDown() override {
        // The applier comes off first, so nothing done while restoring can reach Record. The
        // settings are globals, and without the restore one test's values would leak into the
        // next.
        SetSettingsApplier(nullptr);
        RestoreDefaultSettings();
    }
};

TEST_F(SettingChangesTest, EverySettingOfTheThreeSchemasHasAPlaceOfItsOwn) {
    std::set<size_t> places;
#define KARVO_TEST_SKIP(text)
// NS is expanded only where a schema list is used, so redefining it between the lists points the
// same macro at another namespace. The set drops repeats, so its size equals kSettingCount only if
// no two settings share an index.
#define KARVO_TEST_PLACE(type, key, value) places.insert(SettingIndex(&NS::key));
#define NS config
    KARVO_CONFIG_SETTINGS(KARVO_TEST_SKIP, KARVO_TEST_PLACE)
#undef NS
#define NS buttons
    KARVO_BUTTON_SETTINGS(KARVO_TEST_SKIP, KARVO_TEST_PLACE)
#undef NS
#define NS colors
    KARVO_COLOR_SETTINGS(KARVO_TEST_SKIP, KARVO_TEST_PLACE)
#undef NS
#undef KARVO_TEST_PLACE
#undef KARVO_TEST_SKIP
    EXPECT_EQ(places.size(), kSettingCount);
    // kSettingCount itself is the answer for an address that is no setting, so no real setting may
    // have it.
    EXPECT_EQ(places.count(kSettingCount), 0u);
    // config::pane_cursor_bar and colors::pane_cursor_bar share a name.
    EXPECT_NE(SettingIndex(&config::pane_cursor_bar), SettingIndex(&colors::pane_cursor_bar));
    int other = 0;
    EXPECT_EQ(SettingIndex(&other), kSettingCount);
}

TEST_F(SettingChangesTest, ABatchAppliesWhatItWroteOnceWhenItCloses) {
    {
        // The batch applies its writes when it is destroyed, hence the inner braces.
        SettingsBatch_c batch;
        WriteSetting(config::font_bold, true);
        WriteSetting(config::font_height, 20);
        // The same value again is still a write.
        WriteSetting(config::conf_exit, config::conf_exit);
        WriteSetting(buttons::execute, 0);
        EXPECT_TRUE(applied.empty()) << "applied before the batch closed";
        EXPECT_TRUE(config::font_bold);
        EXPECT_EQ(config::font_height, 20) << "the value is stored at once";
    }
    ASSERT_EQ(applied.size(), 1u);
    const SettingChanges_c& c = applied[0];
    EXPECT_FALSE(c.preview);
    EXPECT_TRUE(c.Has(&config::font_bold));
    EXPECT_TRUE(c.Has(&config::font_height));
    EXPECT_TRUE(c.Has(&config::conf_exit));
    EXPECT_TRUE(c.HasButton());
    EXPECT_FALSE(c.Has(&config::font_name));
    EXPECT_FALSE(c.Has(&colors::pane_cursor_bar));
    EXPECT_TRUE(c.HasAny({&config::font_name, &config::font_bold}));
    EXPECT_FALSE(c.HasAny({&config::font_name, &config::color_scheme}));
}

TEST_F(SettingChangesTest, AnInnerBatchKeepsItsOwnWritesAndAppliesThemFirst) {
    {
        SettingsBatch_c outer;
        WriteSetting(config::find_folders, true);
        {
            SettingsBatch_c preview(SettingsBatch_c::Kind::Preview);
            WriteSetting(config::font_name, u"serif");
        }
        // The inner batch has closed while the outer is still open, so its set arrives first and
        // lacks find_folders, written before it began.
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_TRUE(applied[0].preview);
        EXPECT_TRUE(applied[0].Has(&config::font_name));
        EXPECT_FALSE(applied[0].Has(&config::find_folders));
        // With the inner batch gone, writes go to the outer one again.
        WriteSetting(colors::pane_back, 0x123456u);
    }
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_FALSE(applied[1].preview);
    EXPECT_TRUE(applied[1].Has(&config::find_folders));
    EXPECT_TRUE(applied[1].Has(&colors::pane_back));
    // The outer set leaves out the inner write, so font_name is not applied a second time.
    EXPECT_FALSE(applied[1].Has(&config::font_name));
    EXPECT_FALSE(applied[1].HasButton());
}

TEST_F(SettingChangesTest, WritesOutsideABatchAreOnlyStoredAndEmptyBatchesApplyNothing) {
    WriteSetting(config::splitter_x, 77);
    EXPECT_EQ(config::splitter_x, 77);
    { SettingsBatch_c nothing; }
    EXPECT_TRUE(applied.empty());
    // With no applier set, closing a batch reports to nobody, but the value written stays.
    SetSettingsApplier(nullptr);
    {
        SettingsBatch_c unheard;
        WriteSetting(config::font_bold, true);
    }
    EXPECT_TRUE(config::font_bold);
    EXPECT_TRUE(applied.empty());
}

}  // namespace
