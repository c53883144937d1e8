#pragma once
// Puts folders of the test's own in the place of the host's program folders while it lives, so that a
// look-up finds only the programs the test placed, never one the host happens to have.
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/core/process/ProgramLookup.h"

namespace quenor::test {

class PosedHostPrograms {
 public:
  explicit PosedHostPrograms(std::vector<std::filesystem::path> folders = {})
      : saved_(std::exchange(win::HostProgramFolders, std::move(folders))) {}
  ~PosedHostPrograms() { win::HostProgramFolders = std::move(saved_); }
  PosedHostPrograms(const PosedHostPrograms&) = delete;
  PosedHostPrograms& operator=(const PosedHostPrograms&) = delete;

 private:
  std::vector<std::filesystem::path> saved_;
};

}  // namespace quenor::test
