#pragma once
// SQLite reaches its files by path, through its Unix file layer. That layer's opens and deletes take the
// wall's road instead: a file's folder is reached beneath the wall that holds it (OpenPlaceBeneath), no link
// is followed, and a file is opened only while it is a regular file whose one name is the name asked for
// (OpenInPlace). No link or second name planted at the registry store's file, its write-ahead log or its
// shared index, nor a folder swapped on the way, leads a write out of the machine.
#include <filesystem>

#include "platform/core/files/InPlace.h"

namespace win {

// Puts SQLite's Unix file layer on that road, once for each copy of this layer in the process (the program's
// and the extension's each route it alike; the last is used, and the one before is put back when a copy is
// unloaded); before its first connection. False when the library takes no replacement for its calls.
bool RouteSqliteFilesBeneath();

// A file of a database the road refused to open, and why.
struct RefusedSqliteFile {
  std::filesystem::path path;  // empty where which of the database's files is not known
  InPlaceFault fault = InPlaceFault::None;
  explicit operator bool() const { return fault != InPlaceFault::None; }
};
// Why SQLite could not open the database at path or a file of it beside it (its write-ahead log, shared index
// or journal), when the road refused one: the file whose refusal stands there still, else the refusal its
// system error (sqlite3_system_errno) tells, of a file not known. Empty when the road refused none. Told from what
// stands there and that error alone, since the road SQLite took may be another copy's of this layer.
RefusedSqliteFile RefusedSqliteFileOf(const std::filesystem::path& database, int systemError);

// A write-ahead log of the database at path (by the path the system knows it) that this process holds open, for
// any connection and whichever copy of this layer opened it, and that is no longer the one file at the log's
// name: another program took the name away or gave it to another file while the log was written through, so
// that what was committed through it may be lost to every other reader. Empty when each is the log still.
RefusedSqliteFile WriteAheadLogThatLostItsName(const std::filesystem::path& database);

}  // namespace win
