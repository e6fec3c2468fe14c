/*
 * Drives the run camera through small hand-built scenes and checks how it follows the player,
 * pulls in, glides to a point and sways in the end views. The shared setup loads a player, hidden
 * controls and a camera with known offsets, and keeps pointers to them. Tests then move the player
 * or set the camera's fields, advance frames, and read back the camera's position, angles and
 * flags. Frames are a thirtieth of a second, so the frame counts below stand for fixed lengths of
 * time.
 */
#include <gtest/gtest.h>

#include "player/Player.h"
#include "run/CameraMove.h"
#include "run/RunRecords.h"
#include "run/StartCinematic.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class CameraMoveTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Run records are cleared before the scene loads and again in TearDown, so no test starts from
    // what another one recorded.
    ResetRunRecords();
    Load([this](Scene& s) {
      GameObject& p = s.CreateObject("Player");
      player = &p.AddComponent<Player>();
      target = &p;
      controls = &s.CreateObject("Controls");
      controls->SetActive(false);
      GameObject& c = s.CreateObject("Main Camera");
      cam = &c.AddComponent<CameraMove>();
      cam->target = &p;
      cam->controls = controls;
      cam->xOffset = 0;
      cam->yOffset = 34;
      cam->zOffset = -50;
      // The pull-in starts one second after loading. Tests that compare offsets or positions
      // either finish before that or count on it.
      cam->zoomWait = 1;
    });
  }
  void TearDown() override {
    ResetRunRecords();
    EngineFixture::TearDown();
  }
  Vec3 CameraAt() const { return cam->transform().position(); }
  void PutPlayer(Vec3 p) { target->transform().SetPosition(p); }

  // These point into the scene loaded by SetUp. A test that calls Load again has to look up its
  // own camera, as TheTutorialWaitsForZomm does.
  Player* player = nullptr;
  GameObject* target = nullptr;
  GameObject* controls = nullptr;
  CameraMove* cam = nullptr;
};

// The player's position decides whether an axis is held, and x and z are judged separately. Going
// from x 60 to x 70 leaves the camera at x 60 while z still follows; going from z -40 to z -50
// leaves it at -40 - 50 = -90. Height follows in every case.
TEST_F(CameraMoveTest, FollowsInsideTheBandAndHoldsEachAxisBeyondIt) {
  struct Case {
    Vec3 from, to;
    bool holdX, holdZ;
  };
  const Case cases[] = {
      {{10, 0, 5}, {20, 0, -10}, false, false},
      {{60, 0, 0}, {70, 0, 0}, true, false},     // past +65
      {{-60, 0, 0}, {-66, 0, 3}, true, false},   // past −65
      {{0, 0, -40}, {4, 0, -50}, false, true},   // below −46
      {{60, 0, -40}, {70, 0, -50}, true, true},  // both
      {{0, 0, 40}, {0, 0, 50}, false, false},    // the far side is never held
      {{65, 0, -46}, {65, 0, -46}, false, false},  // the bounds themselves still follow
  };
  for (const Case& c : cases) {
    // A frame at the starting point gives the camera a known place to hold. The seven cases take
    // 14 frames, under half a second, so the pull-in has not begun to change the offsets between
    // the two readings.
    PutPlayer(c.from);
    Step();
    const Vec3 before = CameraAt();
    PutPlayer(c.to);
    Step();
    const Vec3 after = CameraAt();
    EXPECT_FLOAT_EQ(after.x, c.holdX ? before.x : c.to.x + cam->xOffset) << c.to.x << "," << c.to.z;
    EXPECT_FLOAT_EQ(after.z, c.holdZ ? before.z : c.to.z + cam->zOffset) << c.to.x << "," << c.to.z;
    EXPECT_FLOAT_EQ(after.y, c.to.y + cam->yOffset);
  }
}

TEST_F(CameraMoveTest, SnapsBackOnceThePlayerReturnsInsideTheBand) {
  PutPlayer({64, 0, 0});
  Step();
  PutPlayer({70, 0, 0});
  Step(3);
  // A held axis keeps the last followed value, 64, and is not moved up to the bound at 65. On
  // return the camera is at 50 after a single frame, with no easing.
  EXPECT_FLOAT_EQ(CameraAt().x, 64);
  PutPlayer({50, 0, 0});
  Step();
  EXPECT_FLOAT_EQ(CameraAt().x, 50);
}

TEST_F(CameraMoveTest, FollowsPastTheBandDuringTheIntro) {
  StartCinematic::cinematic_on = true;
  // This point is beyond both bounds, yet with the cinematic flag on neither axis is held, so z
  // becomes -60 - 50 = -110.
  PutPlayer({80, 0, -60});
  Step();
  EXPECT_FLOAT_EQ(CameraAt().x, 80);
  EXPECT_FLOAT_EQ(CameraAt().z, -60 + cam->zOffset);
}

TEST_F(CameraMoveTest, PullsInAfterTheWaitAndKeepsTheNewOffsets) {
  // The checks fall at 0.9, 1.2, 3.2 and 4.2 seconds: before the wait ends, during the pull-in,
  // just after it, and a second later to show that the offsets do not drift back.
  StepSeconds(0.9f);
  EXPECT_FALSE(cam->zoom);
  EXPECT_FLOAT_EQ(cam->yOffset, 34);
  StepSeconds(0.3f);
  EXPECT_TRUE(cam->zoom);
  StepSeconds(2);
  EXPECT_FALSE(cam->zoom);
  EXPECT_NEAR(cam->yOffset, CameraMove::kZoomY, 1e-3);
  EXPECT_NEAR(cam->zOffset, CameraMove::kZoomZ, 1e-3);
  StepSeconds(1);
  EXPECT_NEAR(cam->yOffset, CameraMove::kZoomY, 1e-3);
}

TEST_F(CameraMoveTest, TheEarlierOfTwoPullInsEndsTheZoom) {
  StepSeconds(1.5f);  // the scene's own pull-in is running until 3 s
  cam->Zomm();        // cam->zoomWait is 1: this one runs from 2.5 s to 4.5 s
  // Both pull-ins share the one zoom flag, and the first to finish clears it. At 3.2 seconds the
  // second is still due to run until 4.5, but the flag is already false.
  StepSeconds(1.7f);  // 3.2 s
  EXPECT_FALSE(cam->zoom);
}

TEST_F(CameraMoveTest, TheTutorialWaitsForZomm) {
  Load([](Scene& s) {
    GameObject& c = s.CreateObject("Main Camera");
    auto& m = c.AddComponent<CameraMove>();
    // With this flag set, loading the scene does not start the pull-in, so the height is still 34
    // after three seconds. zoomWait keeps its default here, and the last check needs the zoom to
    // be running within half a second of the call.
    m.lrnlvl = true;
    m.yOffset = 34;
  });
  auto* lesson = scene().FindObjectOfType<CameraMove>();
  StepSeconds(3);
  EXPECT_FLOAT_EQ(lesson->yOffset, 34);
  lesson->Zomm();
  StepSeconds(0.5f);
  EXPECT_TRUE(lesson->zoom);
}

TEST_F(CameraMoveTest, GlidesToThePointThenReleasesThePlayerAndShowsTheControls) {
  cam->transform().SetPosition({0, 30, -60});
  player->dont_move = true;
  cam->movepoint = {0, 30, -51};  // 9 m: three frames at 90 m/s
  cam->move = true;
  Step(2);
  EXPECT_TRUE(cam->move);
  EXPECT_TRUE(player->dont_move);
  EXPECT_FALSE(controls->activeSelf());
  // Three metres a frame from -60 gives -54 after two frames. Ordinary following would have put
  // the camera at height 34 and z -50, so this also shows that the glide replaces it.
  EXPECT_NEAR(CameraAt().z, -54, 1e-4);
  Step();
  EXPECT_FALSE(cam->move);
  // The comparison is exact because the last step has to land on the point itself. The player's
  // release and the controls' appearance belong to that same frame.
  EXPECT_EQ(CameraAt(), cam->movepoint);
  EXPECT_FALSE(player->dont_move);
  EXPECT_TRUE(controls->activeSelf());
}

TEST_F(CameraMoveTest, EndViewsSwayBetweenTheirBounds) {
  struct Case {
    int type;
    float startYaw, lo, hi;
  };
  // Angles read back between 0 and 360, so a start of -70.4 is the lower bound 289.6. Neither
  // range crosses 0, which is why a plain minimum and maximum are enough. Type 1 starts midway
  // between its bounds.
  for (const Case c : {Case{0, -70.4f, 289.6f, 293.5f}, Case{1, 90, 75, 105}}) {
    cam->end = true;
    cam->end_type = c.type;
    cam->r = 0.01f;
    cam->transform().SetEulerAngles({c.type == 1 ? 22.0f : 0.0f, c.startYaw, 0});
    const Vec3 at = CameraAt();
    // The player is moved away so that a camera still following him would fail the position check
    // after the loop.
    PutPlayer({5, 0, 5});
    float lowest = 360, highest = 0;
    // 6000 frames are 200 seconds, which has to be long enough at this rate for the view to reach
    // both bounds.
    for (int i = 0; i < 6000; ++i) {
      Step();
      const float yaw = cam->transform().localEulerAngles().y;
      lowest = std::min(lowest, yaw);
      highest = std::max(highest, yaw);
    }
    EXPECT_EQ(CameraAt(), at) << "the end view does not follow";
    EXPECT_NEAR(lowest, c.lo, 0.02f);
    EXPECT_NEAR(highest, c.hi, 0.02f);
    if (c.type == 1) {
      EXPECT_NEAR(cam->transform().eulerAngles().x, 22, 1e-3);
    }
  }
}

TEST_F(CameraMoveTest, CalmerEffectsHoldTheEndViewStill) {
  cam->sway = false;
  cam->end = true;
  cam->end_type = 1;
  cam->transform().SetEulerAngles({22, 90, 0});
  // Ten seconds with sway off must leave the yaw where it was set, although the same end type
  // moves in the test above.
  Step(300);
  EXPECT_NEAR(cam->transform().localEulerAngles().y, 90, 1e-4);
}

TEST_F(CameraMoveTest, AnUnknownEndTypeKeepsFollowing) {
  cam->end = true;
  // Types 0 and 1 have end views; with 2 the end flag alone does not stop the camera from
  // following.
  cam->end_type = 2;
  PutPlayer({7, 0, 3});
  Step();
  EXPECT_FLOAT_EQ(CameraAt().x, 7);
}

}  // namespace
}  // namespace pr
