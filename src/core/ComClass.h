#pragma once
// One commentary message and the colours its producers use.
#include <string>
#include <utility>

#include "platform/math/Math.h"

namespace pr {

namespace comment {
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color blue{0, 0, 1, 1};
inline constexpr Color yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
inline constexpr Color white{1, 1, 1, 1};
}  // namespace comment

class ComClass {
 public:
  /// Already in the player's language.
  std::string text = "??????";
  Color color = comment::white;

  ComClass() = default;
  ComClass(std::string t, Color c) : text(std::move(t)), color(c) {}
};

}  // namespace pr
