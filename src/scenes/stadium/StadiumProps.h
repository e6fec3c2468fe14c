#pragma once
// Builders of the match stadium's props, shared by the match and lesson scenes; the stadium's
// measures are in core/PitchGeometry.h.
#include <memory>
#include <string>

#include "core/PitchGeometry.h"
#include "core/SceneNames.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Scene.h"

namespace pr {
class CapsuleCollider;
}  // namespace pr

namespace pr::scenes {

/// An object drawing `mesh` at `position`, scaled to `scale`.
GameObject& Solid(Scene& scene, std::string name, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
                  Vec3 position, Vec3 scale, Transform* parent = nullptr);
/// A box `size` metres big centred at `position`.
GameObject& Block(Scene& scene, std::string name, std::shared_ptr<Material> material, Vec3 position, Vec3 size,
                  Transform* parent = nullptr);
std::shared_ptr<Material> Paint(Color color);
/// Past this many metres a round prop is a dozen pixels across or less.
inline constexpr float kRoundFarMetres = 25;
/// Makes `o` draw `far`, its round mesh in fewer segments, past kRoundFarMetres.
GameObject& FewerSegmentsFarOff(GameObject& o, std::shared_ptr<const Mesh> far);

/// How a scene sees its pitch, which decides how it is built.
enum class PitchView {
  /// The whole bowl, its stands built, seen from high up: the floors end just under the stands
  /// (they hide the rest, and floor under them would be painted for nothing), and the mown stripes
  /// are plain, the grass's grain a pixel or less from there.
  Stadium,
  /// From close to the grass with no stands built: the track runs on past where they would stand,
  /// so the view still ends in floor, and the grass keeps its grain.
  CloseUp,
};
/// Striped grass, every marking, the run-off round it and the track out to the stands.
void AddPitch(Scene& scene, PitchView view);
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
/// One cone ("Cone") standing at `at`.
GameObject& PlaceCone(Scene& scene, Vec3 at);
/// One hurdle ("TrapY") at `at`, turned `yaw` degrees.
GameObject& PlaceHurdle(Scene& scene, Vec3 at, float yaw);
/// One footballer of `side` (0 home, 1 away) standing at `at`, facing `yaw` degrees, who answers
/// a photo.
GameObject& PlaceFootballer(Scene& scene, Vec3 at, float yaw, int number, int side);
/// A knocked-over cone, placed by the player when he runs into one.
GameObject& PlaceFallenCone(Scene& scene);
/// Four stands and the corners between them, with several thousand spectators, the near side's
/// wall, floodlights and the scoreboard. Solid along their fronts: nobody leaves the bowl.
void AddStands(Scene& scene);
void AddFloodlights(Scene& scene);
void AddScoreboard(Scene& scene);
/// 22 footballers in two kits, with numbers, and the referee.
void AddFootballers(Scene& scene);
/// The solid body of a person standing on the pitch (a footballer, a steward, a runner): a capsule
/// `radius` metres round and 1.8 m tall, standing on the ground.
CapsuleCollider& AddPersonBody(GameObject& person, float radius = 0.35f);
/// The loose match ball (tag "ball").
GameObject& PlaceBall(Scene& scene, Vec3 position);

}  // namespace pr::scenes
