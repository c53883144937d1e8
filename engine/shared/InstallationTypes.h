#pragma once
// The installer's run modes with their texts, the reversible scrambler of stored passwords and two
// token helpers.
#include <string>
#include <string_view>

namespace quenor::engine {

enum class TInstallMode { imInstall, imModify, imUpdate, imUninstall };
enum class TUninstallMode {
  umUninstall,            // remove the product, keep the user's preferences
  umRemovePreferences,    // remove only the preferences
  umUninstallCompletely,  // remove both
};
enum class TUIType { uiFull, uiSimple, uiNone };

// "Install", "Modify", "Update", "Uninstall".
std::string_view InstallModeText(TInstallMode mode);
// "Full", "Simple", "None": the values of the "-UI:" switch.
std::string_view UITypeText(TUIType type);
// ASCII case ignored; other text raises "Wrong UI type value: " and the text, or the reason when it is
// empty.
TUIType StrToUIType(std::string_view text);

// Two upper-case hexadecimal digits per byte of the text in the ANSI code page.
std::string ScramblePassword(std::string_view text);
std::string UnscramblePassword(std::string_view text);

// Token is the text before the first separator (case-sensitive) and text keeps what follows it; without
// a separator the token is the whole text and text becomes empty.
void CutToken(std::string& text, std::string_view separator, std::string& token);
// The text before the first separator, or the whole text.
std::string TextBefore(std::string_view text, std::string_view separator);

}  // namespace quenor::engine
