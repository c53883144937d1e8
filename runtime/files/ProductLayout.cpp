/*
 * Finds the running executable and derives from its path whether it stands in an installed tree,
 * whether the client wrapper lies beside it and where the system folder is. Each basic answer is
 * computed once under a shared lock and kept, so files that appear or vanish later do not change
 * it. Posing another module path clears the two derived answers along with it.
 */
#include "runtime/files/ProductLayout.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/core/files/Files.h"
#include "platform/core/text/Text.h"
#include "platform/core/files/WinPath.h"
#include "runtime/files/FileNames.h"

namespace rt {

namespace {

struct Layout {
  std::mutex lock;
  std::optional<std::string> modulePath;
  std::optional<bool> installed;
  std::optional<bool> clientWrapper;
};

Layout& LayoutState() {
  static Layout layout;
  return layout;
}

// A program started from a sealed copy of itself in memory (the removal's hand-over) has no file of its own: it
// is known by its name in its working folder, the folder its starter made for it there.
std::string RunningExecutable() {
  std::error_code ec;
  auto host = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  constexpr std::string_view kInMemory = "/memfd:";
  constexpr std::string_view kDeleted = " (deleted)";
  std::string image = host.string();
  // An ordinary image path is converted as it stands. For an in-memory one, "/memfd:App.exe
  // (deleted)" is cut down to "App.exe" and placed in the working folder. The result is kept, so
  // the working folder at the first call decides.
  if (!image.starts_with(kInMemory)) return win::ToWindowsPath(host);
  image.erase(0, kInMemory.size());
  if (image.ends_with(kDeleted)) image.resize(image.size() - kDeleted.size());
  const auto folder = std::filesystem::current_path(ec);
  return ec ? std::string() : win::ToWindowsPath(folder / std::filesystem::path(image).filename());
}

// compute runs with the lock held, and the mutex is not recursive: a compute function that calls
// GetModulePath or another user of Kept would deadlock.
template <class T, class F>
T Kept(std::optional<T>& slot, F compute) {
  std::lock_guard guard(LayoutState().lock);
  if (!slot) slot = compute();
  return *slot;
}

}  // namespace

std::string GetModulePath() {
  return Kept(LayoutState().modulePath, [] { return RunningExecutable(); });
}

std::string GetApplicationPath() { return ExtractFilePath(GetModulePath()); }

std::string GetApplicationFileName() { return ExtractFileName(GetModulePath()); }

bool IsInstalledProductLayout() {
  // Computed before entering Kept, because GetApplicationPath takes the same lock.
  std::string parent = ExtractFilePath(ExcludeTrailingPathDelimiter(GetApplicationPath()));
  return Kept(LayoutState().installed, [&] { return win::FileExists(parent + "System\\PrefFolder.ini"); });
}

bool IsClientWrapperPresent() {
  std::string folder = GetApplicationPath();
  return Kept(LayoutState().clientWrapper, [&] { return win::FileExists(folder + "Kalvenor.dll"); });
}

std::string GetSystemPath() {
  if (IsInstalledProductLayout() || IsClientWrapperPresent()) {
    std::string folder = GetApplicationPath();
    // An executable already inside the system folder, as in "C:\Prod\System\App.exe", must not get
    // a second "System\". The comparison is in upper case because the path keeps its original
    // case.
    if (win::AsciiUpperCase(folder).find("\\SYSTEM\\") == std::string::npos) folder += "System\\";
    return folder;
  }
  return GetApplicationPath() + "System\\";
}

void SetModulePathForTesting(std::string_view modulePath) {
  auto& state = LayoutState();
  std::lock_guard guard(state.lock);
  state.modulePath = std::string(modulePath);
  state.installed.reset();
  state.clientWrapper.reset();
}

}  // namespace rt
