#pragma once
// The hats of the shop, each a model of its own built from primitives, sized to sit on a figure's
// hat slot and big enough to read from the match camera; and the one call that dresses a figure.
#include <array>
#include <string_view>

#include "platform/scene/Scene.h"

namespace pr {
class HumanoidFigure;
class ItemsSelecter;
}  // namespace pr

namespace pr::scenes {

inline constexpr int kHatCount = 8;
/// Price of each hat, in shop order.
inline constexpr std::array<int, kHatCount> kHatPrices = {150, 300, 500, 800, 1200, 1800, 2500, 4000};
/// Dictionary key of each hat's name.
inline constexpr std::array<std::string_view, kHatCount> kHatNames = {
    "hatCap", "hatBeanie", "hatTopHat", "hatCowboy", "hatCrown", "hatViking", "hatParty", "hatChef"};

/// Hat `index`'s model under `parent`, its inner rim at the parent's origin (the top of the head).
GameObject& AddHatModel(Scene& scene, int index, Transform* parent);

/// Every hat on `figure`'s head, hidden, with the ItemsSelecter that shows the worn one and the
/// snow of hat 1 round `wearer`. Menus, lessons and the match dress their invader with this.
ItemsSelecter& DressWithWornHat(Scene& scene, HumanoidFigure& figure, Transform& wearer);

}  // namespace pr::scenes
