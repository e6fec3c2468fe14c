// Finding objects, placing templates, and what survives a scene load.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Covers searches by name, tag and type, placing templates, poses under a parent, and refused
// scene loads. Counter copies its value when Awake runs, which shows whether fields set by a
// builder or template arrived before creation. Special derives from it, so a search for Counter
// has to return both types.
class Counter : public Component {
 public:
  int value = 0;
  // Starts at -1 so that an Awake that has not run can be told from one that saw the default value
  // 0.
  int valueAtAwake = -1;
  void Awake() override { valueAtAwake = value; }
};

class Special : public Counter {};

class SceneTest : public EngineFixture {};

TEST_F(SceneTest, FindsActiveObjectsByNameTagAndComponentType) {
  Load([](Scene& s) {
    GameObject& a = s.CreateObject("Player");
    a.tag = "Flag";
    a.AddComponent<Counter>();
    GameObject& hidden = s.CreateObject("Hidden");
    hidden.tag = "Flag";
    hidden.AddComponent<Counter>();
    hidden.SetActive(false);
  });
  EXPECT_EQ(Find("Player"), scene().Find("Player"));
  EXPECT_EQ(Find("Hidden"), nullptr);
  // Shows that "Hidden" exists, so the null above comes from its being inactive.
  EXPECT_NE(scene().FindIncludingInactive("Hidden"), nullptr);
  EXPECT_EQ(FindAllWithTag("Flag").size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Counter>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Counter>(true).size(), 2u);
}

TEST_F(SceneTest, SearchesByTypeSeeComponentsAddedAndDestroyedSinceAnEarlierSearch) {
  Load([](Scene& s) {
    s.CreateObject("a").AddComponent<Counter>().value = 1;
    s.CreateObject("b").AddComponent<Special>().value = 2;
  });
  // Keeps the order of the search result. The values are numbered in creation order, so each
  // comparison pins both which components are found and their order.
  auto values = [this](bool includeInactive) {
    std::vector<int> out;
    for (Counter* c : scene().FindObjectsOfType<Counter>(includeInactive)) out.push_back(c->value);
    return out;
  };
  EXPECT_EQ(values(false), (std::vector<int>{1, 2}));
  EXPECT_EQ(scene().FindObjectOfType<Special>()->value, 2);

  // A search for each type has already run by now, so an answer remembered from it would miss the
  // two components added here.
  GameObject& c = scene().CreateObject("c");
  c.AddComponent<Special>().value = 3;
  scene().CreateObject("d").AddComponent<Counter>().value = 4;
  EXPECT_EQ(values(false), (std::vector<int>{1, 2, 3, 4}));
  c.SetActive(false);
  EXPECT_EQ(values(false), (std::vector<int>{1, 2, 4}));
  // The inactive component keeps its place between 2 and 4 and is not moved to the end.
  EXPECT_EQ(values(true), (std::vector<int>{1, 2, 3, 4}));

  scene().Destroy(*scene().Find("b"));
  Step();
  EXPECT_EQ(values(true), (std::vector<int>{1, 3, 4}));
  // Value 2 went with "b", and value 3 sits on the inactive "c".
  EXPECT_EQ(scene().FindObjectOfType<Special>(), nullptr) << "the only active one is gone";
  EXPECT_EQ(scene().FindObjectOfType<Special>(true)->value, 3);
  scene().CreateObject("e").AddComponent<Special>().value = 5;
  EXPECT_EQ(values(false), (std::vector<int>{1, 4, 5}));
}

TEST_F(SceneTest, ATemplateIsPlacedWithItsFieldsSetBeforeItsComponentsAreCreated) {
  Load([](Scene&) {});
  Prefab steward = [](Scene& s) -> GameObject& {
    GameObject& o = s.CreateObject("Steward");
    s.CreateObject("Hand", &o.transform());
    o.AddComponent<Counter>().value = 7;
    return o;
  };
  GameObject& a = Instantiate(steward, {1, 0, 2});
  GameObject& b = Instantiate(steward, {5, 0, 5}, Quat::Euler(0, 90, 0));
  // The template sets 7 only after AddComponent has returned, so Awake must have waited for the
  // template; running inside AddComponent it would have recorded 0.
  EXPECT_EQ(a.GetComponent<Counter>()->valueAtAwake, 7);
  EXPECT_NE(&a, &b);
  EXPECT_EQ(b.transform().position(), Vec3(5, 0, 5));
  EXPECT_NE(b.transform().Find("Hand"), nullptr);
  // A quarter turn about y takes forward from +z to +x.
  EXPECT_NEAR(b.transform().forward().x, 1.0f, 1e-5f);
}

TEST_F(SceneTest, ChildrenFollowTheirParentsPose) {
  Load([](Scene& s) {
    GameObject& parent = s.CreateObject("parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localRotation = Quat::Euler(0, 90, 0);
    s.CreateObject("child", &parent.transform()).transform().localPosition = {0, 0, 1};
  });
  // The parent's quarter turn takes the child's offset (0, 0, 1) to (1, 0, 0), and adding the
  // parent's position (10, 0, 0) gives (11, 0, 0).
  Vec3 p = scene().Find("child")->transform().position();
  EXPECT_NEAR(p.x, 11, 1e-5f);
  EXPECT_NEAR(p.z, 0, 1e-5f);
}

TEST_F(SceneTest, AnUnknownSceneIsRefusedAndTheCurrentOneStays) {
  Load([](Scene& s) { s.CreateObject("here"); });
  EXPECT_FALSE(engine->LoadScene("Nowhere"));
  EXPECT_EQ(engine->LoadSceneAsync("Nowhere"), nullptr);
  // Gives a wrongly accepted load a frame in which to take effect before the old scene is checked.
  Step();
  EXPECT_NE(Find("here"), nullptr);
}

}  // namespace
}  // namespace pr::test
