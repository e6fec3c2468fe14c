// The match: a full stadium with a match on, the pitch invader, his controls and the camera.
#include "scenes/Scenes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "player/ActionButton.h"
#include "player/ControlAnchor.h"
#include "player/JoystickPlayer.h"
#include "player/Player.h"
#include "run/CameraMove.h"
#include "scenes/StadiumProps.h"

namespace pr::scenes {
namespace {

constexpr int kPlayerLayer = 12;
constexpr Vec3 kPlayerStart{0, 0, -18};

void AddSky(Scene& scene) {
  GameObject& env = scene.CreateObject("Environment");
  auto& e = env.AddComponent<Environment>();
  e.skyTop = Color::Bytes(40, 80, 150);
  e.skyHorizon = Color::Bytes(170, 195, 225);
  e.ambientSky = Color{0.46f, 0.5f, 0.58f};
  e.ambientGround = Color{0.24f, 0.26f, 0.2f};
  GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetLocalEulerAngles({52, 30, 0});
  auto& light = sun.AddComponent<Light>();
  light.intensity = 1.05f;
  light.shadowDistance = 45;
  GameObject& ground = scene.CreateObject("Ground");
  auto& floor = ground.AddComponent<BoxCollider>();
  floor.size = {300, 1, 300};
  floor.center = {0, -0.5f, 0};
}

std::shared_ptr<const AnimatorController> InvaderController(float jumpTime) {
  auto c = std::make_shared<AnimatorController>();
  for (const char* b : {"Flag", "Jump", "handsUp", "NotFree", "Run", "Idle", "Photo"}) c->AddBool(b);
  c->AddTrigger("Kick");
  c->AddTrigger("End");
  // Standing still is dancing.
  c->AddState("Dance", Pose::Dance, 1.6f);
  c->AddState("Run", Pose::Run, 0.7f);
  c->AddState("HandsUp", Pose::Sprint, 0.7f);
  c->AddState("FlagRun", Pose::Sprint, 0.7f);
  c->AddState("Jump", Pose::Jump, jumpTime);
  c->AddState("Photo", Pose::TakePhoto, 0.25f);
  c->AddState("Kick", Pose::Kick, 0.45f);
  c->AddState("End", Pose::FallAndLie, 1.5f);
  c->AddAnyStateTransition("End").When("End");
  const char* live[] = {"Dance", "Run", "HandsUp", "FlagRun", "Jump", "Photo", "Kick"};
  for (std::string from : live) {
    if (from != "Photo") c->AddTransition(from, "Photo").When("Photo");
    if (from != "Jump") c->AddTransition(from, "Jump").When("Jump").WhenNot("Photo");
    if (from != "Kick") c->AddTransition(from, "Kick").When("Kick");
    if (from == "Kick") continue;
    if (from != "HandsUp") c->AddTransition(from, "HandsUp").When("Run").When("handsUp").WhenNot("Jump").WhenNot("Photo");
    if (from != "FlagRun")
      c->AddTransition(from, "FlagRun").When("Run").When("Flag").WhenNot("handsUp").WhenNot("Jump").WhenNot("Photo");
    if (from != "Run")
      c->AddTransition(from, "Run").When("Run").WhenNot("Flag").WhenNot("handsUp").WhenNot("Jump").WhenNot("Photo");
    if (from != "Dance") c->AddTransition(from, "Dance").WhenNot("Run").WhenNot("Jump").WhenNot("Photo");
  }
  c->AddTransition("Kick", "Dance").AfterExitTime(1);
  return c;
}

/// The pitch invader. Child 1 is the point a tackling steward clings to.
Player& AddInvader(Scene& scene) {
  GameObject& p = scene.CreateObject("Player");
  p.tag = "Player";
  p.layer = kPlayerLayer;
  p.transform().localPosition = kPlayerStart;
  auto& player = p.AddComponent<Player>();
  player.jumpTime = 0.55f;
  auto& mover = p.AddComponent<CharacterController>();
  mover.radius = 0.4f;
  mover.height = 1.8f;
  mover.center = {0, 0.92f, 0};
  mover.stepOffset = 0.2f;
  p.AddComponent<AudioSource>();

  HumanoidBuilder builder;
  builder.controller = InvaderController(player.jumpTime);
  // Bare-chested, in loud shorts and odd socks.
  builder.colors.skin = Color::Bytes(240, 190, 160);
  builder.colors.shirt = Color::Bytes(240, 190, 160);
  builder.colors.shorts = Color::Bytes(255, 40, 180);
  builder.colors.socks = Color::Bytes(255, 230, 30);
  builder.colors.shoes = Color::Bytes(250, 250, 250);
  HumanoidFigure& figure = builder.Create(scene, "Body", &p.transform());
  player.body = &figure.gameObject();

  GameObject& hanging = scene.CreateObject("HangingPoint", &p.transform());
  hanging.transform().localPosition = {0, 1.1f, -0.35f};

  // The flag he carries, held high in his right hand.
  GameObject& flag = scene.CreateObject("CarriedFlag", figure.heldSlot());
  flag.transform().localPosition = {0, 0, 0};
  Block(scene, "Pole", Paint(Color{0.95f, 0.85f, 0.1f}), {0, 0.55f, 0}, {0.04f, 1.6f, 0.04f}, &flag.transform());
  Block(scene, "Cloth", Paint(Color{0.95f, 0.1f, 0.1f}), {0.22f, 1.15f, 0}, {0.42f, 0.3f, 0.01f}, &flag.transform());
  flag.SetActive(false);
  player.flag = &flag;

  GameObject& ball = Solid(scene, "CarriedBall", Mesh::Sphere(), Material::Make(Color::White(), Pattern::Checker),
                           {0, 0.23f, 0.55f}, {0.46f, 0.46f, 0.46f}, &p.transform());
  ball.SetActive(false);
  player.ball = &ball;
  auto point = [&](const char* name, Vec3 at) -> GameObject* {
    GameObject& o = scene.CreateObject(name, &p.transform());
    o.transform().localPosition = at;
    return &o;
  };
  player.photopos = point("PhotoPos", {0, 0, 1.2f});
  player.ballPos = point("BallPos", {0, 0.23f, 1.0f});
  player.ballBackPos = point("BallBackPos", {0, 0.23f, -1.2f});
  player.flag_prefab = [](Scene& s) -> GameObject& { return PlaceLooseFlag(s, {}, false); };
  player.ballPrefab = [](Scene& s) -> GameObject& { return PlaceBall(s, {}); };
  player.ConePrefab = [](Scene& s) -> GameObject& { return PlaceFallenCone(s); };
  return player;
}

/// A flat round disc facing the lens, `diameter` metres across.
GameObject& Disc(Scene& scene, const char* name, std::shared_ptr<Material> material, float diameter, Transform* parent,
                 Vec3 at = {}) {
  GameObject& d = Solid(scene, name, Mesh::Cylinder(), std::move(material), at, {diameter, 0.01f, diameter}, parent);
  d.transform().SetLocalEulerAngles({90, 0, 0});
  d.GetComponent<MeshRenderer>()->castShadows = false;
  d.GetComponent<MeshRenderer>()->receiveShadows = false;
  return d;
}

std::shared_ptr<Material> Overlay(Color color) {
  auto m = Material::Make(color);
  m->unlit = true;
  m->blend = color.a < 1 ? BlendMode::Transparent : BlendMode::Opaque;
  return m;
}

/// The controls panel, hung in front of the lens: the pad under the left thumb, the tap button
/// (held, it is also the hold button) under the right. Rays through touches find them on their
/// layers.
GameObject& AddControls(Scene& scene, GameObject& cam, Player& player, JoystickPlayer& touch) {
  Camera* lens = cam.GetComponent<Camera>();
  GameObject& controls = scene.CreateObject("Controls", &cam.transform());
  auto anchored = [&](const char* name, int layer, Vec2 corner, Vec2 offset) -> GameObject& {
    GameObject& o = scene.CreateObject(name, &controls.transform());
    o.layer = layer;
    auto& a = o.AddComponent<ControlAnchor>();
    a.camera = lens;
    a.anchor = corner;
    a.offset = offset;
    o.transform().localPosition = ControlAnchor::LocalPoint(lens->fieldOfView, 16.0f / 9.0f, corner, offset, a.distance);
    return o;
  };
  constexpr float kPad = 1.6f;  // metres across, at 8 m from the lens
  GameObject& pad = anchored("Pad", JoystickPlayer::kPadLayer, {0, 0}, {0.2f, 0.2f});
  auto& padBox = pad.AddComponent<BoxCollider>();
  padBox.size = {kPad, kPad, 0.05f};
  padBox.isTrigger = true;
  Disc(scene, "PadRing", Overlay(Color{1, 1, 1, 0.35f}), kPad, &pad.transform());
  Disc(scene, "PadFace", Overlay(Color{0.05f, 0.08f, 0.12f, 0.35f}), kPad * 0.9f, &pad.transform(), {0, 0, -0.01f});
  GameObject& handle = scene.CreateObject("Handle", &pad.transform());
  handle.transform().localPosition = {0, 0, -0.03f};
  Disc(scene, "Knob", Overlay(Color{1, 1, 1, 0.85f}), kPad * 0.42f, &handle.transform());

  GameObject& button = anchored("TapButton", JoystickPlayer::kTapButtonLayer, {1, 0}, {-0.17f, 0.17f});
  auto& buttonBox = button.AddComponent<BoxCollider>();
  buttonBox.size = {1.1f, 1.1f, 0.05f};
  buttonBox.isTrigger = true;
  GameObject& face = Disc(scene, "Face", Overlay(Color::White()), 1.1f, &button.transform());
  // The photo icon: a camera body with its lens.
  Block(scene, "IconBody", Overlay(Color::Bytes(30, 34, 44)), {0, 0, -0.03f}, {0.5f, 0.32f, 0.01f}, &button.transform())
      .GetComponent<MeshRenderer>()
      ->castShadows = false;
  Disc(scene, "IconLens", Overlay(Color::Bytes(120, 200, 255)), 0.2f, &button.transform(), {0, 0, -0.05f});
  auto& hold = button.AddComponent<ActionButton>();
  hold.inWorld = true;
  player.actionButton = &hold;

  touch.outerCircle = &pad;
  touch.circle = &handle;
  // The tap button's sprite is its face: red while touched.
  touch.actionbutton = &face;
  return controls;
}

}  // namespace

void BuildFootballLvl(Scene& scene) {
  AddSky(scene);
  AddPitch(scene);
  AddGoals(scene);
  AddCornerFlags(scene);
  AddBoards(scene);
  AddHurdlesAndCones(scene);
  AddStands(scene);
  AddFloodlights(scene);
  AddScoreboard(scene);
  AddFootballers(scene);
  PlaceBall(scene, {0, 0, 0});

  Player& player = AddInvader(scene);

  GameObject& cam = scene.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  auto& lens = cam.AddComponent<Camera>();
  lens.fieldOfView = 36;
  lens.nearClipPlane = 0.3f;
  lens.farClipPlane = 500;
  cam.AddComponent<AudioListener>();
  auto& follow = cam.AddComponent<CameraMove>();
  follow.target = &player.gameObject();
  follow.xOffset = 0;
  follow.yOffset = 36;
  follow.zOffset = -52;
  follow.zoomWait = 1;
  cam.transform().localPosition = kPlayerStart + Vec3{follow.xOffset, follow.yOffset, follow.zOffset};
  cam.transform().SetLocalEulerAngles({29, 0, 0});

  // The touch controls sit on the object that the stewards' capture registry joins (AddStewards
  // finds it by name).
  GameObject& controller = scene.CreateObject("GameController");
  auto& touch = controller.AddComponent<JoystickPlayer>();
  touch.player = &player.gameObject();
  follow.controls = &AddControls(scene, cam, player, touch);
  GameObject& marker = scene.CreateObject("PadMarker");
  touch.ball = &marker;

  AddRunRecords(scene);
  AddStewards(scene);
}

}  // namespace pr::scenes
