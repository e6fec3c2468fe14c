// Weak handles read null once their object is gone, never dangle.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Checks that a Ref reads null once its object is destroyed, lost with a replaced scene, or
// removed along with its parent. The tests take the handle first, request the removal, and step a
// frame before looking, because the removal takes effect with the frame.
class Marker : public Component {};

class RefTest : public EngineFixture {};

TEST_F(RefTest, ReadsNullAfterTheObjectIsDestroyed) {
  Load([](Scene& s) { s.CreateObject("a").AddComponent<Marker>(); });
  GameObject* a = scene().Find("a");
  Ref<GameObject> object(a);
  Ref<Marker> marker(a->GetComponent<Marker>());
  scene().Destroy(*a);
  Step();
  EXPECT_FALSE(object);
  EXPECT_FALSE(marker);
  EXPECT_EQ(marker.get(), nullptr);
}

TEST_F(RefTest, ReadsNullAfterTheSceneIsReplacedUnlessKeptAcrossLoads) {
  engine->SetBuildList({{"One", [](Scene& s) {
                           s.CreateObject("plain");
                           // Only "song" is marked to survive; "plain" shows what happens to an
                           // object without the mark.
                           s.KeepAcrossLoads(s.CreateObject("song"));
                         }},
                        {"Two", [](Scene& s) { s.CreateObject("other"); }}});
  engine->LoadSceneNow(0);
  Ref<GameObject> plain(scene().Find("plain"));
  Ref<GameObject> song(scene().Find("song"));
  // Unlike LoadSceneNow, whose objects can be looked up on the next line, this only accepts the
  // request; the new scene is checked after the step.
  ASSERT_TRUE(engine->LoadScene("Two"));
  Step();
  EXPECT_EQ(scene().name(), "Two");
  EXPECT_FALSE(plain);
  EXPECT_TRUE(song);
}

TEST_F(RefTest, AReusedSlotDoesNotReviveAnOldHandle) {
  Load([](Scene& s) { s.CreateObject("a"); });
  Ref<GameObject> old(scene().Find("a"));
  scene().Destroy(*scene().Find("a"));
  // Without this frame "a" would still be in the scene when "b" is created, and its slot could not
  // be reused.
  Step();
  GameObject& fresh = scene().CreateObject("b");
  EXPECT_FALSE(old);
  EXPECT_EQ(Ref<GameObject>(fresh).get(), &fresh);
}

TEST_F(RefTest, DestroyingAParentDestroysItsChildren) {
  Load([](Scene& s) {
    GameObject& parent = s.CreateObject("parent");
    s.CreateObject("child", &parent.transform()).AddComponent<Marker>();
  });
  Ref<GameObject> child(scene().Find("child"));
  scene().Destroy(*scene().Find("parent"));
  Step();
  EXPECT_FALSE(child);
  EXPECT_EQ(scene().objectCount(), 0u);
}

}  // namespace
}  // namespace pr::test
