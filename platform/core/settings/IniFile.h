#pragma once
// The Windows profile functions over ini files named by Windows paths, with the reading rules and
// encodings of IniFileDocument. A file name without a folder is taken from C:\Windows, as Windows
// does. A missing file reads as empty; writing creates the file but not its folder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// The value of the first key of that name in the first section of that name, with one pair of
// enclosing quotes (' or ") removed; the default, less its trailing blanks, when there is none.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::string_view fileName);
// The value's leading number (decimal or "0x" hexadecimal, optionally signed; 0 when it has none),
// or the default when the key is missing or empty.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         std::string_view fileName);
// The names of all sections in file order (GetPrivateProfileSectionNames).
std::vector<std::string> GetPrivateProfileSectionNames(std::string_view fileName);
// The key names of a section in file order (GetPrivateProfileString with no key).
std::vector<std::string> GetPrivateProfileKeyNames(std::string_view section, std::string_view fileName);
// The "key=value" lines of a section, values as written (GetPrivateProfileSection).
std::vector<std::string> GetPrivateProfileSection(std::string_view section, std::string_view fileName);

// Sets a value; no value deletes the key, no key erases the section. Deleting from a missing file
// succeeds without creating it. False with the last error set when the file cannot be read or
// written (ERROR_PATH_NOT_FOUND for a missing folder, ERROR_ACCESS_DENIED for a read-only file).
bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, std::string_view fileName);

}  // namespace win
