#pragma once
// The registry's storage: one SQLite database in the machine's state folder that every process of the
// machine (installer, extension, uninstaller copy) shares. Each process keeps one connection, reopened
// when the machine root changes or after a fork; WAL mode and a busy time-out let processes work at
// once. A run that ends well flushes the log into the database file (Flush). Every change runs in an immediate transaction, so none is lost or half-done, and the reads of
// one call share one read transaction, so they see one state of the store.
//
// A batch (BeginBatch to EndBatch) keeps one write transaction open across many calls, so that a bulk
// change costs one commit and other processes see all of it or none; calls and inner batches inside it
// run in savepoints (a call that makes a single change, in its one statement), so a failing one undoes
// only its own part.
//
// Keys form a tree of ids below two roots (HKEY_LOCAL_MACHINE, HKEY_USERS); names keep their case and
// are found by their upper-case fold. This layer knows nothing of views, handles or merged hives.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/settings/ChildKeyCache.h"
#include "platform/core/system/LastError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace win {

enum class Hive { LocalMachine, Users };

struct StoredValue {
  std::string name;
  DWORD type = 0;
  std::string data;  // raw bytes
};

// A failure of the database, with the Win32 code the registry API reports for it.
class RegistryStoreError : public std::runtime_error {
 public:
  RegistryStoreError(DWORD code, const std::string& message) : std::runtime_error(message), code_(code) {}
  DWORD Code() const { return code_; }

 private:
  DWORD code_;
};

class RegistryStore {
 public:
  // Holds the process's registry lock and its store, opened for the current machine root.
  class Session {
   public:
    RegistryStore& store;
    // Changes whenever the store was reopened, so that state kept beside it (open handles) is dropped.
    std::uint64_t generation;

   private:
    friend class RegistryStore;
    Session(std::unique_lock<std::recursive_mutex> lock, RegistryStore& s, std::uint64_t g)
        : store(s), generation(g), lock_(std::move(lock)) {}
    std::unique_lock<std::recursive_mutex> lock_;
  };
  static Session Open();
  // Tests only: runs each time an open finds another opener switching the new store to the write-ahead
  // log, before it tries again; empty removes it.
  static void SetSwitchMetAnotherHook(std::function<void()> hook);

  ~RegistryStore();
  RegistryStore(const RegistryStore&) = delete;
  RegistryStore& operator=(const RegistryStore&) = delete;

  KeyId Root(Hive hive) const { return hive == Hive::LocalMachine ? machineRoot_ : usersRoot_; }

  bool KeyExists(KeyId id);
  std::optional<KeyId> FindChild(KeyId parent, std::string_view name);
  // Sorted by name without regard to case.
  std::vector<StoredKey> Children(KeyId parent);
  // The child at that place of Children's order.
  std::optional<StoredKey> ChildAt(KeyId parent, std::int64_t index);
  bool HasChildren(KeyId id);

  std::optional<StoredValue> FindValue(KeyId key, std::string_view name);
  // In the order the values were first set.
  std::vector<StoredValue> Values(KeyId key);

  // The writes below must run inside Write. Each is one statement, except DeleteTree.
  KeyId CreateChild(KeyId parent, std::string_view name);
  void SetValue(KeyId key, std::string_view name, DWORD type, std::string_view data);
  bool DeleteValue(KeyId key, std::string_view name);
  // Deletes the key (unless contentsOnly) with its values and all keys below it.
  void DeleteTree(KeyId id, bool contentsOnly);
  // Announces that the next write is the last of the current Write's work.
  void LastChange();

  // Runs work in one immediate transaction, committed when it returns, rolled back when it throws.
  // Inside Read, the read transaction ends first and a new one begins afterwards; inside a batch or
  // another Write, work runs in a savepoint of that transaction, taken at its first write unless
  // LastChange announced that write as its only one.
  void Write(const std::function<void()>& work);
  // Runs work in one read transaction (inside Write, in that one).
  void Read(const std::function<void()>& work);

  // Begins a batch, or an inner one inside a batch. Not inside Read or Write. The caller keeps its
  // session until the matching EndBatch, so other threads of the process wait for the batch.
  void BeginBatch();
  // Ends the innermost batch: commit keeps its changes (the outermost commits them for every process),
  // otherwise they are undone. A commit that fails undoes the batch and throws; so does the commit of a
  // batch whose transaction the database gave up part-way.
  void EndBatch(bool commit);
  bool InBatch() const { return batchDepth_ > 0; }

  // Changes whenever any process committed to the store, for caches of what it holds.
  std::uint64_t DataVersion();

  // Writes what the write-ahead log holds into the database file and empties the log, so that the file alone
  // holds every commit, waiting (the busy time-out) for other processes' readers. Not inside Read, Write or a
  // batch. Throws when it cannot, and when a log this process wrote through has lost its name (another program
  // took it away meanwhile, and with it what was committed through it), naming the file.
  void Flush();

 private:
  class Statement;
  // The store in folder (the machine's state folder), made where missing.
  explicit RegistryStore(const std::filesystem::path& folder);
  void Close();
  void SwitchToWriteAheadLog();
  void Execute(const char* sql, DWORD failureCode = ERROR_CANTOPEN);
  void Run(const char* sql, DWORD failureCode);
  void Rollback();
  void RunNested(const std::function<void()>& work);
  void TakeSavepoint();
  // Around each write: before it, the savepoint it needs; after it, that it was made.
  void Changing(bool oneStatement);
  void Changed();
  void UndoSavepoint();
  void EndTransaction(bool commit);
  Statement Prepare(const char* sql);
  [[noreturn]] void Fail(DWORD code, std::string_view what);
  void CreateSchema();
  KeyId EnsureRoot(std::string_view name);
  bool Caching() const;
  const std::string& Fold(std::string_view name);

  std::filesystem::path folder_;
  std::filesystem::path database_;  // by the path the system knows it by
  std::string shown_;               // the store's file as messages name it
  sqlite3* db_ = nullptr;
  std::vector<std::pair<const char*, sqlite3_stmt*>> statements_;
  KeyId machineRoot_ = 0;
  KeyId usersRoot_ = 0;
  std::uint64_t ownWrites_ = 0;
  bool inWrite_ = false;
  bool inRead_ = false;
  int batchDepth_ = 0;
  // The database ended the transaction under a batch: later writes would commit on their own.
  bool lost_ = false;
  // What the innermost Write inside a batch or another Write has done so far.
  struct NestedCall {
    bool changed = false;
    bool savepoint = false;
    bool lastChange = false;
  };
  NestedCall* call_ = nullptr;
  // Valid only while inWrite_: emptied whenever a write transaction begins or anything is undone.
  ChildKeyCache children_;
  // The upper-case fold of the name looked up last, kept so that look-ups need no allocation.
  std::string fold_;
};

}  // namespace win
