// The scenery behaviours: the see-through screen, crowd sections, the menu music across scenes,
// the materials of instanced crowds, and the short-lived things that clean up after themselves.
#include <gtest/gtest.h>

#include "core/SceneNames.h"
#include "pitch/ConeCleaner.h"
#include "pitch/CrowdUnit.h"
#include "pitch/InstancingScript.h"
#include "pitch/MainSong.h"
#include "pitch/PhotoLight.h"
#include "pitch/ScreenAlpha.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

class SceneryTest : public EngineFixture {};

// Walks three differently named objects into the volume and out again. The name alone differs
// between the rows, so it is what decides whether the screen fades.
TEST_F(SceneryTest, TheScreenTurnsSeeThroughOnlyForThePlayerAndKeepsItsColour) {
  struct Case {
    const char* who;
    float alphaInside;
  };
  // The scene is loaded afresh for each row, so no material state carries over from the walker
  // before. An expected alpha of 1 means the screen must not react.
  for (Case c : {Case{names::Player, ScreenAlpha::kSeeThrough}, Case{"Steward", 1}, Case{"Ball", 1}}) {
    ScreenAlpha* alpha = nullptr;
    BoxCollider* walker = nullptr;
    MeshRenderer* screen = nullptr;
    Load([&](Scene& s) {
      GameObject& sc = s.CreateObject("Screen");
      screen = &sc.AddComponent<MeshRenderer>(Mesh::Box(), Material::Make(Color{0.2f, 0.4f, 0.6f, 1}));
      GameObject& volume = s.CreateObject("Behind");
      volume.AddComponent<BoxCollider>().isTrigger = true;
      alpha = &volume.AddComponent<ScreenAlpha>();
      alpha->screen = &sc;
      walker = &s.CreateObject(c.who).AddComponent<BoxCollider>();
    });
    Step();
    // The trigger callbacks are called by hand, so the result does not depend on where the
    // colliders lie.
    alpha->OnTriggerEnter(*walker);
    const Color inside = screen->material->color;
    EXPECT_FLOAT_EQ(inside.a, c.alphaInside) << c.who;
    EXPECT_FLOAT_EQ(inside.g, 0.4f) << c.who << ": r, g, b stay as taken";
    // Alpha and blend mode have to change together: Transparent goes with an alpha below 1, and an
    // ignored walker leaves the mode as it was.
    EXPECT_EQ(screen->material->blend == BlendMode::Transparent, c.alphaInside < 1) << c.who;
    // Leaving is checked for ignored walkers too: their exit must not disturb an opaque screen.
    alpha->OnTriggerExit(*walker);
    EXPECT_FLOAT_EQ(screen->material->color.a, 1) << c.who;
    EXPECT_EQ(screen->material->blend, BlendMode::Opaque) << c.who;
  }
}

// The unit hides its siblings under the section, not itself, and on return restores just those it
// had hidden.
TEST_F(SceneryTest, ACrowdSectionOutOfViewComesBackWhenItIsInViewAgain) {
  CrowdUnit* unit = nullptr;
  GameObject *heads = nullptr, *seats = nullptr, *away = nullptr;
  Load([&](Scene& s) {
    Transform* section = &s.CreateObject("CrowdSection").transform();
    unit = &s.CreateObject("Crowd", section).AddComponent<CrowdUnit>();
    heads = &s.CreateObject("CrowdHeads", section);
    seats = &s.CreateObject("Seats", section);
    away = &s.CreateObject("PackedAway", section);
    // Switched off before the first frame, so the unit meets a sibling that is already inactive
    // and must not wake it later.
    away->SetActive(false);
  });
  Step();
  // Visibility is reported by hand, which keeps cameras and culling out of this test.
  unit->OnBecameInvisible();
  EXPECT_FALSE(heads->activeSelf());
  EXPECT_FALSE(seats->activeSelf());
  EXPECT_TRUE(unit->gameObject().activeInHierarchy()) << "the unit stays to hear when it is seen again";
  unit->OnBecameVisible();
  EXPECT_TRUE(heads->activeSelf());
  EXPECT_TRUE(seats->activeSelf());
  EXPECT_FALSE(away->activeSelf()) << "what was off before stays off";
}

// Both scenes carry a MainSong that could make its own music. The object made in the first scene
// has to outlive each load and keep later ones from adding a second.
TEST_F(SceneryTest, OneMusicObjectPlaysOnAcrossScenesThatEachAskForIt) {
  auto withSong = [](Scene& s) {
    // The prefab is a function that builds the music object in the scene it is given. It sets no
    // tag itself, although the test finds the object by tags::song.
    s.CreateObject("Music").AddComponent<MainSong>().song_prefab = [](Scene& scene) -> GameObject& {
      GameObject& music = scene.CreateObject("MenuMusic");
      auto& song = music.AddComponent<AudioSource>();
      song.clip = Clips::Get("menu_music");
      song.loop = true;
      song.playOnAwake = true;
      return music;
    };
  };
  engine->SetBuildList({{"MainMenu", withSong}, {"Shop", withSong}});
  engine->LoadSceneNow(0);
  Step(3);
  ASSERT_EQ(scene().FindAllWithTag(tags::song).size(), 1u);
  // A Ref is held because the scene around the object is replaced: it can be tested afterwards for
  // whether the object is still alive.
  Ref<GameObject> first = scene().FindWithTag(tags::song);
  // Taken after three frames. A song restarted by the last load would also have had about three
  // frames and could not pass this mark, so the comparison at the end catches a restart.
  const float playedBefore = first->GetComponent<AudioSource>()->time();
  // Covers going to another scene, coming back to the first one, and leaving it a second time.
  for (const char* next : {"Shop", "MainMenu", "Shop"}) {
    ASSERT_TRUE(engine->LoadScene(next));
    Step(3);
    EXPECT_EQ(scene().name(), next);
    EXPECT_EQ(scene().FindAllWithTag(tags::song).size(), 1u) << next;
    EXPECT_EQ(scene().FindWithTag(tags::song), first.get()) << next << ": the same object";
  }
  ASSERT_TRUE(first);
  EXPECT_GT(first->GetComponent<AudioSource>()->time(), playedBefore) << "never restarted";
}

// The script writes its settings into a material belonging to this renderer and then removes
// itself. Objects still using the shared material must see none of these values.
TEST_F(SceneryTest, InstancingSetsUpItsOwnCopyOfTheMaterialAndGoes) {
  auto shared = Material::Make(Color::White());
  InstancedRenderer* crowd = nullptr;
  Load([&](Scene& s) {
    GameObject& o = s.CreateObject("Crowd");
    crowd = &o.AddComponent<InstancedRenderer>(Mesh::Box(), shared);
    auto& setup = o.AddComponent<InstancingScript>();
    setup.Color1 = Color::Bytes(255, 0, 0);
    setup.Color2 = Color::Bytes(0, 0, 255);
    setup.speed = 3;
    setup.sway = 0.1f;
  });
  Step();
  ASSERT_NE(crowd->material, shared) << "the shared material is left alone";
  // A different pointer is not enough: this shows that nothing was written to the shared material
  // before the copy was made.
  EXPECT_FALSE(shared->HasFloat("Speed"));
  const Material& m = *crowd->material;
  EXPECT_EQ(m.GetColor("Color_01"), Color::Bytes(255, 0, 0));
  EXPECT_EQ(m.GetColor("Color_02"), Color::Bytes(0, 0, 255));
  EXPECT_FLOAT_EQ(m.GetFloat("Speed"), 3);
  // Height is not set by this test, so 0.3 is what the script supplies by itself.
  EXPECT_FLOAT_EQ(m.GetFloat("Height"), 0.3f);
  EXPECT_FLOAT_EQ(m.GetFloat("Sway"), 0.1f);
  EXPECT_TRUE(m.enableInstancing);
  // The script is gone after one frame, so later changes to its fields could not reach the
  // material.
  EXPECT_EQ(crowd->GetComponent<InstancingScript>(), nullptr);
}

// One timeline serves both objects. The flash, given 0.3 s, is alive at 0.25 s and gone at 0.35 s;
// the cone still has its parts at 0.35 s and has lost them by 1.05 s.
TEST_F(SceneryTest, TheFlashBurnsItsTimeAndTheFallenConeGoesStillAfterASecond) {
  // Refs turn false once their object is destroyed, which is how the test tells a removed flash
  // from a cone that stays.
  Ref<GameObject> flash, cone;
  Load([&](Scene& s) {
    GameObject& f = s.CreateObject("PhotoL");
    f.AddComponent<PhotoLight>().time = 0.3f;
    flash = &f;
    GameObject& c = s.CreateObject("FallenCone");
    c.AddComponent<Animator>();
    c.AddComponent<AudioSource>();
    c.AddComponent<ConeCleaner>();
    cone = &c;
  });
  StepSeconds(0.25f);
  EXPECT_TRUE(flash);
  StepSeconds(0.1f);
  EXPECT_FALSE(flash);
  // Guards against the cone being stripped too early; without it an immediate clean-up would pass
  // as well.
  EXPECT_NE(cone->GetComponent<AudioSource>(), nullptr);
  StepSeconds(0.7f);
  ASSERT_TRUE(cone) << "the cone itself stays";
  EXPECT_EQ(cone->GetComponent<Animator>(), nullptr);
  EXPECT_EQ(cone->GetComponent<AudioSource>(), nullptr);
  EXPECT_EQ(cone->GetComponent<ConeCleaner>(), nullptr);
}

}  // namespace
}  // namespace pr::test
