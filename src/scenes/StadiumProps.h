#pragma once
// Builders of the match stadium's props, shared by the match and lesson scenes. The pitch runs
// 105 m along x and 68 m along z, centred on the origin; the main camera looks along +z.
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Scene.h"

namespace pr::scenes {

inline constexpr float kHalfLength = 52.5f;  // goal line x
inline constexpr float kHalfWidth = 34.0f;   // touchline z

/// An object drawing `mesh` at `position`, scaled to `scale`.
GameObject& Solid(Scene& scene, std::string name, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
                  Vec3 position, Vec3 scale, Transform* parent = nullptr);
/// A box `size` metres big centred at `position`.
GameObject& Block(Scene& scene, std::string name, std::shared_ptr<Material> material, Vec3 position, Vec3 size,
                  Transform* parent = nullptr);
std::shared_ptr<Material> Paint(Color color);

/// Striped grass, every marking, the run-off around it.
void AddPitch(Scene& scene);
/// Both goals with posts, crossbars and nets.
void AddGoals(Scene& scene);
/// The corner flags the player can grab (tag "Flag").
void AddCornerFlags(Scene& scene);
/// A flag lying where it was dropped (and the corner flags): pickable after a short lockout.
GameObject& PlaceLooseFlag(Scene& scene, Vec3 position, bool standing);
/// Advertising boards round the pitch ("AdBanX" along the touchlines, "AdBanY" behind the goals).
void AddBoards(Scene& scene);
/// Hurdles ("TrapY") and cones ("Cone") on the pitch.
void AddHurdlesAndCones(Scene& scene);
/// A knocked-over cone, placed by the player when he runs into one.
GameObject& PlaceFallenCone(Scene& scene);
/// Four stands with several thousand spectators, floodlights and the scoreboard.
void AddStands(Scene& scene);
void AddFloodlights(Scene& scene);
void AddScoreboard(Scene& scene);
/// 22 footballers in two kits, with numbers, and the referee.
void AddFootballers(Scene& scene);
/// The loose match ball (tag "ball").
GameObject& PlaceBall(Scene& scene, Vec3 position);

}  // namespace pr::scenes
