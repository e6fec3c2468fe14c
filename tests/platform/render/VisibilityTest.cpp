// Visibility reports: a renderer coming into or leaving every camera's view, headless.
#include <gtest/gtest.h>

#include <random>

#include "platform/render/BoundsMath.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

// Counts the visibility reports its object receives, and can switch its parent off from inside a
// report, to test a hierarchy that changes while reports are being delivered.
class VisibilitySpy : public Component {
 public:
  void OnBecameVisible() override {
    ++visible;
    if (hideParentWhenVisible) transform().parent()->gameObject().SetActive(false);
  }
  void OnBecameInvisible() override {
    ++invisible;
    if (hideParentWhenInvisible) transform().parent()->gameObject().SetActive(false);
  }
  int visible = 0;
  int invisible = 0;
  // Both switches need the object to have a parent, since the hook follows the parent pointer
  // without checking it.
  bool hideParentWhenVisible = false;
  bool hideParentWhenInvisible = false;
};

// A camera at the origin looking along +z with its far plane at 100, and a unit box 10 ahead of it
// under "Section". The spy sits on the same object as the box's renderer, so it hears that
// renderer's reports.
class Visibility : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Load([this](Scene& scene) {
      GameObject& cam = scene.CreateObject("Camera");
      cam.AddComponent<Camera>().farClipPlane = 100;
      GameObject& section = scene.CreateObject("Section");
      GameObject& unit = scene.CreateObject("Unit", &section.transform());
      unit.transform().localPosition = {0, 0, 10};
      unit.AddComponent<MeshRenderer>(Mesh::Box(), Material::Make(Color::White()));
      spy = &unit.AddComponent<VisibilitySpy>();
    });
  }
  VisibilitySpy* spy = nullptr;
};

TEST_F(Visibility, ReportsComingIntoViewOnceAndLeavingOnce) {
  Step(3);
  EXPECT_EQ(spy->visible, 1);
  EXPECT_EQ(spy->invisible, 0);
  spy->transform().localPosition = {0, 0, -10};  // behind the camera
  Step(3);
  EXPECT_EQ(spy->visible, 1);
  EXPECT_EQ(spy->invisible, 1);
  // From one place out of view to another: nothing changes, so no second report may come.
  spy->transform().localPosition = {0, 0, 200};  // past the far plane
  Step();
  EXPECT_EQ(spy->invisible, 1);
}

TEST_F(Visibility, StaysVisibleWhileAnyCameraSeesIt) {
  GameObject& second = scene().CreateObject("Behind");
  second.transform().localPosition = {0, 0, 20};
  // Looks back along -z from z = 20, so the two cameras face each other and both see the unit at z
  // = 10.
  second.transform().LookAt({0, 0, 0});
  second.AddComponent<Camera>();
  Step();
  // One camera loses the unit in the same frame as the other keeps it. Reporting for each camera
  // separately would count a leaving here.
  spy->transform().localPosition = {0, 0, -5};  // behind the first, ahead of the second
  Step(2);
  EXPECT_EQ(spy->visible, 1);
  EXPECT_EQ(spy->invisible, 0);
}

// The spy switches "Section" off from inside its own report, which takes the unit beneath it out
// of the scene too.
TEST_F(Visibility, AHookThatHidesTheSectionLeavesItHidden) {
  spy->hideParentWhenInvisible = true;
  Step();
  spy->transform().localPosition = {0, 0, -10};
  Step();
  // Find returns nothing for the section once it is inactive.
  EXPECT_FALSE(Find("Section"));
  spy->transform().localPosition = {0, 0, 10};
  Step(3);
  EXPECT_EQ(spy->visible, 1) << "a hidden unit cannot report coming back";
}

TEST_F(Visibility, NoCameraMeansNothingIsVisible) {
  // Switched off before the first frame, so the unit never had a chance to be seen.
  Find("Camera")->SetActive(false);
  Step(2);
  EXPECT_EQ(spy->visible, 0);
}

// Headless, only objects with a visibility hook are looked at every frame; the rest answer
// isVisible() when asked. Both must say what every camera's view held at the last frame.
class QuietVisibility : public Visibility {
 protected:
  // Adds a second box without a spy to the inherited scene, so a heard and an unheard renderer are
  // present together.
  void SetUp() override {
    Visibility::SetUp();
    GameObject& quiet = scene().CreateObject("Quiet");
    quiet.transform().localPosition = {0, 0, 10};
    box = &quiet.AddComponent<MeshRenderer>(Mesh::Box(), Material::Make(Color::White()));
  }
  MeshRenderer* box = nullptr;
};

TEST_F(QuietVisibility, AnUnheardDrawableAnswersAfterEachMoveInAndOutOfView) {
  struct Case {
    Vec3 at;
    int frames;
    bool visible;
  };
  // Boxes are half a unit either way. At z = 99 the box ends at 99.5, inside the far plane; at x =
  // 30, z = 10 it is about 72 degrees off the camera's axis.
  const Case cases[] = {
      {{0, 0, 10}, 1, true},    {{0, 0, -10}, 1, false}, {{0, 0, 10}, 1, true},  {{0, 0, 200}, 2, false},
      {{30, 0, 10}, 1, false},  {{0, 0, 99}, 1, true},   {{0, 0, -10}, 3, false}, {{0, 0, 5}, 1, true},
  };
  Step();
  for (const Case& c : cases) {
    box->transform().localPosition = c.at;
    Step(c.frames);
    EXPECT_EQ(box->isVisible(), c.visible) << c.at.x << ", " << c.at.y << ", " << c.at.z;
    // The first question may leave a stored answer behind, and the second must agree with it.
    EXPECT_EQ(box->isVisible(), c.visible) << "asked twice in one frame";
  }
  // Not asked for a while: the answer is still that of the last frame.
  box->transform().localPosition = {0, 0, -10};
  // Several frames pass out of view without a question, so an answer kept from the last time
  // someone asked would be stale.
  Step(5);
  box->transform().localPosition = {0, 0, 10};
  Step(5);
  EXPECT_TRUE(box->isVisible());
  // The camera turning away after a frame changes that frame's answer in no way.
  Step();
  Transform& eye = Find("Camera")->transform();
  eye.localRotation = Quat::Euler({0, 180, 0});
  // The camera has turned but no frame has run since, so the answer must still come from the view
  // of the last frame. The next Step brings in the turn.
  EXPECT_TRUE(box->isVisible()) << "the frame's cameras, not the camera now";
  Step();
  EXPECT_FALSE(box->isVisible());
  eye.localRotation = Quat::Identity();
  Step();
  EXPECT_TRUE(box->isVisible());
  // Camera gone: nothing is in view.
  Find("Camera")->SetActive(false);
  Step();
  EXPECT_FALSE(box->isVisible());
}

TEST_F(QuietVisibility, AnUnheardDrawableIsNotVisibleBeforeAFrameOrWhileDisabled) {
  EXPECT_FALSE(box->isVisible()) << "no frame yet";
  Step();
  ASSERT_TRUE(box->isVisible());
  box->SetEnabled(false);
  EXPECT_FALSE(box->isVisible());
  box->SetEnabled(true);
  // Enabling does not bring back the answer from before; a frame has to see the box again.
  EXPECT_FALSE(box->isVisible()) << "enabled again, not yet in a frame";
  Step();
  EXPECT_TRUE(box->isVisible());
}

TEST_F(QuietVisibility, AHookHeardBesideQuietDrawablesComesOncePerChange) {
  Step(2);
  ASSERT_EQ(spy->visible, 1);
  for (int round = 0; round < 3; ++round) {
    spy->transform().localPosition = {0, 0, -10};
    Step(2);
    spy->transform().localPosition = {0, 0, 10};
    Step(2);
  }
  // The first sighting plus three returns, against three departures. The second frame of each
  // Step(2) must add nothing.
  EXPECT_EQ(spy->visible, 4);
  EXPECT_EQ(spy->invisible, 3);
  EXPECT_TRUE(spy->GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(QuietVisibility, AListenerAddedLaterHearsOnlyOfLaterChanges) {
  Step(2);
  ASSERT_TRUE(box->isVisible());
  // Already in view when it arrives: nothing to tell until it leaves.
  auto& late = box->gameObject().AddComponent<VisibilitySpy>();
  Step(2);
  EXPECT_EQ(late.visible, 0);
  box->transform().localPosition = {0, 0, -10};
  Step();
  EXPECT_EQ(late.invisible, 1);
  box->transform().localPosition = {0, 0, 10};
  Step();
  EXPECT_EQ(late.visible, 1);
  // Out of view when it arrives: told once when it comes in.
  GameObject& other = scene().CreateObject("Other");
  other.transform().localPosition = {0, 0, -10};
  other.AddComponent<MeshRenderer>(Mesh::Box(), Material::Make(Color::White()));
  Step(2);
  // Added while the box is out of view. That is its starting state and not a departure, so
  // invisible stays 0 to the end.
  auto& second = other.AddComponent<VisibilitySpy>();
  Step();
  other.transform().localPosition = {0, 0, 10};
  Step(2);
  EXPECT_EQ(second.visible, 1);
  EXPECT_EQ(second.invisible, 0);
  // Gone again: the drawable falls back to answering when asked, and still answers right.
  scene().Destroy(second);
  Step();
  other.transform().localPosition = {0, 0, -10};
  Step();
  EXPECT_FALSE(other.GetComponent<MeshRenderer>()->isVisible());
}

// Parts of a cull group, some heard and some not, wandering across the edge of the view: the
// heard ones are told of each change once, and every part answers what its own box says.
TEST_F(QuietVisibility, CullGroupPartsHeardOrNotFollowTheirOwnBoxes) {
  // Compares each part, frame by frame, with a frustum test worked out here from the camera's
  // matrices and the part's world box.
  GameObject& root = scene().CreateObject("Root");
  std::vector<Transform*> parts;
  std::vector<VisibilitySpy*> spies;
  Transform* parent = &root.transform();
  for (int i = 0; i < 6; ++i) {
    GameObject& part = scene().CreateObject("Part", parent);
    part.AddComponent<MeshRenderer>(Mesh::Box(), Material::Make(Color::White()));
    // Even parts get a spy and odd ones a null, which keeps spies and parts on the same indices.
    spies.push_back(i % 2 == 0 ? &part.AddComponent<VisibilitySpy>() : nullptr);
    parts.push_back(&part.transform());
    // Makes two chains of three under the root: 0, 1, 2 and then 3, 4, 5. Each part moves with the
    // ones above it, and each chain mixes heard and unheard parts.
    parent = i == 2 ? &root.transform() : &part.transform();
  }
  Renderer::For(*engine).AddCullGroup(root);
  Camera& camera = *Find("Camera")->GetComponent<Camera>();
  // A fixed seed, so a failing frame number can be reproduced with the same standard library.
  std::mt19937 rng(11);
  // The calls below sit in braces, which are evaluated left to right, so the draws come in a fixed
  // order.
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  // Nothing is in view before the first frame, so a part seen in frame 0 counts as a change.
  std::vector<bool> was(parts.size(), false);
  int changes = 0;
  for (int frame = 0; frame < 800; ++frame) {
    root.transform().localPosition = {uniform(-60, 60), uniform(-20, 20), uniform(-10, 110)};
    root.transform().localRotation = Quat::Euler({uniform(-180, 180), uniform(-180, 180), 0});
    for (Transform* t : parts) {
      t->localPosition = {uniform(-1, 1), uniform(0, 1.5f), uniform(-1, 1)};
      t->localRotation = Quat::Euler({uniform(-90, 90), uniform(-90, 90), 0});
    }
    Step();
    // Read after Step. The camera stays still, so these are the size and matrices the frame was
    // culled with.
    PixelSize size = camera.pixelSize();
    Frustum frustum = Frustum::FromMatrix(
        camera.ProjectionMatrix(static_cast<float>(size.width) / static_cast<float>(size.height)) * camera.ViewMatrix());
    for (std::size_t i = 0; i < parts.size(); ++i) {
      auto* part = parts[i]->gameObject().GetComponent<MeshRenderer>();
      bool expected = frustum.Intersects(part->WorldBounds());
      ASSERT_EQ(part->isVisible(), expected) << "part " << i << " at frame " << frame;
      changes += expected != was[i];
      was[i] = expected;
      if (spies[i]) {
        // Reports must alternate, starting with a visible one, so the difference is 1 in view and
        // 0 out of it. A repeated or missed report shifts it in that very frame.
        ASSERT_EQ(spies[i]->visible - spies[i]->invisible, expected ? 1 : 0) << "part " << i << " at frame " << frame;
      }
    }
  }
  int told = 0;
  for (VisibilitySpy* s : spies) {
    if (s) told += s->visible + s->invisible;
  }
  // Keeps the test from passing idly: the random poses must really cross the edge of the view.
  // changes counts all six parts, told only the three with spies.
  EXPECT_GT(changes, 200);
  EXPECT_GT(told, 100);
}

// Uses a bare engine with no renderer set up by the test; loading a scene with a MeshRenderer has
// to be enough for one to exist.
TEST(RendererFor, InstallsANullRendererWhenNoneIsThere) {
  Engine engine;
  engine.SetBuildList({{"Test", [](Scene& scene) {
                          scene.CreateObject("Box").AddComponent<MeshRenderer>(Mesh::Box(), Material::Make(Color::Red()));
                        }}});
  engine.LoadSceneNow(0);
  auto* renderer = engine.FindSystem<Renderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->Description(), "null");
  // The box registered with the renderer that was installed.
  EXPECT_EQ(renderer->drawables().size(), 1u);
  // A whole frame must also run on it.
  engine.RunFrame(1.0f / 30);
}

}  // namespace
}  // namespace pr
