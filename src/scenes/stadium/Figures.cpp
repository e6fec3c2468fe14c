// The match on the pitch: two teams of eleven in their kits, with numbers, and the referee. The
// home side wears a white sash, so the sides differ in more than colour; the colour-blind-safe
// palette dresses them in blue and vermilion.
#include <array>
#include <string>

#include "meta/AccessSettings.h"
#include "pitch/FootballPLayer.h"
#include "pitch/GoalKeeper.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidBuilder.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Text3D.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

std::shared_ptr<const AnimatorController> FootballerController() {
  static std::shared_ptr<const AnimatorController> made = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", Pose::Idle, 2.4f);
    return c;
  }();
  return made;
}

struct Kit {
  Color shirt, shorts, socks;
  Color number;
  Color keeper;  // the goalkeeper's shirt and socks
};

/// Home and away, in the match's own colours or in ones told apart with any colour vision.
std::array<Kit, 2> Kits() {
  if (AccessSettings::ColourSafePalette())
    return {{{Color::Bytes(0, 114, 178), Color::Bytes(250, 250, 250), Color::Bytes(0, 114, 178), Color::White(),
              Color::Bytes(0, 158, 115)},
             {Color::Bytes(213, 94, 0), Color::Bytes(20, 20, 20), Color::Bytes(20, 20, 20), Color::White(),
              Color::Bytes(204, 121, 167)}}};
  return {{{Color::Bytes(215, 30, 40), Color::Bytes(250, 250, 250), Color::Bytes(215, 30, 40), Color::White(),
            Color::Bytes(40, 200, 80)},
           {Color::Bytes(30, 80, 200), Color::Bytes(20, 30, 80), Color::Bytes(250, 250, 250), Color::Bytes(255, 220, 40),
            Color::Bytes(250, 200, 20)}}};
}

/// The home side's mark: a white sash from shoulder to hip, front and back.
void AddSash(Scene& scene, GameObject& footballer, const std::shared_ptr<Material>& white) {
  HumanoidFigure* figure = footballer.GetComponent<HumanoidFigure>();
  Transform* torso = figure ? figure->part(HumanoidPart::Torso) : nullptr;
  if (!torso) return;
  GameObject& sash = Block(scene, "Sash", white, {0, 0.27f, 0}, {0.1f, 0.6f, 0.27f}, torso);
  sash.transform().SetLocalEulerAngles({0, 0, 40});
  sash.GetComponent<MeshRenderer>()->castShadows = false;
}

GameObject& Figure(Scene& scene, HumanoidBuilder& builder, const std::string& name, Vec3 at, float yaw, int number,
                   Color numberColor) {
  HumanoidFigure& figure = builder.Create(scene, name);
  GameObject& o = figure.gameObject();
  o.transform().localPosition = at;
  o.transform().SetLocalEulerAngles({0, yaw, 0});
  o.layer = layers::Figures;
  AddPersonBody(o);
  if (number > 0) {
    Transform* torso = figure.part(HumanoidPart::Torso);
    GameObject& label = scene.CreateObject("Number", torso);
    label.transform().localPosition = {0, builder.size.torsoLength * 0.55f, -0.14f};
    auto& t = label.AddComponent<Text3D>();
    t.text = std::to_string(number);
    t.characterSize = 0.24f;
    t.color = numberColor;
  }
  // Every figure breathes at its own moment.
  if (auto* anim = o.GetComponent<Animator>()) anim->speed = Random::Range(0.85f, 1.15f);
  return o;
}

/// A footballer answers a photo; a body that never moves lets his collider meet the flash.
void MakeFootballer(GameObject& o, Scene& scene, bool keeper, int side) {
  o.AddComponent<Rigidbody>().isKinematic = true;
  o.AddComponent<FootballPLayer>();
  if (keeper) o.AddComponent<GoalKeeper>().Ter = scene.Find(side == 0 ? "GoalLeft" : "GoalRight");
}

/// Formation spots of one side (x towards the opponents' goal = +x), goalkeeper first.
constexpr std::array<Vec2, 11> kFormation = {{{-48, 0},
                                              {-36, -22}, {-38, -8}, {-38, 8}, {-36, 22},
                                              {-22, -24}, {-24, -8}, {-24, 8}, {-22, 24},
                                              {-9, -6}, {-10, 7}}};

}  // namespace

void AddFootballers(Scene& scene) {
  // They stand in runners' way, not the ball's: a shot is never stopped by a figure standing still.
  Physics::IgnoreLayerCollision(layers::Figures, layers::Ball);
  const std::array<Kit, 2> kits = Kits();
  auto sash = Paint(Color::White());
  sash->enableInstancing = true;
  const std::array<int, 11> numbers = {1, 2, 4, 5, 3, 7, 6, 8, 11, 9, 10};
  for (int side = 0; side < 2; ++side) {
    const float facing = side == 0 ? 90.0f : -90.0f;
    const float mirror = side == 0 ? 1.0f : -1.0f;
    for (int i = 0; i < 11; ++i) {
      HumanoidBuilder builder;
      builder.controller = FootballerController();
      const Kit& kit = kits[static_cast<std::size_t>(side)];
      builder.colors.shirt = i == 0 ? kit.keeper : kit.shirt;
      builder.colors.shorts = kit.shorts;
      builder.colors.socks = i == 0 ? kit.keeper : kit.socks;
      builder.colors.skin = std::array{Color::Bytes(236, 188, 150), Color::Bytes(176, 120, 84),
                                       Color::Bytes(110, 72, 46)}[static_cast<std::size_t>(Random::Range(0, 3))];
      const Vec2 spot = kFormation[static_cast<std::size_t>(i)];
      const Vec3 at{spot.x * mirror + Random::Range(-1.5f, 1.5f), 0, spot.y * mirror + Random::Range(-1.5f, 1.5f)};
      GameObject& footballer = Figure(scene, builder, side == 0 ? names::HomePlayer : names::AwayPlayer, at,
                                      facing + Random::Range(-25.0f, 25.0f), numbers[static_cast<std::size_t>(i)], kit.number);
      MakeFootballer(footballer, scene, i == 0, side);
      if (side == 0 && i != 0) AddSash(scene, footballer, sash);
    }
  }
  HumanoidBuilder referee;
  referee.controller = FootballerController();
  referee.colors.shirt = Color::Bytes(18, 18, 20);
  referee.colors.shorts = Color::Bytes(18, 18, 20);
  referee.colors.socks = Color::Bytes(18, 18, 20);
  Figure(scene, referee, names::Referee, {4, 0, 10}, 200, 0, Color::White());
}

GameObject& PlaceFootballer(Scene& scene, Vec3 at, float yaw, int number, int side) {
  HumanoidBuilder builder;
  builder.controller = FootballerController();
  const bool home = side == 0;
  const Kit kit = Kits()[home ? 0 : 1];
  builder.colors.shirt = kit.shirt;
  builder.colors.shorts = kit.shorts;
  builder.colors.socks = kit.socks;
  builder.colors.skin = Color::Bytes(236, 188, 150);
  GameObject& footballer = Figure(scene, builder, home ? names::HomePlayer : names::AwayPlayer, at, yaw, number, kit.number);
  MakeFootballer(footballer, scene, false, side);
  if (home) AddSash(scene, footballer, Paint(Color::White()));
  return footballer;
}

}  // namespace pr::scenes
