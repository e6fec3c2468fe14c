/*
 * Keeps one process-wide SQLite store and layers the writes it has not yet saved in memory over
 * it. Outside a transaction a write goes into `pending`, and Flush tries to push everything
 * pending to the file; what fails stays there for the next attempt. While a Transaction lives,
 * writes gather in `transactionWrites` and, once BEGIN has succeeded, also run as SQL at once;
 * FinishTransaction then decides whether they are kept, handed to `pending` or dropped. Reads by
 * key go through Lookup, which asks the layers before the file. All state sits in `g_store`
 * without a lock, so calls from several threads must not overlap.
 */
#include "platform/storage/Prefs.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "platform/device/MessageText.h"
#include "platform/storage/PrefsConnection.h"
#include "platform/storage/PrefsFile.h"

namespace pr {
namespace {

using namespace prefs_detail;

struct Store {
  sqlite3* db = nullptr;
  std::string file;  // for messages; empty in memory
  // Stays true while no store is open, so KeepsChanges alone does not tell that there is a store.
  bool keepsChanges = true;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* all = nullptr;
  sqlite3_stmt* clear = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  // Writes that have not reached the file yet, newest value per key; `pendingClear` stands for a
  // DeleteAll that has not either. Reads look here first.
  std::map<std::string, Prefs::Value, std::less<>> pending;
  bool pendingClear = false;
  // Limits the stderr message to one per spell of failures; the next successful save sets it back.
  bool failureSaid = false;
  // An open Prefs::Transaction: the backlog it took into its SQL transaction (given back when that
  // rolls back), its own writes (kept for another try when only the disk failed), its first failure.
  int transactionDepth = 0;
  // True only after BEGIN succeeded. The depth can be above zero while this is false, and then
  // writes are gathered in memory without running any SQL.
  bool transactionOpen = false;
  std::map<std::string, Prefs::Value, std::less<>> backlog, transactionWrites;
  bool backlogClear = false, transactionClear = false;
  int transactionError = SQLITE_OK;
  // The error's details are copied here at once, because later calls on the connection, the
  // rollback among them, replace what SQLite reports.
  int transactionErrno = 0;
  std::string transactionMessage;
};
Store g_store;

// Statements go before the connection, since sqlite3_close refuses to close while one is still
// unfinalized. Finalizing null does nothing, so this also cleans up after an Adopt that stopped
// halfway.
void Finalize() {
  for (sqlite3_stmt** s : {&g_store.get, &g_store.put, &g_store.all, &g_store.clear, &g_store.begin, &g_store.commit,
                           &g_store.rollback}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (g_store.db) sqlite3_close(g_store.db);
  int depth = g_store.transactionDepth;  // Transaction objects still alive count themselves out
  g_store = Store{};
  g_store.transactionDepth = depth;
}

// The statements live as long as the store, which is what the persistent flag tells SQLite to plan
// for.
bool Prepare(const char* sql, sqlite3_stmt** out) {
  return sqlite3_prepare_v3(g_store.db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
}

// Takes `db` as the store; false (and nothing open) when its statements cannot be prepared.
bool Adopt(sqlite3* db, std::string file, bool keepsChanges, std::string* why) {
  // Set before the first Prepare, which reads the connection from `g_store`.
  g_store.db = db;
  g_store.file = std::move(file);
  g_store.keepsChanges = keepsChanges;
  // The chain stops at the first statement that fails, so the error message below belongs to that
  // one.
  bool ok = Prepare("SELECT type, value FROM prefs WHERE key = ?1;", &g_store.get) &&
            Prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;",
                    &g_store.put) &&
            Prepare("SELECT key, type, value FROM prefs ORDER BY key;", &g_store.all) &&
            Prepare("DELETE FROM prefs;", &g_store.clear) && Prepare("BEGIN IMMEDIATE;", &g_store.begin) &&
            Prepare("COMMIT;", &g_store.commit) && Prepare("ROLLBACK;", &g_store.rollback);
  if (!ok) {
    // The text must be copied before Finalize closes the connection that owns it.
    if (why) *why = sqlite3_errmsg(db);
    Finalize();
  }
  return ok;
}

// SQLite integers have 64 bits: a stored 3000000000 reads as 2147483647 instead of wrapping to a
// negative number.
int SaturatedInt(sqlite3_int64 v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Only finite floats are stored values; anything larger reads as the largest float of its sign.
float SaturatedFloat(double v) {
  // The comparison is made in double, before narrowing, as converting a value outside float's
  // range is undefined. 1e39 gives FLT_MAX and -1e39 gives -FLT_MAX. Written as a negation so that
  // NaN, which fails every comparison, also lands here.
  if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) return v < 0 ? -FLT_MAX : FLT_MAX;
  return static_cast<float>(v);
}

// The view points into SQLite's own buffer and dies when the statement is stepped, reset or
// finalized, so results that outlive the row must be copied. The length comes from the byte count,
// which keeps zeros inside the text.
std::string_view Text(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  return {text ? reinterpret_cast<const char*>(text) : "", static_cast<std::size_t>(sqlite3_column_bytes(s, column))};
}

// The value of a row from its type and value columns, or nothing when the row is malformed: a
// type that is not text or not one of ours, or a value of another kind than its type says.
std::optional<Prefs::Value> RowValue(sqlite3_stmt* s, int typeColumn) {
  int valueColumn = typeColumn + 1;
  // The column's kind is asked before its text, because sqlite3_column_text would convert a number
  // to text and hide the mismatch.
  if (sqlite3_column_type(s, typeColumn) != SQLITE_TEXT) return std::nullopt;
  std::string_view type = Text(s, typeColumn);
  int kind = sqlite3_column_type(s, valueColumn);
  if (type == "int" && kind == SQLITE_INTEGER) return SaturatedInt(sqlite3_column_int64(s, valueColumn));
  // A whole number under the float tag is accepted as well: an integer 2 reads as 2.0f.
  if (type == "float" && (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER))
    return SaturatedFloat(sqlite3_column_double(s, valueColumn));
  if (type == "text" && kind == SQLITE_TEXT) return std::string(Text(s, valueColumn));
  return std::nullopt;
}

// Newest first: the open transaction's writes, the backlog it took in, the backlog, the file.
std::optional<Prefs::Value> Lookup(std::string_view key) {
  if (!g_store.db) return std::nullopt;
  using Layer = std::pair<const std::map<std::string, Prefs::Value, std::less<>>*, bool>;
  // Each layer is paired with its "cleared" flag. A key found in a layer wins; if it is absent and
  // that layer began with a DeleteAll, the search ends, since whatever lies below is older and
  // deleted. With 5 in the file and only a pending clear above it, the key reads as absent.
  for (auto [values, cleared] : {Layer{&g_store.transactionWrites, g_store.transactionClear},
                                 Layer{&g_store.backlog, g_store.backlogClear},
                                 Layer{&g_store.pending, g_store.pendingClear}}) {
    if (auto p = values->find(key); p != values->end()) return p->second;
    if (cleared) return std::nullopt;
  }
  sqlite3_stmt* s = g_store.get;
  // Bound with its length, as a string_view need not end in a zero.
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::optional<Prefs::Value> value;
  if (sqlite3_step(s) == SQLITE_ROW) value = RowValue(s, 0);
  // Comes after RowValue has copied the value out, and ends the read so that the statement holds
  // no snapshot of the file between lookups.
  sqlite3_reset(s);
  return value;
}

// Nothing is converted between types: a key stored as int gives nothing when asked for as float,
// and the getters then return their fallback.
template <class T>
std::optional<T> LookupAs(std::string_view key) {
  std::optional<Prefs::Value> v = Lookup(key);
  if (v && std::holds_alternative<T>(*v)) return std::get<T>(*v);
  return std::nullopt;
}

// Runs a statement that returns no data of interest. The immediate reset leaves it ready for its
// next use and lets go of its locks; the result kept is the one from the step.
int Step(sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// Binds all three parameters on each call, since a reset keeps the old bindings. The type tag
// written here has to match the tags RowValue accepts and the CHECK in the table.
int Put(const std::string& key, const Prefs::Value& value) {
  sqlite3_stmt* s = g_store.put;
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int>) {
          sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
          sqlite3_bind_int(s, 3, v);
        } else if constexpr (std::is_same_v<T, float>) {
          sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
          sqlite3_bind_double(s, 3, static_cast<double>(v));
        } else {
          sqlite3_bind_text(s, 2, "text", -1, SQLITE_STATIC);
          sqlite3_bind_text(s, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        }
      },
      value);
  return Step(s);
}

// Writes everything pending: a lone write in its own transaction, a backlog in one transaction
// (all of it or none). Says the first failure once; the backlog stays for the next write.
bool Flush() {
  if (g_store.pending.empty() && !g_store.pendingClear) return true;
  // A single INSERT is atomic by itself, so it needs no BEGIN and COMMIT. One pending key runs one
  // statement; a pending clear plus one key runs BEGIN, DELETE, INSERT, COMMIT.
  bool lone = g_store.pending.size() == 1 && !g_store.pendingClear;
  int rc = lone ? SQLITE_OK : Step(g_store.begin);
  // The clear runs ahead of the writes because DeleteAll empties `pending`, so what is in there
  // now was written after it.
  if (rc == SQLITE_OK && g_store.pendingClear) rc = Step(g_store.clear);
  for (auto it = g_store.pending.begin(); rc == SQLITE_OK && it != g_store.pending.end(); ++it)
    rc = Put(it->first, it->second);
  if (rc == SQLITE_OK && !lone) rc = Step(g_store.commit);
  // Message and errno are taken before the rollback below, which would overwrite them.
  std::string message = rc == SQLITE_OK ? "" : sqlite3_errmsg(g_store.db);
  int systemErrno = rc == SQLITE_OK ? 0 : sqlite3_system_errno(g_store.db);
  // SQLite rolls back on its own after some errors, such as a full disk. Autocommit is then on
  // again and a second ROLLBACK would itself fail.
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(g_store.db)) Step(g_store.rollback);
  if (rc == SQLITE_OK) {
    g_store.pending.clear();
    g_store.pendingClear = false;
    g_store.failureSaid = false;
    return true;
  }
  if (!g_store.failureSaid) {
    std::fprintf(stderr, "pitchrun: cannot save progress to %s: %s; playing on, and saving again at the next change\n",
                 Printable(g_store.file).c_str(), Printable(Advice(rc, systemErrno, message), 200).c_str());
    g_store.failureSaid = true;
  }
  return false;
}

// Keeps the first failure, as later ones often merely follow from it. Call it straight after the
// failed step, while the connection still holds that error.
void NoteTransactionFailure(int rc) {
  if (g_store.transactionError != SQLITE_OK) return;
  g_store.transactionError = rc;
  g_store.transactionErrno = sqlite3_system_errno(g_store.db);
  g_store.transactionMessage = sqlite3_errmsg(g_store.db);
}

void Write(std::string_view key, Prefs::Value value) {
  if (!g_store.db) return;
  if (g_store.transactionDepth > 0) {
    // The value is remembered even when it also goes into SQL, because a rollback discards the SQL
    // copy and a retry needs this one.
    auto [it, added] = g_store.transactionWrites.insert_or_assign(std::string(key), std::move(value));
    if (g_store.transactionOpen)
      if (int rc = Put(it->first, it->second); rc != SQLITE_OK) NoteTransactionFailure(rc);
    return;
  }
  g_store.pending.insert_or_assign(std::string(key), std::move(value));
  Flush();
}

// Failures of the disk or of a lock, which another try may get past; not a write the store refuses.
bool Transient(int code) {
  // The low byte is the primary code: the extended I/O error 778 (a failed write) masks to 10,
  // SQLITE_IOERR.
  switch (code & 0xFF) {
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL: return true;
    default: return false;
  }
}

// Ends the outermost transaction: commits when asked and nothing failed, else rolls back. What
// rolled back is given back to the backlog when only the disk failed, and dropped otherwise.
bool FinishTransaction(bool commit) {
  Store& s = g_store;
  bool ok = false;
  if (commit && s.db && s.transactionOpen && s.transactionError == SQLITE_OK) {
    int rc = Step(s.commit);
    ok = rc == SQLITE_OK;
    // A COMMIT can fail because of a lock and leave the transaction open, which is why the
    // rollback below is still considered after it.
    if (!ok) NoteTransactionFailure(rc);
  }
  if (!ok && s.db && s.transactionOpen && !sqlite3_get_autocommit(s.db)) Step(s.rollback);
  s.transactionOpen = false;
  if (ok) {
    s.failureSaid = false;
  } else {
    // Skipped when there was no backlog, because after a failed BEGIN the older writes never left
    // `pending` and must not be replaced by an empty map.
    if (!s.backlog.empty() || s.backlogClear) {
      s.pending = std::move(s.backlog);
      s.pendingClear = s.backlogClear;
    }
    // Laid over the restored backlog in the order things happened: a DeleteAll in the transaction
    // wipes the older entries first, then its writes go on top. A backlog value of 1 and a
    // transaction value of 2 for one key leave 2 pending.
    if (commit && Transient(s.transactionError)) {
      if (s.transactionClear) {
        s.pending.clear();
        s.pendingClear = true;
      }
      for (auto& [key, value] : s.transactionWrites) s.pending.insert_or_assign(key, std::move(value));
      if (!s.failureSaid)
        std::fprintf(stderr, "pitchrun: cannot save progress to %s: %s; playing on, and saving again at the next change\n",
                     Printable(s.file).c_str(),
                     Printable(Advice(s.transactionError, s.transactionErrno, s.transactionMessage), 200).c_str());
      s.failureSaid = true;
    } else if (commit && s.db) {
      std::fprintf(stderr, "pitchrun: a save to %s was refused and left out: %s\n", Printable(s.file).c_str(),
                   Printable(s.transactionMessage, 200).c_str());
    }
  }
  // Both outcomes end with the transaction state empty, so the next outermost Transaction starts
  // with no old writes or error.
  s.backlog.clear();
  s.transactionWrites.clear();
  s.backlogClear = s.transactionClear = false;
  s.transactionError = SQLITE_OK;
  s.transactionErrno = 0;
  s.transactionMessage.clear();
  return ok;
}

}  // namespace

Prefs::OpenResult Prefs::Open(const std::filesystem::path& file, std::string* error, std::filesystem::path* movedTo) {
  // The earlier store is flushed and closed first, even if the new one then fails to open.
  Close();
  std::string why;
  OpenAttempt attempt = OpenFile(file);
  // A damaged file gets one fresh start: it is renamed and the path opened again, which creates a
  // new store. If that second attempt fails too, the switch below reports its result and nothing
  // is moved again.
  if (attempt.result == Opening::Damaged) {
    std::filesystem::path aside;
    std::string moveFailed;
    if (!MoveAside(file, &aside, &moveFailed)) {
      if (error) *error = attempt.why + "; " + moveFailed;
      return OpenResult::Failed;
    }
    if (movedTo) *movedTo = aside;
    why = attempt.why;
    attempt = OpenFile(file);
    if (attempt.result == Opening::Opened) {
      // On Recovered, `error` holds what was wrong with the file that was moved.
      if (error) *error = why;
      return Adopt(attempt.db, file.string(), true, error) ? OpenResult::Recovered : OpenResult::Failed;
    }
  }
  if (error) *error = attempt.why;
  switch (attempt.result) {
    case Opening::Opened: return Adopt(attempt.db, file.string(), true, error) ? OpenResult::Opened : OpenResult::Failed;
    case Opening::ReadOnly:
      return Adopt(attempt.db, file.string(), false, error) ? OpenResult::ReadOnly : OpenResult::Failed;
    case Opening::Damaged:
    case Opening::Failed: return OpenResult::Failed;
  }
  return OpenResult::Failed;
}

void Prefs::OpenInMemory() {
  Close();
  if (sqlite3* db = OpenMemory()) Adopt(db, "", true, nullptr);
}

void Prefs::Close() {
  // Rolling back first returns the backlog to `pending`, so the Flush below can still write it;
  // the uncommitted writes are dropped.
  if (g_store.transactionOpen) FinishTransaction(false);  // an open transaction that never committed
  if (g_store.db && !Flush())
    std::fprintf(stderr, "pitchrun: the last %zu change(s) to saved progress could not be written to %s\n",
                 g_store.pending.size() + (g_store.pendingClear ? 1 : 0), Printable(g_store.file).c_str());
  Finalize();
}

bool Prefs::IsOpen() { return g_store.db != nullptr; }
bool Prefs::KeepsChanges() { return g_store.keepsChanges; }

bool Prefs::HasKey(std::string_view key) { return Lookup(key).has_value(); }

int Prefs::GetInt(std::string_view key, int fallback) { return LookupAs<int>(key).value_or(fallback); }

float Prefs::GetFloat(std::string_view key, float fallback) { return LookupAs<float>(key).value_or(fallback); }

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  std::optional<std::string> value = LookupAs<std::string>(key);
  return value ? std::move(*value) : std::string(fallback);
}

void Prefs::SetInt(std::string_view key, int value) { Write(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Write(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

void Prefs::DeleteAll() {
  if (!g_store.db) return;
  // Inside a transaction the earlier writes of the group are superseded by the clear, and the flag
  // hides older values from Lookup even when BEGIN failed.
  if (g_store.transactionDepth > 0) {
    g_store.transactionWrites.clear();
    g_store.transactionClear = true;
    if (g_store.transactionOpen)
      if (int rc = Step(g_store.clear); rc != SQLITE_OK) NoteTransactionFailure(rc);
    return;
  }
  g_store.pending.clear();
  g_store.pendingClear = true;
  Flush();
}

std::vector<Prefs::Entry> Prefs::All() {
  // The map gives each key one entry and leaves the result sorted by key.
  std::map<std::string, Value> merged;
  if (!g_store.db) return {};
  // Once any layer holds a clear, the rows in the file count as deleted and are not read.
  if (!g_store.pendingClear && !g_store.backlogClear && !g_store.transactionClear) {
    sqlite3_stmt* s = g_store.all;
    while (sqlite3_step(s) == SQLITE_ROW) {
      // A text primary key column in SQLite can still hold a null or a blob, so the key's kind is
      // checked too.
      if (sqlite3_column_type(s, 0) != SQLITE_TEXT) continue;
      if (std::optional<Value> value = RowValue(s, 1)) merged.emplace(std::string(Text(s, 0)), std::move(*value));
    }
    sqlite3_reset(s);
  }
  for (const auto* layer : {&g_store.pending, &g_store.backlog, &g_store.transactionWrites})
    for (const auto& [key, value] : *layer) merged.insert_or_assign(key, value);
  std::vector<Entry> out;
  out.reserve(merged.size());
  for (auto& [key, value] : merged) out.push_back({key, std::move(value)});
  return out;
}

Prefs::Transaction::Transaction() {
  // Only the Transaction that finds the depth at zero starts and ends the SQL transaction; inner
  // ones just raise the depth.
  outermost_ = g_store.transactionDepth++ == 0;
  if (!outermost_ || !g_store.db) return;
  int rc = Step(g_store.begin);
  if (rc != SQLITE_OK) {
    // With no SQL transaction the group still collects in memory, and the recorded error makes
    // Commit fail and, for a lock or disk problem, queue the writes for retry.
    NoteTransactionFailure(rc);
    return;
  }
  g_store.transactionOpen = true;
  // The backlog joins the transaction, so it reaches the disk with it.
  if (g_store.pending.empty() && !g_store.pendingClear) return;
  g_store.backlog = std::move(g_store.pending);
  g_store.backlogClear = g_store.pendingClear;
  // A moved-from map has unspecified contents, so it is emptied explicitly.
  g_store.pending.clear();
  g_store.pendingClear = false;
  rc = g_store.backlogClear ? Step(g_store.clear) : SQLITE_OK;
  for (auto it = g_store.backlog.begin(); rc == SQLITE_OK && it != g_store.backlog.end(); ++it)
    rc = Put(it->first, it->second);
  if (rc != SQLITE_OK) NoteTransactionFailure(rc);
}

Prefs::Transaction::~Transaction() {
  if (outermost_ && !done_) FinishTransaction(false);
  if (g_store.transactionDepth > 0) --g_store.transactionDepth;
}

bool Prefs::Transaction::Commit() {
  // An inner Commit writes nothing: it reports whether the group has failed so far, and the
  // outermost Commit still decides.
  if (done_ || !outermost_) {
    done_ = true;
    return g_store.transactionError == SQLITE_OK;
  }
  done_ = true;
  return FinishTransaction(true);
}

// The store keeps ownership, and the pointer is stale after Close or another Open. Statements
// prepared on it by others must be finalized before then, or sqlite3_close will refuse.
sqlite3* PrefsConnection() { return g_store.db; }

}  // namespace pr
