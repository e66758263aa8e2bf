/*
 * Expands the settings tables into code. Each builder adds the comments and keys of one file in
 * table order, binds every key to its variable, and then limits the numeric items; a further
 * expansion assigns the defaults. The path functions only join strings, so a folder passed to them
 * must already end with a backslash.
 */
#include "settings/settings_schemas.h"

#include "settings/saved_var_file.h"
#include "settings/saved_var_kinds.h"
#include "settings/setting_changes.h"
#include "settings/settings_vars.h"

#define KARVO_ADD_COMMENT(text) file.AddComment(text);
// NS is replaced by the namespace defined at the point of use: for config, the row of splitter_x
// becomes file.AddInt(u"splitter_x", &config::splitter_x).
#define KARVO_ADD_SETTING(type, key, value) file.Add##type(u## #key, &NS::key);

namespace {

// Every number item keeps the range the table gives its setting.
void SetRanges(SavedVarFile_c& file) {
    // Runs after the items are added. The cast picks out the Int items, and the address of each
    // one's target variable finds its range.
    for (size_t i = 0; i < file.VarCount(); ++i)
        if (auto* item = dynamic_cast<SavedVar_Int_c*>(file.VarAt(i))) item->SetRange(SettingRange(*item->Target()));
}

}  // namespace

void BuildConfigSchema(SavedVarFile_c& file) {
#define NS config
    KARVO_CONFIG_SETTINGS(KARVO_ADD_COMMENT, KARVO_ADD_SETTING)
#undef NS
    SetRanges(file);
}

void BuildButtonsSchema(SavedVarFile_c& file) {
#define NS buttons
    KARVO_BUTTON_SETTINGS(KARVO_ADD_COMMENT, KARVO_ADD_SETTING)
#undef NS
    SetRanges(file);
}

void BuildColorsSchema(SavedVarFile_c& file) {
#define NS colors
    KARVO_COLOR_SETTINGS(KARVO_ADD_COMMENT, KARVO_ADD_SETTING)
#undef NS
    for (size_t i = 0; i < file.VarCount(); ++i)
        if (auto* item = dynamic_cast<SavedVar_Dword_c*>(file.VarAt(i))) item->SetHighest(KARVO_COLOR_HIGHEST);
}

#undef KARVO_ADD_SETTING
#undef KARVO_ADD_COMMENT

#define KARVO_SKIP_COMMENT(text)
// A plain assignment, not WriteSetting, so restoring the defaults records nothing even while a
// batch is open.
#define KARVO_RESTORE_SETTING(type, key, value) NS::key = value;

void RestoreDefaultSettings(){
#define NS config
    KARVO_CONFIG_SETTINGS(KARVO_SKIP_COMMENT, KARVO_RESTORE_SETTING)
#undef NS
#define NS buttons
        KARVO_BUTTON_SETTINGS(KARVO_SKIP_COMMENT, KARVO_RESTORE_SETTING)
#undef NS
#define NS colors
            KARVO_COLOR_SETTINGS(KARVO_SKIP_COMMENT, KARVO_RESTORE_SETTING)
#undef NS
}

std::u16string ConfigFilePath(std::u16string_view programFolder) {
    return std::u16string(programFolder) + u"config.ini";
}

std::u16string ButtonsFilePath(std::u16string_view programFolder) {
    return std::u16string(programFolder) + u"buttons.ini";
}

std::u16string RecentFilePath(std::u16string_view programFolder) {
    return std::u16string(programFolder) + u"recent.txt";
}

std::u16string SchemeFolder(std::u16string_view programFolder, std::u16string_view scheme) {
    // The closing backslash lets ColorsFilePath append its name directly: scheme "blue" leads to
    // "Colors\blue\colors.ini" below the program folder.
    return std::u16string(programFolder) + u"Colors\\" + std::u16string(scheme) + u"\\";
}

std::u16string ColorsFilePath(std::u16string_view schemeFolder) { return std::u16string(schemeFolder) + u"colors.ini"; }

std::u16string GroupsFilePath(std::u16string_view schemeFolder) { return std::u16string(schemeFolder) + u"groups.ini"; }
