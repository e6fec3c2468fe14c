#include "platform/ui/NarrowPlacement.h"
#include "scenes/SceneTexts.h"
#include "scenes/menu/MenuAreas.h"

namespace pr::scenes::menu {
namespace {

constexpr float kNarrow = 1060;
const Color kOff = Color::Bytes(56, 70, 98);
const Color kOn = Color::Bytes(20, 110, 48);  // dark enough for the light words on it
const Color kCoatOn = Color::Bytes(200, 150, 20);

struct Booster {
  const char* name;
  const char* titleKey;
  const char* textKey;
  const char* price;  // digits and "$" read the same in both languages; null: the coat's "free" key
  Vec2 wide, narrow;
  void (UIMainMenu::*handler)();
};

Ref<Image> AddBoosterButton(Transform& panel, const Booster& b, UIMainMenu& menu, Color off) {
  GameObject& button = widgets::AddButton(panel, b.name, Anchor::Top, b.wide, {215, 250}, "", off);
  PlaceWhenNarrow(button, Anchor::Top, b.narrow, {290, 196}, kNarrow);
  // The button's own label is not used: a name, what it does and the price instead.
  if (GameObject* label = button.transform().children().empty() ? nullptr : &button.transform().children()[0]->gameObject())
    label->SetActive(false);
  Transform& t = button.transform();
  Text& title = *AddLocalText(t, "Name", Anchor::StretchTop, {0, 14}, {-16, 40}, b.titleKey, 30, Color::White()).GetComponent<Text>();
  title.outline = true;
  title.sizeGroup = "boosterNames";
  GameObject& what = AddLocalText(t, "What", Anchor::Stretch, {}, {}, b.textKey, 19, colours::Ink);
  what.GetComponent<RectTransform>()->SetOffsets({14, 56}, {-14, -52});
  what.GetComponent<Text>()->sizeGroup = "boosterTexts";
  if (b.price) {
    widgets::AddText(t, "Price", Anchor::StretchBottom, {0, -12}, {-16, 40}, b.price, 32, colours::Gold)
        .GetComponent<Text>()
        ->outline = true;
  } else {
    AddLocalText(t, "Price", Anchor::StretchBottom, {0, -12}, {-16, 40}, "boosterFree", 28, colours::Gold)
        .GetComponent<Text>()
        ->outline = true;
  }
  OnClick(button, menu, b.handler);
  return button.GetComponent<Image>();
}

}  // namespace

void AddBoosterPanel(Transform& canvas, UIMainMenu& menu) {
  GameObject& selecter = widgets::AddPanel(canvas, "Selecter", Anchor::Center, {0, 16}, {1000, 560}, colours::Shade);
  PlaceWhenNarrow(selecter, Anchor::Center, {0, 0}, {680, 790}, kNarrow);
  menu.Selecter = &selecter;
  Transform& p = selecter.transform();
  GameObject& title = AddLocalText(p, "Title", Anchor::Top, {0, 18}, {900, 56}, "boostersTitle", 40, colours::Gold);
  title.GetComponent<Text>()->outline = true;
  PlaceWhenNarrow(title, Anchor::Top, {0, 18}, {640, 56}, kNarrow);
  AddLocalText(p, "MoneyCaption", Anchor::Top, {-170, 78}, {320, 36}, "boostersMoney", 24, colours::Ink,
               TextAnchor::MiddleRight);
  menu.cashBooster = widgets::AddText(p, "CashBooster", Anchor::Top, {170, 78}, {320, 36}, "", 30, colours::Gold,
                                      TextAnchor::MiddleLeft)
                         .GetComponent<Text>();

  const Booster speed{"SpeedBooster", "boosterSpeed", "boosterSpeedText", "400$", {-345, 126}, {-150, 126},
                      &UIMainMenu::Speed};
  const Booster energy{"EnergyBooster", "boosterEnergy", "boosterEnergyText", "300$", {-115, 126}, {150, 126},
                       &UIMainMenu::Energy};
  const Booster photo{"PhotoBooster", "boosterPhoto", "boosterPhotoText", "300$", {115, 126}, {-150, 334},
                      &UIMainMenu::Photo};
  const Booster coat{"CoatBooster", "boosterCoat", "boosterCoatText", nullptr, {345, 126}, {150, 334},
                     &UIMainMenu::Coat};
  menu.speedButton = AddBoosterButton(p, speed, menu, kOff);
  menu.energyButton = AddBoosterButton(p, energy, menu, kOff);
  menu.photoButton = AddBoosterButton(p, photo, menu, kOff);
  menu.coatButton = AddBoosterButton(p, coat, menu, Color::Bytes(120, 90, 20));
  const Sprite& rounded = Sprites::RoundedRect();
  menu.speedButtonOff = menu.energyButtonOff = menu.photoButtonOff = {rounded, kOff};
  menu.speedButtonOn = menu.energyButtonOn = menu.photoButtonOn = {rounded, kOn};
  menu.coatButtonOff = {rounded, Color::Bytes(120, 90, 20)};
  menu.coatButtonOn = {rounded, kCoatOn};

  GameObject& none = AddLocalText(p, "NoBoosters", Anchor::Top, {0, 388}, {900, 30}, "boostersNone", 22, colours::Quiet);
  PlaceWhenNarrow(none, Anchor::Top, {0, 540}, {640, 30}, kNarrow);
  menu.NoBoosters = &none;
  GameObject& feeCaption = AddLocalText(p, "FeeCaption", Anchor::Top, {-170, 418}, {320, 44}, "boostersFee", 28,
                                        colours::Ink, TextAnchor::MiddleRight);
  PlaceWhenNarrow(feeCaption, Anchor::Top, {-170, 576}, {320, 44}, kNarrow);
  GameObject& fee = widgets::AddText(p, "MoneyForRun", Anchor::Top, {170, 418}, {320, 44}, "", 38, colours::Gold,
                                     TextAnchor::MiddleLeft);
  PlaceWhenNarrow(fee, Anchor::Top, {170, 576}, {320, 44}, kNarrow);
  menu.moneyForRunGUI = fee.GetComponent<Text>();

  GameObject& back = AddLocalButton(p, "BackSelecter", Anchor::Bottom, {-190, -22}, {240, 72}, "menuBack",
                                    colours::Plain, Color::White(), 28);
  back.GetComponent<Button>()->backButton = true;
  OnClick(back, menu, &UIMainMenu::CloseSelecter);
  GameObject& go = AddLocalButton(p, "ClickToPlay", Anchor::Bottom, {140, -22}, {340, 72}, "boostersPlay", colours::Go,
                                  Color::White(), 30);
  go.GetComponent<Button>()->preferredFocus = true;
  OnClick(go, menu, &UIMainMenu::ClickToPlay);
  selecter.SetActive(false);
}

}  // namespace pr::scenes::menu
