/*
 * Gives the fuzz targets a temporary directory that stands in for a Windows machine's root, and
 * puts their input into it. The helpers call UseFuzzMachine first, because ToHostPath must map
 * their C:\Fuzz paths into that root. The directory lasts for the process and is removed at a
 * normal exit.
 */
#include "fuzz/FuzzSupport.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/WinPath.h"

namespace quenor::fuzz {

namespace {

namespace fs = std::filesystem;

struct FuzzMachine {
  fs::path root;
  FuzzMachine() {
    std::string pattern = (fs::temp_directory_path() / "quenor-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real directory name
    // afterwards.
    if (!mkdtemp(pattern.data())) abort();
    root = pattern;
    win::MachineRoot::Set(root);
    setenv("QUENOR_MACHINE_ROOT", root.c_str(), 1);
    fs::create_directories(win::ToHostPath("C:\\Fuzz"));
  }
  ~FuzzMachine() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

}  // namespace

void UseFuzzMachine() { static FuzzMachine machine; }

std::string WriteInput(const std::uint8_t* Data, std::size_t Size, std::string_view Name) {
  UseFuzzMachine();
  const std::string path = "C:\\Fuzz\\" + std::string(Name);
  std::ofstream out(win::ToHostPath(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  return path;
}

std::string EmptyFolder(std::string_view Name) {
  UseFuzzMachine();
  const std::string path = "C:\\Fuzz\\" + std::string(Name);
  const fs::path host = win::ToHostPath(path);
  std::error_code ec;
  fs::remove_all(host, ec);
  fs::create_directories(host);
  return path;
}

}  // namespace quenor::fuzz
