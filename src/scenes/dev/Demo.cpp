// The demonstration scene: every rendering capability at once on a small sunny pitch, then the
// interface half (DemoInterface.cpp).
#include "core/SceneNames.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Text3D.h"
#include "scenes/dev/DevScenes.h"

namespace pr::scenes {
namespace {

void AddCameraAndLight(Scene& scene) {
  GameObject& camera = scene.CreateObject(names::MainCamera);
  camera.tag = tags::MainCamera;
  camera.transform().localPosition = {0, 7.5f, -15};
  camera.transform().LookAt({0, 1.5f, 8});
  Camera& cam = camera.AddComponent<Camera>();
  cam.fieldOfView = 55;
  cam.farClipPlane = 400;

  GameObject& sun = scene.CreateObject("Sun");
  // The vector is the way the light travels: from the −x side and about 31 degrees below the
  // horizontal, low enough for long shadows.
  sun.transform().SetRotation(Quat::LookRotation(Vec3{0.8f, -0.5f, 0.25f}.Normalized()));
  Light& light = sun.AddComponent<Light>();
  light.shadowDistance = 40;
  light.shadowSoftness = 2;

  Environment& env = scene.CreateObject("Environment").AddComponent<Environment>();
  env.fogDensity = 0.004f;
}

void AddGround(Scene& scene) {
  GameObject& grass = scene.CreateObject("Grass");
  grass.transform().localScale = {30, 1, 30};  // 300 m: out to the horizon  // 300 m: out to the horizon
  auto material = Material::Make(Color::Bytes(58, 128, 48), Pattern::GrassStripes);
  material->SetFloat("StripeCount", 60);
  grass.AddComponent<MeshRenderer>(Mesh::Plane(), material).castShadows = false;
}

// Five solids in a row, a pane of glass in front of them and a patterned patch, each with a
// material of its own.
void AddPrimitives(Scene& scene) {
  struct Shape {
    const char* name;
    std::shared_ptr<const Mesh> mesh;
    Color color;
    float lift;  // half height, metres: each rests on the grass
  };
  const Shape shapes[] = {{"Box", Mesh::Box(), Color::Bytes(214, 58, 48), 0.5f},
                          {"Sphere", Mesh::Sphere(), Color::Bytes(52, 110, 220), 0.5f},
                          {"Capsule", Mesh::Capsule(), Color::Bytes(240, 196, 40), 1.0f},
                          {"Cylinder", Mesh::Cylinder(), Color::Bytes(60, 180, 90), 1.0f},
                          {"Cone", Mesh::Cone(), Color::Bytes(240, 130, 40), 0.5f}};
  // Steps of 3 m from −6 put the five shapes at −6, −3, 0, 3 and 6, centred on the camera's axis.
  // A sixth would need a new start.
  float x = -6;
  for (const Shape& s : shapes) {
    GameObject& o = scene.CreateObject(s.name);
    // The half height is scaled with the shape: a capsule of half height 1 has its centre at 1.5 m
    // and still touches the grass.
    o.transform().localPosition = {x, s.lift * 1.5f, 3};
    o.transform().localScale = {1.5f, 1.5f, 1.5f};
    // The turn follows from x, from −48 degrees on the left to 48 on the right, so the shapes show
    // different sides.
    o.transform().SetLocalEulerAngles({0, x * 8, 0});
    o.AddComponent<MeshRenderer>(s.mesh, Material::Make(s.color));
    x += 3;
  }
  GameObject& glass = scene.CreateObject("Glass");
  // Stands between the camera and the shapes. At 9 m wide it covers the middle three, while the
  // centres of the outer two are seen past its ends, so tinted and clear views appear side by
  // side.
  glass.transform().localPosition = {0, 1.2f, 0};
  glass.transform().localScale = {9, 2.4f, 0.15f};
  auto clear = Material::Make(Color{0.6f, 0.85f, 1.0f, 0.3f});
  // The colour's alpha of 0.3 needs this blend mode to let the shapes behind show through.
  clear->blend = BlendMode::Transparent;
  glass.AddComponent<MeshRenderer>(Mesh::Box(), clear).castShadows = false;

  GameObject& checker = scene.CreateObject("Checker");
  // Raised 2 cm, because two planes at the same height would flicker through each other.
  checker.transform().localPosition = {-10, 0.02f, 0};
  checker.transform().localScale = {0.4f, 1, 0.4f};
  checker.AddComponent<MeshRenderer>(Mesh::Plane(), Material::Make(Color::White(), Pattern::Checker));
}

// Mesh and crowd are both computed from these numbers, so a change moves them together: 90 m of
// seats, 30 m deep and 15 m high.
constexpr int kRows = 50;
constexpr int kSeatsPerRow = 200;
constexpr float kRowDepth = 0.6f;   // metres
constexpr float kRowRise = 0.3f;
constexpr float kSeatWidth = 0.45f;

/// The concrete rake of the stand: one step per row, built as a single mesh.
std::shared_ptr<const Mesh> StandMesh() {
  MeshBuilder b;
  // Half of 200 × 0.45 m is 45 m; the extra metre leaves a margin beyond the last seat at each
  // end.
  const float half = kSeatsPerRow * kSeatWidth * 0.5f + 1;
  for (int row = 0; row < kRows; ++row) {
    float z0 = row * kRowDepth, z1 = z0 + kRowDepth;
    float y0 = row * kRowRise, y1 = y0 + kRowRise;
    // A row's riser starts where the tread before it ended, so the steps join without gaps. The
    // mesh has no back, sides or underside. Corner order decides which way a face looks, so keep
    // it when editing.
    b.AddFace({-half, y0, z0}, {-half, y1, z0}, {half, y1, z0}, {half, y0, z0});  // riser, facing the pitch
    b.AddFace({-half, y1, z0}, {-half, y1, z1}, {half, y1, z1}, {half, y1, z0});  // tread
  }
  return b.Build();
}

/// 50 rows of 200 spectators on a raked stand behind the pitch, doing the wave. Each is a quad
/// facing the pitch: from there a spectator is a coloured shape, and a software renderer pays
/// for every vertex of ten thousand of them.
void AddInstancedField(Scene& scene) {
  GameObject& stand = scene.CreateObject("Stand");
  stand.transform().localPosition = {0, 0, 22};
  stand.AddComponent<MeshRenderer>(StandMesh(), Material::Make(Color::Bytes(120, 122, 130)));

  auto people = Material::Make(Color::White());
  people->enableInstancing = true;
  people->SetColor("Color_01", Color::Bytes(230, 60, 60));
  people->SetColor("Color_02", Color::Bytes(245, 245, 250));
  people->SetFloat("Speed", 2.5f);
  people->SetFloat("Height", 0.35f);
  GameObject& crowdObject = scene.CreateObject("Crowd", &stand.transform());
  auto& crowd = crowdObject.AddComponent<InstancedRenderer>(Mesh::Quad(), people);
  crowd.castShadows = false;  // ten thousand tiny shadows cost more than they show
  std::vector<MeshInstance> field;
  // The final size is known, so the list is allocated once for all 10,000 entries.
  field.reserve(kRows * kSeatsPerRow);
  for (int row = 0; row < kRows; ++row) {
    for (int seat = 0; seat < kSeatsPerRow; ++seat) {
      MeshInstance i;
      // A pattern computed from row and seat instead of random numbers, so the crowd is the same
      // on every build. It runs from −0.5 to 0.36: row 1, seat 2 gives 65 % 7 = 2, so 2/7 − 0.5 =
      // −0.21, a shift of 2 cm to the left.
      float jitter = static_cast<float>((row * 31 + seat * 17) % 7) / 7.0f - 0.5f;
      // The y is the row's tread plus 0.3 m, as a quad is placed by its centre. The tallest is
      // 0.586 m, half of that 0.293 m, so none sinks into the step. The z is the middle of the 0.6
      // m tread.
      i.position = {(seat - kSeatsPerRow * 0.5f + 0.5f) * kSeatWidth + jitter * 0.1f, (row + 1) * kRowRise + 0.3f,
                    row * kRowDepth + 0.3f};
      i.scale = {0.36f, 0.55f + jitter * 0.1f, 1};
      // Five grey levels from 0.75 to 1. Row 0, seat 1 gives 13 % 5 = 3, so 0.75 + 0.25 × 3/4 =
      // 0.94.
      float shade = 0.75f + 0.25f * static_cast<float>((row * 7 + seat * 13) % 5) / 4.0f;
      i.color = {shade, shade, shade};
      field.push_back(i);
    }
  }
  // The list is handed over in one call and moved, so `field` must not be used after it.
  crowd.SetAll(std::move(field));
}

void AddParticles(Scene& scene) {
  GameObject& confetti = scene.CreateObject("Confetti");
  confetti.transform().localPosition = {-7, 0.5f, 6};
  auto& c = confetti.AddComponent<ParticleSystem>();
  c.ApplyPreset(ParticlePreset::Confetti);
  // Own values follow the preset, here and for the snow below, so the preset cannot replace them.
  c.looping = true;
  c.burstInterval = 2.5f;

  GameObject& fireworks = scene.CreateObject("Fireworks");
  fireworks.transform().localPosition = {8, 10, 16};
  fireworks.AddComponent<ParticleSystem>().ApplyPreset(ParticlePreset::Fireworks);

  GameObject& dust = scene.CreateObject("Dust");
  dust.transform().localPosition = {6, 0.1f, 6};
  dust.AddComponent<ParticleSystem>().ApplyPreset(ParticlePreset::Dust);

  GameObject& snow = scene.CreateObject("Snow");
  // Starts 12 m up over an area of 30 × 20 m that takes in the shapes and the front of the stand.
  snow.transform().localPosition = {0, 12, 10};
  auto& s = snow.AddComponent<ParticleSystem>();
  s.ApplyPreset(ParticlePreset::Snow);
  s.emissionRate = 60;
  s.shapeScale = {30, 0, 20};
}

void AddTexts(Scene& scene) {
  GameObject& title = scene.CreateObject("Title");
  title.transform().localPosition = {0, 5.2f, 6};
  auto& t = title.AddComponent<Text3D>();
  t.text = "pitchrun";
  t.characterSize = 2.2f;
  t.color = Color::Bytes(255, 236, 120);

  GameObject& hello = scene.CreateObject("Hello");
  hello.transform().localPosition = {0, 3.6f, 6};
  auto& h = hello.AddComponent<Text3D>();
  // Latin and Cyrillic in one string, so a font lacking either shows at once.
  h.text = "Stadium demo · Демо стадиона";
  h.characterSize = 0.7f;
}

}  // namespace

// The world helpers share nothing but the scene and none looks up what another made, so a part can
// be left out or moved without breaking the rest.
void BuildDemo(Scene& scene) {
  AddCameraAndLight(scene);
  AddGround(scene);
  AddPrimitives(scene);
  AddInstancedField(scene);
  AddParticles(scene);
  AddTexts(scene);
  BuildDemoInterface(scene);
}

}  // namespace pr::scenes
