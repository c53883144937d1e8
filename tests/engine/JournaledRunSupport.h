#pragma once
// The journal a killed run leaves when it had made the files that stand at these paths now.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/installation/RunJournal.h"
#include "platform/core/files/Files.h"

namespace quenor::test {

inline engine::TJournaledRun MadeByTheRun(const std::filesystem::path& Place, const std::vector<std::string>& Paths) {
  {
    engine::TRunJournal journal(Place);
    for (const std::string& path : Paths) {
      win::FileIdentity made;
      if (!win::GetFileIdentity(path, made)) continue;
      journal.MadeFile(path, made);
      journal.FinishedFile(path, made);
    }
  }
  return engine::TJournaledRun::Read(Place).value_or(engine::TJournaledRun{});
}

}  // namespace quenor::test
