/*
 * Opens the SQLite file behind the store and sorts failures by whether the file may be moved
 * aside. OpenFile checks integrity, then the table, then whether the file can be written, and only
 * after that switches the journal mode and creates a missing table. Its paths end in Give, often
 * by way of FailWith, which either hands the connection to the caller or closes it. MoveAside
 * expects that closed state, and the caller then opens the path again.
 */
#include "platform/storage/PrefsFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace pr::prefs_detail {
namespace {

// A lock held by another program is waited for this long before the open or write gives up.
constexpr int kBusyMilliseconds = 2000;

// Extended codes carry the primary code in their low byte: 267 masks to 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
  int primary = code & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Settles ownership: the connection goes to the caller for Opened and ReadOnly and is closed
// otherwise, so it must not be used after this call. A null `db` is fine, as closing null does
// nothing.
OpenAttempt Give(sqlite3* db, Opening result, std::string why = {}) {
  OpenAttempt attempt;
  attempt.result = result;
  attempt.why = std::move(why);
  if (result == Opening::Opened || result == Opening::ReadOnly) {
    attempt.db = db;
  } else {
    sqlite3_close(db);
  }
  return attempt;
}

// The failure of the last call on `db`, as damage or as a reason to leave the file alone.
OpenAttempt FailWith(sqlite3* db, int code) {
  // Copied into a string because Give closes the connection that owns the text. `db` can be null
  // when SQLite could not even allocate it.
  std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  if (IsDamage(code)) return Give(db, Opening::Damaged, message);
  return Give(db, Opening::Failed, Advice(code, db ? sqlite3_system_errno(db) : 0, message));
}

int Run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// "ok", or the first problem PRAGMA integrity_check finds; SQLITE_OK in `code` unless it could not
// run. Not quick_check: an index that disagrees with its table passes that, and then a key the
// store lists cannot be read or written.
std::string IntegrityCheck(sqlite3* db, int* code) {
  // The check stops at the first problem. Should it end without a row, the verdict stays empty,
  // which OpenFile treats as a failed check because it is not "ok".
  sqlite3_stmt* s = nullptr;
  *code = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1);", -1, &s, nullptr);
  std::string verdict;
  if (*code == SQLITE_OK) {
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(s, 0);
      verdict = text ? reinterpret_cast<const char*>(text) : "";
    } else if (rc != SQLITE_DONE) {
      *code = rc;
    }
  }
  sqlite3_finalize(s);
  return verdict;
}

enum class Table { Missing, Ours, Foreign };

// Whether the file holds our table, none, or something else under its name.
Table CheckTable(sqlite3* db, int* code) {
  // The name is matched without regard to case because SQLite's table names are: a table called
  // "Prefs" would clash with ours. The definition must equal `kTableSql` character for character,
  // so changing that constant makes existing files Foreign.
  sqlite3_stmt* s = nullptr;
  *code = sqlite3_prepare_v2(db, "SELECT type, sql FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE;", -1, &s,
                             nullptr);
  Table table = Table::Missing;
  while (*code == SQLITE_OK) {
    int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      *code = rc;
      break;
    }
    const unsigned char* type = sqlite3_column_text(s, 0);
    const unsigned char* sql = sqlite3_column_text(s, 1);
    // Requiring Missing here means that a second object under the same name turns the answer to
    // Foreign.
    bool ours = table == Table::Missing && type && sql && std::string_view(reinterpret_cast<const char*>(type)) == "table" &&
                std::string_view(reinterpret_cast<const char*>(sql)) == kTableSql;
    table = ours ? Table::Ours : Table::Foreign;
  }
  sqlite3_finalize(s);
  return table;
}

// `sizeof` counts the closing zero, so 13 - 1 = 12 characters are cut and the rest starts at "
// prefs(". SQLite leaves IF NOT EXISTS out of the schema text it stores, so the new table still
// matches `kTableSql` at the next open.
std::string CreateTableSql() {
  std::string sql = kTableSql;
  return "CREATE TABLE IF NOT EXISTS" + sql.substr(sizeof("CREATE TABLE") - 1) + ";";
}

// A read-only file is copied into memory, so the session reads it and plays on with its changes.
OpenAttempt CopyIntoMemory(sqlite3* file, bool needsTable, std::string why) {
  // Takes over `file` and closes it on every path, through FailWith or directly.
  sqlite3* memory = nullptr;
  if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // A failed open can still return a handle, which has to be closed.
    sqlite3_close(memory);
    return FailWith(file, SQLITE_NOMEM);
  }
  sqlite3_backup* copy = sqlite3_backup_init(memory, "main", file, "main");
  // -1 copies all pages in one step, so success is SQLITE_DONE, not SQLITE_OK.
  int rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(memory);
  if (copy) sqlite3_backup_finish(copy);
  if (rc != SQLITE_DONE) {
    sqlite3_close(memory);
    return FailWith(file, rc);
  }
  sqlite3_close(file);
  // An empty read-only file has no table, so it is created in the copy.
  if (needsTable && Run(memory, CreateTableSql().c_str()) != SQLITE_OK) return FailWith(memory, sqlite3_errcode(memory));
  return Give(memory, Opening::ReadOnly, std::move(why));
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  // Gives 16 characters, eight digits, T, six digits and Z, without colons.
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

}  // namespace

std::string Advice(int code, int systemErrno, const std::string& message) {
  // SQLite reports a disk that filled up while it grew its shared-memory file as an I/O error.
  if (systemErrno == ENOSPC || systemErrno == EDQUOT) code = SQLITE_FULL;
  // The system's errno overrides SQLite's code, so the advice fits the real cause: an I/O error
  // with ENOSPC advises freeing space, not checking the disk.
  if (systemErrno == EROFS) code = SQLITE_READONLY;
  std::string said = message;
  if (systemErrno != 0 && (code & 0xFF) != SQLITE_BUSY) said += std::string(" (") + std::strerror(systemErrno) + ")";
  switch (code & 0xFF) {
    case SQLITE_FULL: return said + "; free some space on the disk";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return said + "; another program has it open: close that program";
    case SQLITE_IOERR: return said + "; the disk failed to read or write it: check the disk";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: return said + "; check that the file and its folder can be read and written";
    case SQLITE_NOMEM: return said + "; close other programs to free memory";
    default: return said;
  }
}

OpenAttempt OpenFile(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  // SQLite falls back to read-only access when the file is write-protected, so success here does
  // not mean it can be written. The contents are not read yet either: a file that is no database
  // shows up at the integrity check.
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return FailWith(db, rc);
  // Set before the first read, so that the checks wait for a lock as well.
  sqlite3_busy_timeout(db, kBusyMilliseconds);
  std::string verdict = IntegrityCheck(db, &rc);
  if (rc != SQLITE_OK) return FailWith(db, rc);
  if (verdict != "ok") return Give(db, Opening::Damaged, "it failed its integrity check (" + verdict + ")");
  Table table = CheckTable(db, &rc);
  if (rc != SQLITE_OK) return FailWith(db, rc);
  if (table == Table::Foreign) return Give(db, Opening::Damaged, "it holds a table named prefs that is not the game's");
  // Comes after the damage checks, so a broken file that is also read-only is reported as Damaged.
  if (sqlite3_db_readonly(db, "main") == 1)
    return CopyIntoMemory(db, table == Table::Missing, "the file cannot be written (check its permissions)");
  // FULL makes each commit in WAL mode sync the log, so a finished write survives a power cut.
  for (const char* sql : {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=FULL;"})
    if (Run(db, sql) != SQLITE_OK) return FailWith(db, sqlite3_errcode(db));
  if (table == Table::Missing && Run(db, CreateTableSql().c_str()) != SQLITE_OK) return FailWith(db, sqlite3_errcode(db));
  return Give(db, Opening::Opened);
}

// Returns null on failure; on success the caller owns the connection.
sqlite3* OpenMemory() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      Run(db, CreateTableSql().c_str()) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

bool MoveAside(const std::filesystem::path& file, std::filesystem::path* aside, std::string* why) {
  // The new name stays in the same folder, so the rename does not cross file systems.
  std::filesystem::path target = file;
  target += ".damaged-" + UtcStamp();
  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  if (ec) {
    *why = "moving it aside failed: " + ec.message();
    return false;
  }
  // The write-ahead log belongs to the old file. Left in place, it would sit beside the new
  // database under the name SQLite looks for.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = file, sideAside = target;
    side += suffix;
    sideAside += suffix;
    if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, sideAside, ec);
  }
  *aside = target;
  return true;
}

}  // namespace pr::prefs_detail
