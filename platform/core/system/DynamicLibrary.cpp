#include "platform/core/system/DynamicLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <fstream>

#include "platform/core/files/WinPath.h"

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

// A file that is there but does not begin as a shared object does.
bool IsOtherThanLibrary(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  char magic[4] = {};
  in.read(magic, sizeof magic);
  return std::string_view(magic, static_cast<std::size_t>(in.gcount())) != "\x7f" "ELF";
}

}  // namespace

HMODULE LoadLibrary(std::string_view fileName) {
  // A bare name goes to the loader's search as it is; anything with a folder is a path here.
  const bool bare = fileName.find_first_of("\\/:") == std::string_view::npos;
  const fs::path path = bare ? fs::path(std::string(fileName)) : ToHostPath(fileName);
  if (HMODULE module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return RunAfterLoadHook(module);
  KeepLoaderError(!bare && IsOtherThanLibrary(path) ? ERROR_BAD_EXE_FORMAT : ERROR_MOD_NOT_FOUND);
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
  if (dlclose(module) == 0) return true;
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
