#pragma once
// The build's shortcuts in the all-users Start menu. A shortcut is the build's own when its target lies
// directly in the build's programs folder; another build's shortcut of the same name makes the new one
// "<name> (in <folder>).lnk".
#include <string>
#include <string_view>

#include "engine/shared/QuenorInstallation.h"

namespace quenor::extension {

// Raises the machine root wall's refusal rather than write a shortcut where the Start menu leads out.
void CreateStartMenuShortcuts(const engine::TQuenorProductInstallation& install, std::string_view mainExe);
// A Start menu folder that leads out of the machine is not entered: its shortcuts stay, and the log says so.
void RemoveStartMenuShortcuts(const engine::TQuenorProductInstallation& install);
bool IsShortcutOfInstallation(const engine::TQuenorProductInstallation& install, std::string_view shortcutFile);
std::string GetShortcutFileName(const engine::TQuenorProductInstallation& install, std::string_view folder);
void CreateShortcut(const engine::TQuenorProductInstallation& install, std::string_view mainExe,
                    std::string_view folder);
void RemoveShortcutsInFolder(const engine::TQuenorProductInstallation& install, std::string_view folder);

}  // namespace quenor::extension
