// Drawing with OpenGL, checked by reading pixels back. Needs a display (scripts/with-display);
// without any usable OpenGL the tests skip.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <memory>

#include <stb_image.h>

#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Text3D.h"
#include "platform/render/Window.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"
#include "support/GlScreen.h"

namespace pr {
namespace {

// Unlit colours reach the screen without any light, so a test can compare pixels with the colour
// it asked for. An alpha below 1 also switches on blending; without it the surface would be drawn
// opaque.
std::shared_ptr<Material> Unlit(Color c) {
  auto m = Material::Make(c);
  m->unlit = true;
  if (c.a < 1) m->blend = BlendMode::Transparent;
  return m;
}

// Attaches an OpenGL renderer to each test's engine and gives helpers to build a scene and read it
// back. A typical test loads objects, steps one frame, captures the screen and looks up pixels by
// world position. The camera pointer belongs to the scene loaded last.
class RenderGl : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string why;
    renderer = test::AttachGlRenderer(*engine, 200, 150, why);
    // Skipping in SetUp keeps the test body from running, so the tests can use renderer without
    // checking it.
    if (!renderer) GTEST_SKIP() << why;
  }

  /// A scene with a camera at the origin looking along +z over a black background.
  void LoadWithCamera(const std::function<void(Scene&)>& more) {
    Load([&](Scene& scene) {
      GameObject& o = scene.CreateObject("Camera");
      camera = &o.AddComponent<Camera>();
      camera->clearFlags = CameraClear::SolidColor;
      camera->backgroundColor = Color::Black();
      // Runs after the camera exists, because callers move it with LookDown from inside this
      // callback.
      more(scene);
    });
  }

  void LookDown(Vec3 from, Vec3 at) {
    camera->transform().localPosition = from;
    camera->transform().LookAt(at);
  }

  /// A sun shining along `direction` with shadows at full strength.
  static Light& AddSun(Scene& scene, Vec3 direction) {
    GameObject& sun = scene.CreateObject("Sun");
    // The up vector is z and not y, because a sun shining straight down is parallel to y and would
    // leave the rotation undefined.
    sun.transform().SetRotation(Quat::LookRotation(direction.Normalized(), {0, 0, 1}));
    Light& light = sun.AddComponent<Light>();
    light.shadowStrength = 1;
    return light;
  }

  /// A second camera drawing onto a 64×48 target cleared green.
  static Camera& AddPictureCamera(Scene& scene) {
    Camera& camera = scene.CreateObject("PictureCamera").AddComponent<Camera>();
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = Color::Green();
    camera.targetTexture = RenderTarget::Create(64, 48);
    return camera;
  }

  /// Looking down on a matte white ground lit by a sun slanting along +x, shadows flattened onto it.
  void AddSlantingSunOverMatteGround(Scene& scene) {
    // The sun falls at 45 degrees, so a shadow lands one metre further along x for each metre of
    // height. Call this from inside LoadWithCamera, as it moves the camera.
    LookDown({1, 14, -6}, {1, 0, 4});
    Light& sun = AddSun(scene, {1, -1, 0});
    sun.shadowsOnGround = true;
    sun.groundHeight = 0.03f;
    auto ground = Material::Make(Color::White());
    ground->matte = true;
    AddMesh(scene, Mesh::Plane(), {0, 0, 4}, ground);
  }

  GameObject& AddMesh(Scene& scene, std::shared_ptr<const Mesh> mesh, Vec3 at, std::shared_ptr<Material> material) {
    GameObject& o = scene.CreateObject("Mesh");
    o.transform().localPosition = at;
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
  }

  /// The window's pixel under a world point, after the last frame.
  Color PixelAt(const Texture& screen, Vec3 world) const {
    // Projects with the camera as it is now, so the camera must not move between drawing the frame
    // and reading it. The point must also be in view, and nothing may stand in front of it unless
    // that is what the test wants to see.
    Vec3 p = camera->WorldToScreenPoint(world);
    return screen.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  GlRenderer* renderer = nullptr;
  Camera* camera = nullptr;
};

// Allows 0.1 on each colour channel for rounding and shading, and leaves alpha out of the
// comparison.
void ExpectColor(Color actual, Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 0.1f) << what;
  EXPECT_NEAR(actual.g, expected.g, 0.1f) << what;
  EXPECT_NEAR(actual.b, expected.b, 0.1f) << what;
}

TEST_F(RenderGl, ColouredObjectAppearsWhereTheCameraSeesIt) {
  LoadWithCamera([&](Scene& scene) { AddMesh(scene, Mesh::Box(), {2, 1, 10}, Unlit(Color::Red())); });
  Step();
  auto screen = renderer->CaptureScreen();
  ASSERT_EQ(screen->width(), renderer->ScreenSize().width);
  // The box sits off centre on both axes, so a picture flipped sideways or upside down would put
  // red into one of the two places that must be black.
  ExpectColor(PixelAt(*screen, {2, 1, 10}), Color::Red(), "the box, right of centre and up");
  ExpectColor(PixelAt(*screen, {-2, 1, 10}), Color::Black(), "its mirror image stays empty");
  ExpectColor(PixelAt(*screen, {2, -1, 10}), Color::Black(), "below it too");
  EXPECT_LE(renderer->stats().drawCalls, 3);
}

TEST_F(RenderGl, RenderersOfOneMeshInPlainColoursShowTheirOwnColoursFromOneDraw) {
  LoadWithCamera([&](Scene& scene) {
    AddMesh(scene, Mesh::Box(), {-2, 0, 10}, Unlit(Color::Red()));
    AddMesh(scene, Mesh::Box(), {2, 0, 10}, Unlit(Color::Green()));
    auto glowing = Unlit(Color::Black());
    glowing->emission = Color::Blue();  // not plain: drawn apart, with its emission
    AddMesh(scene, Mesh::Box(), {0, 2, 10}, glowing);
  });
  Step();
  auto screen = renderer->CaptureScreen();
  ExpectColor(PixelAt(*screen, {-2, 0, 10}), Color::Red(), "the red one");
  ExpectColor(PixelAt(*screen, {2, 0, 10}), Color::Green(), "the green one");
  ExpectColor(PixelAt(*screen, {0, 2, 10}), Color::Blue(), "the glowing one");
  // Red and green share a mesh and differ only in plain colour, so one draw must cover both; the
  // glowing box may take the second.
  EXPECT_LE(renderer->stats().drawCalls, 2);
}

TEST_F(RenderGl, TransparentSurfaceBlendsWithWhatIsBehind) {
  LoadWithCamera([&](Scene& scene) {
    AddMesh(scene, Mesh::Box(), {0, 0, 12}, Unlit(Color::Blue())).transform().localScale = {4, 4, 1};
    AddMesh(scene, Mesh::Quad(), {0, 0, 8}, Unlit(Color{1, 0, 0, 0.5f})).transform().localScale = {2, 2, 1};
  });
  Step();
  Color mixed = PixelAt(*renderer->CaptureScreen(), {0, 0, 8});
  // Half of the red quad over the blue box gives 0.5 red and 0.5 blue. Pure red would mean that
  // blending was off, pure blue that the quad was lost.
  EXPECT_NEAR(mixed.r, 0.5f, 0.1f);
  EXPECT_NEAR(mixed.b, 0.5f, 0.1f);
}

TEST_F(RenderGl, SunLightsTheGroundAndShadowsFallUnderABox) {
  LoadWithCamera([&](Scene& scene) {
    LookDown({0, 12, -6}, {0, 0, 4});
    AddSun(scene, {0, -1, 0});
    AddMesh(scene, Mesh::Plane(), {0, 0, 4}, Material::Make(Color::White()));
    AddMesh(scene, Mesh::Box(), {0, 2, 4}, Material::Make(Color::White())).transform().localScale = {2, 0.5f, 2};
  });
  Step();
  auto screen = renderer->CaptureScreen();
  Color lit = PixelAt(*screen, {3, 0, 4});
  // The box spans z = 3 to 5 and the sun is overhead, so its shadow covers the same strip of
  // ground. The camera sees this point from in front of the box: its line of sight is at z = 1.9
  // when it passes the height of the box's underside, well short of the front face at 3.
  Color shaded = PixelAt(*screen, {0, 0, 3.3f});
  EXPECT_GT(lit.r, 0.7f) << "ground in the sun";
  EXPECT_LT(shaded.r, lit.r * 0.7f) << "ground under the box";
}

TEST_F(RenderGl, ABoxOutOfViewStillShadowsTheGroundInView) {
  MeshRenderer* box = nullptr;
  LoadWithCamera([&](Scene& scene) {
    LookDown({0, 12, -6}, {0, 0, 4});
    AddSun(scene, {0, -1, 0});
    AddMesh(scene, Mesh::Plane(), {0, 0, 4}, Material::Make(Color::White()));
    // High above the camera, straight over the middle of the view.
    GameObject& high = AddMesh(scene, Mesh::Box(), {0, 30, 4}, Material::Make(Color::White()));
    high.transform().localScale = {3, 0.5f, 3};
    box = high.GetComponent<MeshRenderer>();
  });
  Step();
  // The premise of the test. If the box were in view, a renderer that takes its shadow casters
  // from the visible objects would pass as well.
  ASSERT_FALSE(box->isVisible()) << "the box must lie outside the camera's view";
  auto screen = renderer->CaptureScreen();
  // Under an overhead sun the 3 m box shades x from -1.5 to 1.5, so the middle of the view is dark
  // and x = 4 is lit.
  EXPECT_LT(PixelAt(*screen, {0, 0, 4}).r, PixelAt(*screen, {4, 0, 4}).r * 0.7f);
}

TEST_F(RenderGl, AShadowFallsAcrossTheCellsOfABatchedGround) {
  LoadWithCamera([&](Scene& scene) {
    LookDown({12, 16, -8}, {12, 0, 4});
    // Low from the west: a pole near the east edge of one cell shades the next cell east.
    AddSun(scene, {1, -1, 0});
    auto& ground = scene.CreateObject("Ground").AddComponent<InstancedRenderer>(Mesh::Plane(), Material::Make(Color::White()));
    // Leaves the pole as the one caster in the scene, so a dark pixel can only be its shadow.
    ground.castShadows = false;
    for (int x = -4; x < 12; ++x)
      for (int z = -2; z < 6; ++z)
        ground.Add({{static_cast<float>(x) * 4 + 2, 0, static_cast<float>(z) * 4 + 2}, {}, {4, 1, 4}, Color::White()});
    // The pole covers x from 10.5 to 12 and is 4 m tall. At 45 degrees its shadow runs on from x =
    // 12 to 16, wholly over the next cell. It spans z from 3.25 to 4.75, so the point at z = 0
    // stays lit.
    AddMesh(scene, Mesh::Box(), {11.25f, 2, 4}, Material::Make(Color::White())).transform().localScale = {1.5f, 4, 1.5f};
  });
  Step();
  auto screen = renderer->CaptureScreen();
  Color lit = PixelAt(*screen, {20, 0, 4});
  EXPECT_GT(lit.r, 0.5f) << "ground in the sun";
  EXPECT_LT(PixelAt(*screen, {14, 0, 4}).r, lit.r * 0.7f) << "the pole's shadow in the next cell";
  EXPECT_GT(PixelAt(*screen, {14, 0, 0}).r, lit.r * 0.9f) << "beside the shadow, in that cell";
}

// A still batch's depth in the sun's view is kept between frames: moving it, changing it, or a
// figure walking under it must show at once.
TEST_F(RenderGl, AKeptBatchShadowFollowsTheBatchAndLetsMovingCastersIn) {
  InstancedRenderer* roof = nullptr;
  Transform* walker = nullptr;
  LoadWithCamera([&](Scene& scene) {
    LookDown({0, 12, -6}, {0, 0, 4});
    AddSun(scene, {0, -1, 0});
    AddMesh(scene, Mesh::Plane(), {0, 0, 4}, Material::Make(Color::White())).transform().localScale = {3, 1, 3};
    roof = &scene.CreateObject("Roof").AddComponent<InstancedRenderer>(Mesh::Box(), Material::Make(Color::White()));
    roof->Add({{-3, 2, 4}, {}, {2, 0.5f, 2}, Color::White()});
    walker = &AddMesh(scene, Mesh::Box(), {3, 1, 12}, Material::Make(Color::White())).transform();
    walker->localScale = {2, 0.5f, 2};
  });
  Step();
  // Divides by a patch of ground that stays in the sun, so the limits do not depend on how bright
  // the light is: near 1 means lit, below 0.7 means shaded. Each call captures the screen anew.
  auto shade = [&](Vec3 at) {
    auto screen = renderer->CaptureScreen();
    return PixelAt(*screen, at).r / PixelAt(*screen, {0, 0, 8}).r;
  };
  EXPECT_LT(shade({-3, 0, 3.3f}), 0.7f) << "under the roof";
  // Moves the object and leaves its instance data alone. The instance at x = -3 now stands at 3,
  // and the shadow has to move with it.
  roof->transform().localPosition = {6, 0, 0};
  Step();
  EXPECT_GT(shade({-3, 0, 3.3f}), 0.9f) << "where it stood";
  EXPECT_LT(shade({3, 0, 3.3f}), 0.7f) << "where it went";
  // The opposite case: the object stays at 6 and the instance changes to -9, which puts the roof
  // back at x = -3. A kept shadow that watched just the object's transform would miss this.
  roof->Set(0, {{-9, 2, 4}, {}, {2, 0.5f, 2}, Color::White()});
  Step();
  EXPECT_LT(shade({-3, 0, 3.3f}), 0.7f) << "its one instance moved back, the object left where it is";
  EXPECT_GT(shade({3, 0, 3.3f}), 0.9f);
  walker->localPosition = {-3, 1, 0.5f};
  Step();
  EXPECT_LT(shade({-3, 0, 0}), 0.7f) << "a moving caster's shadow over the kept depth";
}

TEST_F(RenderGl, ARendererWithAStandInCastsTheStandInsShadow) {
  LoadWithCamera([&](Scene& scene) {
    LookDown({0, 12, -6}, {0, 0, 4});
    AddSun(scene, {0, -1, 0});
    AddMesh(scene, Mesh::Plane(), {0, 0, 4}, Material::Make(Color::White()));
    GameObject& small = AddMesh(scene, Mesh::Box(), {0, 2, 4}, Material::Make(Color::White()));
    MeshBuilder wide;
    wide.Append(*Mesh::Box(), Mat4::TRS({}, {}, {4, 0.2f, 4}));
    small.GetComponent<MeshRenderer>()->shadowMesh = wide.Build();
  });
  Step();
  auto screen = renderer->CaptureScreen();
  EXPECT_LT(PixelAt(*screen, {1.5f, 0, 4}).r, PixelAt(*screen, {3.5f, 0, 4}).r * 0.7f)
      << "ground under the stand-in, beside the box itself";
}

// Two boxes in the air, their shadows flattened onto the ground along a slanting sun: each falls
// where the sun puts it, and where they overlap the ground is darkened once, as it is under one.
// The ground casts on the ground too, and its shadow lies under it.
TEST_F(RenderGl, ShadowsOnTheGroundFallAlongTheSunAndDarkenOnceWhereTheyOverlap) {
  LoadWithCamera([&](Scene& scene) {
    AddSlantingSunOverMatteGround(scene);
    // Each box spans 2.5 to 3.5 m in height, so along the slanting sun the first shades x from
    // about 2 to 4 and the second from about 3 to 5. The samples at 2.5, 3.5 and 4.5 thus fall
    // under the first, under both and under the second.
    AddMesh(scene, Mesh::Box(), {0, 3, 4}, Material::Make(Color::White()));
    AddMesh(scene, Mesh::Box(), {1, 3, 4}, Material::Make(Color::White()));
  });
  Step();
  auto screen = renderer->CaptureScreen();
  const float lit = PixelAt(*screen, {-2, 0, 4}).r;
  EXPECT_GT(lit, 0.5f) << "ground in the sun";
  EXPECT_GT(PixelAt(*screen, {0.5f, 0, 4}).r, lit * 0.95f) << "straight under the boxes: the sun slants past";
  const float one = PixelAt(*screen, {2.5f, 0, 4}).r;
  EXPECT_LT(one, lit * 0.7f) << "the first box's shadow, three metres along the sun";
  // Blending each flattened shadow separately would darken this overlap twice. It has to match the
  // value measured under one box.
  EXPECT_NEAR(PixelAt(*screen, {3.5f, 0, 4}).r, one, 0.02f) << "both boxes' shadows";
  EXPECT_NEAR(PixelAt(*screen, {4.5f, 0, 4}).r, one, 0.02f) << "the second box's alone";
  EXPECT_GT(PixelAt(*screen, {4.9f, 0, 2}).r, lit * 0.95f) << "beside them";
}

// Far off a renderer casts the shadow of what it shows from there: here nothing at all.
TEST_F(RenderGl, ARendererFarOffCastsTheShadowOfItsFarMesh) {
  LoadWithCamera([&](Scene& scene) {
    AddSlantingSunOverMatteGround(scene);
    // Both boxes are roughly 14 to 16 m from the camera, and the limits decide which counts as
    // far: 5 m is exceeded, 100 m is not. The box at z = 2 therefore uses its empty far mesh,
    // while the one at z = 6 keeps its own, although it stands further away.
    for (auto [z, farDistance] : {std::pair{2.0f, 5.0f}, std::pair{6.0f, 100.0f}}) {
      auto* r = AddMesh(scene, Mesh::Box(), {0, 3, z}, Material::Make(Color::White())).GetComponent<MeshRenderer>();
      r->farMesh = std::make_shared<Mesh>();
      r->farDistance = farDistance;
    }
  });
  Step();
  auto screen = renderer->CaptureScreen();
  const float lit = PixelAt(*screen, {-2, 0, 4}).r;
  // A box 3 m up throws its shadow 3 m along x, so the middle of each shadow would be at x = 3, in
  // line with its own box in z.
  EXPECT_GT(PixelAt(*screen, {3, 0, 2}).r, lit * 0.95f) << "the far box shows nothing and casts nothing";
  EXPECT_LT(PixelAt(*screen, {3, 0, 6}).r, lit * 0.7f) << "the near box casts";
}

TEST_F(RenderGl, ASunTooLowForShadowsOnTheGroundCastsNone) {
  LoadWithCamera([&](Scene& scene) {
    LookDown({0, 14, -6}, {0, 0, 4});
    // The sun drops 0.1 m for each metre it travels, so a flattened shadow would be ten times as
    // long as its caster is tall: 6 m for this 0.6 m box. The sample at x = 2.5 lies in that
    // stretch, and the one at z = 1 is beside it, so equal brightness means that no shadow was
    // drawn.
    Light& sun = AddSun(scene, {1, -0.1f, 0});
    sun.shadowsOnGround = true;
    AddMesh(scene, Mesh::Plane(), {0, 0, 4}, Material::Make(Color::White()));
    AddMesh(scene, Mesh::Box(), {0, 0.3f, 4}, Material::Make(Color::White())).transform().localScale = {0.6f, 0.6f, 0.6f};
  });
  Step();
  auto screen = renderer->CaptureScreen();
  EXPECT_NEAR(PixelAt(*screen, {2.5f, 0, 4}).r, PixelAt(*screen, {2.5f, 0, 1}).r, 0.02f)
      << "where its shadow would stretch, ten times longer than the box is tall";
}

TEST_F(RenderGl, OfTwoGroundsOneOverTheOtherTheUpperShows) {
  LoadWithCamera([&](Scene& scene) {
    camera->transform().localPosition = {0, 12, -6};
    camera->transform().LookAt({0, 0, 4});
    // A pitch on its apron: the apron's box holds the camera, so it is the nearer of the two boxes.
    AddMesh(scene, Mesh::Plane(), {0, -0.02f, 4}, Material::Make(Color::Blue())).transform().localScale = {10, 1, 10};
    // Two centimetres above the apron. Sorting by the distance to the boxes would put the apron in
    // front, so the depth of each pixel has to decide.
    AddMesh(scene, Mesh::Plane(), {0, 0, 4}, Unlit(Color::Red()));
  });
  Step();
  auto screen = renderer->CaptureScreen();
  ExpectColor(PixelAt(*screen, {0, 0, 4}), Color::Red(), "the upper ground");
  ExpectColor(PixelAt(*screen, {2, 0, 8}), Color::Red(), "the upper ground, further off");
  EXPECT_GT(PixelAt(*screen, {7, 0, 4}).b, 0.3f) << "the apron beside it";
}

// A figure behind a wall: where the wall hides it, its silhouette; where it is in sight, its own
// colours, even where one of its parts stands behind another; a plain box of the same mesh that
// does not show through stays hidden.
TEST_F(RenderGl, AFigureThatShowsThroughIsSeenAsASilhouetteWhereSomethingHidesIt) {
  // At half alpha over the blue wall this green must come out as an even mix of the two, which
  // tells a silhouette from the part's own red and from the bare wall.
  const Color silhouette{0, 1, 0, 0.5f};
  LoadWithCamera([&](Scene& scene) {
    // Seen from the origin, the wall hides about 1.5 m either way at z = 12. The lower part is 4 m
    // wide, so its middle is covered while x = 1.8 is in plain sight.
    AddMesh(scene, Mesh::Box(), {0, 0, 8}, Unlit(Color::Blue())).transform().localScale = {2, 2, 0.2f};
    GameObject& figure = scene.CreateObject("Figure");
    auto part = [&](Vec3 at, Vec3 size, Color c) {
      Transform& t = AddMesh(scene, Mesh::Box(), at, Unlit(c)).transform();
      t.localScale = size;
      // The figure stands at the origin without rotation or scale, so taking on the part as a
      // child leaves it where it was placed.
      t.SetParent(&figure.transform());
    };
    part({0, 0, 12}, {4, 1, 1}, Color::Red());
    part({0, 3, 12}, {2, 2, 1}, Color::Red());
    part({0, 3, 16}, {1, 1, 1}, Color::White());  // behind the part above
    ShowThrough(figure, silhouette);
    // Uses the same mesh as the parts but does not belong to the figure. If show-through were
    // applied to a whole shared draw, this box would appear through the wall too.
    AddMesh(scene, Mesh::Box(), {0, -1.2f, 12}, Unlit(Color::White())).transform().localScale = {1, 0.6f, 1};
  });
  Step();
  auto screen = renderer->CaptureScreen();
  ExpectColor(PixelAt(*screen, {0, 0, 12}), Lerp(Color::Blue(), Color::Green(), 0.5f), "hidden by the wall");
  ExpectColor(PixelAt(*screen, {1.8f, 0, 12}), Color::Red(), "in sight beside the wall");
  ExpectColor(PixelAt(*screen, {0, 3, 12}), Color::Red(), "in front of its own part behind");
  ExpectColor(PixelAt(*screen, {0, -1.2f, 12}), Color::Blue(), "the plain box behind the wall");
}

TEST_F(RenderGl, ALongBatchSendsOnlyWhatIsInViewToBeDrawn) {
  // An odd count puts one instance exactly in the middle. The instances are 20 m apart from x =
  // -200 to 200, and the one with index 10 stands at x = 0, right before the camera.
  constexpr int kInstances = 21;
  LoadWithCamera([&](Scene& scene) {
    auto& row = scene.CreateObject("Row").AddComponent<InstancedRenderer>(Mesh::Box(), Unlit(Color::White()));
    for (int i = 0; i < kInstances; ++i)
      row.Add({{static_cast<float>(i - kInstances / 2) * 20.0f, 0, 10}, {}, {1, 1, 1}, i == kInstances / 2 ? Color::Green() : Color::Blue()});
  });
  Step();
  auto screen = renderer->CaptureScreen();
  ExpectColor(PixelAt(*screen, {0, 0, 10}), Color::Green(), "the one in front of the camera");
  // Fewer than half of the batch's triangles may be sent, although a single instance is in view.
  // The limit leaves room for coarse culling but fails when the whole row is drawn.
  EXPECT_LT(renderer->stats().triangles, kInstances * Mesh::Box()->triangleCount() / 2);
}

TEST_F(RenderGl, TextPixelsLieInsideTheTextRectangle) {
  Text3D* text = nullptr;
  LoadWithCamera([&](Scene& scene) {
    GameObject& o = scene.CreateObject("Text");
    o.transform().localPosition = {0, 0, 10};
    text = &o.AddComponent<Text3D>();
    text->text = "Счёт 42";
    text->characterSize = 1.5f;
  });
  Step();
  auto screen = renderer->CaptureScreen();
  Bounds b = text->WorldBounds();
  // Screen y grows downwards, so the top left corner takes the largest world y. Both corners use z
  // = 10, the depth at which the text stands.
  Vec3 topLeft = camera->WorldToScreenPoint({b.min.x, b.max.y, 10});
  Vec3 bottomRight = camera->WorldToScreenPoint({b.max.x, b.min.y, 10});
  int inside = 0, outside = 0;
  for (int y = 0; y < screen->height(); ++y)
    for (int x = 0; x < screen->width(); ++x) {
      if (screen->GetPixel(x, y).r < 0.5f) continue;
      // One pixel of slack on each side allows for rounding at the rectangle's edges.
      bool in = x >= topLeft.x - 1 && x <= bottomRight.x + 1 && y >= topLeft.y - 1 && y <= bottomRight.y + 1;
      (in ? inside : outside) += 1;
    }
  // Without this count a blank screen would pass, since it has no pixels outside the rectangle
  // either.
  EXPECT_GT(inside, 40);
  EXPECT_EQ(outside, 0);
}

TEST_F(RenderGl, RenderTargetHoldsWhatItsCameraSaw) {
  Camera* picture = nullptr;
  LoadWithCamera([&](Scene& scene) {
    picture = &AddPictureCamera(scene);
    AddMesh(scene, Mesh::Box(), {0, 0, 5}, Unlit(Color::Blue()));
  });
  // Draws this camera at once, so the target can be read without running a frame.
  picture->Render();
  auto pixels = picture->targetTexture->ReadPixels();
  ASSERT_EQ(pixels->width(), 64);
  ASSERT_EQ(pixels->height(), 48);
  ExpectColor(pixels->GetPixel(32, 24), Color::Blue(), "the box in the middle");
  ExpectColor(pixels->GetPixel(1, 1), Color::Green(), "the background in the corner");
}

TEST_F(RenderGl, ATargetReadLaterArrivesAtALaterFrameAsReadNowWouldGiveIt) {
  Camera* picture = nullptr;
  LoadWithCamera([&](Scene& scene) {
    picture = &AddPictureCamera(scene);
    AddMesh(scene, Mesh::Box(), {1, 1, 5}, Unlit(Color::Blue()));  // up and to one side: a flip shows
  });
  picture->Render();
  // Read at once and kept as the reference. The scene does not change afterwards, so the delayed
  // read must give the same bytes.
  std::shared_ptr<Texture> now = picture->targetTexture->ReadPixels();
  std::shared_ptr<Texture> later;
  renderer->ReadTargetLater(*picture->targetTexture, [&](std::shared_ptr<Texture> t) { later = std::move(t); });
  EXPECT_FALSE(later) << "the frame that asks does not wait";
  // Waits four frames at most, so a read that never arrives fails at the check below instead of
  // hanging the test.
  for (int frame = 0; frame < 4 && !later; ++frame) Step();
  ASSERT_TRUE(later);
  ASSERT_EQ(later->width(), 64);
  ASSERT_EQ(later->height(), 48);
  EXPECT_TRUE(later->pixels() == now->pixels()) << "top row first, like ReadPixels";
}

TEST_F(RenderGl, InstancedBatchDrawsEachInstanceInItsColour) {
  LoadWithCamera([&](Scene& scene) {
    // The white material leaves each instance's own colour unchanged when the two are combined.
    auto& batch = scene.CreateObject("Batch").AddComponent<InstancedRenderer>(Mesh::Box(), Unlit(Color::White()));
    batch.Add({{-2, 0, 10}, {}, {1, 1, 1}, Color::Green()});
    batch.Add({{2, 0, 10}, {}, {1, 1, 1}, Color::Blue()});
  });
  Step();
  auto screen = renderer->CaptureScreen();
  ExpectColor(PixelAt(*screen, {-2, 0, 10}), Color::Green(), "left instance");
  ExpectColor(PixelAt(*screen, {2, 0, 10}), Color::Blue(), "right instance");
  ExpectColor(PixelAt(*screen, {0, 0, 10}), Color::Black(), "between them");
}

TEST_F(RenderGl, FarInstancesOfABatchShowOnlyTheirFarTriangles) {
  // Each instance: a quad in front (what shows from farthest), a second beside it (from far) and a
  // third (near only).
  MeshBuilder row;
  // The order of appending matters, because a limit on triangles keeps the first ones in the mesh.
  // A quad has two triangles, so a limit of 4 keeps the first two quads and a limit of 2 keeps the
  // first.
  for (float x : {0.0f, 1.5f, 3.0f}) row.Append(*Mesh::Quad(), Mat4::Translation({x, 0, 0}));
  struct Case {
    const char* name;
    Vec3 at;
    float size;
    int quadsShown;
  };
  // The instances are about 11, 51 and 158 m from the camera, which puts one in each band around
  // the limits of 30 and 100. Their size grows with distance, so that a quad stays large enough to
  // sample.
  const Case cases[] = {{"near", {-4, -2, 10}, 1, 3}, {"far", {-12, 0, 50}, 4, 2}, {"farthest", {-40, 30, 150}, 10, 1}};
  LoadWithCamera([&](Scene& scene) {
    auto& batch = scene.CreateObject("Batch").AddComponent<InstancedRenderer>(row.Build(), Unlit(Color::Green()));
    batch.farDistance = 30;
    batch.farTriangles = 4;
    batch.farthestDistance = 100;
    batch.farthestTriangles = 2;
    for (const Case& c : cases) batch.Add({c.at, {}, {c.size, c.size, 1}, Color::White()});
  });
  Step();
  auto screen = renderer->CaptureScreen();
  for (const Case& c : cases)
    for (int quad = 0; quad < 3; ++quad)
      ExpectColor(PixelAt(*screen, c.at + Vec3{1.5f * c.size * static_cast<float>(quad), 0, 0}),
                  quad < c.quadsShown ? Color::Green() : Color::Black(),
                  (std::string(c.name) + ": quad " + std::to_string(quad)).c_str());
}

TEST_F(RenderGl, ARendererFarOffShowsItsFarMesh) {
  auto far = std::make_shared<Mesh>();  // nothing at all from afar
  LoadWithCamera([&](Scene& scene) {
    // The boxes are about 10 and 42 m away, on either side of the 25 m limit. Both are 4 m wide,
    // so the distant one would show clearly if its own mesh were still drawn.
    for (Vec3 at : {Vec3{0, 0, 10}, Vec3{12, 0, 40}}) {
      auto* r = AddMesh(scene, Mesh::Box(), at, Unlit(Color::Green())).GetComponent<MeshRenderer>();
      r->transform().localScale = Vec3::One() * 4;
      r->farMesh = far;
      r->farDistance = 25;
    }
  });
  Step();
  auto screen = renderer->CaptureScreen();
  ExpectColor(PixelAt(*screen, {0, 0, 10}), Color::Green(), "near: its mesh");
  ExpectColor(PixelAt(*screen, {12, 0, 40}), Color::Black(), "far: its far mesh, empty");
}

// Without the sun's disc in view the sky is blended between the corners of a grid; with it, worked
// out per pixel. Either way it reads the same away from the sun and its glow, and the disc shows
// when in view.
TEST_F(RenderGl, TheSkyReadsTheSameWithOrWithoutTheSunsDiscInView) {
  // Up and to the left of the view. The spots compared below are on the right half of the screen,
  // away from the glow.
  const Vec3 towardsSun = Vec3{-0.3f, 0.25f, 1}.Normalized();
  std::shared_ptr<Texture> shots[2];
  for (int inView = 0; inView < 2; ++inView) {
    LoadWithCamera([&](Scene& scene) {
      camera->clearFlags = CameraClear::Sky;
      auto& env = scene.CreateObject("Environment").AddComponent<Environment>();
      env.skyTop = Color::Bytes(40, 80, 150);
      env.skyHorizon = Color::Bytes(170, 195, 225);
      env.skyGround = Color::Bytes(90, 60, 40);
      // A light shines away from its sun, hence the minus sign that brings the disc into view. The
      // other direction points ahead and down, which puts the sun behind the camera.
      AddSun(scene, inView ? towardsSun * -1.0f : Vec3{0, -0.5f, 1});
    });
    camera->transform().localPosition = {0, 0, 0};
    Step();
    shots[inView] = renderer->CaptureScreen();
  }
  const int w = shots[0]->width(), h = shots[0]->height();
  struct Spot {
    int x, y;
    const char* what;
  } spots[] = {{w - 4, 3, "high up"}, {w * 3 / 4, h / 4, "above the horizon"}, {w * 3 / 4, h * 3 / 4, "below it"},
               {w - 4, h - 4, "low down"}};  // far from the sun's glow
  for (const Spot& s : spots) {
    const Color a = shots[0]->GetPixel(s.x, s.y), b = shots[1]->GetPixel(s.x, s.y);
    EXPECT_NEAR(a.r, b.r, 0.03f) << s.what;
    EXPECT_NEAR(a.g, b.g, 0.03f) << s.what;
    EXPECT_NEAR(a.b, b.b, 0.03f) << s.what;
  }
  // The camera looks level, so the horizon runs through the middle row, where the gradient has
  // exactly its horizon colour.
  ExpectColor(shots[0]->GetPixel(w - 4, h / 2), Color::Bytes(170, 195, 225), "the horizon's colour");
  // The direction is scaled to a point 100 m out to find the disc's pixel. The camera is the one
  // from the second load, but both loads place it alike, so the pixel is valid for both pictures.
  const Vec3 sun = camera->WorldToScreenPoint(towardsSun * 100.0f);
  const Color disc = shots[1]->GetPixel(static_cast<int>(sun.x), static_cast<int>(sun.y));
  const Color plain = shots[0]->GetPixel(static_cast<int>(sun.x), static_cast<int>(sun.y));
  EXPECT_GT(disc.r + disc.g + disc.b, plain.r + plain.g + plain.b + 0.5f) << "the sun's disc";
}

// Where the sky is one haze (below the horizon here) the clear paints it and only the cells where
// the gradient shows are drawn: the picture is the gradient all the same, with no seam.
TEST_F(RenderGl, AFlatHazeLeftToTheClearMeetsTheDrawnGradientWithoutASeam) {
  const Color horizon = Color::Bytes(170, 195, 225), top = Color::Bytes(40, 80, 150);
  LoadWithCamera([&](Scene& scene) {
    camera->clearFlags = CameraClear::Sky;
    auto& env = scene.CreateObject("Environment").AddComponent<Environment>();
    env.skyTop = top;
    // The same colour for ground and horizon leaves no gradient below the horizon, which is what
    // makes that part of the sky flat.
    env.skyHorizon = env.skyGround = horizon;
  });
  camera->transform().localPosition = {0, 0, 0};
  camera->transform().LookAt({0, 0.1f, 1});  // the horizon a little below the middle
  Step();
  auto screen = renderer->CaptureScreen();
  const int w = screen->width(), h = screen->height();
  // A point straight ahead at the camera's own height lies on the horizon, so its screen row
  // divides the haze from the gradient. The two checks after it make sure that both parts have
  // enough rows to test.
  const int horizonRow = static_cast<int>(camera->WorldToScreenPoint({0, 0, 100}).y);
  ASSERT_GT(horizonRow, h / 2);
  ASSERT_LT(horizonRow, h - 10);
  for (int y : {h - 2, (horizonRow + h) / 2, horizonRow + 2})
    ExpectColor(screen->GetPixel(w / 2, y), horizon, "the haze below the horizon");
  const Color high = screen->GetPixel(w / 2, 2);
  EXPECT_LT(high.b, horizon.b - 0.05f) << "towards the top colour up high";
  EXPECT_GT(high.b, top.b) << "but not all the way";
  // Row to row the picture changes by a few steps at most, across the cells' edges too.
  for (int y = 1; y < h; ++y) {
    // From horizon to top colour, blue falls by 75 of 255, about 0.29 in total and spread over
    // many rows. A step above 0.04 between neighbouring rows would therefore be a visible seam.
    const Color a = screen->GetPixel(w / 2, y - 1), b = screen->GetPixel(w / 2, y);
    EXPECT_NEAR(a.b, b.b, 0.04f) << "rows " << y - 1 << " and " << y;
  }
}

TEST_F(RenderGl, InterfaceListIsDrawnOverTheScene) {
  LoadWithCamera([&](Scene& scene) { AddMesh(scene, Mesh::Box(), {0, 0, 3}, Unlit(Color::Blue())).transform().localScale = {9, 9, 1}; });
  UiDrawList list;
  list.AddRect({10, 10, 30, 20}, Color::Red());
  // The clip holds for what is added after it. The red rectangle was added before, so it still
  // shows at x = 20, while the white one, 100 wide, is cut off at x = 20.
  list.SetClip({0, 0, 20, 200});
  list.AddRect({0, 100, 100, 10}, Color::White());
  renderer->SubmitUi(std::move(list));
  Step();
  auto screen = renderer->CaptureScreen();
  ExpectColor(screen->GetPixel(20, 15), Color::Red(), "inside the rectangle");
  ExpectColor(screen->GetPixel(60, 15), Color::Blue(), "the scene beside it");
  ExpectColor(screen->GetPixel(10, 105), Color::White(), "inside the clip");
  ExpectColor(screen->GetPixel(50, 105), Color::Blue(), "clipped away");
  // Nothing is submitted for this frame, so the earlier list must not be drawn again.
  Step();
  ExpectColor(renderer->CaptureScreen()->GetPixel(20, 15), Color::Blue(), "a list lasts one frame");
}

// One byte a texel on the card, read back as white with that alpha; and drawn again after this
// copy of the pixels has gone.
TEST_F(RenderGl, ACoverageTextureDrawsWhiteThroughItsAlpha) {
  LoadWithCamera([&](Scene& scene) { AddMesh(scene, Mesh::Box(), {0, 0, 3}, Unlit(Color::Blue())).transform().localScale = {9, 9, 1}; });
  // The left eight columns are opaque and the right eight empty. Drawn four times as large from x
  // = 20, the border falls at x = 52, between the samples at 30 and 70.
  std::vector<std::uint8_t> alpha(16 * 8, 255);
  for (int y = 0; y < 8; ++y)
    for (int x = 8; x < 16; ++x) alpha[static_cast<std::size_t>(y) * 16 + x] = 0;
  auto texture = Texture::Coverage(16, 8, alpha);
  // Smoothing would blend the two halves across their border; without it the edge stays hard.
  texture->smooth = false;
  // The function can supply the coverage again after the texture has dropped it. It holds its own
  // copy of the bytes.
  texture->LetGoOnceUploaded([alpha] { return alpha; });
  // The first frame uploads the texture and lets its pixels go. The second has to draw the same
  // picture from what is already on the card.
  for (int frame = 0; frame < 2; ++frame) {
    UiDrawList list;
    list.AddImage({20, 20, 64, 32}, texture);
    renderer->SubmitUi(std::move(list));
    Step();
    auto screen = renderer->CaptureScreen();
    ExpectColor(screen->GetPixel(30, 30), Color::White(), "where the alpha is full");
    ExpectColor(screen->GetPixel(70, 30), Color::Blue(), "where it is none");
  }
  EXPECT_FALSE(texture->holdsPixels());
}

// Plain quads and textured ones take different programs: each keeps its own colour, in the order
// drawn, half-transparent ones over what came before.
TEST_F(RenderGl, PlainAndTexturedInterfaceQuadsDrawInTurn) {
  LoadWithCamera([&](Scene& scene) { AddMesh(scene, Mesh::Box(), {0, 0, 3}, Unlit(Color::Blue())).transform().localScale = {9, 9, 1}; });
  // A 2 by 2 checkerboard, black where the column and row are equal. Stretched to 40 pixels, each
  // texel covers 20, so (10, 10) is black and (30, 10) is white before tinting.
  auto checks = Texture::Filled(2, 2, Color::White());
  checks->SetPixel(0, 0, Color::Black());
  checks->SetPixel(1, 1, Color::Black());
  checks->smooth = false;
  UiDrawList list;
  // Covered completely by the image, so red shows only if the quads are drawn out of order.
  list.AddRect({0, 0, 40, 40}, Color::Red());
  list.AddImage({0, 0, 40, 40}, checks, Color::Green());
  // Covers the lower half of the image. White at half alpha over the green-tinted texel gives
  // (0.5, 1, 0.5).
  list.AddRect({0, 20, 40, 20}, Color{1, 1, 1, 0.5f});
  renderer->SubmitUi(std::move(list));
  Step();
  auto screen = renderer->CaptureScreen();
  ExpectColor(screen->GetPixel(30, 10), Color::Green(), "the texture's white, tinted");
  ExpectColor(screen->GetPixel(10, 10), Color::Black(), "its black");
  ExpectColor(screen->GetPixel(10, 30), Color{0.5f, 1, 0.5f, 1}, "white at half over the tinted white");
  ExpectColor(screen->GetPixel(60, 10), Color::Blue(), "the scene beside");
}

// Counts how often its object comes into view and leaves it, which shows whether visibility is
// still reported in frames that are not drawn.
class SeenCounter : public Component {
 public:
  void OnBecameVisible() override { ++seen; }
  void OnBecameInvisible() override { ++hidden; }
  int seen = 0;
  int hidden = 0;
};

// Drawn on demand, a frame is drawn only when its picture is read, as its Render would have drawn
// it, and visibility is told each frame as when every frame is drawn.
TEST_F(RenderGl, AFrameDrawnOnDemandIsTheFrameItsRenderLeft) {
  GameObject* box = nullptr;
  LoadWithCamera([&](Scene& scene) { box = &AddMesh(scene, Mesh::Box(), {2, 1, 10}, Unlit(Color::Red())); });
  // Added before the first Step, so the box's first appearance is counted.
  auto& counter = box->AddComponent<SeenCounter>();
  renderer->DrawOnDemand(true);
  Step();
  // Has to be checked before CaptureScreen, since reading the picture is what makes the frame
  // draw.
  EXPECT_EQ(renderer->stats().drawCalls, 0) << "nothing drawn while nobody looks";
  EXPECT_EQ(counter.seen, 1);
  box->transform().localPosition = {-2, 1, 10};
  UiDrawList list;
  list.AddRect({10, 10, 30, 20}, Color::White());
  renderer->SubmitUi(std::move(list));
  Step();
  auto screen = renderer->CaptureScreen();
  ExpectColor(PixelAt(*screen, {-2, 1, 10}), Color::Red(), "the box where the last frame left it");
  ExpectColor(PixelAt(*screen, {2, 1, 10}), Color::Black(), "not where it was a frame before");
  ExpectColor(screen->GetPixel(20, 15), Color::White(), "the last frame's interface");
  box->transform().localPosition = {0, 0, -10};  // behind the camera
  Step();
  // No picture is read after this step, so the event comes from the visibility pass alone and not
  // from drawing.
  EXPECT_EQ(counter.hidden, 1);
  renderer->DrawOnDemand(false);
  box->transform().localPosition = {2, 1, 10};
  Step();
  EXPECT_GT(renderer->stats().drawCalls, 0);
  ExpectColor(PixelAt(*renderer->CaptureScreen(), {2, 1, 10}), Color::Red(), "drawn every frame again");
  // The box came into view twice, in the first frame and again after its return from behind the
  // camera. Moving from one side to the other in between must not count.
  EXPECT_EQ(counter.seen, 2);
}

// A timed screenshot is read while its frame is drawn, whether frames are kept or go straight to
// the window; between frames only a kept one can be read.
TEST_F(RenderGl, TimedScreenshotShowsItsFrameWithFramesKeptOrNot) {
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "frames kept" : "frames straight to the window");
    renderer->KeepFrames(keep);
    // The process id in the name keeps test processes that run at the same time from writing to
    // one file. A file left from before is removed, so a stale picture cannot pass for a new one.
    auto file = std::filesystem::temp_directory_path() / ("pitchrun-shot-" + std::to_string(getpid()) + ".png");
    std::filesystem::remove(file);
    LoadWithCamera([&](Scene& scene) { AddMesh(scene, Mesh::Box(), {2, 1, 10}, Unlit(Color::Red())); });
    // Due 0.1 s from now, which is beyond the first frame but within the three that follow.
    renderer->ScreenshotAt(Time::UnscaledNow() + 0.1, file);
    Step();
    EXPECT_FALSE(renderer->screenshotTaken());
    Step(3);
    ASSERT_TRUE(renderer->screenshotTaken()) << renderer->screenshotError();
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes the decoder deliver four bytes a pixel whatever the file holds,
    // and the index below relies on that. The deleter returns the memory through the library's own
    // function.
    std::unique_ptr<unsigned char, void (*)(void*)> png(stbi_load(file.c_str(), &width, &height, &channels, 4),
                                                        stbi_image_free);
    std::filesystem::remove(file);
    ASSERT_TRUE(png) << "a PNG";
    ASSERT_EQ(width, renderer->ScreenSize().width);
    Vec3 at = camera->WorldToScreenPoint({2, 1, 10});
    const unsigned char* pixel = png.get() + (static_cast<int>(at.y) * width + static_cast<int>(at.x)) * 4;
    EXPECT_GT(pixel[0], 200) << "the red box";
    EXPECT_LT(pixel[1], 50);
    // Reads between frames, after the screenshot was taken. A kept frame still shows the box; a
    // presented one comes back with an alpha of 0, which marks it as not available.
    Color between = PixelAt(*renderer->CaptureScreen(), {2, 1, 10});
    if (keep) ExpectColor(between, Color::Red(), "the kept frame");
    else EXPECT_EQ(between.a, 0) << "a presented frame is not read back";
  }
}

// A window whose 3D view is drawn coarser: the scene still lands where the camera sees it, the
// interface keeps the window's own pixels, and the timed screenshot's frame is drawn whole.
class RenderScaledGl : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string why;
    renderer = test::AttachGlRenderer(*engine, 800, 480, why);
    if (!renderer) GTEST_SKIP() << why;
  }
  GlRenderer* renderer = nullptr;
};

TEST_F(RenderScaledGl, ACoarserViewKeepsTheSceneInPlaceAndTheInterfaceSharp) {
  Camera* camera = nullptr;
  Load([&](Scene& scene) {
    camera = &scene.CreateObject("Camera").AddComponent<Camera>();
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = Color::Black();
    GameObject& box = scene.CreateObject("Box");
    box.transform().localPosition = {2, 1, 10};
    box.AddComponent<MeshRenderer>(Mesh::Box(), Unlit(Color::Red()));
  });
  // Holds the governor at its last step, so the scale stays fixed and does not follow the measured
  // frame times. At 480 lines that step gives 360, a scale of 0.75.
  renderer->resolution().Hold(ResolutionGovernor::kStepCount - 1);
  UiDrawList list;
  // Covers the pixels from 101 to 130 across and 51 to 70 down. At a scale of 0.75 the left edge
  // would fall at 75.75, between two pixels, so an interface drawn into the coarse view could not
  // keep the sharp edges checked below.
  list.AddRect({101, 51, 30, 20}, Color::White());
  renderer->SubmitUi(std::move(list));
  Step();
  EXPECT_FLOAT_EQ(renderer->stats().viewScale, 0.75f) << "480 lines held at 360";
  auto screen = renderer->CaptureScreen();
  ASSERT_EQ(screen->width(), 800);
  // The projection still answers in window pixels, so the red box must be found there even though
  // the view was drawn smaller and stretched.
  Vec3 at = camera->WorldToScreenPoint({2, 1, 10});
  ExpectColor(screen->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)), Color::Red(), "the box");
  ExpectColor(screen->GetPixel(101, 51), Color::White(), "the rectangle's first pixel");
  ExpectColor(screen->GetPixel(100, 51), Color::Black(), "the pixel before it");
  ExpectColor(screen->GetPixel(130, 70), Color::White(), "its last");
  ExpectColor(screen->GetPixel(131, 70), Color::Black(), "the pixel after it");

  auto file = std::filesystem::temp_directory_path() / ("pitchrun-scaled-" + std::to_string(getpid()) + ".png");
  // Due at once, so the very next frame takes it. That frame goes back to full scale in spite of
  // the hold, and the one after it must return to 0.75.
  renderer->ScreenshotAt(Time::UnscaledNow(), file);
  Step();
  std::filesystem::remove(file);
  EXPECT_TRUE(renderer->screenshotTaken());
  EXPECT_FLOAT_EQ(renderer->stats().viewScale, 1.0f) << "the screenshot's frame";
  Step();
  EXPECT_FLOAT_EQ(renderer->stats().viewScale, 0.75f) << "and coarser again after it";
}

}  // namespace
}  // namespace pr
