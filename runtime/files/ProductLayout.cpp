#include "runtime/files/ProductLayout.h"

#include <filesystem>
#include <mutex>
#include <optional>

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

std::string RunningExecutable() {
  std::error_code ec;
  auto host = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : win::ToWindowsPath(host);
}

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
