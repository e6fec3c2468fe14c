// The stewards of the match: three pooled templates in high-visibility jackets, the tacklers the
// run stages bring in, the spawner that follows the player, and the capture registry with its
// death bar and escape prompt.
#include <memory>
#include <tuple>

#include "core/SceneNames.h"
#include "meta/AccessSettings.h"
#include "pitch/CoatBar.h"
#include "pitch/SoundCaptions.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/HumanoidBuilder.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "player/JoystickPlayer.h"
#include "player/Player.h"
#include "run/EnemyCount.h"
#include "run/EnemyGenerator.h"
#include "run/EnemyMove.h"
#include "run/EscapePrompt.h"
#include "run/HoldToBreakFree.h"
#include "platform/ui/NarrowPlacement.h"
#include "platform/ui/Widgets.h"
#include "scenes/SceneTexts.h"
#include "scenes/football/FootballAreas.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

/// How a steward figure plays his flags: chase, vault, fall when stunned, reach out to hold on,
/// slide in a tackle, walk off when leaving or starting slowly.
std::shared_ptr<const AnimatorController> StewardController() {
  static std::shared_ptr<const AnimatorController> shared = [] {
    auto c = std::make_shared<AnimatorController>();
    for (const char* p : {"Walk", "Run", "Jump", "Stun", "Catch", "Tackle", "SlowStart"}) c->AddBool(p);
    c->AddState("Run", Pose::Run);
    c->AddState("Walk", Pose::Walk);
    c->AddState("Jump", Pose::Jump, 0.6f);
    c->AddState("Stun", Pose::FallAndLie, 0.8f);
    c->AddState("GetUp", Pose::GetUp, 0.6f);
    c->AddState("Catch", Pose::Grab);
    c->AddState("Tackle", Pose::TackleSlide, 1.2f);
    // Any-state transitions are tried in this order: the stronger state wins.
    c->AddAnyStateTransition("Stun").When("Stun").Blend(0.1f);
    c->AddAnyStateTransition("Tackle").When("Tackle").WhenNot("Stun").Blend(0.08f);
    c->AddAnyStateTransition("Jump").When("Jump").WhenNot("Stun").Blend(0.08f);
    c->AddAnyStateTransition("Catch").When("Catch").WhenNot("Stun").WhenNot("Jump").WhenNot("Tackle");
    c->AddTransition("Stun", "GetUp").WhenNot("Stun");
    c->AddTransition("GetUp", "Run").AfterExitTime(1);
    c->AddTransition("Tackle", "Run").WhenNot("Tackle").Blend(0.25f);
    c->AddTransition("Jump", "Run").WhenNot("Jump");
    c->AddTransition("Catch", "Run").WhenNot("Catch");
    c->AddTransition("Run", "Walk").When("Walk").WhenNot("Run");
    c->AddTransition("Run", "Walk").When("SlowStart");
    c->AddTransition("Walk", "Run").When("Run").WhenNot("SlowStart");
    return c;
  }();
  return shared;
}

struct Jacket {
  Color vest;
  Color band;  // the reflective bands
};

/// Builds one steward under a new inactive root, as the pools want their copies.
struct StewardKind {
  const char* name;
  Jacket jacket;
  float speedMin, speedMax;
  float hitsToStun;
  int lifes;
  bool matador = false;
};

/// One figure builder and band paint per kind of steward, so every copy shares meshes and
/// materials (and draws instanced).
struct StewardLook {
  HumanoidBuilder builder;
  std::shared_ptr<Material> band;
  std::shared_ptr<Material> cap;

  explicit StewardLook(const Jacket& jacket) {
    builder.colors.shirt = jacket.vest;
    builder.colors.shorts = Color::Bytes(28, 32, 44);  // dark work trousers
    builder.colors.socks = Color::Bytes(28, 32, 44);
    builder.colors.shoes = Color::Bytes(18, 18, 18);
    builder.colors.skin = Color::Bytes(214, 168, 132);
    builder.controller = StewardController();
    band = Paint(jacket.band);
    band->enableInstancing = true;
    cap = Paint(Color::Bytes(24, 26, 34));
    cap->enableInstancing = true;
  }
};

/// The unit box's top face alone.
std::shared_ptr<const Mesh> BoxTop() {
  MeshBuilder b;
  b.AddFace({-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f});
  return b.Build();
}

/// A band, the cap or its peak: inside the figure's shadow, and from afar, as the figure's own
/// parts are, without the bottom face no camera above sees. The peak is a plate whose edges there
/// are under a pixel: it keeps its top alone.
void SeenFromAbove(MeshRenderer& r, bool plate = false) {
  static const std::shared_ptr<const Mesh> top = BoxTop();
  r.castShadows = false;
  r.farMesh = plate ? top : Mesh::OpenBox();
  r.farDistance = HumanoidBuilder::kFarMetres;
}

GameObject& BuildSteward(Scene& scene, const StewardKind& kind, StewardLook& look) {
  GameObject& root = scene.CreateObject(kind.name);
  root.layer = layers::Steward;

  HumanoidFigure& figure = look.builder.Create(scene, "body", &root.transform());
  // Two reflective bands round the jacket, the mark of a steward from any distance.
  if (Transform* torso = figure.part(HumanoidPart::Torso)) {
    for (float y : {0.16f, 0.3f}) {
      GameObject& b = Block(scene, "Band", look.band, {0, y, 0}, {0.46f, 0.045f, 0.27f}, torso);
      SeenFromAbove(*b.GetComponent<MeshRenderer>());
    }
  }
  // And a dark peaked cap: a steward's head reads apart from a footballer's by its shape too.
  if (Transform* head = figure.part(HumanoidPart::HatSlot)) {
    for (const auto& [name, at, size, plate] : {std::tuple{"Cap", Vec3{0, -0.02f, 0}, Vec3{0.26f, 0.1f, 0.26f}, false},
                                                std::tuple{"Peak", Vec3{0, -0.06f, 0.16f}, Vec3{0.24f, 0.025f, 0.13f}, true}}) {
      GameObject& c = Block(scene, name, look.cap, at, size, head);
      SeenFromAbove(*c.GetComponent<MeshRenderer>(), plate);
    }
  }

  auto& agent = root.AddComponent<NavMeshAgent>();
  agent.radius = 0.35f;
  agent.height = 1.8f;
  agent.angularSpeed = 540;
  agent.acceleration = 24;
  agent.stoppingDistance = 0;
  agent.obstacleAvoidance = AvoidanceQuality::Low;  // sixty of them: cheap avoidance is enough

  AddPersonBody(root, 0.4f).isTrigger = true;
  auto& body = root.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;

  GameObject& hit = scene.CreateObject("hitSphere", &root.transform());
  hit.transform().localPosition = {0, 0.9f, 0.55f};

  auto& move = root.AddComponent<EnemyMove>();
  move.body = &figure.gameObject();
  move.hitSphere = &hit;
  move.speed_min = kind.speedMin;
  move.speed_max = kind.speedMax;
  move.HitsToStun = kind.hitsToStun;
  move.Lifes = kind.lifes;
  move.stun_min = 2.5f;
  move.jumpTime = 0.6f;
  move.jumpSpeed = 4.5f;
  move.catchDis = kind.matador ? 6 : 2.5f;
  move.matador = kind.matador;
  root.SetActive(false);  // templates and their copies wait parked until placed
  return root;
}

const Jacket kYellow{Color::Bytes(236, 240, 24), Color::Bytes(200, 204, 210)};
const Jacket kOrange{Color::Bytes(255, 112, 12), Color::Bytes(210, 214, 220)};
const Jacket kLime{Color::Bytes(190, 245, 20), Color::Bytes(255, 112, 12)};
/// The colour-blind-safe jacket: yellow, lighter than either kit, with dark bands.
const Jacket kSafeYellow{Color::Bytes(240, 228, 66), Color::Bytes(30, 30, 36)};

Prefab StewardTemplate(StewardKind kind, bool colourSafe = AccessSettings::ColourSafePalette()) {
  if (colourSafe) kind.jacket = kSafeYellow;
  auto look = std::make_shared<StewardLook>(kind.jacket);
  return [kind, look](Scene& scene) -> GameObject& { return BuildSteward(scene, kind, *look); };
}

/// The coat the coat booster puts on the player: a long brown coat over his torso.
void AddCoat(Scene& scene, GameObject* playerObject, EnemyCount& registry) {
  if (!playerObject) return;
  HumanoidFigure* figure = playerObject->GetComponentInChildren<HumanoidFigure>(true);
  Transform* torso = figure ? figure->part(HumanoidPart::Torso) : nullptr;
  if (!torso) return;
  GameObject& coat = scene.CreateObject("Coat", torso);
  Block(scene, "CoatBody", Paint(Color::Bytes(110, 72, 40)), {0, 0.18f, 0}, {0.5f, 0.62f, 0.3f}, &coat.transform());
  coat.SetActive(false);
  registry.coat = &coat;
}

/// A bar that grows rightwards from its left edge: its x scale is the value, 1 = `unit` wide.
GameObject& AddBar(Transform& parent, const char* name, Vec2 at, float unit, float height, Color color) {
  GameObject& bar = widgets::AddImage(parent, name, Anchor::TopLeft, at, {unit, height}, Sprite{}, color);
  bar.GetComponent<Graphic>()->raycastTarget = false;
  bar.GetComponent<RectTransform>()->pivot = {0, 0.5f};
  return bar;
}

/// One of the held player's prompts: what to do, and the keys that do it.
GameObject& AddHeldPrompt(Transform& held, const char* name, const char* textKey, const char* keysKey) {
  GameObject& prompt = widgets::AddPanel(held, name, Anchor::Stretch, {}, {}, Color{0.7f, 0.05f, 0.05f, 0.82f});
  prompt.GetComponent<Graphic>()->raycastTarget = false;
  AddLocalText(prompt.transform(), "Text", Anchor::Top, {0, 8}, {740, 50}, textKey, 36, Color::White());
  AddPromptText(prompt.transform(), "Keys", Anchor::Bottom, {0, -6}, {740, 30}, keysKey, 22, Color{1, 0.9f, 0.9f, 1});
  prompt.SetActive(false);
  return prompt;
}

/// What the registry shows: the death bar and coat bar at the top, the escape prompt while the
/// player is held, the tackle warning and the slow-motion tint.
void AddStewardInterface(Scene& scene, EnemyCount& registry) {
  GameObject& canvas = widgets::AddCanvas(scene, "StewardCanvas");
  canvas.GetComponent<Canvas>()->sortOrder = 5;
  Transform& root = canvas.transform();

  // Calmer effects: half as strong a tint (the limiter decides whether it shows at all).
  const float tint = AccessSettings::CalmEffects() ? 0.15f : 0.3f;
  GameObject& slow = widgets::AddImage(root, "SlowTimeEffect", Anchor::Stretch, {}, {}, Sprite{}, Color{0.1f, 0.25f, 0.85f, tint});
  slow.GetComponent<Graphic>()->raycastTarget = false;
  slow.SetActive(false);
  registry.SlowTimeEffect = &slow;

  // What a held player reads during play; the end of the run takes it away.
  GameObject& hudObject = widgets::AddGroup(root, names::StewardHud, Anchor::Stretch, {}, {});
  Transform& hud = hudObject.transform();

  constexpr float kUnit = 34;  // canvas units per point of the bar
  GameObject& frame = widgets::AddPanel(hud, names::DeathBar, Anchor::Top, {0, 18}, {10 * kUnit + 150, 62},
                                        Color{0.05f, 0.05f, 0.08f, 0.72f});
  frame.GetComponent<Graphic>()->raycastTarget = false;
  AddLocalText(frame.transform(), "Label", Anchor::Left, {12, 0}, {120, 40}, "hudStamina", 24, Color::White(),
               TextAnchor::MiddleLeft);
  widgets::AddImage(frame.transform(), "BarBack", Anchor::TopLeft, {134, 14}, {10 * kUnit, 34}, Sprite{},
                    Color{0.25f, 0.08f, 0.08f, 1});
  GameObject& health = AddBar(frame.transform(), "HealthFill", {134, 31}, kUnit, 34, Color::Bytes(235, 40, 40));
  GameObject& coat = AddBar(frame.transform(), "CoatFill", {134, 52}, kUnit, 10, Color::Bytes(120, 190, 255));
  registry.prison = &health;
  registry.coat_bar = &coat;
  coat.AddComponent<CoatBar>().coat = registry.coat;

  // Shown while anyone holds him; inside, the prompt that fits what a tap does now.
  GameObject& held = widgets::AddGroup(hud, "Held", Anchor::Top, {0, 92}, {760, 96});
  held.SetActive(false);
  registry.redCircle = &held;
  auto& prompts = hudObject.AddComponent<EscapePrompt>();
  prompts.registry = &registry;
  prompts.player = registry.player;
  prompts.tapPrompt = &AddHeldPrompt(held.transform(), "EscapePrompt", "hudHeld", "hudHeldKeys");
  prompts.ballPrompt = &AddHeldPrompt(held.transform(), "BallPrompt", "hudHeldBall", "hudHeldBallKeys");

  GameObject& warn = widgets::AddPanel(hud, "BlueWarn", Anchor::Top, {0, 198}, {360, 54}, Color{0.05f, 0.25f, 0.95f, 0.85f});
  warn.GetComponent<Graphic>()->raycastTarget = false;
  AddLocalText(warn.transform(), "Text", Anchor::Stretch, {}, {}, "hudTackled", 36, Color::White());
  warn.SetActive(false);
  registry.blueWarn = &warn;

  // Captions for the sounds that mean something, in the top-left corner clear of the play.
  GameObject& caption = widgets::AddPanel(hud, "Caption", Anchor::TopLeft, {24, 200}, {420, 56}, Color{0.02f, 0.02f, 0.05f, 0.85f});
  // In a tall window the tackle warning and the run timer take that height: under them.
  PlaceWhenNarrow(caption, Anchor::TopLeft, {24, 262}, {420, 56}, 1000);
  caption.GetComponent<Graphic>()->raycastTarget = false;
  GameObject& captionText = widgets::AddText(caption.transform(), "Text", Anchor::Stretch, {}, {}, "", 24, Color::White());
  auto& captions = hudObject.AddComponent<SoundCaptions>();
  captions.on = AccessSettings::Captions();
  captions.registry = &registry;
  captions.box = &caption;
  captions.text = captionText.GetComponent<Text>();
}

}  // namespace

EnemyCount& AddCaptureRegistry(Scene& scene) {
  GameObject* playerObject = scene.FindIncludingInactive(names::Player);
  Transform* playerTransform = playerObject ? &playerObject->transform() : nullptr;

  // Where a holding steward stands: just behind the player.
  GameObject& catchPoint = scene.CreateObject("CatchPoint", playerTransform);
  catchPoint.tag = tags::CP;
  catchPoint.transform().localPosition = {0, 0, -0.7f};

  // The registry and what it shows.
  // It joins the touch controls' object, whose tap button counts escape taps on it.
  GameObject* controller = scene.FindIncludingInactive(names::GameController);
  GameObject& registryObject = controller ? *controller : scene.CreateObject(names::GameController);
  EnemyCount& registry = registryObject.AddComponent<EnemyCount>();
  if (playerObject) registry.player = playerObject->GetComponent<Player>();
  registry.health = 10;
  registry.coat_health = 0;  // no coat bar unless the booster brings one
  registry.damageValue = 3;
  AddCoat(scene, playerObject, registry);
  AddStewardInterface(scene, registry);
  // The player's assists: the game speed for the whole run, and holding to break free.
  registryObject.AddComponent<ApplyGameSpeed>();
  registryObject.AddComponent<ApplyCalmEffects>();
  auto& hold = registryObject.AddComponent<HoldToBreakFree>();
  hold.on = AccessSettings::HoldToBreakFree();
  hold.tapsPerSecond = static_cast<float>(AccessSettings::HoldTapRate());
  hold.registry = &registry;
  hold.touchControls = registryObject.GetComponent<JoystickPlayer>();

  return registry;
}

EnemyMove& PlaceSteward(Scene& scene, Vec3 at, float speed) {
  static const Prefab made[2] = {StewardTemplate({"Steward", kYellow, 5.5f, 7.0f, 2, 3}, false),
                                 StewardTemplate({"Steward", kYellow, 5.5f, 7.0f, 2, 3}, true)};
  GameObject& steward = made[AccessSettings::ColourSafePalette() ? 1 : 0](scene);
  steward.transform().localPosition = at;
  EnemyMove& move = *steward.GetComponent<EnemyMove>();
  move.speed_min = speed;
  move.speed_max = speed;
  // A fixture of the scene: never parked back in a pool.
  move.mat = true;
  steward.SetActive(true);
  return move;
}

void AddStewards(Scene& scene) {
  AddCaptureRegistry(scene);
  GameObject* playerObject = scene.FindIncludingInactive(names::Player);
  Transform* playerTransform = playerObject ? &playerObject->transform() : nullptr;

  // The spawner rides on the player: its circle stays round him and "behind" is behind him.
  GameObject& spawnerObject = scene.CreateObject(names::EnemyGenerator, playerTransform);
  EnemyGenerator& spawner = spawnerObject.AddComponent<EnemyGenerator>();
  spawner.en = StewardTemplate({"Steward", kYellow, 5.5f, 7.0f, 2, 3});
  spawner.en2 = StewardTemplate({"StewardFast", kOrange, 6.0f, 7.5f, 3, 2});
  spawner.en3 = StewardTemplate({"StewardSquad", kLime, 6.5f, 8.0f, 2, 1});
  spawner.radius = 20;
  spawner.timeRate = 1.5f;
  spawner.maxEnemys = 15;
  spawner.prefabRandom = 2;
  spawner.prefabRandom_min = 0;
  spawner.order = 0;
  spawner.slowOrder = 4;
  // The intro's hand-over starts it.
  spawner.stop = true;

  // Tacklers the run stages bring in during money-madness phases.
  int n = 0;
  const Jacket tacklerJacket = AccessSettings::ColourSafePalette() ? kSafeYellow : kOrange;
  StewardLook tacklerLook(tacklerJacket);
  for (const char* name : {"matador", "matador2", "matador3"}) {
    GameObject& t = BuildSteward(scene, {name, tacklerJacket, 6.5f, 7.5f, 2, 3, true}, tacklerLook);
    // A fixture: he stays through the clearing that follows his entry and never goes back to a pool.
    t.GetComponent<EnemyMove>()->mat = true;
    t.transform().localPosition = {-20.0f + 20.0f * static_cast<float>(n++), 0, 30};
  }
}

}  // namespace pr::scenes
