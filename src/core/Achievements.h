#pragma once
// The achievement rules' measures: the graded thresholds, the star count of a saved level, and the
// pitch-centre test of achievement 10. PointCounter::Achive applies them at the end of a run.
#include <array>
#include <vector>

namespace pr::achievements {

inline constexpr int kGraded = 9;        // ids 0–8: levels 0–3
inline constexpr int kTopGraded = 3;
inline constexpr int kSpecialEarned = 4;  // ids 9–17: 0 or 4
inline constexpr int kMaxStars = 36;

struct RaisedLevel {
  int id;
  int level;
};
/// What the last finished run raised, in id order, for the report; cleared with the run tally.
extern std::vector<RaisedLevel> raisedThisRun;

/// Level 1, 2 and 3 thresholds of graded achievement `id` (0–8), as minimums.
const std::array<float, 3>& Thresholds(int id);
/// The highest level whose threshold `measured` meets; 0 if none.
int GradedLevel(int id, float measured);
/// What a saved level counts towards the star total: 4 counts 1, anything else its own value.
int StarsOf(int level);
/// The star total over the saved levels "0"–"17".
int StarTotal();
/// Exactly four corner flags and one ball touch the sphere of 9.5 m round the centre spot.
bool FlagsAndBallOnTheCentre();

}  // namespace pr::achievements
