/*
 * Stores and finds a material's properties by name, with "Color" routed to the public base colour
 * field so that it never enters the map.
 */
#include "platform/render/Material.h"

namespace pr {

std::shared_ptr<Material> Material::Make(Color color, Pattern pattern) {
  return std::make_shared<Material>(color, pattern);
}

float Material::GetFloat(std::string_view name, float fallback) const {
  // The map's keys are std::string, so each lookup builds one from the view.
  auto it = floats_.find(std::string(name));
  return it == floats_.end() ? fallback : it->second;
}

void Material::SetColor(std::string_view name, Color value) {
  if (name == "Color") {
    color = value;
    return;
  }
  colors_[std::string(name)] = value;
}

Color Material::GetColor(std::string_view name, Color fallback) const {
  if (name == "Color") return color;
  auto it = colors_.find(std::string(name));
  return it == colors_.end() ? fallback : it->second;
}

// "Color" always counts as present, matching GetColor, which ignores its fallback for that name.
bool Material::HasColor(std::string_view name) const {
  return name == "Color" || colors_.count(std::string(name)) > 0;
}

}  // namespace pr
