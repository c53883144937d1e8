#pragma once
// A machine root in a temporary folder for a benchmark program's whole run, removed at its end.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/files/MachineRoot.h"

class TBenchMachineRoot {
 public:
  TBenchMachineRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quenor-bench-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    win::MachineRoot::Set(root_);
  }
  ~TBenchMachineRoot() { std::filesystem::remove_all(root_); }
  TBenchMachineRoot(const TBenchMachineRoot&) = delete;
  TBenchMachineRoot& operator=(const TBenchMachineRoot&) = delete;

 private:
  std::filesystem::path root_;
};
