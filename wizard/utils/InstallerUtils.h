#pragma once
// Helper routines that the installer's windows and engine share: text and the remembered sign-in values
// protected for the current user, the machine environment variable, the busy cursor, time texts, text extents,
// command-line path normalising and the reboot at the end. Scaling to the screen is ScaleToScreen.h.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/graphics/Colors.h"
#include "platform/vcl/classes/Geometry.h"

namespace vcl {
class TControl;
class TFont;
}  // namespace vcl

namespace quenor::wizard {

// Under the current user.
inline constexpr std::string_view kInstallerKey = "Software\\Quenor\\QuenorInstaller";
// Under the local machine.
inline constexpr std::string_view kMachineEnvironmentKey = "System\\CurrentControlSet\\Control\\Session Manager\\Environment";

// Text protected for the current user (as UTF-16, the form the protected values keep); empty optional
// when no key can be had. Unprotecting gives an empty text for data that does not unprotect for this user.
std::optional<std::vector<std::uint8_t>> ProtectText(std::string_view Text);
std::string UnprotectText(const std::vector<std::uint8_t>& Data);

// Every protected-value routine fails silently: nothing written, or an empty text read.
// An empty Value only deletes the stored value.
void SaveProtectedValue(std::string_view Value, std::string_view Name);
// Empty for a missing value, one that is not binary, or one that does not unprotect for this user.
std::string LoadProtectedValue(std::string_view Name);
void DeleteProtectedValues();

// Raises the registry error "Failed to set data for '<Name>'" when the value cannot be written.
void SetMachineEnvironmentVariable(std::string_view Name, std::string_view Value);

// Nested pairs; only the outermost changes the screen's cursor.
void BeginBusyCursor();
void EndBusyCursor();

// The busy cursor for the object's life, released also when the work raises.
class TBusyCursor {
 public:
  TBusyCursor() { BeginBusyCursor(); }
  ~TBusyCursor() { EndBusyCursor(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

void SetFontColor(std::initializer_list<vcl::TControl*> Controls, vcl::TColor Color);

// AUnit: 0 second, 1 minute, 2 hour.
std::string TimeUnitText(int Count, int AUnit);
std::string SecondsToText(std::uint32_t Seconds);
// "unknown" at speed 0.
std::string EstimatedTimeText(std::int64_t Remaining, std::int64_t Speed);

vcl::TSize GetTextExtent(std::string_view Text, const vcl::TFont& Font);

// "/" to "\", doubled "\" to one (a leading "\\" of a UNC or "\\?\" path stays), no trailing "\"
// except a drive root's.
std::string NormalizePath(std::string_view Path);

// Why nothing can be installed into Folder, as a message naming it: not a full path (a drive and a root,
// or a network share), characters no file name may hold, a drive the machine has not, a file of that
// name, or a nearest existing folder that takes no new entries (or a file standing where a folder would
// be made). Empty when the folder is usable, or empty itself (the engine asks for one then).
std::string UnusableFolderMessage(std::string_view Folder);

// Asks the machine to restart; every failure is silent.
void RebootComputer();

}  // namespace quenor::wizard
