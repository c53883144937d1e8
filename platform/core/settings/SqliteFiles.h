#pragma once
// SQLite reaches its files by path, through its Unix file layer. In a folder the process holds for it (the
// registry store's), that layer's opens and deletes are made from the folder held, following no link, and a
// file is opened only while it is a regular file whose one name is the name asked for (OpenInPlace): no
// link or second name planted at the store's file, its write-ahead log or its shared index, nor a folder
// swapped for the store's, leads a write anywhere else. Elsewhere (a host file a tool or test opens) its
// calls are as they were.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/files/InPlace.h"
#include "platform/core/files/UniqueFd.h"

namespace win {

// Puts SQLite's Unix file layer on that road, once per process; before its first connection. False when the
// library takes no replacement for its calls.
bool RouteSqliteFilesBeneath();

// While it lives, SQLite's files directly in the folder at host are reached from folder (open on it).
class SqliteFilesFolder {
 public:
  SqliteFilesFolder(std::filesystem::path host, UniqueFd folder);
  ~SqliteFilesFolder();
  SqliteFilesFolder(const SqliteFilesFolder&) = delete;
  SqliteFilesFolder& operator=(const SqliteFilesFolder&) = delete;

 private:
  const UniqueFd* folder_ = nullptr;
};

// The last file whose open the road refused on this thread, and why; taken, so that it is told once.
struct RefusedSqliteFile {
  std::filesystem::path path;
  InPlaceFault fault = InPlaceFault::None;
  explicit operator bool() const { return fault != InPlaceFault::None; }
};
RefusedSqliteFile TakeRefusedSqliteFile();

}  // namespace win
