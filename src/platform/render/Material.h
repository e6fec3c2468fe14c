#pragma once
// How a surface looks: colour, named float and colour properties, an optional procedural pattern,
// and how it blends. Materials are shared between renderers; take a copy to change one alone.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Math.h"

namespace pr {

/// Patterns drawn by the shader itself, from the mesh's uv (no image needed).
enum class Pattern {
  None,
  /// Mown stripes of two greens along uv.x; "StripeCount" stripes across (default 12),
  /// "StripeContrast" 0 … 1 (default 0.12).
  GrassStripes,
  /// Rows of spectators seen from afar: cells of varied shirt colours on a dark stand;
  /// "CrowdRows" and "CrowdColumns" cells across uv (default 40 × 120).
  Crowd,
  /// Two-colour chequer of "CheckerCount" squares across uv (default 8), colour × 1 and × 0.6.
  Checker,
};

enum class BlendMode {
  Opaque,
  /// Alpha blended, drawn after opaque things, far to near.
  Transparent,
  /// Light added on top (flares, sparks); drawn with the transparent ones.
  Additive,
};

class Material {
 public:
  Material() = default;
  explicit Material(Color c, Pattern p = Pattern::None) : color(c), pattern(p) {}
  static std::shared_ptr<Material> Make(Color color, Pattern pattern = Pattern::None);
  /// A copy that can change without touching the original.
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  /// Base colour (the shader's "Color"); alpha counts only when blending is not Opaque.
  Color color = Color::White();
  Pattern pattern = Pattern::None;
  BlendMode blend = BlendMode::Opaque;
  /// Ignore the sun and ambient light: the colour is shown as it is (sky, screens, flares).
  bool unlit = false;
  /// No highlight from the sun: grass, concrete, a crowd far off. Cheaper to shade as well.
  bool matte = false;
  /// Light given off by the surface itself, added after lighting.
  Color emission = Color::Black();
  /// Allows InstancedRenderer and the batching of many renderers with this material.
  bool enableInstancing = false;

  /// Named properties, for game code and the shader. Properties the shader reads: the pattern's
  /// above, and for instanced crowds "Color_01" / "Color_02" (two shirt colours mixed per
  /// instance), "Speed" (radians per second) and "Height" (metres): a rolling wave that lifts each
  /// instance by up to Height; "Sway" (metres per metre of height): each instance leans from
  /// side to side along its object's x at half the wave's pace, its top most (crowds, grass).
  void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
  float GetFloat(std::string_view name, float fallback = 0) const;
  bool HasFloat(std::string_view name) const { return floats_.count(std::string(name)) > 0; }
  void SetColor(std::string_view name, Color value);
  /// "Color" reads the base colour.
  Color GetColor(std::string_view name, Color fallback = Color::White()) const;
  bool HasColor(std::string_view name) const;
  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Color>& colors() const { return colors_; }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
};

}  // namespace pr
