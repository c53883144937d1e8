#pragma once
// The installer program's entry: the launcher role (start an elevated copy of itself and pass its exit
// code on) or the installer role (logging, the main window and the message loop).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quenor::wizard {

// The command line without its program part, trimmed.
std::string SkipProgramName(std::string_view CommandLine);
// The arguments for the elevated copy: Arguments (without the program name) less every argument that is
// an elevation switch as a whole; any other argument stays as it is, a switch's name inside it included.
std::vector<std::string> ArgumentsWithoutElevationSwitches(const std::vector<std::string>& Arguments);
// Whether an argument is one of the program entry's own switches of elevation ("-RunAsInvoker", "-RunAsAdmin",
// or with "/"), in any letter case.
bool IsElevationSwitch(std::string_view Argument);
// Whether an argument is the switch that makes this process the installer.
bool IsInstallerRole(const std::vector<std::string>& Arguments);
// The parameters of the elevated copy: "-RunAsInvoker", a blank, and ArgumentsWithoutElevationSwitches
// quoted so that win::SplitArguments gives each back unchanged.
std::string RelaunchParameters(const std::vector<std::string>& Arguments);

inline constexpr const char* kNoDisplayMessage = "No display available; run with -UI:None";

// An error before the user interface exists, logged as "ERROR: %s": on standard error when ToConsole or
// drawn offscreen, else in the system's plain message box with Caption and Icon (vcl::MB_ICON...), which
// waits for OK.
void ReportStartupError(std::string_view Message, bool ToConsole, std::string_view Caption, std::uint32_t Icon);

// The program's main: the exit code of the process.
int InstallerMain(int argc, char** argv);

}  // namespace quenor::wizard
