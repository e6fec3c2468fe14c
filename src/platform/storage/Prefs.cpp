#include "platform/storage/Prefs.h"

#include "platform/storage/PrefsConnection.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

namespace pr {
namespace {

struct Store {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* all = nullptr;
  int transactionDepth = 0;    // open Prefs::Transaction objects
  bool transactionOpen = false;  // BEGIN succeeded for the outermost one
  bool transactionFailed = false;  // a write inside it failed: it must not commit
};
Store g_store;

void Finalize() {
  for (sqlite3_stmt** s : {&g_store.get, &g_store.has, &g_store.put, &g_store.all}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (g_store.db) sqlite3_close(g_store.db);
  g_store.db = nullptr;
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  if (error) *error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

bool Prepare(const char* sql, sqlite3_stmt** out, std::string* error) {
  if (sqlite3_prepare_v3(g_store.db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK) return true;
  if (error) *error = sqlite3_errmsg(g_store.db);
  return false;
}

// Opens `name` and checks it is a store we can use; leaves g_store open on success.
bool TryOpen(const std::string& name, bool inMemory, std::string* error) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (inMemory ? SQLITE_OPEN_MEMORY : 0);
  if (sqlite3_open_v2(name.c_str(), &g_store.db, flags, nullptr) != SQLITE_OK) {
    if (error) *error = g_store.db ? sqlite3_errmsg(g_store.db) : "out of memory";
    Finalize();
    return false;
  }
  sqlite3_busy_timeout(g_store.db, 2000);
  bool ok = Exec(g_store.db, "PRAGMA journal_mode=WAL;", error) &&
            Exec(g_store.db, "PRAGMA synchronous=FULL;", error) &&
            Exec(g_store.db,
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
                 "('int','float','text')), value NOT NULL);",
                 error) &&
            Exec(g_store.db, "SELECT key, type, value FROM prefs LIMIT 1;", error) &&
            Prepare("SELECT value FROM prefs WHERE key = ?1 AND type = ?2;", &g_store.get, error) &&
            Prepare("SELECT 1 FROM prefs WHERE key = ?1;", &g_store.has, error) &&
            Prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;",
                    &g_store.put, error) &&
            Prepare("SELECT key, type, value FROM prefs ORDER BY key;", &g_store.all, error);
  if (!ok) Finalize();
  return ok;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

void Bind(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Runs the get statement for (key, type); calls `read` on the row if there is one.
template <class F>
bool ReadValue(std::string_view key, const char* type, F&& read) {
  if (!g_store.db) return false;
  sqlite3_stmt* s = g_store.get;
  Bind(s, 1, key);
  sqlite3_bind_text(s, 2, type, -1, SQLITE_STATIC);
  bool found = sqlite3_step(s) == SQLITE_ROW;
  if (found) read(s);
  sqlite3_reset(s);
  return found;
}

template <class B>
void WriteValue(std::string_view key, const char* type, B&& bindValue) {
  if (!g_store.db) return;
  sqlite3_stmt* s = g_store.put;
  Bind(s, 1, key);
  sqlite3_bind_text(s, 2, type, -1, SQLITE_STATIC);
  bindValue(s);
  if (sqlite3_step(s) != SQLITE_DONE) {
    std::fprintf(stderr, "pitchrun: saving \"%.*s\" failed: %s\n", static_cast<int>(key.size()), key.data(),
                 sqlite3_errmsg(g_store.db));
    if (g_store.transactionDepth > 0) g_store.transactionFailed = true;
  }
  sqlite3_reset(s);
}

}  // namespace

Prefs::OpenResult Prefs::Open(const std::filesystem::path& file, std::string* error, std::filesystem::path* movedTo) {
  Close();
  std::string why;
  if (TryOpen(file.string(), false, &why)) return OpenResult::Opened;
  if (!std::filesystem::exists(file)) {
    if (error) *error = why;
    return OpenResult::Failed;
  }
  // Damaged: keep it for the player to inspect, start fresh.
  std::filesystem::path aside = file;
  aside += ".damaged-" + UtcStamp();
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    if (error) *error = why + "; moving it aside failed: " + ec.message();
    return OpenResult::Failed;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = file;
    side += suffix;
    std::filesystem::path sideAside = aside;
    sideAside += suffix;
    if (std::filesystem::exists(side)) std::filesystem::rename(side, sideAside, ec);
  }
  if (movedTo) *movedTo = aside;
  if (error) *error = why;
  std::string again;
  if (TryOpen(file.string(), false, &again)) return OpenResult::Recovered;
  if (error) *error = again;
  return OpenResult::Failed;
}

void Prefs::OpenInMemory() {
  Close();
  TryOpen(":memory:", true, nullptr);
}

void Prefs::Close() {
  if (g_store.transactionOpen && g_store.db) Exec(g_store.db, "ROLLBACK;", nullptr);
  g_store.transactionOpen = false;
  Finalize();
}
bool Prefs::IsOpen() { return g_store.db != nullptr; }

bool Prefs::HasKey(std::string_view key) {
  if (!g_store.db) return false;
  Bind(g_store.has, 1, key);
  bool found = sqlite3_step(g_store.has) == SQLITE_ROW;
  sqlite3_reset(g_store.has);
  return found;
}

int Prefs::GetInt(std::string_view key, int fallback) {
  int value = fallback;
  ReadValue(key, "int", [&](sqlite3_stmt* s) { value = sqlite3_column_int(s, 0); });
  return value;
}

float Prefs::GetFloat(std::string_view key, float fallback) {
  float value = fallback;
  ReadValue(key, "float", [&](sqlite3_stmt* s) { value = static_cast<float>(sqlite3_column_double(s, 0)); });
  return value;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  std::string value(fallback);
  ReadValue(key, "text", [&](sqlite3_stmt* s) {
    const unsigned char* text = sqlite3_column_text(s, 0);
    value.assign(text ? reinterpret_cast<const char*>(text) : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  });
  return value;
}

void Prefs::SetInt(std::string_view key, int value) {
  WriteValue(key, "int", [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void Prefs::SetFloat(std::string_view key, float value) {
  WriteValue(key, "float", [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  WriteValue(key, "text", [&](sqlite3_stmt* s) { Bind(s, 3, value); });
}

void Prefs::DeleteAll() {
  if (g_store.db) Exec(g_store.db, "DELETE FROM prefs;", nullptr);
}

std::vector<Prefs::Entry> Prefs::All() {
  std::vector<Entry> out;
  if (!g_store.db) return out;
  sqlite3_stmt* s = g_store.all;
  while (sqlite3_step(s) == SQLITE_ROW) {
    Entry e;
    e.key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string type = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    if (type == "int") {
      e.value = sqlite3_column_int(s, 2);
    } else if (type == "float") {
      e.value = static_cast<float>(sqlite3_column_double(s, 2));
    } else {
      const unsigned char* text = sqlite3_column_text(s, 2);
      e.value = std::string(text ? reinterpret_cast<const char*>(text) : "");
    }
    out.push_back(std::move(e));
  }
  sqlite3_reset(s);
  return out;
}

Prefs::Transaction::Transaction() {
  outermost_ = g_store.transactionDepth++ == 0;
  if (!outermost_) return;
  g_store.transactionFailed = false;
  g_store.transactionOpen = false;
  if (!g_store.db) return;
  std::string why;
  g_store.transactionOpen = Exec(g_store.db, "BEGIN IMMEDIATE;", &why);
  if (!g_store.transactionOpen) {
    std::fprintf(stderr, "pitchrun: starting a save failed: %s\n", why.c_str());
    g_store.transactionFailed = true;
  }
}

Prefs::Transaction::~Transaction() {
  if (!done_ && outermost_ && g_store.transactionOpen && g_store.db) Exec(g_store.db, "ROLLBACK;", nullptr);
  if (outermost_) g_store.transactionOpen = false;
  --g_store.transactionDepth;
}

bool Prefs::Transaction::Commit() {
  if (done_) return !g_store.transactionFailed;
  done_ = true;
  if (!outermost_) return !g_store.transactionFailed;
  bool ok = g_store.db && g_store.transactionOpen && !g_store.transactionFailed;
  std::string why;
  if (ok && !Exec(g_store.db, "COMMIT;", &why)) {
    std::fprintf(stderr, "pitchrun: saving failed: %s\n", why.c_str());
    ok = false;
  }
  if (!ok && g_store.db && g_store.transactionOpen) Exec(g_store.db, "ROLLBACK;", nullptr);
  g_store.transactionOpen = false;
  g_store.transactionFailed = !ok;
  return ok;
}

sqlite3* PrefsConnection() { return g_store.db; }

}  // namespace pr
