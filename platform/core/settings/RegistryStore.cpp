#include "platform/core/settings/RegistryStore.h"

#include <pthread.h>
#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <utility>
#include <unordered_map>

#include "platform/core/files/Beneath.h"
#include "platform/core/files/BeneathError.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/settings/SqliteFiles.h"
#include "platform/core/text/Text.h"

namespace win {

namespace {

constexpr int kBusyTimeoutMs = 30000;
constexpr KeyId kNoParent = 0;

struct ProcessState {
  // Recursive, so that the calls of a batch take it again on the batch's thread.
  std::recursive_mutex lock;
  std::unique_ptr<RegistryStore> store;
  fs::path root;
  std::uint64_t generation = 0;
  // Set in a forked child: the connection is its parent's.
  bool inherited = false;

  ProcessState() {
    pthread_atfork(nullptr, nullptr, [] { State().inherited = true; });
  }
  ~ProcessState() { ForgetInherited(); }

  // A child must not use or close its parent's connection: SQLite would checkpoint or unlock under it.
  void ForgetInherited() {
    if (inherited) (void)store.release();
    inherited = false;
  }

  static ProcessState& State() {
    static ProcessState state;
    return state;
  }
};

// SQLite counts the memory it takes under a lock of the whole library, on every allocation; nothing of
// ours reads the counts. Only the process's first connection can switch them off: later, once SQLite has
// started, the call is refused and changes nothing.
void SwitchOffMemoryStatistics() {
  static const bool done = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
  }();
  (void)done;
}

std::function<void()>& SwitchMetAnotherHook() {
  static std::function<void()> hook;
  return hook;
}

// The refusal of a file of the store that is not the store's own to write.
std::string StoreFileRefusal(const fs::path& folder, const RefusedSqliteFile& refused) {
  const std::string file = refused.path.empty() ? MachineRoot::Shown(folder / "registry.db") + " or one beside it"
                                                : MachineRoot::Shown(folder / refused.path.filename());
  const std::string refusal = "The registry store's file " + file + " in the machine root is not written: " +
                              InPlaceFaultText(refused.fault) + ". ";
  // The store under a second name or behind a link is the machine's registry still: never to be removed.
  if (refused.fault == InPlaceFault::SecondName && !refused.path.empty())
    return refusal + SecondNameRemedy(refused.path.filename().string()) +
           "; the same for the other files of system and system\\mutexes with a second name, and run the "
           "installer again. Never remove it: it holds the registry.";
  if (refused.fault == InPlaceFault::Link && refused.path.filename() == "registry.db")
    return refusal + "Move the file the link leads to into its place, and run the installer again.";
  return refusal + "Remove it (the store makes it anew), and run the installer again.";
}

}  // namespace

class RegistryStore::Statement {
 public:
  Statement(RegistryStore& store, sqlite3_stmt* statement) : store_(store), statement_(statement) {}
  ~Statement() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(statement_, index, value));
    return *this;
  }
  Statement& Bind(int index, std::string_view text) {
    Check(sqlite3_bind_text(statement_, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT));
    return *this;
  }
  Statement& BindBlob(int index, std::string_view bytes) {
    Check(bytes.empty()
              ? sqlite3_bind_zeroblob(statement_, index, 0)
              : sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
    return *this;
  }

  int StepRaw() { return sqlite3_step(statement_); }

  // True while there is a row.
  bool Step() {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    store_.Fail(store_.inWrite_ ? ERROR_CANTWRITE : ERROR_CANTREAD, "registry statement");
  }

  std::int64_t Int(int column) { return sqlite3_column_int64(statement_, column); }
  std::string Text(int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, sqlite3_column_bytes(statement_, column)) : std::string();
  }
  std::string Blob(int column) {
    auto bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(statement_, column)) : std::string();
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) store_.Fail(ERROR_CANTREAD, "registry parameter");
  }

  RegistryStore& store_;
  sqlite3_stmt* statement_;
};

RegistryStore::Session RegistryStore::Open() {
  auto& state = ProcessState::State();
  std::unique_lock lock(state.lock);
  state.ForgetInherited();
  // A batch stays with the store it began in, so its calls need not ask for the machine root.
  if (state.store && state.store->InBatch()) return Session(std::move(lock), *state.store, state.generation);
  fs::path root = MachineRoot::Get();
  if (!state.store || state.root != root) {
    state.store.reset();
    state.root.clear();
    ++state.generation;
    state.store.reset(new RegistryStore(MachineRoot::StateFolder()));
    state.root = std::move(root);
  }
  return Session(std::move(lock), *state.store, state.generation);
}

RegistryStore::RegistryStore(const fs::path& folder)
    : folder_(folder), shown_(MachineRoot::Shown(folder / "registry.db")) {
  SwitchOffMemoryStatistics();
  if (!RouteSqliteFilesBeneath())
    throw RegistryStoreError(ERROR_CANTOPEN,
                             "Cannot open the registry " + shown_ + ": SQLite's file layer would reach it by path");
  UniqueFd made = MakeFolderBeneath(folder, 0700);
  if (!made) {
    const DWORD error = ErrorBeneath(errno);
    throw RegistryStoreError(ERROR_CANTOPEN, "Cannot create the registry folder " + MachineRoot::Shown(folder) + ": " +
                                                 SysErrorMessage(error));
  }
  // SQLite refuses a link anywhere on the path it is given (NOFOLLOW): it is given the path the system knows
  // the folder by.
  fs::path real = RealPathOf(made.Get());
  if (real.empty()) real = folder;
  database_ = real / "registry.db";
  if (sqlite3_open_v2(database_.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                      nullptr) != SQLITE_OK) {
    RefusedSqliteFile refused = RefusedSqliteFileOf(database_, sqlite3_system_errno(db_));
    if (!refused && sqlite3_extended_errcode(db_) == SQLITE_CANTOPEN_SYMLINK) refused = {database_, InPlaceFault::Link};
    std::string message = refused ? StoreFileRefusal(folder_, refused)
                                  : "Cannot open the registry " + shown_ + ": " + sqlite3_errmsg(db_);
    sqlite3_close(db_);
    throw RegistryStoreError(ERROR_CANTOPEN, message);
  }
  try {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    SwitchToWriteAheadLog();
    Execute("PRAGMA synchronous=NORMAL");
    // Each run of the installer opens the registry anew: checkpointing and deleting the log at every close
    // made the next run's first change start a new log, and each cost two waits for the disk (after a large
    // removal, for the file system's whole journal). The log stays, checkpointed as it grows and emptied into
    // the file by the run that registers a build (Flush).
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int persistLog = 1;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistLog);
    CreateSchema();
  } catch (...) {
    Close();
    throw;
  }
}

RegistryStore::~RegistryStore() { Close(); }

// The first opens of a new store race to switch it to the write-ahead log, which writes the file's header:
// SQLite answers the loser SQLITE_BUSY at once, without waiting in its busy handler, since the loser's read
// of the header could not become a write. Once the winner's switch is done, the loser's finds it made.
void RegistryStore::SwitchToWriteAheadLog() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  while (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
    if ((sqlite3_errcode(db_) & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline)
      Fail(ERROR_CANTOPEN, "PRAGMA journal_mode=WAL");
    if (const auto& hook = SwitchMetAnotherHook()) hook();
    sqlite3_sleep(1);
  }
}

void RegistryStore::SetSwitchMetAnotherHook(std::function<void()> hook) { SwitchMetAnotherHook() = std::move(hook); }

// Statements first: a connection with statements left open is not closed.
void RegistryStore::Close() {
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  statements_.clear();
  sqlite3_close(db_);
}

void RegistryStore::Fail(DWORD code, std::string_view what) {
  const int primary = sqlite3_errcode(db_) & 0xff;
  // A file of the store the wall's road refused: the file is what is wrong, not the key or value asked for.
  if (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR)
    if (const RefusedSqliteFile refused = RefusedSqliteFileOf(database_, sqlite3_system_errno(db_)))
      throw RegistryStoreError(ERROR_CANTOPEN, StoreFileRefusal(folder_, refused));
  // A damaged store fails every call alike, for the same reason.
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
    throw RegistryStoreError(ERROR_BADDB, "The registry store " + shown_ + " is damaged (" + sqlite3_errmsg(db_) + ")");
  throw RegistryStoreError(code, "The registry store " + shown_ + ": " + std::string(what) + ": " + sqlite3_errmsg(db_));
}

void RegistryStore::Execute(const char* sql, DWORD failureCode) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(failureCode, sql);
}

// Transaction statements run on every call, so they are prepared once like the others.
void RegistryStore::Run(const char* sql, DWORD failureCode) {
  Statement statement = Prepare(sql);
  if (statement.StepRaw() != SQLITE_DONE) Fail(failureCode, sql);
}

void RegistryStore::Rollback() {
  children_.Clear();
  // Some failures end the transaction already.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

RegistryStore::Statement RegistryStore::Prepare(const char* sql) {
  for (auto& [text, statement] : statements_)
    if (text == sql) return Statement(*this, statement);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
    Fail(ERROR_CANTREAD, "registry statement");
  statements_.emplace_back(sql, statement);
  return Statement(*this, statement);
}

void RegistryStore::CreateSchema() {
  // Opening a made store takes no write lock, so a process starting during another's batch need not wait.
  bool made = false;
  Read([&] {
    auto tables = Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('keys', 'vals')");
    if (!tables.Step() || tables.Int(0) != 2) return;
    auto machine = FindChild(kNoParent, "HKEY_LOCAL_MACHINE");
    auto users = FindChild(kNoParent, "HKEY_USERS");
    if (!machine || !users) return;
    machineRoot_ = *machine;
    usersRoot_ = *users;
    made = true;
  });
  if (made) return;
  Write([&] {
    Execute(
        "CREATE TABLE IF NOT EXISTS keys("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " parent INTEGER NOT NULL,"
        " name TEXT NOT NULL,"
        " fold TEXT NOT NULL,"
        " UNIQUE(parent, fold));"
        "CREATE TABLE IF NOT EXISTS vals("
        " key INTEGER NOT NULL,"
        " name TEXT NOT NULL,"
        " fold TEXT NOT NULL,"
        " type INTEGER NOT NULL,"
        " data BLOB NOT NULL,"
        " PRIMARY KEY(key, fold));");
    machineRoot_ = EnsureRoot("HKEY_LOCAL_MACHINE");
    usersRoot_ = EnsureRoot("HKEY_USERS");
  });
}

KeyId RegistryStore::EnsureRoot(std::string_view name) {
  if (auto root = FindChild(kNoParent, name)) return *root;
  return CreateChild(kNoParent, name);
}

void RegistryStore::Write(const std::function<void()>& work) {
  if (inWrite_) {
    RunNested(work);
    return;
  }
  // A read transaction cannot safely become a write one once another process has written.
  if (inRead_) {
    Run("COMMIT", ERROR_CANTREAD);
    inRead_ = false;
    try {
      Write(work);
    } catch (...) {
      Run("BEGIN", ERROR_CANTREAD);
      inRead_ = true;
      throw;
    }
    Run("BEGIN", ERROR_CANTREAD);
    inRead_ = true;
    return;
  }
  Run("BEGIN IMMEDIATE", ERROR_CANTWRITE);
  // Another process may have changed the keys since our last transaction.
  children_.Clear();
  inWrite_ = true;
  try {
    work();
    inWrite_ = false;
    children_.Clear();
    Run("COMMIT", ERROR_CANTWRITE);
  } catch (...) {
    inWrite_ = false;
    Rollback();
    throw;
  }
  ++ownWrites_;
}

// The savepoint is taken at the call's first change, and not at all when that change is its last: the
// database undoes a failed statement by itself, and most calls of bulk work make one change.
void RegistryStore::RunNested(const std::function<void()>& work) {
  if (lost_) throw RegistryStoreError(ERROR_CANTWRITE, "registry batch: the database ended its transaction");
  // A call inside a call: the outer one's changes so far must be undone with it.
  if (call_) TakeSavepoint();
  NestedCall call;
  NestedCall* outer = std::exchange(call_, &call);
  try {
    work();
  } catch (...) {
    call_ = outer;
    if (call.savepoint) {
      UndoSavepoint();
    } else {
      // The database undid the failed statement, or the whole transaction; a change that was made
      // before the failure cannot be undone alone, so the batch cannot keep anything.
      children_.Clear();
      lost_ = batchDepth_ > 0 && (call.changed || sqlite3_get_autocommit(db_));
    }
    throw;
  }
  call_ = outer;
  if (call.savepoint) Run("RELEASE nested", ERROR_CANTWRITE);
  // Caches that read inside the transaction must see this change before it is committed.
  ++ownWrites_;
}

void RegistryStore::TakeSavepoint() {
  if (call_->savepoint) return;
  Run("SAVEPOINT nested", ERROR_CANTWRITE);
  call_->savepoint = true;
}

void RegistryStore::Changing(bool oneStatement) {
  if (!call_) return;
  if (call_->changed || !call_->lastChange || !oneStatement) TakeSavepoint();
  call_->lastChange = false;
}

void RegistryStore::Changed() {
  if (call_) call_->changed = true;
}

void RegistryStore::LastChange() {
  if (call_) call_->lastChange = true;
}

// Savepoints of calls and of inner batches nest strictly, so one name serves them all.
void RegistryStore::UndoSavepoint() {
  children_.Clear();
  if (sqlite3_get_autocommit(db_)) {
    lost_ = batchDepth_ > 0;
    return;
  }
  sqlite3_exec(db_, "ROLLBACK TO nested; RELEASE nested", nullptr, nullptr, nullptr);
  ++ownWrites_;
}

void RegistryStore::BeginBatch() {
  if (batchDepth_ == 0) {
    if (inWrite_ || inRead_) throw RegistryStoreError(ERROR_CANTWRITE, "registry batch inside a call");
    Run("BEGIN IMMEDIATE", ERROR_CANTWRITE);
    children_.Clear();
    inWrite_ = true;
  } else {
    if (lost_) throw RegistryStoreError(ERROR_CANTWRITE, "registry batch: the database ended its transaction");
    Run("SAVEPOINT nested", ERROR_CANTWRITE);
  }
  ++batchDepth_;
}

void RegistryStore::EndBatch(bool commit) {
  if (--batchDepth_ > 0) {
    if (lost_) {
      if (commit) throw RegistryStoreError(ERROR_CANTWRITE, "registry batch: the database ended its transaction");
    } else if (commit) {
      Run("RELEASE nested", ERROR_CANTWRITE);
    } else {
      UndoSavepoint();
    }
    return;
  }
  EndTransaction(commit);
}

void RegistryStore::EndTransaction(bool commit) {
  inWrite_ = false;
  children_.Clear();
  const bool lost = std::exchange(lost_, false);
  ++ownWrites_;
  if (commit && !lost) {
    try {
      Run("COMMIT", ERROR_CANTWRITE);
    } catch (...) {
      Rollback();
      throw;
    }
    return;
  }
  Rollback();
  if (commit) throw RegistryStoreError(ERROR_CANTWRITE, "registry batch: the database ended its transaction");
}

void RegistryStore::Read(const std::function<void()>& work) {
  if (inWrite_ || inRead_) {
    work();
    return;
  }
  Run("BEGIN", ERROR_CANTREAD);
  inRead_ = true;
  try {
    work();
  } catch (...) {
    inRead_ = false;
    Rollback();
    throw;
  }
  inRead_ = false;
  Run("COMMIT", ERROR_CANTREAD);
}

void RegistryStore::Flush() {
  if (inWrite_ || inRead_ || batchDepth_ > 0) throw RegistryStoreError(ERROR_CANTWRITE, "registry flush inside a call");
  const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if ((rc & 0xff) == SQLITE_BUSY)
    throw RegistryStoreError(ERROR_CANTWRITE, "The registry store " + shown_ +
                                                  " could not be written into its file: another program kept "
                                                  "reading it. Close it, and run the installer again.");
  if (rc != SQLITE_OK) Fail(ERROR_CANTWRITE, "checkpoint");
  if (const RefusedSqliteFile lost = WriteAheadLogThatLostItsName(database_))
    throw RegistryStoreError(ERROR_CANTWRITE,
                             "The registry store's write-ahead log " + MachineRoot::Shown(folder_ / "registry.db-wal") +
                                 " in the machine root was not kept: " + InPlaceFaultText(lost.fault) +
                                 " while the run wrote through it, so what the run registered may be lost. "
                                 "Stop whatever takes it, and run the installer again.");
}

std::uint64_t RegistryStore::DataVersion() {
  auto query = Prepare("PRAGMA data_version");
  query.Step();
  return (static_cast<std::uint64_t>(query.Int(0)) << 32) + ownWrites_;
}

bool RegistryStore::KeyExists(KeyId id) {
  auto query = Prepare("SELECT 1 FROM keys WHERE id = ?1");
  return query.Bind(1, id).Step();
}

// Only while we hold the write transaction: after the database ended it, others may write again.
bool RegistryStore::Caching() const { return inWrite_ && !sqlite3_get_autocommit(db_); }

const std::string& RegistryStore::Fold(std::string_view name) {
  fold_.assign(name);
  for (char& c : fold_) c = AsciiUpper(c);
  return fold_;
}

std::optional<KeyId> RegistryStore::FindChild(KeyId parent, std::string_view name) {
  Fold(name);
  const bool caching = Caching();
  if (caching)
    if (auto known = children_.Find(parent, fold_)) return *known;
  std::optional<KeyId> child;
  {
    auto query = Prepare("SELECT id FROM keys WHERE parent = ?1 AND fold = ?2");
    if (query.Bind(1, parent).Bind(2, fold_).Step()) child = query.Int(0);
  }
  if (caching) children_.Remember(parent, fold_, child);
  return child;
}

std::vector<StoredKey> RegistryStore::Children(KeyId parent) {
  auto query = Prepare("SELECT id, name FROM keys WHERE parent = ?1 ORDER BY fold");
  query.Bind(1, parent);
  std::vector<StoredKey> children;
  while (query.Step()) children.push_back({query.Int(0), query.Text(1)});
  return children;
}

std::optional<StoredKey> RegistryStore::ChildAt(KeyId parent, std::int64_t index) {
  auto query = Prepare("SELECT id, name FROM keys WHERE parent = ?1 ORDER BY fold LIMIT 1 OFFSET ?2");
  if (!query.Bind(1, parent).Bind(2, index).Step()) return std::nullopt;
  return StoredKey{query.Int(0), query.Text(1)};
}

bool RegistryStore::HasChildren(KeyId id) {
  auto query = Prepare("SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1");
  return query.Bind(1, id).Step();
}

std::optional<StoredValue> RegistryStore::FindValue(KeyId key, std::string_view name) {
  auto query = Prepare("SELECT name, type, data FROM vals WHERE key = ?1 AND fold = ?2");
  if (!query.Bind(1, key).Bind(2, Fold(name)).Step()) return std::nullopt;
  return StoredValue{query.Text(0), static_cast<DWORD>(query.Int(1)), query.Blob(2)};
}

std::vector<StoredValue> RegistryStore::Values(KeyId key) {
  auto query = Prepare("SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY rowid");
  query.Bind(1, key);
  std::vector<StoredValue> values;
  while (query.Step()) values.push_back({query.Text(0), static_cast<DWORD>(query.Int(1)), query.Blob(2)});
  return values;
}

KeyId RegistryStore::CreateChild(KeyId parent, std::string_view name) {
  Changing(true);
  std::string fold = AsciiUpperCase(name);
  {
    auto query = Prepare("INSERT INTO keys(parent, name, fold) VALUES(?1, ?2, ?3)");
    query.Bind(1, parent).Bind(2, name).Bind(3, fold).Step();
  }
  Changed();
  const KeyId id = sqlite3_last_insert_rowid(db_);
  if (Caching()) children_.RememberMade(parent, std::move(fold), id);
  return id;
}

void RegistryStore::SetValue(KeyId key, std::string_view name, DWORD type, std::string_view data) {
  Changing(true);
  // An update keeps the value's place in the enumeration order and the case of its first name.
  auto query = Prepare(
      "INSERT INTO vals(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5)"
      " ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data");
  query.Bind(1, key)
      .Bind(2, name)
      .Bind(3, Fold(name))
      .Bind(4, std::int64_t{type})
      .BindBlob(5, data);
  query.Step();
  Changed();
}

bool RegistryStore::DeleteValue(KeyId key, std::string_view name) {
  Changing(true);
  auto query = Prepare("DELETE FROM vals WHERE key = ?1 AND fold = ?2");
  query.Bind(1, key).Bind(2, Fold(name)).Step();
  Changed();
  return sqlite3_changes(db_) > 0;
}

void RegistryStore::DeleteTree(KeyId id, bool contentsOnly) {
  Changing(false);
  // Gathered level by level through the parent index: a recursive query builds temporary tables each
  // time, which cost far more than these look-ups for the small trees the registry holds.
  std::vector<KeyId> tree{id};
  for (std::size_t i = 0; i < tree.size(); ++i) {
    auto query = Prepare("SELECT id FROM keys WHERE parent = ?1");
    query.Bind(1, tree[i]);
    while (query.Step()) tree.push_back(query.Int(0));
  }
  for (KeyId key : tree) {
    auto query = Prepare("DELETE FROM vals WHERE key = ?1");
    query.Bind(1, key).Step();
  }
  for (KeyId key : tree) {
    if (contentsOnly && key == id) continue;
    auto query = Prepare("DELETE FROM keys WHERE id = ?1");
    query.Bind(1, key).Step();
  }
  children_.ForgetTree(tree, contentsOnly);
  Changed();
}

}  // namespace win
