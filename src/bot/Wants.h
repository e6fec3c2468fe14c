#pragma once
// Every want of the autoplay bot, one file each, in the order the brain asks them (the order
// matters: costs add up in it, and a later want acts on what an earlier one did).
#include <memory>
#include <vector>

#include "bot/Want.h"

namespace pr::bot {

/// Away from stewards who would close in within the next second or two, inside the playing area.
std::unique_ptr<Want> FleeStewards();
/// Round the footballers and the referee, who are solid.
std::unique_ptr<Want> AvoidFigures();
/// Towards the nearest prize (a cone, the loose ball); with the ball, the nearer goal, and there a
/// charged kick.
std::unique_ptr<Want> GoForTarget();
/// Towards the nearest bonus showing on the pitch, unless the ball is at his feet.
std::unique_ptr<Want> CollectBonuses();
/// The same way as before unless turning pays, leaning to the open middle near an edge.
std::unique_ptr<Want> KeepCourse();
/// A hurdle close ahead taken straight on.
std::unique_ptr<Want> TakeHurdles();
/// Standing still to dance while every steward in sight is a few metres off.
std::unique_ptr<Want> Dance();
/// Tapping to break free while held.
std::unique_ptr<Want> TapFree();
/// Reading the revealed results for a few seconds, then going on as the Continue button does.
std::unique_ptr<Want> ReadResults();
/// A wide berth round a tackler: his slide reaches far.
std::unique_ptr<Want> AvoidTackler();
/// During a money-madness phase, through the money the pitch is flooded with.
std::unique_ptr<Want> CollectMoney();
/// Towards the loose ball within reach, rather than dancing.
std::unique_ptr<Want> FetchBall();
/// To a flag when no steward is near (even a corner's), and running on while carrying it.
std::unique_ptr<Want> CarryFlags();
/// Up to a footballer with a star when it is safe to stand, then still for the photo.
std::unique_ptr<Want> PhotographStars();
/// Hands off while the intro runs him onto the pitch.
std::unique_ptr<Want> WaitForControl();
/// A photo while standing still is safe (dancing, nobody close, no star in sight), each time the
/// cooldown is over.
std::unique_ptr<Want> TakePhotos();

/// All of the above, in order.
std::vector<std::unique_ptr<Want>> DefaultWants();

}  // namespace pr::bot
