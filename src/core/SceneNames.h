#pragma once
// The tags, object names and physics layers that several parts of the game find each other by,
// in one place. Scenes, components and the bot use these, never their own copies.

namespace pr::tags {

inline constexpr char Player[] = "Player";
inline constexpr char CP[] = "CP";        // the catch point a holding steward stands at
inline constexpr char TrapY[] = "TrapY";  // obstacles that runners jump
inline constexpr char Trap[] = "Trap";    // obstacles the ball bounces off
inline constexpr char f[] = "f";          // the photo flash
inline constexpr char ball[] = "ball";
inline constexpr char Flag[] = "Flag";
inline constexpr char Cone[] = "Cone";
inline constexpr char BonusMoney[] = "BonusMoney";
inline constexpr char BonusEnergy[] = "BonusEnergy";
inline constexpr char BonusStun[] = "BonusStun";
inline constexpr char BonusHealth[] = "BonusHealth";
inline constexpr char song[] = "song";  // the music that survives scene changes
inline constexpr char MainCamera[] = "MainCamera";
inline constexpr char ghost[] = "ghost";  // a lesson's ghost runner

}  // namespace pr::tags

namespace pr::names {

inline constexpr char Player[] = "Player";
inline constexpr char GameController[] = "GameController";  // touch controls and capture registry
inline constexpr char MainCamera[] = "Main Camera";
inline constexpr char Controls[] = "Controls";  // the on-screen controls panel
inline constexpr char HomePlayer[] = "HomePlayer";  // the footballers and the referee
inline constexpr char AwayPlayer[] = "AwayPlayer";
inline constexpr char Referee[] = "Referee";
inline constexpr char EnemyGenerator[] = "EnemyGenerator";  // the steward spawner
inline constexpr char StewardHud[] = "StewardHud";          // the capture bar: death bar, prompt, timer
inline constexpr char DeathBar[] = "DeathBar";
inline constexpr char Results[] = "Results";                // the results panel
inline constexpr char Continue[] = "Continue";              // its button that leaves the results
inline constexpr char PlayAgain[] = "PlayAgain";            // its button for the next run at once

}  // namespace pr::names

namespace pr::layers {

inline constexpr int Pad = 8;         // the touch pad behind the joystick
inline constexpr int TapButton = 9;   // the tap button
inline constexpr int Steward = 10;
inline constexpr int Player = 12;     // what a tackle looks for
inline constexpr int Figures = 13;    // the footballers and the referee: the ball runs through them
inline constexpr int Ball = 14;

}  // namespace pr::layers
