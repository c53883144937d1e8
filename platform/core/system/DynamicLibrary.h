#pragma once
// Libraries loaded at run time: LoadLibrary, GetProcAddress and FreeLibrary over the host's loader.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/system/LastError.h"

namespace win {

using HMODULE = void*;

// Loads a library by Windows path, host path or bare name (searched by the host's loader), binding all
// its symbols now and keeping them to itself. A library the run wrote and holds (HeldFile.h) is loaded from the
// file written, whatever stands at its path. Null when it fails, with the last error set:
// ERROR_MOD_NOT_FOUND (missing, or a library it needs is), ERROR_BAD_EXE_FORMAT (not a library).
HMODULE LoadLibrary(std::string_view fileName);
// Null with ERROR_PROC_NOT_FOUND when the library does not export the name.
void* GetProcAddress(HMODULE module, std::string_view name);
bool FreeLibrary(HMODULE module);
// Runs after every LoadLibrary, whatever the load did, on the loading thread: a library's start-up code
// may leave process state (the floating-point control words) that the program must put back. Set once at
// start-up; a load running while it is replaced sees the old or the new routine, never none halfway.
using TAfterLoadHook = void (*)();
void SetAfterLoadHook(TAfterLoadHook hook);
// The loader's own words about this thread's last failed load, lookup or unload.
std::string LibraryErrorText();

// A loaded library, unloaded when it goes.
class DynamicLibrary {
 public:
  // Null when the library cannot be loaded (see LoadLibrary).
  static std::unique_ptr<DynamicLibrary> Load(std::string_view fileName);

  explicit DynamicLibrary(HMODULE module) : module_(module) {}
  ~DynamicLibrary();
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  void* Symbol(std::string_view name) const { return GetProcAddress(module_, name); }
  // The exported function of that name as a pointer of the given function type; null when missing.
  template <typename Function>
  Function* Get(std::string_view name) const {
    return reinterpret_cast<Function*>(Symbol(name));
  }
  HMODULE Handle() const { return module_; }

 private:
  HMODULE module_;
};

}  // namespace win
