#pragma once
// A screen asks to watch a kept replay (the results the run just made, the menu the best run);
// the program, which owns the frame loop, takes the request after the frame and answers a
// replay it cannot play with `notice` (what is wrong, in one line) for the screen to show.
#include <string>

namespace pr {

struct ReplayRequest {
  enum class Which { None, Last, Best };
  static inline Which pending = Which::None;
  /// The scene the game goes on at once the watcher is done.
  static inline std::string back = "MainMenu";
  static inline std::string notice;
};

}  // namespace pr
