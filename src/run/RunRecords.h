#pragma once
// Every static run record, reset in one place: whoever adds a static record of a run resets it
// here too, so no scene or test fixture can forget one.

namespace pr {

/// Whether a reset leaves the booster flags alone: a match keeps what the menu chose for it.
enum class KeepBoosters : bool { No, Yes };

/// Puts the run records back for a new run: the tally, the commentary feed and the madness
/// contributions, the booster flags (unless kept), the player's shared speed and touch-pad flag,
/// the run's time and end flag, the stages and phases it went through, and the intro flag off (in play: an intro raises it when it starts).
void ResetRunRecords(KeepBoosters boosters = KeepBoosters::No);

}  // namespace pr
