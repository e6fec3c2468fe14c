// The match: a full stadium with a match on, the pitch invader, his controls and the camera.
#include "scenes/Scenes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/navigation/NavMeshArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Widgets.h"
#include "player/ActionButton.h"
#include "player/ControlAnchor.h"
#include "player/JoystickPlayer.h"
#include "player/Player.h"
#include "run/CameraMove.h"
#include "run/StartCinematic.h"
#include "scenes/StadiumProps.h"
#include "scenes/ViewWidth.h"

namespace pr::scenes {
namespace {

constexpr int kPlayerLayer = 12;
constexpr Vec3 kPlayerStart{0, 0, -18};

void AddSky(Scene& scene) {
  GameObject& env = scene.CreateObject("Environment");
  auto& e = env.AddComponent<Environment>();
  e.skyTop = Color::Bytes(40, 80, 150);
  e.skyHorizon = Color::Bytes(170, 195, 225);
  // Over the top of a stand the camera sees past the bowl, below the horizon: haze, not ground.
  e.skyGround = Color::Bytes(180, 200, 226);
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
  // Stewards walk the floor of the bowl, out to the stands and the near wall; the spawner's circle
  // never puts one outside it.
  auto& walked = ground.AddComponent<NavMeshArea>();
  walked.size = {2 * kStandFrontX, 10, kStandFrontNorth - kSouthWall};
  walked.center = {0, 0, (kStandFrontNorth + kSouthWall) / 2};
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

std::shared_ptr<Material> FlashMaterial() {
  auto m = Material::Make(Color{1, 1, 0.9f, 0.6f});
  m->blend = BlendMode::Additive;
  m->unlit = true;
  return m;
}

/// The stadium's steady babble.
void AddCrowdSound(Scene& scene) {
  auto& murmur = scene.CreateObject("CrowdSound").AddComponent<AudioSource>();
  murmur.clip = Clips::Get("crowd_murmur");
  murmur.loop = true;
  murmur.volume = 0.55f;
  murmur.playOnAwake = true;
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
  player.health_bonus = Clips::Get("pickup");
  player.energy_bonus = Clips::Get("pickup");
  player.cash_bonus = Clips::Get("coin");
  player.boom_bonus = Clips::Get("spark");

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
  player.photolight = [](Scene& s) -> GameObject& {
    GameObject& flash = Solid(s, "PhotoL", Mesh::Sphere(), FlashMaterial(), {}, {0.8f, 0.8f, 0.8f});
    flash.tag = "f";
    flash.GetComponent<MeshRenderer>()->castShadows = false;
    auto& reach = flash.AddComponent<SphereCollider>();
    reach.isTrigger = true;
    reach.radius = 6;  // metres, before the flash's scale
    s.Destroy(flash, 0.3f);
    return flash;
  };
  player.flag_prefab = [](Scene& s) -> GameObject& { return PlaceLooseFlag(s, {}, false); };
  player.ballPrefab = [](Scene& s) -> GameObject& { return PlaceBall(s, {}); };
  player.ConePrefab = [](Scene& s) -> GameObject& { return PlaceFallenCone(s); };
  GameObject& trail = scene.CreateObject("Trail", &p.transform());
  auto& dust = trail.AddComponent<ParticleSystem>();
  dust.ApplyPreset(ParticlePreset::Dust);
  trail.SetActive(false);
  player.trail = &trail;

  GameObject& boom = scene.CreateObject("BoomEffect");
  auto& blast = boom.AddComponent<ParticleSystem>();
  blast.ApplyPreset(ParticlePreset::Fireworks);
  blast.playOnAwake = false;
  blast.looping = false;
  player.boomEffect = &blast;
  return player;
}

/// A touch target on `layer`, `metres` wide, held in front of the lens under the interface
/// element `over` (its parent, so it shows and hides with it).
GameObject& TouchTarget(Scene& scene, const char* name, int layer, GameObject& over, Camera& lens, float metres) {
  GameObject& t = scene.CreateObject(name, &over.transform());
  t.layer = layer;
  auto& box = t.AddComponent<BoxCollider>();
  box.size = {metres, metres, 0.05f};
  box.isTrigger = true;
  auto& anchor = t.AddComponent<ControlAnchor>();
  anchor.camera = &lens;
  anchor.over = over.GetComponent<RectTransform>();
  anchor.worldWidth = metres;
  return t;
}

/// Rounded rectangles keep round corners of `radius` canvas units at any size, instead of
/// stretching into ellipses.
void RoundCorners(Image& image, float radius) {
  image.type = Image::Type::Sliced;
  image.borderScale = radius / static_cast<float>(Sprites::kCornerRadius);
}

/// A piece of the tap button's camera drawing: pointers go through it to the button.
void IconPart(GameObject& part, float cornerRadius) {
  Image& image = *part.GetComponent<Image>();
  image.raycastTarget = false;
  if (cornerRadius > 0) RoundCorners(image, cornerRadius);
}

/// The controls panel where the thumbs rest on a phone held sideways: the joystick bottom left,
/// the tap button bottom right (held, it is the hold button too), with the photo cooldown above
/// it; the kick charge bar and the energy stack.
GameObject& AddControls(Scene& scene, Camera& lens, Player& player, JoystickPlayer& touch) {
  GameObject& canvas = widgets::AddCanvas(scene, "Canvas");
  GameObject& controls = widgets::AddGroup(canvas.transform(), "Controls", Anchor::Stretch, {}, {});
  Transform& panel = controls.transform();

  GameObject& stick = widgets::AddJoystick(panel, "Joystick", Anchor::BottomLeft, {56, -56}, 250);
  player.joystick = stick.GetComponent<Joystick>();
  GameObject& pad = TouchTarget(scene, "Pad", JoystickPlayer::kPadLayer, stick, lens, 1.6f);
  touch.outerCircle = &pad;
  touch.circle = &scene.CreateObject("Handle", &pad.transform());

  GameObject& button = widgets::AddButton(panel, "TapButton", Anchor::BottomRight, {-64, -64}, {180, 180}, "",
                                          Color::White());
  button.GetComponent<Image>()->sprite = Sprites::Circle();
  Transform& face = button.transform();
  const Color ink = Color::Bytes(34, 38, 50);
  IconPart(widgets::AddImage(face, "IconBody", Anchor::Center, {0, 6}, {92, 60}, Sprites::RoundedRect(), ink), 12);
  IconPart(widgets::AddImage(face, "IconTop", Anchor::Center, {-18, -30}, {30, 14}, Sprites::RoundedRect(), ink), 5);
  IconPart(widgets::AddImage(face, "IconLens", Anchor::Center, {0, 6}, {38, 38}, Sprites::Circle(),
                             Color::Bytes(110, 200, 255)),
           0);
  TouchTarget(scene, "Tap", JoystickPlayer::kTapButtonLayer, button, lens, 1.3f);
  touch.actionbutton = &button;
  auto& hold = button.AddComponent<ActionButton>();
  Ref<ActionButton> held = &hold;
  Button& ui = *button.GetComponent<Button>();
  ui.onPointerDown.AddListener([held] { if (held) held->OnPointerDown(); });
  ui.onPointerUp.AddListener([held] { if (held) held->OnPointerUp(); });
  player.actionButton = &hold;

  // The photo cooldown: its width is the seconds left, so it is a plain bar (a rounded sprite
  // would stretch its ends with it).
  GameObject& bar = widgets::AddImage(panel, "PhotoBar", Anchor::BottomRight, {-64, -256}, {18, 10}, Sprite{},
                                      Color::Bytes(255, 210, 60));
  bar.transform().localScale = {0, 1, 1};
  player.photoBar = &bar;

  GameObject& kick = widgets::AddSlider(canvas.transform(), "KickPower", Anchor::Bottom, {0, -40}, {380, 26},
                                        Color{0, 0, 0, 0.5f}, Color::Bytes(255, 120, 30));
  kick.GetComponent<Slider>()->maxValue = Player::kMaxStrike;
  kick.SetActive(false);
  player.kickPowerSlider = kick.GetComponent<Slider>();

  GameObject& stack = widgets::AddPanel(canvas.transform(), "SpeedBonus", Anchor::TopLeft, {24, 24}, {120, 64},
                                        Color{0.1f, 0.6f, 1, 0.85f});
  GameObject& stackText = widgets::AddText(stack.transform(), "Text", Anchor::Stretch, {}, {}, "x1", 40);
  player.speedBonusUI = &stack;
  player.speedBonusUItext = stackText.GetComponent<Text>();
  stack.SetActive(false);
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
  AddCrowdSound(scene);
  PlaceBall(scene, {0, 0, 0});

  Player& player = AddInvader(scene);

  GameObject& cam = scene.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  auto& lens = cam.AddComponent<Camera>();
  lens.fieldOfView = 36;
  lens.nearClipPlane = 0.3f;
  lens.farClipPlane = 500;
  cam.AddComponent<AudioListener>();
  cam.AddComponent<ViewWidth>();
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
  player.scr = &controller;
  follow.controls = &AddControls(scene, lens, player, touch);
  follow.joystick = player.joystick.get();
  GameObject& marker = scene.CreateObject("PadMarker");
  touch.ball = &marker;

  // There is no intro path in this stadium yet: the match starts in play, the player on the pitch
  // and the controls shown. An intro's StartCinematic sets the flag again when its scene starts.
  StartCinematic::cinematic_on = false;

  AddRunRecords(scene);
  AddStewards(scene);
}

}  // namespace pr::scenes
