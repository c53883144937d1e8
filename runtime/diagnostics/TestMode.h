#pragma once
// Whether the process runs in automated-test mode: the switch "TestMode", or else, unless the switch
// "IgnoreGlobalTestMode" is given, the machine-wide key HKLM\Software\Quenor\TestMode. A counter
// suspends the mode between StartSuspend and StopSuspend.
#include <string>
#include <vector>

namespace rt {

class TTestMode {
 public:
  static bool Enabled();
  static void StartSuspend();
  static void StopSuspend();

  // Decides the mode from these arguments (the process's own on first use) and logs a mode found on,
  // naming the switch or key that set it, so a leftover one shows in the log. The program calls it
  // once the logger runs.
  static void Initialize();
  static void Initialize(const std::vector<std::string>& arguments);
};

}  // namespace rt
