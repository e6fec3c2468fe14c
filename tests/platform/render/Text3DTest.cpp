// A 3D text's size and world box, kept between frames, must follow every change a fresh one sees.
#include <gtest/gtest.h>

#include "platform/render/Text3D.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class Text3DBounds : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Load([this](Scene& scene) {
      GameObject& parent = scene.CreateObject("Parent");
      GameObject& o = scene.CreateObject("Label", &parent.transform());
      label = &o.AddComponent<Text3D>();
      label->text = "12";
      twin = &scene.CreateObject("Twin", &parent.transform()).AddComponent<Text3D>();
    });
  }
  /// A never-measured copy in the same place: what the label's answers must be.
  void ExpectLikeAFreshOne() {
    twin->text = label->text;
    twin->characterSize = label->characterSize;
    twin->font = label->font;
    twin->alignment = label->alignment;
    twin->transform().localPosition = label->transform().localPosition;
    twin->transform().localRotation = label->transform().localRotation;
    Vec2 size = label->Size();
    Bounds box = label->WorldBounds(), expected = twin->WorldBounds();
    EXPECT_EQ(size.x, twin->Size().x);
    EXPECT_EQ(size.y, twin->Size().y);
    EXPECT_EQ(box.min, expected.min);
    EXPECT_EQ(box.max, expected.max);
    // The twin too is measured now; a new one each time, so neither answer comes from the other's cache.
    twin = &scene().CreateObject("Twin", label->transform().parent()).AddComponent<Text3D>();
  }
  Text3D* label = nullptr;
  Text3D* twin = nullptr;
};

TEST_F(Text3DBounds, FollowTextSizeAlignmentAndPose) {
  ExpectLikeAFreshOne();
  Vec2 before = label->Size();
  label->text = "123";
  EXPECT_GT(label->Size().x, before.x);
  ExpectLikeAFreshOne();
  label->characterSize = 2.5f;
  ExpectLikeAFreshOne();
  label->alignment = TextAlign::Left;
  ExpectLikeAFreshOne();
  label->transform().localPosition = {3, 1, -2};
  ExpectLikeAFreshOne();
  label->transform().parent()->localRotation = Quat::Euler({0, 90, 0});  // an ancestor moves
  Bounds moved = label->WorldBounds();
  label->transform().parent()->localRotation = Quat::Identity();
  EXPECT_NE(moved.min, label->WorldBounds().min);
  ExpectLikeAFreshOne();
  label->text = "";
  EXPECT_TRUE(label->WorldBounds().min.x > label->WorldBounds().max.x) << "no text, no box";
}

}  // namespace
}  // namespace pr
