// A receiver judged out of every caster's reach is drawn without shadow lookups: judged wrongly,
// a shadow vanishes.
#include <gtest/gtest.h>

#include "platform/render/gl/GlShadowReach.h"

namespace pr {
namespace {

Bounds Box(Vec3 centre, Vec3 half) { return {centre - half, centre + half}; }

/// A sun straight overhead over a 40 m square, depth 0 at 50 m up, 1 at 10 m below the ground.
ShadowReach Overhead() {
  ShadowReach reach;
  Mat4 view = Mat4::LookAt({0, 50, 0}, {0, 0, 0}, Vec3::Forward());
  reach.Reset(Mat4::Orthographic(-20, 20, -20, 20, 0, 60) * view, 2.0f / 1024, 0.001f);
  return reach;
}

TEST(GlShadowReach, AReceiverIsReachedOnlyUnderAndBehindACaster) {
  ShadowReach reach = Overhead();
  EXPECT_FALSE(reach.MayShadow(Box({0, 0, 0}, {20, 0.1f, 20}))) << "nothing casts yet";
  reach.AddCaster(Box({5, 1, 5}, {0.3f, 1, 0.3f}));  // a figure
  struct Case {
    const char* what;
    Bounds receiver;
    bool reached;
  } cases[] = {
      {"the ground under it", Box({0, 0, 0}, {20, 0.01f, 20}), true},
      {"a patch just under its feet", Box({5, 0, 5}, {0.2f, 0.01f, 0.2f}), true},
      {"a patch a texel past its edge, inside the filter's reach", Box({5.4f, 0, 5}, {0.02f, 0.01f, 0.02f}), true},
      {"a patch metres away", Box({-5, 0, -5}, {1, 0.01f, 1}), false},
      {"a roof above it", Box({5, 10, 5}, {2, 0.1f, 2}), false},
      {"off the map", Box({30, 0, 5}, {2, 0.01f, 2}), false},
      {"below the map's far end", Box({5, -20, 5}, {1, 1, 1}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(reach.MayShadow(c.receiver), c.reached) << c.what;
}

TEST(GlShadowReach, CastersOffTheMapAddNothing) {
  ShadowReach reach = Overhead();
  reach.AddCaster(Box({40, 1, 0}, {1, 1, 1}));
  reach.AddCaster(Box({0, 1, 0}, {0, 0, 0}) /* empty-sized is still a point */);
  reach.AddCaster({{1, 1, 1}, {0, 0, 0}});  // empty
  EXPECT_FALSE(reach.MayShadow(Box({40, 0, 0}, {5, 0.1f, 5})));
  EXPECT_TRUE(reach.MayShadow(Box({0, 0, 0}, {0.5f, 0.1f, 0.5f})));
  EXPECT_FALSE(reach.MayShadow(Box({10, 0, 10}, {0.5f, 0.1f, 0.5f})));
}

}  // namespace
}  // namespace pr
