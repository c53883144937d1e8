/*
 * Decides the mode from the arguments or the registry into an atomic flag, which Enabled reads
 * together with a suspend counter; deciding again also resets that counter.
 */
#include "runtime/diagnostics/TestMode.h"

#include <atomic>
#include <mutex>

#include "platform/core/settings/Registry.h"
#include "runtime/text/CommandLineSwitches.h"
#include "runtime/diagnostics/Logger.h"

namespace rt {

namespace {

std::atomic<bool> testModeOn{false};
std::atomic<int> suspendCount{0};
std::once_flag initialized;

bool GlobalKeyExists() {
  win::HKEY key = nullptr;
  if (win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, "Software\\Quenor\\TestMode", 0, win::KEY_READ, &key) !=
      win::ERROR_SUCCESS)
    return false;
  win::RegCloseKey(key);
  return true;
}

void Decide(const std::vector<std::string>& arguments) {
  bool on = false;
  if (FindCmdLineSwitch(arguments, "TestMode")) {
    on = true;
    Log("Test mode is on: switch TestMode");
  } else if (!FindCmdLineSwitch(arguments, "IgnoreGlobalTestMode") && GlobalKeyExists()) {
    on = true;
    Log("Test mode is on: key HKEY_LOCAL_MACHINE\\Software\\Quenor\\TestMode");
  }
  testModeOn.store(on);
  suspendCount.store(0);
}

}  // namespace

bool TTestMode::Enabled() {
  std::call_once(initialized, [] { Decide(ProgramArguments()); });
  // Suspensions nest: after two StartSuspend calls and one StopSuspend the count is 1, and the
  // mode still reads as off.
  return suspendCount.load() < 1 && testModeOn.load();
}

void TTestMode::StartSuspend() { ++suspendCount; }

void TTestMode::StopSuspend() { --suspendCount; }

void TTestMode::Initialize() { Initialize(ProgramArguments()); }

void TTestMode::Initialize(const std::vector<std::string>& arguments) {
  // Uses up the once flag, so that a later first call of Enabled keeps this decision instead of
  // deciding again from the process's arguments.
  std::call_once(initialized, [] {});
  Decide(arguments);
}

}  // namespace rt
