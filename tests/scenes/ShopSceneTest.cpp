// The hat shop and the worn hat as built: browsing by keys and gamepad, buying by click, the way
// back; and the invader of the match wearing the saved hat, or none for a number not in the ring.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "core/SavedKeys.h"
#include "meta/ShopUI.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"
#include "scenes/stadium/Hats.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

class ShopScene : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<InputSystem>());
    UiSystem::For(*engine);
    // Open finds scenes by name through this list, so it has to be set before the first call.
    engine->SetBuildList(scenes::BuildList());
  }
  void Open(const char* name) {
    engine->LoadSceneNow(engine->IndexOf(name));
    Step(2);
  }
};

TEST_F(ShopScene, BrowsesByKeysAndGamepadBuysByClickAndGoesBack) {
  // Saved before the shop loads, so it opens with money to spend and, with -1, no hat worn.
  Prefs::SetInt(keys::Money, 1000);
  Prefs::SetInt(keys::CurItem, -1);
  Open("Shop");
  ShopUI* shop = scene().FindObjectOfType<ShopUI>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->count(), scenes::kHatCount);
  // Each step starts where the last one ended: 0 to 1, back to 0, round to the last hat, round
  // again to 0, then 1. Reordering the rows changes the expected numbers, and the purchase below
  // needs the walk to end on hat 1.
  const struct {
    const char* what;
    std::function<void()> press;
    int hat;
  } steps[] = {
      {"E", [] { VirtualController::PressKey(Key::E); }, 1},
      {"Q", [] { VirtualController::PressKey(Key::Q); }, 0},
      {"Q past the first", [] { VirtualController::PressKey(Key::Q); }, scenes::kHatCount - 1},
      {"right shoulder", [] { VirtualController::PressPad(PadButton::RightShoulder); }, 0},
      {"Enter on the focused next button", [] { VirtualController::PressKey(Key::Enter); }, 1},
  };
  for (const auto& s : steps) {
    s.press();
    Step(2);
    EXPECT_EQ(shop->i, s.hat) << s.what;
  }
  EXPECT_TRUE(VirtualController::Click("Buy"));
  Step(2);
  // One click does three things: marks hat 1 as owned, takes its price and puts it on.
  EXPECT_EQ(Prefs::GetInt(keys::Item(1)), 1);
  EXPECT_EQ(Prefs::GetInt(keys::Money), 1000 - scenes::kHatPrices[1]);
  EXPECT_EQ(Prefs::GetInt(keys::CurItem), 1);
  VirtualController::Back();
  Step(3);
  EXPECT_EQ(scene().name(), "MainMenu");
}

TEST_F(ShopScene, EveryHatIsAModelOfItsOwn) {
  Open("Shop");
  std::set<std::string> looks;
  GameObject* centre = scene().Find("Centre");
  ASSERT_NE(centre, nullptr);
  for (int i = 0; i < scenes::kHatCount; ++i) {
    GameObject* hat = scene().FindIncludingInactive("Hat" + std::to_string(i));
    ASSERT_NE(hat, nullptr);
    std::string parts;
    // A hat's look is the list of its direct children's names, in order. Two hats built of the
    // same named parts give the same string, and the set comes out smaller than the number of
    // hats. Colours and sizes play no part.
    for (Transform* p : hat->transform().children()) parts += p->gameObject().name + ",";
    looks.insert(parts);
  }
  EXPECT_EQ(looks.size(), static_cast<std::size_t>(scenes::kHatCount));
}

TEST_F(ShopScene, TheInvaderWearsTheSavedHatAndNoneForANumberOutsideTheRing) {
  // One number inside the ring, then one below it, one far above and the first past its end.
  for (int worn : {2, -1, 99, scenes::kHatCount}) {
    Prefs::SetInt(keys::CurItem, worn);
    Open("FootballLvl");
    GameObject* items = scene().FindIncludingInactive("Items");
    ASSERT_NE(items, nullptr);
    int shown = -1, count = 0;
    for (int i = 0; i < scenes::kHatCount; ++i) {
      GameObject* hat = scene().FindIncludingInactive("Hat" + std::to_string(i));
      ASSERT_NE(hat, nullptr);
      // Both assignments belong to the if, through the comma. The last active hat wins in shown,
      // so count is what reveals two worn at once.
      if (hat->activeSelf()) shown = i, ++count;
    }
    EXPECT_EQ(shown, worn >= 0 && worn < scenes::kHatCount ? worn : -1) << worn;
    EXPECT_LE(count, 1);
  }
}

}  // namespace
}  // namespace pr::test
