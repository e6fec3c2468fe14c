/*
 * Follows a comment from posting to removal. Texts go into a static queue, the display takes one
 * off per frame and builds an object for it through a prefab callback, and that object then moves
 * through its own phases in fixed steps. Because the queue is static it outlives a scene, so
 * entries can wait there before any display exists.
 */
#include <gtest/gtest.h>

#include "pitch/Comment.h"
#include "pitch/CommentSystem.h"
#include "platform/ui/Widgets.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

/// The commentary display on a canvas, its comments starting off the right edge.
class CommentSystemTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Posted before the display exists; the empty-feed test relies on the display dropping it at
    // its start instead of showing it.
    CommentSystem::AddComment("left over from an earlier scene", comment::white);
    Load([this](Scene& s) {
      GameObject& canvas = widgets::AddCanvas(s, "Commentary");
      display = &s.CreateObject("CommentSystem").AddComponent<CommentSystem>();
      display->canvas = &canvas;
      Ref<GameObject> layer = &canvas;
      // The display calls this after the loading code has returned, so the canvas and the start
      // position are captured by value; a reference to a local would dangle.
      display->comment_prefab = [layer, start = kStart](Scene&) -> GameObject& {
        GameObject& c = widgets::AddText(layer->transform(), "Comment", Anchor::Center, {start, -200}, {900, 60}, "", 40);
        c.AddComponent<Comment>();
        return c;
      };
    });
    Step();
  }
  std::vector<Text*> Shown() {
    std::vector<Text*> texts;
    for (Comment* c : scene().FindObjectsOfType<Comment>())
      if (!c->gameObject().destroyPending()) texts.push_back(c->GetComponent<Text>());
    return texts;
  }

  static constexpr float kStart = 900;
  CommentSystem* display = nullptr;
};

TEST_F(CommentSystemTest, StartsWithAnEmptyFeed) {
  EXPECT_TRUE(CommentSystem::com.empty());
  EXPECT_TRUE(Shown().empty());
}

TEST_F(CommentSystemTest, ThreeEntriesPostedInOneFrameAppearOnThreeConsecutiveFramesInOrder) {
  CommentSystem::AddComment("one", comment::yellow);
  CommentSystem::AddComment("two", comment::blue);
  CommentSystem::AddComment("three", comment::green);
  const std::vector<std::pair<const char*, Color>> expected = {
      {"one", comment::yellow}, {"two", comment::blue}, {"three", comment::green}};
  // Shown and queued counts move in opposite directions: 1 and 2 after the first step, 2 and 1
  // after the second, 3 and 0 after the third.
  for (std::size_t frame = 0; frame < expected.size(); ++frame) {
    Step();
    std::vector<Text*> shown = Shown();
    ASSERT_EQ(shown.size(), frame + 1);
    EXPECT_EQ(shown.back()->text, expected[frame].first);
    EXPECT_EQ(shown.back()->color, expected[frame].second);
    EXPECT_EQ(CommentSystem::com.size(), expected.size() - frame - 1);
  }
  // Each on a row of its own.
  std::vector<Text*> shown = Shown();
  EXPECT_NE(shown[0]->GetComponent<RectTransform>()->anchoredPosition.y,
            shown[1]->GetComponent<RectTransform>()->anchoredPosition.y);
}

TEST_F(CommentSystemTest, ACommentSlidesInHoldsAndIsGoneAfterTwoPointOneSecondsEvenIfStillHolding) {
  CommentSystem::AddComment("goal", comment::blue);
  Step();
  Comment* c = scene().FindObjectOfType<Comment>();
  ASSERT_NE(c, nullptr);
  RectTransform* r = c->GetComponent<RectTransform>();
  // Sliding in at 60 units a step until it is left of 120, then a nudge of 5 more.
  float a = kStart - 60 * 2;  // the first frame holds one or two steps: check from the state
  // On leaving the loop, a holds the position before the step that changed the phase, hence a - 65
  // below. The limit of 40 stops the loop if the phase never changes.
  for (int i = 0; i < 40 && c->phase == 0; ++i) {
    a = r->anchoredPosition.x;
    c->FixedUpdate();
  }
  EXPECT_EQ(c->phase, 1);
  EXPECT_LT(a, Comment::kStopAt);
  EXPECT_FLOAT_EQ(r->anchoredPosition.x, a - 65);
  Ref<GameObject> comment = &c->gameObject();
  // The two waits put the checks on either side of the lifetime, while the phase is still 1.
  StepSeconds(1.9f);
  ASSERT_TRUE(comment);
  EXPECT_EQ(comment->GetComponent<Comment>()->phase, 1) << "still holding";
  StepSeconds(0.2f);
  EXPECT_FALSE(comment) << "destroyed at 2.1 s";
}

TEST_F(CommentSystemTest, ASlidingOutCommentDestroysItselfLeftOfTheScreen) {
  CommentSystem::AddComment("boom", comment::yellow);
  Step();
  Comment* c = scene().FindObjectOfType<Comment>();
  c->phase = 2;
  RectTransform* r = c->GetComponent<RectTransform>();
  r->anchoredPosition.x = -1080;
  c->FixedUpdate();
  EXPECT_FLOAT_EQ(r->anchoredPosition.x, -1140);
  EXPECT_FALSE(c->gameObject().destroyPending()) << "the test reads where it was at the step's start";
  // The position is tested before the move: -1080 is not yet far enough, and only this call starts
  // from -1140.
  c->FixedUpdate();
  EXPECT_TRUE(c->gameObject().destroyPending());
}

}  // namespace
}  // namespace pr
