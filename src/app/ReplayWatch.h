#pragma once
// Watching a kept replay from inside the game: the results' "Watch replay" and the menu's
// "Watch best run". The replay plays on a store in memory, and whatever the match leaves behind
// it (the run's tally, the pending stars, the clocks, the generator, the boosters) is put back as
// it was, so watching pays, saves and counts nothing.
#include <functional>

#include "app/CommandLine.h"
#include "app/ReplaySession.h"
#include "core/ReplayRequest.h"

namespace pr::app {

/// Plays `which` kept replay, then goes on at ReplayRequest::back. `reopenSaved` opens the store
/// on disk again afterwards (false: it could not, and the game quits). A replay it cannot play
/// leaves the screen as it is, with ReplayRequest::notice saying why.
void WatchKept(Engine& engine, const Options& options, ReplaySession& session, ReplayRequest::Which which,
               const std::function<bool()>& reopenSaved);

/// The one line on stderr for a replay stopped at a checksum that no longer matched.
void SayMismatch(const std::string& file, const ReplaySession& session);

}  // namespace pr::app
