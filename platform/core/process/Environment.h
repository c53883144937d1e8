#pragma once
// The Windows environment of the emulated machine: the variables Windows sets for a user session,
// pointing into the machine root, plus what the process sets itself. Host variables are not seen, except
// PATH, which the programs started see as "Path"; the system's own program lookup never uses it
// (ProgramLookup.h).
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace win {

// Empty optional (and ERROR_ENVVAR_NOT_FOUND) when the variable is not set; names without regard to case.
std::optional<std::string> GetEnvironmentVariable(std::string_view name);
// An empty optional value removes the variable for this process.
void SetEnvironmentVariable(std::string_view name, std::optional<std::string> value);
// Replaces each "%NAME%" of a set variable by its value; unknown names stay as written.
std::string ExpandEnvironmentStrings(std::string_view text);
// Every variable, for a child process's environment.
std::map<std::string, std::string> GetEnvironmentStrings();

}  // namespace win
