#pragma once
// What others put into the folders of a first installation stopped (as a kill or a power cut leaves it)
// right after it saved its build record or later, and what the recovery at the next start must leave: one
// table for the unattended start and for the windowed one.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shared/QuenorInstallation.h"
#include "tests/wizard/ProductPlaces.h"

namespace quenor::wizard::test {

// The machine of the running test (its root is this process's), as the cases pose it.
class TRecoveryMachine {
 public:
  // Runs build 1's setup unattended until it stops at the step (QUENOR_STOP_AT_STEP); the stopped build's
  // unique ID, or empty.
  std::string StopFirstInstallAt(const std::string& Step) const;
  // A new file at the path, in place of any there.
  void Write(const std::string& Path, const std::string& Content) const;
  void MakeReadOnly(const std::string& Path) const;
  // A link in place of whatever stands at the path.
  void Link(const std::string& Link, const std::string& Target, bool Folder) const;
  // Another build of the product, installed after the stop with the default documents folder (emptied
  // of what the run put there first).
  void InstallOtherBuild() const;
  // Adds to the stopped run's journal, as another program of the user's might, that the run made the
  // files (with their identity now) and the folders at these paths, of any spelling.
  void Claim(const std::vector<std::string>& Files, const std::vector<std::string>& Folders) const;
  // Rewrites the stopped build's record as someone who can write the registry might.
  void Forge(const std::function<void(engine::TQuenorProductInstallation&)>& Edit) const;
  // A host folder beside the machine root, outside it.
  std::string Outside() const;
  void RemoveOutside() const;
  // Each path's content, link target or kind ("missing", "folder").
  std::map<std::string, std::string> Snapshot(const std::vector<std::string>& Paths) const;
  // The text with kOutside replaced.
  std::string Resolve(const std::string& Text) const;
  bool RecordExists(const std::string& UniqueID) const;
};

// Paths and log lines of a case may hold kOutside, which stands for TRecoveryMachine::Outside().
inline constexpr std::string_view kOutside = "%outside%";

struct TRecoveryCase {
  std::string Name;
  std::function<void(const TRecoveryMachine&)> Pose;
  std::vector<std::string> Kept;
  std::vector<std::string> Logged;
  // It changes the record or the folders the others plant in.
  bool OwnMachine = false;
};

// Where the first installation stops: before its first file, among its files, before its uninstaller.
inline const std::vector<std::string> kRecoveryStops = {"record-saved", "file-copy", "uninstaller-copy"};

const std::vector<TRecoveryCase>& RecoveryCases();

// The cases posed together on one machine: those that leave the record and its folders as the run made
// them go into one, each that changes them is one of its own. Each run of the installer is costly.
std::vector<TRecoveryCase> RecoveryMachines();

}  // namespace quenor::wizard::test
