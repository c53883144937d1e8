/*
 * Queues file writes to a pool of writer threads and keeps one record for each, so the caller can
 * later collect those that failed. Add makes the record, the writer sets its outcome under FLock,
 * and FinishAndTakeFailures waits and hands the failures over.
 */
#include "engine/installation/QueuedFileWrites.h"

#include "engine/archives/ZipFile.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FSUtils.h"

namespace quenor::engine {

namespace {

// Bytes waiting to be written at once: the memory an install holds stays flat in the number of files.
constexpr std::size_t kMaxQueuedBytes = 0x4000000;
// Finished records are dropped from the front once this many are kept.
constexpr std::size_t kKeptRecords = 1024;

}  // namespace

TQueuedFileWrites::TQueuedFileWrites() : FWriters(TParallelFileWriter::DefaultThreads(), kMaxQueuedBytes) {}

TQueuedFileWrites::~TQueuedFileWrites() { FWriters.Finish(); }

void TQueuedFileWrites::Add(TWrite Write, std::string Target, std::vector<std::uint8_t> Data,
                            win::FileTimeValue Time, TAfterWrite After) {
  TWrite* record = nullptr;
  {
    std::lock_guard guard(FLock);
    DropDone();
    record = &FWrites.emplace_back(std::move(Write));
    FPending.insert(Target);
  }
  // Read before the lambda moves Data away: the order in which call arguments are evaluated is not
  // fixed.
  const std::size_t bytes = Data.size();
  FWriters.Add(Target, bytes,
               [this, record, target = std::move(Target), data = std::move(Data), Time, after = std::move(After)](
                   std::string&) {
                 std::exception_ptr failure;
                 try {
                   TZipFile::WriteEntryFile(target, data, Time);
                   after(*record);
                 } catch (...) {
                   failure = std::current_exception();
                   try {
                     rt::DeleteFileIfExists(target);
                   } catch (...) {
                     rt::LogException("TInstallationManager.InstallPackage");
                   }
                 }
                 // The last use of the record: once Done is set and the lock released, DropDone
                 // may free it.
                 std::lock_guard guard(FLock);
                 record->Failure = failure;
                 record->Done = true;
                 if (failure) FFailed = true;
                 FPending.erase(target);
                 // The writer goes on with the next write: the worker meets the failure itself.
                 return true;
               });
}

bool TQueuedFileWrites::Pending(std::string_view Target) {
  std::lock_guard guard(FLock);
  return FPending.contains(std::string(Target));
}

std::vector<TQueuedFileWrites::TWrite> TQueuedFileWrites::FinishAndTakeFailures() {
  // Must come before the lock is taken: a writer needs FLock to end its write, so waiting while
  // holding it would never end.
  FWriters.Finish();
  std::lock_guard guard(FLock);
  std::vector<TWrite> failures;
  for (TWrite& write : FWrites)
    if (write.Failure) failures.push_back(std::move(write));
  FWrites.clear();
  FFailed = false;
  return failures;
}

void TQueuedFileWrites::DropDone() {
  // Stops at the first record that is unfinished or failed, so failures survive in queue order.
  // Removing only from the ends of a deque leaves the writers' record pointers valid.
  if (FWrites.size() < kKeptRecords) return;
  while (!FWrites.empty() && FWrites.front().Done && !FWrites.front().Failure) FWrites.pop_front();
}

}  // namespace quenor::engine
