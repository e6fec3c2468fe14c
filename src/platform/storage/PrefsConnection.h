#pragma once
// The store's open database, for platform services that keep tables of their own beside the
// saved state (the local leaderboard), so their writes can join a Prefs::Transaction.
// Platform-private: game code never includes it.
struct sqlite3;

namespace pr {

/// Null while no store is open.
sqlite3* PrefsConnection();

}  // namespace pr
