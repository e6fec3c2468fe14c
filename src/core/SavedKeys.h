#pragma once
// Every key of the preference store, in one place. Save data relies on these exact strings.
#include <string>
#include <string_view>

namespace pr::keys {

inline constexpr std::string_view Money = "Money";
inline constexpr std::string_view CurItem = "CurItem";
inline constexpr std::string_view Settings_Lang = "Settings_Lang";
inline constexpr std::string_view Settings_Vibration = "Settings_Vibration";
inline constexpr std::string_view first = "first";
inline constexpr std::string_view TotalRuns = "TotalRuns";
inline constexpr std::string_view BestScore = "BestScore";
inline constexpr std::string_view BestTime = "BestTime";
inline constexpr std::string_view LastScore = "LastScore";
inline constexpr std::string_view LastTime = "LastTime";
inline constexpr std::string_view DailyRunLast = "DailyRunLast";
inline constexpr std::string_view DailyRunRemains = "DailyRunRemains";
inline constexpr std::string_view DailyRunRefreshDate = "DailyRunRefreshDate";
inline constexpr std::string_view DailyRunsComplete = "DailyRunsComplete";
// The player's volumes, 0 … 1 (floats; absent reads 1).
inline constexpr std::string_view SoundVolume = "pitchrun.soundVolume";
inline constexpr std::string_view MusicVolume = "pitchrun.musicVolume";
// Accessibility: the bindings as text, the stick's dead zone and sensitivity (floats), the game
// speed in percent (100, 90, 80, 70), hold-to-break-free (0/1) and its taps per second.
inline constexpr std::string_view Bindings = "pitchrun.bindings";
inline constexpr std::string_view StickDeadZone = "pitchrun.stickDeadZone";
inline constexpr std::string_view StickSensitivity = "pitchrun.stickSensitivity";
inline constexpr std::string_view GameSpeed = "pitchrun.gameSpeed";
inline constexpr std::string_view HoldToBreakFree = "pitchrun.holdToBreakFree";
inline constexpr std::string_view HoldTapRate = "pitchrun.holdTapRate";
// Captions for the sounds that carry meaning (0/1).
inline constexpr std::string_view Captions = "pitchrun.captions";
// Text and interface size in percent (100, 125, 150, 200).
inline constexpr std::string_view TextSize = "pitchrun.textSize";
// Calmer effects (0/1; absent: what the desktop asks for) and the colour-blind-safe kits (0/1).
inline constexpr std::string_view CalmEffects = "pitchrun.calmEffects";
inline constexpr std::string_view ColourSafe = "pitchrun.colourSafePalette";

/// "Item{0}": 1 when hat `index` is owned.
inline std::string Item(int index) { return "Item" + std::to_string(index); }
/// "0" … "17": the level of achievement `index`.
inline std::string Achievement(int index) { return std::to_string(index); }

inline constexpr int kAchievementCount = 18;

}  // namespace pr::keys
