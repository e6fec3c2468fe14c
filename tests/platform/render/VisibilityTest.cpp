// Visibility reports: a renderer coming into or leaving every camera's view, headless.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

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
  bool hideParentWhenVisible = false;
  bool hideParentWhenInvisible = false;
};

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
  spy->transform().localPosition = {0, 0, 200};  // past the far plane
  Step();
  EXPECT_EQ(spy->invisible, 1);
}

TEST_F(Visibility, StaysVisibleWhileAnyCameraSeesIt) {
  GameObject& second = scene().CreateObject("Behind");
  second.transform().localPosition = {0, 0, 20};
  second.transform().LookAt({0, 0, 0});
  second.AddComponent<Camera>();
  Step();
  spy->transform().localPosition = {0, 0, -5};  // behind the first, ahead of the second
  Step(2);
  EXPECT_EQ(spy->visible, 1);
  EXPECT_EQ(spy->invisible, 0);
}

TEST_F(Visibility, AHookThatHidesTheSectionLeavesItHidden) {
  spy->hideParentWhenInvisible = true;
  Step();
  spy->transform().localPosition = {0, 0, -10};
  Step();
  EXPECT_FALSE(Find("Section"));
  spy->transform().localPosition = {0, 0, 10};
  Step(3);
  EXPECT_EQ(spy->visible, 1) << "a hidden unit cannot report coming back";
}

TEST_F(Visibility, NoCameraMeansNothingIsVisible) {
  Find("Camera")->SetActive(false);
  Step(2);
  EXPECT_EQ(spy->visible, 0);
}

TEST(RendererFor, InstallsANullRendererWhenNoneIsThere) {
  Engine engine;
  engine.SetBuildList({{"Test", [](Scene& scene) {
                          scene.CreateObject("Box").AddComponent<MeshRenderer>(Mesh::Box(), Material::Make(Color::Red()));
                        }}});
  engine.LoadSceneNow(0);
  auto* renderer = engine.FindSystem<Renderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->Description(), "null");
  EXPECT_EQ(renderer->drawables().size(), 1u);
  engine.RunFrame(1.0f / 30);
}

}  // namespace
}  // namespace pr
