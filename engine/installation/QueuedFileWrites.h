#pragma once
// The files of one archive that the install worker hands to a few writers while it goes on with the next
// entries: every check, the lock test and the roll-back item stay on the worker's thread before the
// write is queued. A write that fails deletes what it wrote and keeps its exception, so that the worker
// meets the failure as its own and does the entry again there.
#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/archives/ParallelFileWriter.h"
#include "engine/schema/InstallationPackage.h"
#include "engine/schema/SchemaEnums.h"
#include "platform/core/text/Text.h"

namespace quenor::engine {

class TQueuedFileWrites {
 public:
  struct TWrite {
    int Index = 0;
    TFileBase Base{};
    std::string Relative;
    std::optional<TPackageFile> Described;
    // Set by the writer, under the lock.
    std::exception_ptr Failure;
    bool Done = false;
  };
  // The write's work beyond the bytes (integrity and native-image checks); raises on failure.
  using TAfterWrite = std::function<void(const TWrite&)>;

  TQueuedFileWrites();
  ~TQueuedFileWrites();

  // Queues writing Data with Time to Target (a long-path name).
  void Add(TWrite Write, std::string Target, std::vector<std::uint8_t> Data, win::FileTimeValue Time,
           TAfterWrite After);
  // Whether a queued write of this file has not ended yet.
  bool Pending(std::string_view Target);
  // Waits for every queued write.
  void Wait() { FWriters.Finish(); }
  // Waits for every queued write; the writes that failed, in the order they were queued, are handed over
  // and forgotten.
  std::vector<TWrite> FinishAndTakeFailures();
  bool AnyFailed() const { return FFailed.load(); }
  // While the worker does failed entries again, nothing is queued.
  bool Redoing = false;

 private:
  void DropDone();

  std::deque<TWrite> FWrites;
  std::mutex FLock;
  std::unordered_set<std::string, win::TextHashNoCase, win::TextEqualNoCase> FPending;
  std::atomic<bool> FFailed = false;
  // Last: its threads end before the records they fill go.
  TParallelFileWriter FWriters;
};

}  // namespace quenor::engine
