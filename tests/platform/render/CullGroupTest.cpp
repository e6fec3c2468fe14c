// Drawables culled together in a cull group must come out exactly as their own boxes say, in
// view, out of view and across the edge, whatever the poses and scales under the root.
#include <gtest/gtest.h>

#include <random>

#include "platform/render/BoundsMath.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Text3D.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class CullGroups : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Load([this](Scene& scene) {
      GameObject& cam = scene.CreateObject("Camera");
      camera = &cam.AddComponent<Camera>();
      camera->farClipPlane = 60;
      root = &scene.CreateObject("Root");
      // A chain of limbs, a second branch, a label and a mesh-less renderer (a point).
      Transform* parent = &root->transform();
      for (int i = 0; i < 4; ++i) {
        GameObject& limb = scene.CreateObject("Limb", parent);
        limb.AddComponent<MeshRenderer>(Mesh::Box(), Material::Make(Color::White()));
        chain.push_back(&limb.transform());
        parent = &limb.transform();
      }
      GameObject& side = scene.CreateObject("Side", &root->transform());
      side.AddComponent<MeshRenderer>(Mesh::Box(), Material::Make(Color::White()));
      chain.push_back(&side.transform());
      GameObject& label = scene.CreateObject("Label", chain[1]);
      label.AddComponent<Text3D>().text = "10";
      chain.push_back(&label.transform());
      GameObject& point = scene.CreateObject("Point", chain[2]);
      point.AddComponent<MeshRenderer>();
      chain.push_back(&point.transform());
      root->AddComponent<MeshRenderer>(Mesh::Sphere(), Material::Make(Color::White()));
    });
    Renderer::For(*engine).AddCullGroup(*root);
  }

  /// Every drawable's visibility against the camera's frustum and its own world box.
  void ExpectEachAsItsOwnBoxSays(int frame) {
    PixelSize size = camera->pixelSize();
    Mat4 viewProjection = camera->ProjectionMatrix(static_cast<float>(size.width) / static_cast<float>(size.height)) *
                          camera->ViewMatrix();
    Frustum frustum = Frustum::FromMatrix(viewProjection);
    for (Drawable* d : Renderer::For(*engine).drawables())
      ASSERT_EQ(d->isVisible(), frustum.Intersects(d->WorldBounds()))
          << d->gameObject().name << " at frame " << frame;
  }

  Camera* camera = nullptr;
  GameObject* root = nullptr;
  std::vector<Transform*> chain;
};

TEST_F(CullGroups, DecideExactlyWhatEachMembersOwnBoxWould) {
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  int seenSome = 0, missedSome = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    // The root wanders through the view and out of it; every other frame it stands at the far
    // plane (60 m ahead, square to the view's axis) with its limbs lined up straight along the
    // axis, where a group box even a little too small for them would be found out.
    bool edge = frame % 2 == 1;
    auto turn = [&] {
      if (!edge) return Quat::Euler({uniform(-180, 180), uniform(-180, 180), uniform(-180, 180)});
      return Quat::Euler({0, 90.0f * static_cast<float>(static_cast<int>(uniform(0, 4))), 0});
    };
    root->transform().localPosition =
        edge ? Vec3{uniform(-1, 1), uniform(-1, 1), 60 + uniform(-6, 6)} : Vec3{uniform(-25, 25), uniform(-12, 12), uniform(-3, 65)};
    root->transform().localRotation = turn();
    float s = uniform(0.5f, 2);
    root->transform().localScale = frame % 3 == 0 ? Vec3{s, s * 0.5f, -s} : Vec3{s, s, s};
    for (Transform* t : chain) {
      t->localPosition = edge ? Vec3{0, 0, uniform(0, 0.8f)} : Vec3{uniform(-0.5f, 0.5f), uniform(0, 0.8f), uniform(-0.5f, 0.5f)};
      t->localRotation = edge ? Quat::Identity() : turn();
      float u = uniform(0.5f, 1.5f);
      t->localScale = edge ? Vec3{u, u, u} : Vec3{uniform(0.5f, 1.5f), uniform(0.5f, 1.5f), uniform(-1.5f, 1.5f)};
    }
    Step();
    ExpectEachAsItsOwnBoxSays(frame);
    int visible = 0;
    for (Drawable* d : Renderer::For(*engine).drawables()) visible += d->isVisible();
    seenSome += visible > 0;
    missedSome += visible < static_cast<int>(Renderer::For(*engine).drawables().size());
  }
  EXPECT_GT(seenSome, 300);
  EXPECT_GT(missedSome, 300);
}

TEST_F(CullGroups, FollowMembersAddedMovedAwayAndRemoved) {
  root->transform().localPosition = {0, 0, 20};
  Step();
  ExpectEachAsItsOwnBoxSays(0);
  // A new part far off to the side: the group's box must grow to hold it.
  GameObject& far = scene().CreateObject("Far", chain[0]);
  far.transform().localPosition = {40, 0, 0};
  far.AddComponent<MeshRenderer>(Mesh::Box(), Material::Make(Color::White()));
  Step();
  ExpectEachAsItsOwnBoxSays(1);
  EXPECT_FALSE(far.GetComponent<MeshRenderer>()->isVisible());
  far.transform().SetParent(nullptr);  // leaves the group, keeps its place
  far.transform().localPosition = {0, 0, 10};
  Step();
  ExpectEachAsItsOwnBoxSays(2);
  EXPECT_TRUE(far.GetComponent<MeshRenderer>()->isVisible());
  Renderer::For(*engine).RemoveCullGroup(*root);
  root->transform().localPosition = {0, 0, -20};
  Step();
  ExpectEachAsItsOwnBoxSays(3);
}

}  // namespace
}  // namespace pr
