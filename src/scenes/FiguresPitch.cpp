// The match on the pitch: two teams of eleven in their kits, with numbers, and the referee.
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidBuilder.h"
#include "platform/math/Random.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Text3D.h"
#include "scenes/StadiumProps.h"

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

/// A capsule of `radius` whose end centres lie `halfSegment` above and below `centre` (y up), with
/// few faces: 10 around, 3 rings per end.
std::shared_ptr<const Mesh> LowCapsule(Vec3 centre, float radius, float halfSegment) {
  constexpr int kAround = 10, kRings = 3;
  MeshBuilder b;
  std::vector<std::vector<std::uint32_t>> rows;
  // From the bottom pole to the top pole: rings of the lower cap, then of the upper cap.
  for (int end = 0; end < 2; ++end)
    for (int ring = 0; ring <= kRings; ++ring) {
      if (end == 1 && ring == 0) continue;
      const float t = static_cast<float>(end == 0 ? ring : ring) / kRings;  // 0 … 1 within the cap
      const float polar = end == 0 ? -kPi / 2 + t * kPi / 2 : t * kPi / 2;
      const float y = std::sin(polar), r = std::cos(polar);
      const float shift = end == 0 ? -halfSegment : halfSegment;
      std::vector<std::uint32_t> row;
      for (int i = 0; i <= kAround; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kAround;
        const Vec3 n{r * std::cos(a), y, r * std::sin(a)};
        row.push_back(b.AddVertex(centre + n * radius + Vec3{0, shift, 0}, n));
      }
      rows.push_back(std::move(row));
      if (end == 0 && ring == kRings) {
        // The straight part: the same ring again at the top of the segment.
        std::vector<std::uint32_t> top;
        for (int i = 0; i <= kAround; ++i) {
          const float a = 2 * kPi * static_cast<float>(i) / kAround;
          const Vec3 n{std::cos(a), 0, std::sin(a)};
          top.push_back(b.AddVertex(centre + n * radius + Vec3{0, halfSegment, 0}, n));
        }
        rows.push_back(std::move(top));
      }
    }
  for (std::size_t j = 0; j + 1 < rows.size(); ++j)
    for (int i = 0; i < kAround; ++i) {
      const auto k = static_cast<std::size_t>(i);
      // Counter-clockwise seen from outside.
      b.AddQuad(rows[j][k], rows[j + 1][k], rows[j + 1][k + 1], rows[j][k + 1]);
    }
  return b.Build();
}

/// The same figure with far fewer faces: rounded parts become low capsules filling their boxes.
/// Twenty-odd footballers at a distance do not need the close-up detail of the player.
void LowerDetail(GameObject& figure) {
  for (MeshRenderer* part : figure.GetComponentsInChildren<MeshRenderer>(true)) {
    if (!part->mesh || part->mesh->triangleCount() <= 64) continue;
    static std::map<std::uint64_t, std::shared_ptr<const Mesh>> made;
    auto& low = made[part->mesh->id()];
    if (!low) {
      const Bounds box = part->mesh->bounds();
      const Vec3 size = box.Size();
      const float radius = std::max(size.x, size.z) / 2;
      low = LowCapsule(box.Center(), radius, std::max(0.0f, size.y / 2 - radius));
    }
    part->mesh = low;
  }
}

struct Kit {
  Color shirt, shorts, socks;
  Color number;
};

void Figure(Scene& scene, HumanoidBuilder& builder, const std::string& name, Vec3 at, float yaw, int number,
            Color numberColor) {
  HumanoidFigure& figure = builder.Create(scene, name);
  GameObject& o = figure.gameObject();
  o.transform().localPosition = at;
  o.transform().SetLocalEulerAngles({0, yaw, 0});
  auto& body = o.AddComponent<CapsuleCollider>();
  body.radius = 0.35f;
  body.height = 1.8f;
  body.center = {0, 0.9f, 0};
  LowerDetail(o);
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
}

/// Formation spots of one side (x towards the opponents' goal = +x), goalkeeper first.
constexpr std::array<Vec2, 11> kFormation = {{{-48, 0},
                                              {-36, -22}, {-38, -8}, {-38, 8}, {-36, 22},
                                              {-22, -24}, {-24, -8}, {-24, 8}, {-22, 24},
                                              {-9, -6}, {-10, 7}}};

}  // namespace

void AddFootballers(Scene& scene) {
  const std::array<Kit, 2> kits = {{{Color::Bytes(215, 30, 40), Color::Bytes(250, 250, 250), Color::Bytes(215, 30, 40),
                                     Color::White()},
                                    {Color::Bytes(30, 80, 200), Color::Bytes(20, 30, 80), Color::Bytes(250, 250, 250),
                                     Color::Bytes(255, 220, 40)}}};
  const std::array<Color, 2> keeperShirts = {Color::Bytes(40, 200, 80), Color::Bytes(250, 200, 20)};
  const std::array<int, 11> numbers = {1, 2, 4, 5, 3, 7, 6, 8, 11, 9, 10};
  for (int side = 0; side < 2; ++side) {
    const float facing = side == 0 ? 90.0f : -90.0f;
    const float mirror = side == 0 ? 1.0f : -1.0f;
    for (int i = 0; i < 11; ++i) {
      HumanoidBuilder builder;
      builder.controller = FootballerController();
      const Kit& kit = kits[static_cast<std::size_t>(side)];
      builder.colors.shirt = i == 0 ? keeperShirts[static_cast<std::size_t>(side)] : kit.shirt;
      builder.colors.shorts = kit.shorts;
      builder.colors.socks = i == 0 ? keeperShirts[static_cast<std::size_t>(side)] : kit.socks;
      builder.colors.skin = std::array{Color::Bytes(236, 188, 150), Color::Bytes(176, 120, 84),
                                       Color::Bytes(110, 72, 46)}[static_cast<std::size_t>(Random::Range(0, 3))];
      const Vec2 spot = kFormation[static_cast<std::size_t>(i)];
      const Vec3 at{spot.x * mirror + Random::Range(-1.5f, 1.5f), 0, spot.y * mirror + Random::Range(-1.5f, 1.5f)};
      Figure(scene, builder, side == 0 ? "HomePlayer" : "AwayPlayer", at, facing + Random::Range(-25.0f, 25.0f),
             numbers[static_cast<std::size_t>(i)], kit.number);
    }
  }
  HumanoidBuilder referee;
  referee.controller = FootballerController();
  referee.colors.shirt = Color::Bytes(18, 18, 20);
  referee.colors.shorts = Color::Bytes(18, 18, 20);
  referee.colors.socks = Color::Bytes(18, 18, 20);
  Figure(scene, referee, "Referee", {4, 0, 10}, 200, 0, Color::White());
}

}  // namespace pr::scenes
