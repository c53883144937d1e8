#include "platform/core/system/DynamicLibrary.h"

#include <dlfcn.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <vector>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/SameFile.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/process/HeldFile.h"

namespace win {

namespace {

thread_local std::string lastErrorText;
std::atomic<TAfterLoadHook> afterLoadHook{nullptr};

HMODULE RunAfterLoadHook(HMODULE module) {
  if (TAfterLoadHook hook = afterLoadHook.load()) {
    const int savedErrno = errno;
    const DWORD savedError = GetLastError();
    hook();
    errno = savedErrno;
    SetLastError(savedError);
  }
  return module;
}

void KeepLoaderError(DWORD code) {
  const char* text = dlerror();
  lastErrorText = text ? text : SysErrorMessage(code);
  SetLastError(code);
}

// A file that does not begin as a shared object does.
bool IsOtherThanLibrary(int file) {
  char magic[4] = {};
  const ssize_t got = ::pread(file, magic, sizeof magic, 0);
  return got >= 0 && std::string_view(magic, static_cast<std::size_t>(got)) != "\x7f" "ELF";
}

// A library loaded from a file is loaded by the descriptor it was opened beneath the wall at, so that no
// swap after the open changes what is mapped. The loader knows it by that descriptor's path, and by the path
// of each descriptor it was loaded by again, for as long as it stays loaded: a later load by a path it knows
// is that library's. So a descriptor stays open, its number unused by any other, until the loader has let its
// library go, and a library loaded already is loaded again by the name the loader has for it.
struct LoadedFiles {
  std::mutex lock;
  std::map<HMODULE, std::vector<UniqueFd>> files;
};
LoadedFiles& GetLoadedFiles() {
  static LoadedFiles loaded;
  return loaded;
}

// The library loaded from the file open at file, loaded again by its first descriptor's name; null when none
// is loaded from it.
HMODULE LoadAgain(int file) {
  auto& loaded = GetLoadedFiles();
  std::lock_guard guard(loaded.lock);
  for (const auto& [module, descriptors] : loaded.files) {
    if (!IsSameFile(descriptors.front().Get(), file)) continue;
    // Nothing is mapped or run: a library the loader has let go meanwhile is loaded anew by the caller.
    return dlopen(OpenedPath(descriptors.front().Get()).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  }
  return nullptr;
}

HMODULE LoadFile(const fs::path& path) {
  // A library the run wrote and holds is the file it wrote, whatever stands at its name by now.
  UniqueFd file = OpenHeldFile(path);
  if (!file) file = OpenBeneath(path, O_RDONLY);
  if (!file) {
    dlerror();
    KeepLoaderError(errno == ENOENT || errno == ENOTDIR ? ERROR_MOD_NOT_FOUND : ErrorFromErrno(errno));
    return nullptr;
  }
  if (HMODULE module = LoadAgain(file.Get())) return module;
  HMODULE module = dlopen(OpenedPath(file.Get()).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    KeepLoaderError(IsOtherThanLibrary(file.Get()) ? ERROR_BAD_EXE_FORMAT : ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  auto& loaded = GetLoadedFiles();
  std::lock_guard guard(loaded.lock);
  loaded.files[module].push_back(std::move(file));
  return module;
}

void ForgetLoadedFile(HMODULE module) {
  auto& loaded = GetLoadedFiles();
  std::lock_guard guard(loaded.lock);
  const auto found = loaded.files.find(module);
  if (found == loaded.files.end()) return;
  // Still loaded (by another load, or kept after its last unload, as one with unique symbols is): the loader
  // still knows it by each of its names.
  if (void* kept = dlopen(OpenedPath(found->second.front().Get()).c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
    dlclose(kept);
    return;
  }
  loaded.files.erase(found);
}

}  // namespace

HMODULE LoadLibrary(std::string_view fileName) {
  // A bare name goes to the loader's search as it is; anything with a folder is a path here.
  const bool bare = fileName.find_first_of("\\/:") == std::string_view::npos;
  if (!bare) return RunAfterLoadHook(LoadFile(ToHostPath(fileName)));
  if (HMODULE module = dlopen(std::string(fileName).c_str(), RTLD_NOW | RTLD_LOCAL)) return RunAfterLoadHook(module);
  KeepLoaderError(ERROR_MOD_NOT_FOUND);
  return RunAfterLoadHook(nullptr);
}

void SetAfterLoadHook(TAfterLoadHook hook) { afterLoadHook.store(hook); }

void* GetProcAddress(HMODULE module, std::string_view name) {
  if (!module) return SetLastError(ERROR_INVALID_HANDLE), nullptr;
  dlerror();
  if (void* symbol = dlsym(module, std::string(name).c_str())) return symbol;
  KeepLoaderError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

bool FreeLibrary(HMODULE module) {
  if (!module) return SetLastError(ERROR_INVALID_HANDLE), false;
  if (dlclose(module) == 0) {
    ForgetLoadedFile(module);
    return true;
  }
  KeepLoaderError(ERROR_INVALID_HANDLE);
  return false;
}

std::string LibraryErrorText() { return lastErrorText; }

std::unique_ptr<DynamicLibrary> DynamicLibrary::Load(std::string_view fileName) {
  HMODULE module = LoadLibrary(fileName);
  return module ? std::make_unique<DynamicLibrary>(module) : nullptr;
}

DynamicLibrary::~DynamicLibrary() { FreeLibrary(module_); }

}  // namespace win
