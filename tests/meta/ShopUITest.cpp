// The hat shop: browsing round the ring, buying with the saved money, the notice when it falls
// short, putting on and taking off, and a saved hat number that is not in the ring.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/SavedKeys.h"
#include "meta/ItemsSelecter.h"
#include "meta/ShopUI.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Open builds a fresh shop and Showing turns what is visible into one string, so a test can
// compare the whole display at once. Object names carry the link between them: C, L or R for the
// place, then the hat's index.
class HatShop : public EngineFixture {
 protected:
  // A ring of `n` hats priced 100, 300, 500 …, opened with `money` and `worn`.
  void Open(int n, int money, int worn, int first = 0) {
    // Money and the worn hat are saved before loading, because the shop picks its opening hat and
    // its cash text from them.
    Prefs::SetInt(keys::Money, money);
    Prefs::SetInt(keys::CurItem, worn);
    Load([&](Scene& s) {
      auto& ui = s.CreateObject("ShopUI").AddComponent<ShopUI>();
      // The hat the shop opens on when the saved one is not in the ring.
      ui.i = first;
      // Fills one of three parallel lists. With n = 3 the centre list holds C0, C1 and C2, and
      // index k means the same hat in all three lists. The objects start hidden, so only what the
      // shop switches on appears in Showing.
      auto place = [&](const char* side, std::vector<Ref<GameObject>>& list) {
        for (int k = 0; k < n; ++k) {
          GameObject& o = s.CreateObject(std::string(side) + std::to_string(k));
          o.SetActive(false);
          list.emplace_back(&o);
        }
      };
      place("C", ui.items);
      place("L", ui.leftItems);
      place("R", ui.rightItems);
      for (int k = 0; k < n; ++k) ui.itemsPrice.push_back(100 + 200 * k);
      ui.cash = &s.CreateObject("Cash").AddComponent<Text>();
      ui.price = &s.CreateObject("Price").AddComponent<Text>();
      // Created hidden and then found by name, which needs the search that includes inactive
      // objects.
      for (const char* name : {"Buy", "Equip", "Equiped", "NotEnough", "Snow"}) s.CreateObject(name).SetActive(false);
      ui.BuyButton = s.FindIncludingInactive("Buy");
      ui.EquipButton = s.FindIncludingInactive("Equip");
      ui.Equiped = s.FindIncludingInactive("Equiped");
      ui.notEnought = s.FindIncludingInactive("NotEnough");
      ui.snow = s.FindIncludingInactive("Snow");
    });
    Step();
    shop = scene().FindObjectOfType<ShopUI>();
  }
  // A name that is not in the scene counts as hidden.
  bool Shown(const std::string& name) {
    GameObject* o = scene().FindIncludingInactive(name);
    return o && o->activeSelf();
  }
  // What the shop shows: centre, left, right, and which of price/buy, put on, worn marker.
  std::string Showing() {
    // The order is fixed and each part ends in a space, so expected strings must match both, as in
    // "C0 L2 R1 buy ". A hat left visible by mistake adds a part and fails the comparison.
    std::string s;
    for (const char* side : {"C", "L", "R"})
      for (int k = 0; k < shop->count(); ++k)
        if (Shown(side + std::to_string(k))) s += std::string(side) + std::to_string(k) + " ";
    // Price and button have to show together; one without the other leaves "buy " out.
    if (Shown("Price") && Shown("Buy")) s += "buy ";
    if (Shown("Equip")) s += "put-on ";
    if (Shown("Equiped")) s += "worn ";
    if (Shown("NotEnough")) s += "short ";
    if (Shown("Snow")) s += "snow ";
    return s;
  }
  ShopUI* shop = nullptr;
};

// One row of the walk: what is pressed, then the expected display, saved money and saved worn hat.
// The label `what` is printed if a check fails.
struct Press {
  const char* what;
  std::function<void(ShopUI&)> press;
  std::string shows;
  int money;
  int worn;
};

TEST_F(HatShop, BrowsesBuysPutsOnAndTakesOffRoundTheRing) {
  // 401 is chosen to meet each outcome: too little for the 500 hat, enough for the 300 one
  // (leaving 101), then just enough for the 100 one (leaving 1). On hat 0 of three, the left
  // neighbour wraps round to hat 2.
  Open(3, 401, -1);
  EXPECT_EQ(Showing(), "C0 L2 R1 buy ");
  EXPECT_EQ(scene().Find("Cash")->GetComponent<Text>()->text, "401 $ ");
  // The rows share one shop and build on each other, so moving or removing one changes what the
  // later rows should expect.
  const Press steps[] = {
      {"back past the first hat", [](ShopUI& s) { s.PreHat(); }, "C2 L1 R0 buy ", 401, -1},
      {"500 with 401", [](ShopUI& s) { s.Buy(); }, "C2 L1 R0 buy short ", 401, -1},
      {"browsing hides the notice", [](ShopUI& s) { s.NextHat(); }, "C0 L2 R1 buy ", 401, -1},
      {"forward", [](ShopUI& s) { s.NextHat(); }, "C1 L0 R2 buy snow ", 401, -1},
      {"300 with 401, worn at once", [](ShopUI& s) { s.Buy(); }, "C1 L0 R2 worn snow ", 101, 1},
      {"taken off", [](ShopUI& s) { s.UnEquip(); }, "C1 L0 R2 put-on snow ", 101, -1},
      {"put on again", [](ShopUI& s) { s.Equip(); }, "C1 L0 R2 worn snow ", 101, 1},
      {"100 with 101 leaves 1", [](ShopUI& s) { s.PreHat(); s.Buy(); }, "C0 L2 R1 worn ", 1, 0},
      {"an owned hat not worn", [](ShopUI& s) { s.NextHat(); }, "C1 L0 R2 put-on snow ", 1, 0},
      {"past the last hat", [](ShopUI& s) { s.NextHat(); s.NextHat(); }, "C0 L2 R1 worn ", 1, 0},
  };
  for (const Press& step : steps) {
    step.press(*shop);
    EXPECT_EQ(Showing(), step.shows) << step.what;
    EXPECT_EQ(Prefs::GetInt(keys::Money), step.money) << step.what;
    EXPECT_EQ(Prefs::GetInt(keys::CurItem), step.worn) << step.what;
  }
  // The refused hat 2 is not owned, and hat 1 is still owned although hat 0 has replaced it on the
  // head.
  EXPECT_EQ(Prefs::GetInt(keys::Item(2)), 0);
  EXPECT_EQ(Prefs::GetInt(keys::Item(1)), 1);
}

// Hat 0 costs 100, so exactly 100 is refused, while the 101 in the walk above was accepted.
TEST_F(HatShop, APurchaseMustLeaveAtLeastOne) {
  for (int money : {100, 99, 0, -5}) {
    // With two hats the other one stands on both sides, hence L1 and R1 together.
    Open(2, money, -1);
    shop->Buy();
    EXPECT_EQ(Showing(), "C0 L1 R1 buy short ") << money;
    EXPECT_EQ(Prefs::GetInt(keys::Money), money);
    // Checks that the key is absent, which is stricter than reading 0: a refused purchase writes
    // nothing for the hat.
    EXPECT_FALSE(Prefs::HasKey(keys::Item(0)));
  }
  // The lowest int is written as a subtraction because 2147483648 itself does not fit an int.
  // Taking the price of 100 from it would overflow.
  Open(2, -2147483647 - 1, -1);  // a hostile store: no overflow, no purchase
  shop->Buy();
  EXPECT_FALSE(Prefs::HasKey(keys::Item(0)));
}

TEST_F(HatShop, OpensOnTheWornHatOrTheScenesFirstOne) {
  // The hat is marked as owned as well as worn, so the saved state is consistent when the shop
  // opens on it.
  Prefs::SetInt(keys::Item(3), 1);
  Open(5, 10, 3, 1);
  EXPECT_EQ(Showing(), "C3 L2 R4 worn ");
  // No hat, one past the last of five, far above and below zero: all fall back to hat 1, which
  // also brings the snow.
  for (int worn : {-1, 5, 99, -7}) {
    Open(5, 10, worn, 1);
    EXPECT_EQ(shop->i, 1) << worn;
    EXPECT_EQ(Showing(), "C1 L0 R2 buy snow ") << worn;
  }
}

// Stepping on from hat 0 of one comes back to hat 0. Its three copies are separate objects, so all
// of them show at once.
TEST_F(HatShop, OneHatIsItsOwnNeighbour) {
  Open(1, 10, -1);
  shop->NextHat();
  EXPECT_EQ(Showing(), "C0 L0 R0 buy ");
}

// Digits are grouped in threes, and an empty leading group still leaves its space: 250 has two
// empty groups and so two spaces, 1500 has one, and 1234567 fills all three.
TEST_F(HatShop, PricesFillNineDigitPlacesFromTheRight) {
  EXPECT_EQ(ShopUI::PriceText(1234567), "1 234 567$");
  EXPECT_EQ(ShopUI::PriceText(1500), " 1 500$");
  EXPECT_EQ(ShopUI::PriceText(250), "  250$");
  EXPECT_EQ(ShopUI::PriceText(0), "  0$");
}

TEST_F(HatShop, BrowsingTurnsTheRingAndItSettles) {
  Open(3, 10, -1);
  GameObject& ring = scene().CreateObject("Ring");
  // Open leaves the ring unset, so the other shop tests browse without one.
  shop->ring = &ring;
  shop->NextHat();
  // Going forward gives a negative turn at once. After one step it lies strictly between -ringStep
  // and 0, and once turnTime has passed it is exactly 0. The extra 0.1 s keeps frame rounding from
  // ending the wait too early.
  EXPECT_LT(shop->turn(), 0);
  Step(1);
  const float turning = shop->turn();
  EXPECT_LT(turning, 0);
  EXPECT_GT(turning, -shop->ringStep);
  StepSeconds(shop->turnTime + 0.1f);
  EXPECT_EQ(shop->turn(), 0);
}

class Dressing : public EngineFixture {};

TEST_F(Dressing, TheWornHatAndOnlyItShowsAndHatOneBringsItsSnow) {
  // -1 means no hat, 0 to 2 are in the list, and 3, 57 and -9 lie outside it and must show
  // nothing. No Step follows Load, so the dressing has to be done by the time Load returns.
  for (int worn : {-1, 0, 1, 2, 3, 57, -9}) {
    Prefs::SetInt(keys::CurItem, worn);
    Load([](Scene& s) {
      std::vector<Ref<GameObject>> hats;
      for (int k = 0; k < 3; ++k) {
        GameObject& h = s.CreateObject("Hat" + std::to_string(k));
        h.SetActive(false);
        hats.emplace_back(&h);
      }
      GameObject& snow = s.CreateObject("Snow");
      GameObject& view = s.CreateObject("SnowView");
      snow.SetActive(false);
      view.SetActive(false);
      auto& d = s.CreateObject("Invader").AddComponent<ItemsSelecter>();
      d.items = hats;
      d.snow = &snow;
      d.snowPlayerCamera = &view;
    });
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(scene().FindIncludingInactive("Hat" + std::to_string(k))->activeSelf(), k == worn) << worn;
    EXPECT_EQ(scene().FindIncludingInactive("Snow")->activeSelf(), worn == 1);
    EXPECT_EQ(scene().FindIncludingInactive("SnowView")->activeSelf(), worn == 1);
  }
}

}  // namespace
}  // namespace pr::test
