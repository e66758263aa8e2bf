// The schemas of the three settings files over the settings variables, and
// where the files lie.
#pragma once

#include <string>
#include <string_view>

class SavedVarFile_c;

void BuildConfigSchema(SavedVarFile_c& file);
void BuildButtonsSchema(SavedVarFile_c& file);
void BuildColorsSchema(SavedVarFile_c& file);

// Puts every settings variable back to its compiled-in default.
void RestoreDefaultSettings();

// Paths below the program folder (which ends with a backslash).
std::u16string ConfigFilePath(std::u16string_view programFolder);
std::u16string ButtonsFilePath(std::u16string_view programFolder);
std::u16string RecentFilePath(std::u16string_view programFolder);
// programFolder + "Colors\" + scheme + "\"
std::u16string SchemeFolder(std::u16string_view programFolder, std::u16string_view scheme);
std::u16string ColorsFilePath(std::u16string_view schemeFolder);
std::u16string GroupsFilePath(std::u16string_view schemeFolder);
