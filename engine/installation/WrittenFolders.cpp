#include "engine/installation/WrittenFolders.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/SameFile.h"
#include "platform/core/files/WinPath.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/MachineWall.h"
#include "runtime/text/ShownName.h"

namespace quenor::engine {

namespace {

// Folders held open at most: a quarter of the descriptors the process may have, so that a product of
// many folders never runs out of them. Beyond, a folder is known by its identity alone.
std::size_t MostDescriptors() {
  static const std::size_t most = [] {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::size_t{256};
    return std::max<std::size_t>(static_cast<std::size_t>(limit.rlim_cur) / 4, 16);
  }();
  return most;
}


bool Removed(const win::UniqueFd& Fd) {
  struct stat st;
  return Fd && ::fstat(Fd.Get(), &st) == 0 && st.st_nlink == 0;
}

// Where the folder open at Fd lies now: a Windows path inside the machine, a host path outside it.
std::string WhereNow(const win::UniqueFd& Fd) {
  if (!Fd || Removed(Fd)) return {};
  const std::filesystem::path now = win::RealPathOf(Fd.Get());
  return now.empty() ? std::string() : win::ToWindowsPath(now);
}

// The refusal of a folder held whose path leads elsewhere now: to a link out of the machine, the wall's
// own words; else where the folder went.
std::string Refusal(const std::string& Folder, const win::UniqueFd& Held) {
  if (std::string refusal = rt::LeadsOutRefusal(Folder, rt::kInstallInto); !refusal.empty()) return refusal;
  return rt::MovedAwayRefusal(Folder, rt::kInstallInto, WhereNow(Held));
}

}  // namespace

void TWrittenFolders::Hold(std::string_view Folder, win::UniqueFd Opened) {
  struct stat st;
  if (!Opened || ::fstat(Opened.Get(), &st) != 0) return;
  const std::string folder = rt::BarePath(Folder);
  std::lock_guard guard(FLock);
  THeld& held = FHeld[folder];
  if (held.Found.st_ino != 0) {
    if (win::IsSameFile(st, held.Found)) return;
    // Removed while empty (another run's roll-back) and made again: the folder from now on. Else the
    // refusal names the topmost folder moved away, which may lie above this one.
    if (!Removed(held.Fd)) {
      CheckHeldInPlace();
      throw rt::Exception(Refusal(folder, held.Fd));
    }
    held.Fd.Reset();
    --FDescriptors;
  }
  held.Found = st;
  if (FDescriptors < MostDescriptors()) {
    held.Fd = std::move(Opened);
    ++FDescriptors;
  }
}

bool TWrittenFolders::InPlace(const std::string& Folder, const THeld& Held) {
  struct stat now;
  const win::UniqueFd at = win::OpenBeneath(win::ToHostPath(Folder), O_PATH | O_DIRECTORY);
  return (at && ::fstat(at.Get(), &now) == 0 && win::IsSameFile(now, Held.Found)) || Removed(Held.Fd);
}

void TWrittenFolders::CheckInPlace() const {
  std::lock_guard guard(FLock);
  CheckHeldInPlace();
}

void TWrittenFolders::CheckHeldInPlace() const {
  const auto inPlace = [](const auto& held) { return InPlace(held.first, held.second); };
  if (std::all_of(FHeld.begin(), FHeld.end(), inPlace)) return;
  // Moved while the look went on, a folder above the first found may have gone with it: looked at again,
  // the topmost is named.
  for (const auto& held : FHeld)
    if (!inPlace(held)) throw rt::Exception(Refusal(held.first, held.second.Fd));
}

int TWrittenFolders::MovedAwayHold(const std::string& Folder) const {
  const auto found = FHeld.find(Folder);
  if (found == FHeld.end()) return -1;
  const THeld& held = found->second;
  if (!held.MovedAway) held.MovedAway = !InPlace(Folder, held);
  return *held.MovedAway && held.Fd ? held.Fd.Get() : -1;
}

bool TWrittenFolders::DeleteFromMovedAway(std::string_view Path, const win::FileIdentity* Made) const {
  const std::string path = rt::BarePath(Path);
  std::lock_guard guard(FLock);
  const int folder = MovedAwayHold(rt::BarePath(rt::ExtractFilePath(path)));
  if (folder < 0) return false;
  const std::string name = rt::ExtractFileName(path);
  struct stat st;
  const bool ours = ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                    (Made ? *Made != win::FileIdentity{} && st.st_dev == Made->device && st.st_ino == Made->inode
                          : S_ISREG(st.st_mode));
  if (!ours || !win::RemoveIn(folder, name)) return false;
  rt::LogFmt("Deleting file %s from where its folder was moved", {rt::ShownName(path)});
  return true;
}

bool TWrittenFolders::RemoveMovedAway(std::string_view Folder) const {
  const std::string folder = rt::BarePath(Folder);
  std::lock_guard guard(FLock);
  const int own = MovedAwayHold(folder);
  if (own < 0) return false;
  const THeld& held = FHeld.find(folder)->second;
  if (std::exchange(held.Settled, true)) return true;
  const int above = MovedAwayHold(rt::BarePath(rt::ExtractFilePath(folder)));
  const std::string name = rt::ExtractFileName(folder);
  if (above >= 0 && win::NamesFile(above, name.c_str(), held.Found) &&
      win::RemoveIn(above, name, /*folderEntry=*/true))
    return true;
  const std::string where = WhereNow(held.Fd);
  rt::Log("Leaving folder " + rt::ShownName(folder) + " where it was moved" +
          (where.empty() ? std::string() : ", to " + rt::ShownName(where)));
  return true;
}

void TWrittenFolders::Clear() {
  std::lock_guard guard(FLock);
  FHeld.clear();
  FDescriptors = 0;
}

}  // namespace quenor::engine
