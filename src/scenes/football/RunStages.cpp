// The run's course on screen and off: the stages controller with its money-madness overlay, the
// madness gauge, the intro path the invader runs onto the pitch along, and the stars hung over
// footballers.
#include "core/SceneNames.h"
#include "pitch/BonusSpawnSystem.h"
#include "pitch/FootballPLayer.h"
#include "pitch/MoneyMaddnessScale.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/NarrowPlacement.h"
#include "platform/ui/Widgets.h"
#include "player/Player.h"
#include "run/CameraMove.h"
#include "run/EnemyGenerator.h"
#include "run/LevelStart.h"
#include "run/StartCinematic.h"
#include "scenes/SceneTexts.h"
#include "scenes/football/FootballAreas.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

// The intro path, relative to the rig (which the run set-up moves sideways to the entry point):
// out of the tunnel behind the south boards, over the boards, a sprint onto the pitch and on.
constexpr Vec3 kIntroStart{0, 0, -46};
constexpr Vec3 kRunPoint{0, 0, -40.5f};
constexpr Vec3 kJumpPoint{0, 0, -35.5f};
constexpr Vec3 kSprintPoint{0, 0, -26};
constexpr Vec3 kRunOnPoint{0, 0, -18};

const Color kGold = Color::Bytes(255, 205, 40);

/// The footballers as star carriers.
std::vector<LevelStart::StarCarrier> Footballers(Scene& scene) {
  std::vector<LevelStart::StarCarrier> carriers;
  for (FootballPLayer* f : scene.FindObjectsOfType<FootballPLayer>(true)) {
    Ref<FootballPLayer> footballer = f;
    carriers.push_back({[footballer] { return footballer && footballer->star; },
                        [footballer](GameObject& star) { if (footballer) footballer->GiveStar(star); }, &f->transform()});
  }
  return carriers;
}

/// The money-madness overlay: the phase's running total at the top, under the death bar, and
/// its multiplier big at either side, clear of the thumbs' corners.
GameObject& AddOverlay(Transform& canvas, LevelStart& stages) {
  GameObject& overlay = widgets::AddGroup(canvas, "UImm", Anchor::Stretch, {}, {});
  GameObject& banner = widgets::AddPanel(overlay.transform(), "MadnessBanner", Anchor::Top, {0, 90}, {440, 96},
                                         Color{0.35f, 0.08f, 0.45f, 0.82f});
  AddLocalText(banner.transform(), "Title", Anchor::Top, {0, 6}, {420, 30}, "madnessTitle", 24, kGold);
  GameObject& total = widgets::AddText(banner.transform(), "Total", Anchor::Bottom, {0, -6}, {420, 52}, "0$", 46,
                                       Color::White());
  stages.moneyMaddnesTEXT = total.GetComponent<Text>();
  auto side = [&](const char* name, Anchor anchor, float x) {
    // The first phase pays plain values and keeps the labels it finds.
    GameObject& label = widgets::AddText(overlay.transform(), name, anchor, {x, -40}, {200, 120}, "1x", 96, kGold);
    Text& text = *label.GetComponent<Text>();
    text.outline = true;
    text.outlineWidth = 4;
    return &text;
  };
  stages.mmXL = side("mmXL", Anchor::Left, 36);
  stages.mmXR = side("mmXR", Anchor::Right, -36);
  overlay.SetActive(false);
  stages.UImm = &overlay;
  return overlay;
}

/// The madness gauge, top right under the corner: what is being added, big, and the bar with its
/// value. Hidden while idle.
MoneyMaddnessScale& AddGauge(Scene& scene, Transform& canvas, LevelStart& stages) {
  GameObject& panel = widgets::AddPanel(canvas, "MadnessGauge", Anchor::TopRight, {-24, 24}, {330, 100},
                                        Color{0.08f, 0.08f, 0.14f, 0.78f});
  // A tall window has the death bar across its top and the prompts under it: below them all.
  PlaceWhenNarrow(panel, Anchor::TopRight, {-24, 330}, {330, 100}, 1000);
  AddLocalText(panel.transform(), "Label", Anchor::TopLeft, {16, 8}, {200, 26}, "madnessGauge", 20, kGold,
               TextAnchor::MiddleLeft);
  GameObject& add = widgets::AddText(panel.transform(), "Added", Anchor::TopRight, {-14, 4}, {110, 40}, "+00", 38,
                                     Color::Bytes(120, 255, 120), TextAnchor::MiddleRight);
  add.GetComponent<Text>()->outline = true;
  GameObject& bar = widgets::AddSlider(panel.transform(), "Bar", Anchor::Bottom, {0, -14}, {300, 34},
                                       Color{0, 0, 0, 0.55f}, kGold);
  Slider& slider = *bar.GetComponent<Slider>();
  // A square fill, so a small value is a thin bar rather than a dot; a tick at each hundred.
  if (Image* fill = slider.fillRect ? slider.fillRect->gameObject().GetComponent<Image>() : nullptr) {
    fill->sprite = Sprite{};
    fill->type = Image::Type::Simple;
  }
  for (int hundred = 1; hundred < 5; ++hundred)
    widgets::AddImage(bar.transform(), "Tick", Anchor::Left, {60.0f * static_cast<float>(hundred), 0}, {2, 34},
                      Sprite{}, Color{1, 1, 1, 0.5f});
  slider.minValue = 0;
  slider.maxValue = 500;  // five hundreds; from 500 the gauge drops back to 401
  slider.value = 1;       // a whole hundred counts as reached, so it starts just above 0
  GameObject& value = widgets::AddText(bar.transform(), "Value", Anchor::Stretch, {}, {}, "01", 24, Color::White());
  value.GetComponent<Text>()->outline = true;

  GameObject& holder = scene.CreateObject("MoneyMaddnessScale");
  MoneyMaddnessScale& gauge = holder.AddComponent<MoneyMaddnessScale>();
  gauge.numValue = add.GetComponent<Text>();
  gauge.ValueAll = value.GetComponent<Text>();
  gauge.slider = &slider;
  gauge.maddnesUI = &panel;
  gauge.lvlinfo = &stages;
  panel.SetActive(false);
  return gauge;
}

/// The rig and its waypoints; the player and the camera start at its first mark.
StartCinematic& AddIntro(Scene& scene, Player& player, CameraMove& follow, EnemyGenerator* spawner) {
  GameObject& rig = scene.CreateObject("Cinematic");
  StartCinematic& intro = rig.AddComponent<StartCinematic>();
  auto point = [&](const char* name, Vec3 at) {
    GameObject& p = scene.CreateObject(name, &rig.transform());
    p.transform().localPosition = at;
    return Ref<GameObject>(&p);
  };
  intro.runpoint = point("runpoint", kRunPoint);
  intro.jumppoint = point("jumppoint", kJumpPoint);
  intro.runpoint1 = point("runpoint1", kSprintPoint);
  intro.runpoint2 = point("runpoint2", kRunOnPoint);
  intro.Player = &player.gameObject();
  intro.body = player.body;
  intro.enemyGen = spawner;
  intro.controls = follow.controls;
  intro.lrnlvl = false;
  player.transform().localPosition = kIntroStart;
  follow.transform().localPosition = kIntroStart + Vec3{follow.xOffset, follow.yOffset, follow.zOffset};
  // Nobody chases and nothing steers until the hand-over.
  if (spawner) spawner->stop = true;
  if (GameObject* controls = follow.controls.get()) controls->SetActive(false);
  return intro;
}

}  // namespace

void AddRunStages(Scene& scene, Player& player, CameraMove& follow) {
  GameObject& holder = scene.CreateObject("LevelStart");
  LevelStart& stages = holder.AddComponent<LevelStart>();
  EnemyGenerator* spawner = scene.FindObjectOfType<EnemyGenerator>(true);
  stages.cam = &follow.gameObject();
  stages.player = &player.gameObject();
  stages.ball = scene.FindWithTag(tags::ball);
  stages.star = [](Scene& s) -> GameObject& { return StarMarker(s); };
  stages.time = 0;
  stages.nstage = 0;
  stages.final = true;
  stages.bonus = scene.FindObjectOfType<BonusSpawnSystem>(true);
  stages.enemyGenerator = spawner;
  stages.matador = scene.FindIncludingInactive("matador");
  stages.matador2 = scene.FindIncludingInactive("matador2");
  stages.matador3 = scene.FindIncludingInactive("matador3");
  stages.scoreTV = scene.FindIncludingInactive("Scoreboard");
  Scene* where = &scene;
  stages.footballers = [where] { return Footballers(*where); };

  GameObject& canvas = widgets::AddCanvas(scene, "MadnessCanvas");
  AddOverlay(canvas.transform(), stages);
  AddGauge(scene, canvas.transform(), stages);
  stages.cinematic = &AddIntro(scene, player, follow, spawner).gameObject();
}

}  // namespace pr::scenes
