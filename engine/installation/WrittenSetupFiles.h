#pragma once
// The files a run wrote into its payload folder for the setup's copy steps (the licence agreements, the help
// index), known by their paths and the identity of the file written: a step copies those alone, and each only
// while its name still leads to the file written, never what a listing of the folder finds there.
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/files/Files.h"

namespace quenor::engine {

class TWrittenSetupFiles {
 public:
  using TFile = std::pair<std::string, win::FileIdentity>;
  // Path is the file's Windows path, Identity the file written there.
  void Note(std::string_view Path, const win::FileIdentity& Identity);
  // Forgets every file below Folder: it is written anew.
  void ForgetBelow(std::string_view Folder);
  // The files noted in Folder itself (not below it) whose names end in Extension, in name order.
  std::vector<TFile> In(std::string_view Folder, std::string_view Extension) const;

 private:
  mutable std::mutex FLock;
  std::vector<TFile> FFiles;
};

}  // namespace quenor::engine
