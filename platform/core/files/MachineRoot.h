#pragma once
// The emulated Windows machine: one host folder holds its drives, registry store and per-user state.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace win {

namespace fs = std::filesystem;

class MachineRoot {
 public:
  // The machine root: QUENOR_MACHINE_ROOT, else ~/.local/share/quenor/machine, unless Set was called.
  static fs::path Get();
  // Points the process at another machine root (tests do, per test) and forgets mapped drives.
  static void Set(const fs::path& root);

  // The host folder of a drive letter: a mapped one, else <root>/drive_<letter>.
  static fs::path DriveFolder(char letter);
  static void MapDrive(char letter, const fs::path& hostFolder);

  // A host folder outside the machine that a person named for a program to write in (a build tool's output
  // folder): a wall of its own, written beneath as the machine is, for the rest of the process. Outside every
  // wall the host is only read.
  static void AddChosenWall(const fs::path& hostFolder);

  // The host folders that wall the machine in: the mapped drives' folders, the chosen walls, then the root.
  // Generation changes whenever they may have, so a holder of them knows when to look again.
  static std::vector<fs::path> WallFolders();
  static unsigned Generation();

  // The Windows user the machine runs as: QUENOR_USER_NAME, else "User".
  static std::string UserName();

  // The host folder for the layer's own state (registry store, key files, mutex files).
  static fs::path StateFolder();
  // A file of the machine that lies on no drive (one of its state) as a message names it: its place in the
  // machine root ("system\registry.db"), which shows nothing of the host's folders around it.
  static std::string Shown(const fs::path& host);
};

}  // namespace win
