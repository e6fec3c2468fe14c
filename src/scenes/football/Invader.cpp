// The pitch invader: his body and moves, what he carries, the photo flash and his effects.
#include "pitch/PhotoLight.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/Player.h"
#include "scenes/football/FootballAreas.h"
#include "scenes/stadium/Hats.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

constexpr Vec3 kPlayerStart{0, 0, -18};

}  // namespace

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

namespace {

/// Light added to what lies behind, so the flash reads as a burst from the stands' distance.
std::shared_ptr<Material> FlashMaterial(float strength) {
  auto m = Material::Make(Color{1, 1, 0.92f, strength});
  m->blend = BlendMode::Additive;
  m->unlit = true;
  return m;
}

/// A one-shot burst of `count` additive sparks in `palette`, thrown up and out.
ParticleSystem& PickupBurst(Scene& scene, const char* name, std::vector<Color> palette, int count, float speed) {
  auto& p = scene.CreateObject(name).AddComponent<ParticleSystem>();
  p.playOnAwake = false;
  p.looping = false;
  p.duration = 0.1f;
  p.emissionRate = 0;
  p.burstCount = count;
  p.lifetimeMin = 0.5f;
  p.lifetimeMax = 0.9f;
  p.speedMin = speed * 0.5f;
  p.speedMax = speed;
  p.spreadDegrees = 70;
  p.gravity = {0, -6, 0};
  // Big enough to read from the match camera, 50 m off.
  p.sizeStart = 0.6f;
  p.sizeEnd = 0.15f;
  p.palette = std::move(palette);
  p.blend = BlendMode::Additive;
  return p;
}

}  // namespace

/// The pitch invader. Child 1 is the point a tackling steward clings to.
Player& AddInvader(Scene& scene) {
  GameObject& p = scene.CreateObject(names::Player);
  p.tag = tags::Player;
  p.layer = layers::Player;
  p.transform().localPosition = kPlayerStart;
  auto& player = p.AddComponent<Player>();
  player.jumpTime = 0.55f;
  auto& mover = p.AddComponent<CharacterController>();
  mover.radius = 0.4f;
  mover.height = 1.8f;
  mover.center = {0, 0.92f, 0};
  mover.stepOffset = 0.2f;
  p.AddComponent<AudioSource>();
  player.health_bonus = Clips::Get("munch");
  player.energy_bonus = Clips::Get("pickup");
  player.cash_bonus = Clips::Get("coin");
  player.boom_bonus = Clips::Get("firework");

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
  // The hand's up runs back along the arm: turned over, the pole stands out past the fist.
  flag.transform().SetLocalEulerAngles({180, 0, 0});
  // Bigger than the corner's own, so it reads from the match camera.
  Block(scene, "Pole", Paint(Color{0.95f, 0.85f, 0.1f}), {0, 0.7f, 0}, {0.07f, 2.0f, 0.07f}, &flag.transform());
  Block(scene, "Cloth", Paint(Color{0.95f, 0.1f, 0.1f}), {0.38f, 1.45f, 0}, {0.72f, 0.5f, 0.02f}, &flag.transform());
  flag.SetActive(false);
  player.flag = &flag;

  GameObject& ball = Solid(scene, "CarriedBall", Mesh::Sphere(), Material::Make(Color::White(), Pattern::Checker),
                           {0, 0.23f, 0.55f}, {0.46f, 0.46f, 0.46f}, &p.transform());
  FewerSegmentsFarOff(ball, Mesh::Sphere(12));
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
    GameObject& flash = Solid(s, "PhotoL", Mesh::Sphere(), FlashMaterial(1), {}, {0.8f, 0.8f, 0.8f});
    flash.tag = tags::f;
    flash.GetComponent<MeshRenderer>()->castShadows = false;
    // A wide halo round the bright core: a bare 0.8 m sphere was a speck at match distance.
    Solid(s, "Halo", Mesh::Sphere(), FlashMaterial(0.45f), {}, {4, 4, 4}, &flash.transform())
        .GetComponent<MeshRenderer>()
        ->castShadows = false;
    auto& reach = flash.AddComponent<SphereCollider>();
    reach.isTrigger = true;
    reach.radius = 6;  // metres, before the flash's scale
    flash.AddComponent<PhotoLight>().time = 0.3f;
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
  // What bursts where he picks up a drink, a hot dog or money: each kind its own colours.
  player.energyEffect = &PickupBurst(scene, "EnergyBurst", {Color{0.2f, 0.6f, 1}, Color{0.7f, 0.95f, 1}}, 50, 8);
  player.healthEffect = &PickupBurst(scene, "HealthBurst", {Color{1, 0.2f, 0.2f}, Color::White()}, 40, 6);
  player.moneyEffect = &PickupBurst(scene, "MoneyBurst", {Color{1, 0.85f, 0.2f}, Color{1, 1, 0.6f}}, 30, 7);
  // Last, so the children above keep their places.
  DressWithWornHat(scene, figure, p.transform());
  return player;
}

}  // namespace pr::scenes
