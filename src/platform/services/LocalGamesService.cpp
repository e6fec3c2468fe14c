/*
 * Stores each reported score as a row in a SQLite table and works out ranks when they are asked
 * for, so no rank is ever stored. Authenticate must run before ReportScore, since a report without
 * a player name is refused. Reports and queries both make sure the table exists first and use the
 * shared Prefs connection. Row ids grow with each report, and they decide both which of two equal
 * scores ranks higher and which report is the player's last.
 */
#include "platform/services/LocalGamesService.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/services/LocalClock.h"
#include "platform/storage/PrefsConnection.h"

namespace pr {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS leaderboard(id INTEGER PRIMARY KEY, board TEXT NOT NULL, player TEXT NOT NULL, "
    "score INTEGER NOT NULL, at TEXT NOT NULL);";

// "YYYY-MM-DD HH:MM": the clock's text without its seconds.
std::string LocalText(LocalSeconds when) { return LocalClock::Format(when).substr(0, 16); }

// SQLITE_TRANSIENT makes SQLite take its own copy, which the temporary string from LocalText needs
// because it is gone before the step. The length is passed because a string_view need not end in a
// zero byte.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  // The text is fetched before its byte count, since fetching may convert the value and change its
  // size. A NULL column becomes an empty string.
  const unsigned char* text = sqlite3_column_text(s, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
              : std::string();
}

// A statement that finalizes itself.
struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr;
  }
  // Finalizing null does nothing, so a failed prepare needs no special case.
  ~Statement() { sqlite3_finalize(s); }
  explicit operator bool() const { return s != nullptr; }
};

}  // namespace

LocalGamesService::LocalGamesService() : now_([] { return LocalClock::Now(); }) {}

std::string LocalGamesService::LocalUserName() {
  if (const char* user = std::getenv("USER"); user && *user) return user;
  if (passwd* entry = getpwuid(getuid()); entry && entry->pw_name && *entry->pw_name) return entry->pw_name;
  return "Player";
}

void LocalGamesService::Authenticate(std::function<void(bool)> done) {
  player_ = LocalUserName();
  if (done) done(true);
}

bool LocalGamesService::EnsureTable() {
  // Runs before each insert and query; IF NOT EXISTS makes the repeats harmless.
  sqlite3* db = PrefsConnection();
  return db && sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void LocalGamesService::ReportScore(std::int64_t score, std::string_view board, std::function<void(bool)> done) {
  // The sign-in test comes first, so a refused report does not touch the database.
  bool ok = authenticated() && EnsureTable();
  if (ok) {
    Statement insert(PrefsConnection(), "INSERT INTO leaderboard(board, player, score, at) VALUES(?1, ?2, ?3, ?4);");
    ok = static_cast<bool>(insert);
    if (ok) {
      BindText(insert.s, 1, board);
      BindText(insert.s, 2, player_);
      sqlite3_bind_int64(insert.s, 3, score);
      BindText(insert.s, 4, LocalText(now_()));
      ok = sqlite3_step(insert.s) == SQLITE_DONE;
    }
    if (!ok) std::fprintf(stderr, "pitchrun: recording the score failed: %s\n", sqlite3_errmsg(PrefsConnection()));
  }
  if (done) done(ok);
}

std::vector<LeaderboardEntry> LocalGamesService::TopScores(std::string_view board, int count) {
  std::vector<LeaderboardEntry> out;
  if (count <= 0 || !EnsureTable()) return out;
  sqlite3* db = PrefsConnection();
  // The player's last report, to mark it (and to add it when it is not among the best).
  std::int64_t lastId = -1;
  {
    Statement last(db, "SELECT MAX(id) FROM leaderboard WHERE board = ?1 AND player = ?2;");
    if (!last) return out;
    BindText(last.s, 1, board);
    BindText(last.s, 2, player_);
    // MAX over no rows still returns one row, holding NULL. lastId then stays -1, which matches no
    // row because the ids assigned here start at 1.
    if (sqlite3_step(last.s) == SQLITE_ROW && sqlite3_column_type(last.s, 0) != SQLITE_NULL) {
      lastId = sqlite3_column_int64(last.s, 0);
    }
  }
  // Rank = 1 + the rows ahead of this one (a higher score, or the same score reported earlier).
  Statement ranked(db,
                   "SELECT id, score, at, player, (SELECT COUNT(*) FROM leaderboard o WHERE o.board = l.board AND "
                   "(o.score > l.score OR (o.score = l.score AND o.id < l.id))) + 1 AS rank FROM leaderboard l "
                   "WHERE board = ?1 AND (rank <= ?2 OR id = ?3) ORDER BY rank;");
  if (!ranked) return out;
  BindText(ranked.s, 1, board);
  sqlite3_bind_int(ranked.s, 2, count);
  sqlite3_bind_int64(ranked.s, 3, lastId);
  // With scores 50, 80 and 50 reported in that order, the ranks are 2, 1 and 3. For a count of 1,
  // when the third is the player's last report, the result holds rank 1 followed by rank 3.
  while (sqlite3_step(ranked.s) == SQLITE_ROW) {
    LeaderboardEntry e;
    e.score = sqlite3_column_int64(ranked.s, 1);
    e.when = ColumnText(ranked.s, 2);
    e.player = ColumnText(ranked.s, 3);
    e.rank = sqlite3_column_int(ranked.s, 4);
    e.last = sqlite3_column_int64(ranked.s, 0) == lastId;
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace pr
