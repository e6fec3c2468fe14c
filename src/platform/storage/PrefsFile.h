#pragma once
// Private to storage: opening the store's SQLite file, and telling a file that is damaged (moved
// aside) from one that merely cannot be used right now (left exactly as it is).
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace pr::prefs_detail {

/// The one table the store uses, as SQLite keeps its text in the schema.
inline constexpr const char* kTableSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','text')), "
    "value NOT NULL)";

enum class Opening {
  Opened,    // `db` is the file, writable
  ReadOnly,  // `db` is an in-memory copy of a file that cannot be written
  Damaged,   // not a database, corrupt, or another table named prefs: the file may be moved aside
  Failed,    // anything else (full disk, lock, I/O error): the file must be left as it is
};

struct OpenAttempt {
  Opening result = Opening::Failed;
  sqlite3* db = nullptr;  // owned by the caller when set
  std::string why;        // for ReadOnly, Damaged and Failed
};

/// Opens and checks `file`, creating the table when the file is new or empty.
OpenAttempt OpenFile(const std::filesystem::path& file);
/// A fresh store in memory, with the table.
sqlite3* OpenMemory();
/// SQLite's words for a failure (with the system's, `systemErrno`, when it gave any) and what the
/// player can do about it, in one clause.
std::string Advice(int code, int systemErrno, const std::string& message);
/// Renames `file` and its -wal and -shm companions to "<file>.damaged-<UTC time>".
bool MoveAside(const std::filesystem::path& file, std::filesystem::path* aside, std::string* why);

}  // namespace pr::prefs_detail
