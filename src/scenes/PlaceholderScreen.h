#pragma once
// A scene that is not built yet says so: the stadium behind a panel with the scene's title and a
// line on what it will hold; the scene adds its ways on to the panel.
#include <string_view>

#include "platform/scene/Scene.h"

namespace pr::scenes {

/// The view and the panel; returns the panel (760 × 460 canvas units) for the scene's buttons.
Transform& AddPlaceholderScreen(Scene& scene, std::string_view titleKey, std::string_view lineKey);

/// A button on the panel's lower edge, `offset` canvas units right of its centre, pressed by its
/// keys too (Enter or A with `submit`; Escape, Start or B with `back`).
GameObject& AddPlaceholderButton(Transform& panel, const char* name, std::string_view key, float offset, Color color,
                                 bool submit, bool back);

}  // namespace pr::scenes
