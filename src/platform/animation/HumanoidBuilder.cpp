#include "platform/animation/HumanoidBuilder.h"

#include <algorithm>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace pr {
namespace {

/// A primitive scaled to `size` with its centre at `centre`, baked into one mesh so the part's
/// origin can stay at its joint.
std::shared_ptr<const Mesh> Shaped(const std::shared_ptr<const Mesh>& primitive, Vec3 centre, Vec3 scale) {
  MeshBuilder b;
  b.Append(*primitive, Mat4::TRS(centre, Quat::Identity(), scale));
  return b.Build();
}

// Segments around each round part. A figure is rarely more than a tenth of the screen tall, a limb
// a few pixels wide, and it is drawn twice a frame (shadow and colour), often eighty at once: a
// head of 8 and limbs of 6 with pointed ends still read round at a few dozen triangles a part.
// Hands, a pixel or two across, and the neck, mostly hidden, are boxes.
constexpr int kHeadSegments = 8;
constexpr int kLimbSegments = 6;
constexpr int kLimbEndRings = 1;

/// A limb of `length` metres and `radius` hanging down from its joint.
std::shared_ptr<const Mesh> Limb(float length, float radius) {
  // The unit capsule is 2 tall with radius 0.5.
  return Shaped(Mesh::Capsule(kLimbSegments, kLimbEndRings), {0, -length / 2, 0},
                {radius * 2, (length + 2 * radius) / 2, radius * 2});
}

std::shared_ptr<const Mesh> PartMesh(HumanoidPart part, const HumanoidDimensions& s);

/// Arms are a texel or two wide in the shadow map and their shadow falls on the body's, and a
/// foot's falls under the foot: only the trunk, the head and the legs cast.
bool CastsShadow(HumanoidPart part) {
  switch (part) {
    case HumanoidPart::UpperArmL: case HumanoidPart::UpperArmR:
    case HumanoidPart::ForearmL: case HumanoidPart::ForearmR:
    case HumanoidPart::HandL: case HumanoidPart::HandR:
    case HumanoidPart::FootL: case HumanoidPart::FootR: return false;
    default: return true;
  }
}

/// The box round a round part: its shadow is a few texels across, so it casts this instead.
std::shared_ptr<const Mesh> ShadowOf(const Mesh& part) {
  if (part.triangleCount() <= Mesh::Box()->triangleCount()) return nullptr;
  const Bounds b = part.bounds();
  return Shaped(Mesh::Box(), b.Center(), b.Size());
}

/// What a part is drawn as from afar: round limbs as their boxes, the head as a box without its
/// neck, hands (a pixel) not at all. A part whose lower end meets the next one down (or the trunk)
/// leaves out its box's bottom face, which a camera above never sees; a forearm and a foot end in
/// the open and keep theirs.
std::shared_ptr<const Mesh> FarOf(HumanoidPart part, const Mesh& mesh, const std::shared_ptr<const Mesh>& shadow,
                                  const HumanoidDimensions& s) {
  const Bounds b = mesh.bounds();
  switch (part) {
    case HumanoidPart::HandL: case HumanoidPart::HandR: return std::make_shared<Mesh>();
    case HumanoidPart::Head:
      return Shaped(Mesh::OpenBox(), {0, s.neckLength + s.headRadius, 0}, Vec3::One() * (2 * s.headRadius));
    case HumanoidPart::Hips: case HumanoidPart::Torso:
    case HumanoidPart::UpperArmL: case HumanoidPart::UpperArmR:
    case HumanoidPart::ThighL: case HumanoidPart::ThighR:
    case HumanoidPart::ShinL: case HumanoidPart::ShinR: return Shaped(Mesh::OpenBox(), b.Center(), b.Size());
    default: return shadow;  // the same box: one mesh to upload; a box part stays itself
  }
}

}  // namespace

Color HumanoidColors::Of(HumanoidSurface surface) const {
  switch (surface) {
    case HumanoidSurface::Skin: return skin;
    case HumanoidSurface::Shirt: return shirt;
    case HumanoidSurface::Shorts: return shorts;
    case HumanoidSurface::Socks: return socks;
    case HumanoidSurface::Shoes: return shoes;
    default: return Color::White();
  }
}

namespace {
std::shared_ptr<const Mesh> PartMesh(HumanoidPart part, const HumanoidDimensions& s) {
  switch (part) {
    case HumanoidPart::Hips: return Shaped(Mesh::Box(), {0, 0.04f, 0}, {2 * s.hipHalfWidth + 0.15f, s.hipsHeight, 0.22f});
    case HumanoidPart::Torso:
      return Shaped(Mesh::Box(), {0, s.torsoLength / 2, 0}, {2 * s.shoulderHalfWidth - 0.04f, s.torsoLength, 0.24f});
    case HumanoidPart::Head: {
      MeshBuilder b;
      b.Append(*Mesh::Box(), Mat4::TRS({0, s.neckLength / 2, 0}, {}, {0.09f, s.neckLength + 0.04f, 0.09f}));
      b.Append(*Mesh::Sphere(kHeadSegments),
               Mat4::TRS({0, s.neckLength + s.headRadius, 0}, {}, Vec3::One() * (2 * s.headRadius)));
      return b.Build();
    }
    case HumanoidPart::UpperArmL: case HumanoidPart::UpperArmR: return Limb(s.upperArmLength, 0.055f);
    case HumanoidPart::ForearmL: case HumanoidPart::ForearmR: return Limb(s.forearmLength, 0.047f);
    case HumanoidPart::HandL: case HumanoidPart::HandR:
      return Shaped(Mesh::Box(), {0, -0.045f, 0}, {0.075f, 0.09f, 0.075f});
    case HumanoidPart::ThighL: case HumanoidPart::ThighR: return Limb(s.thighLength, 0.075f);
    case HumanoidPart::ShinL: case HumanoidPart::ShinR: return Limb(s.shinLength, 0.06f);
    case HumanoidPart::FootL: case HumanoidPart::FootR:
      return Shaped(Mesh::Box(), {0, -s.ankleHeight / 2, 0.05f}, {0.11f, s.ankleHeight, 0.27f});
    default: return nullptr;
  }
}
}  // namespace

const HumanoidBuilder::PartMeshSet& HumanoidBuilder::PartMeshes(HumanoidPart part) {
  // Shared by every builder of the same sizes: a scene often makes one builder per figure.
  struct SizeSet {
    HumanoidDimensions size;
    std::array<PartMeshSet, kHumanoidPartCount> parts;
  };
  static std::vector<SizeSet> sets;
  auto set = std::find_if(sets.begin(), sets.end(), [&](const SizeSet& m) { return m.size == size; });
  if (set == sets.end()) set = sets.insert(sets.end(), SizeSet{size, {}});
  PartMeshSet& p = set->parts[static_cast<std::size_t>(part)];
  if (!p.mesh) {
    p.mesh = PartMesh(part, size);
    if (p.mesh) {
      p.shadow = ShadowOf(*p.mesh);
      p.far = FarOf(part, *p.mesh, p.shadow, size);
    }
  }
  return p;
}

std::shared_ptr<Material> HumanoidBuilder::MaterialOf(HumanoidSurface surface) {
  // Figures of the same colours share materials, so they draw in batches; a figure that changes
  // colour later takes its own copy (HumanoidFigure::SetColor).
  static std::vector<std::pair<Color, std::weak_ptr<Material>>> shared;
  Color c = colors.Of(surface);
  std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
  for (auto& [colour, material] : shared)
    if (colour == c) return material.lock();
  auto made = Material::Make(c);
  made->enableInstancing = true;
  shared.emplace_back(c, made);
  return made;
}

HumanoidFigure& HumanoidBuilder::Build(GameObject& root) {
  Scene& scene = root.scene();
  HumanoidFigure& figure = root.AddComponent<HumanoidFigure>();
  figure.size = size;
  const HumanoidDimensions& s = size;
  auto make = [&](HumanoidPart part, Transform& parent, Vec3 at) -> Transform& {
    GameObject& o = scene.CreateObject(HumanoidPartName(part), &parent);
    o.layer = root.layer;
    o.transform().localPosition = at;
    figure.SetPart(part, o);
    HumanoidSurface surface = SurfaceOf(part);
    if (surface != HumanoidSurface::Count) {
      const PartMeshSet& meshes = PartMeshes(part);
      auto& r = o.AddComponent<MeshRenderer>(meshes.mesh, MaterialOf(surface));
      r.castShadows = CastsShadow(part);
      r.shadowMesh = meshes.shadow;
      r.farMesh = meshes.far;
      r.farDistance = meshes.far ? HumanoidBuilder::kFarMetres : 0;
    }
    return o.transform();
  };
  Transform& hips = make(HumanoidPart::Hips, root.transform(), {0, s.StandingHipHeight(), 0});
  Transform& torso = make(HumanoidPart::Torso, hips, {0, 0.1f, 0});
  Transform& head = make(HumanoidPart::Head, torso, {0, s.torsoLength, 0});
  make(HumanoidPart::HatSlot, head, {0, s.neckLength + 2 * s.headRadius, 0});
  for (int side : {-1, 1}) {
    bool left = side < 0;
    Transform& upper = make(left ? HumanoidPart::UpperArmL : HumanoidPart::UpperArmR, torso,
                            {side * s.shoulderHalfWidth, s.torsoLength - 0.06f, 0});
    Transform& fore = make(left ? HumanoidPart::ForearmL : HumanoidPart::ForearmR, upper, {0, -s.upperArmLength, 0});
    Transform& hand = make(left ? HumanoidPart::HandL : HumanoidPart::HandR, fore, {0, -s.forearmLength, 0});
    if (!left) make(HumanoidPart::HeldSlot, hand, {0, -0.06f, 0.04f});
    Transform& thigh = make(left ? HumanoidPart::ThighL : HumanoidPart::ThighR, hips, {side * s.hipHalfWidth, 0, 0});
    Transform& shin = make(left ? HumanoidPart::ShinL : HumanoidPart::ShinR, thigh, {0, -s.thighLength, 0});
    make(left ? HumanoidPart::FootL : HumanoidPart::FootR, shin, {0, -s.shinLength, 0});
  }
  if (controller && !root.GetComponent<Animator>()) root.AddComponent<Animator>().controller = controller;
  return figure;
}

HumanoidFigure& HumanoidBuilder::Create(Scene& scene, std::string name, Transform* parent) {
  return Build(scene.CreateObject(std::move(name), parent));
}

}  // namespace pr
