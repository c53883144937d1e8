/*
 * Keeps the process-wide choice of machine root, drive folders and further walls in one State,
 * guarded by one mutex. The root is settled by the first Get or by Set, and drive lookups build on
 * it. That mutex is not recursive, so code that needs Get calls it before taking the lock itself.
 * Set, MapDrive and AddChosenWall raise an atomic counter, by which holders of an earlier
 * WallFolders result can tell it may be stale.
 */
#include "platform/core/files/MachineRoot.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/core/text/Text.h"

namespace win {

namespace {
struct State {
  std::mutex lock;
  std::optional<fs::path> root;
  std::map<char, fs::path> drives;
  std::vector<fs::path> chosen;
  // <root>/drive_<letter> of the drives asked for, kept: every path lookup asks.
  std::map<char, fs::path> driveFolders;
};

std::atomic<unsigned> generation{0};

State& GetState() {
  static State state;
  return state;
}

// A variable set but empty counts as unset. The result may be relative; Get makes it absolute.
fs::path DefaultRoot() {
  if (const char* env = std::getenv("QUENOR_MACHINE_ROOT"); env && *env) return fs::path(env);
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".local/share/quenor/machine";
}
// A Windows machine always has its system drive.
void CreateSystemDrive(const fs::path& root) {
  std::error_code ec;
  fs::create_directories(root / "drive_c", ec);
}
}  // namespace

fs::path MachineRoot::Get() {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  if (!state.root) {
    state.root = fs::absolute(DefaultRoot()).lexically_normal();
    CreateSystemDrive(*state.root);
  }
  return *state.root;
}

// Drives mapped and folders remembered under the old root are dropped, but chosen walls stay.
void MachineRoot::Set(const fs::path& root) {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  state.root = fs::absolute(root).lexically_normal();
  state.drives.clear();
  state.driveFolders.clear();
  ++generation;
  CreateSystemDrive(*state.root);
}

fs::path MachineRoot::DriveFolder(char letter) {
  letter = AsciiUpper(letter);
  {
    auto& state = GetState();
    std::lock_guard guard(state.lock);
    // Mapped drives are looked up first, so a mapping made after a default folder was remembered
    // still wins.
    if (auto it = state.drives.find(letter); it != state.drives.end()) return it->second;
    if (auto it = state.driveFolders.find(letter); it != state.driveFolders.end()) return it->second;
  }
  // Get locks the mutex itself, so the lock above must have ended its scope by here.
  fs::path folder = Get() / (std::string("drive_") + AsciiLower(letter));
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  // A Set in between made it another root's.
  if (state.root && folder.parent_path() == *state.root) state.driveFolders.emplace(letter, folder);
  return folder;
}

void MachineRoot::MapDrive(char letter, const fs::path& hostFolder) {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  state.drives[AsciiUpper(letter)] = fs::absolute(hostFolder).lexically_normal();
  ++generation;
}

void MachineRoot::AddChosenWall(const fs::path& hostFolder) {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  fs::path folder = fs::absolute(hostFolder).lexically_normal();
  // A trailing slash survives normalizing: "/out/" has no filename, so its parent "/out" is kept,
  // without the slash.
  state.chosen.push_back(folder.has_filename() ? folder : folder.parent_path());
  ++generation;
}

std::vector<fs::path> MachineRoot::WallFolders() {
  // Taken before the lock, which Get needs too; it also settles the root if nothing has yet.
  const fs::path root = Get();
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  std::vector<fs::path> walls;
  for (const auto& [letter, folder] : state.drives) walls.push_back(folder);
  walls.insert(walls.end(), state.chosen.begin(), state.chosen.end());
  walls.push_back(root);
  return walls;
}

unsigned MachineRoot::Generation() { return generation.load(); }

std::string MachineRoot::UserName() {
  if (const char* env = std::getenv("QUENOR_USER_NAME"); env && *env) return env;
  return "User";
}

fs::path MachineRoot::StateFolder() { return Get() / "system"; }

std::string MachineRoot::Shown(const fs::path& host) {
  const fs::path relative = host.lexically_normal().lexically_relative(Get().lexically_normal());
  // With root /m, /m/system/registry.db gives system\registry.db, while /etc/x gives ../etc/x and
  // is shown as its full host path.
  if (relative.empty() || *relative.begin() == "..") return host.string();
  std::string shown = relative.string();
  std::replace(shown.begin(), shown.end(), '/', '\\');
  return shown;
}

}  // namespace win
