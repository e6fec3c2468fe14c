#include "platform/ui/FlowLayout.h"
#include "platform/ui/FlowWhenSmall.h"
#include "scenes/SceneTexts.h"
#include "scenes/menu/MenuAreas.h"

namespace pr::scenes::menu {
namespace {

const Color kOff = Color::Bytes(56, 70, 98);
const Color kOn = Color::Bytes(20, 110, 48);  // dark enough for the light words on it
const Color kCoatOn = Color::Bytes(200, 150, 20);

struct Booster {
  const char* name;
  const char* titleKey;
  const char* textKey;
  const char* price;  // digits and "$" read the same in both languages; null: the coat's "free" key
  Vec2 wide;  // as built, from the top of the panel
  void (UIMainMenu::*handler)();
};

Ref<Image> AddBoosterButton(Transform& boosters, const Booster& b, UIMainMenu& menu, Color off, FlowWhenSmall& flow) {
  GameObject& button = widgets::AddButton(boosters, b.name, Anchor::Top, b.wide, {215, 250}, "", off);
  flow.SizeInFlow(button, {290, 176});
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

/// A caption and its sum side by side, over the whole panel as built.
Transform& AddSumRow(Transform& content, const char* name) {
  GameObject& row = widgets::AddGroup(content, name, Anchor::Stretch, {}, {});
  FlowLayout& f = row.AddComponent<FlowLayout>();
  f.spacing = {20, 4};
  f.together = true;
  return row.transform();
}

}  // namespace

void AddBoosterPanel(Transform& canvas, UIMainMenu& menu) {
  GameObject& selecter = widgets::AddPanel(canvas, "Selecter", Anchor::Center, {0, 16}, {1000, 560}, colours::Shade);
  menu.Selecter = &selecter;
  Transform& p = selecter.transform();
  // The title takes a second line where the panel is narrow.
  GameObject& header = widgets::AddGroup(p, "Header", Anchor::StretchTop, {0, 18}, {-100, 56});
  header.AddComponent<FlowLayout>();
  GameObject& title = AddLocalText(header.transform(), "Title", Anchor::StretchTop, {}, {0, 56}, "boostersTitle", 40,
                                   colours::Gold);
  title.GetComponent<Text>()->outline = true;

  // Side by side, or one above the other where the panel is narrow.
  GameObject& footer = widgets::AddGroup(p, "Footer", Anchor::StretchBottom, {0, -22}, {-40, 72});
  footer.AddComponent<FlowLayout>().spacing = {20, 10};
  GameObject& back = AddLocalButton(footer.transform(), "BackSelecter", Anchor::TopLeft, {}, {240, 72}, "menuBack",
                                    colours::Plain, Color::White(), 28);
  back.GetComponent<Button>()->backButton = true;
  OnClick(back, menu, &UIMainMenu::CloseSelecter);
  GameObject& go = AddLocalButton(footer.transform(), "ClickToPlay", Anchor::TopLeft, {}, {340, 72}, "boostersPlay",
                                  colours::Go, Color::White(), 30);
  go.GetComponent<Button>()->preferredFocus = true;
  OnClick(go, menu, &UIMainMenu::ClickToPlay);

  // As built where the canvas holds the panel; else a scrolling list between title and buttons,
  // both closer to the edges to leave a booster's room.
  auto [flow, content] = AddFlowingBody(p, selecter, {1020, 600}, {12, 6, 4, 6}, {header.GetComponent<RectTransform>()},
                                        {footer.GetComponent<RectTransform>()}, 12);
  flow.PlaceInFlow(header, Anchor::StretchTop, {0, 8}, {-32, 50});
  flow.PlaceInFlow(footer, Anchor::StretchBottom, {0, -8}, {-24, 72});

  // The boosters first, so a short window shows them before the sums.
  GameObject& boosters = widgets::AddGroup(content, "Boosters", Anchor::Stretch, {}, {});
  boosters.AddComponent<FlowLayout>().spacing = {14, 14};
  Transform& b = boosters.transform();
  const Booster speed{"SpeedBooster", "boosterSpeed", "boosterSpeedText", "400$", {-345, 126}, &UIMainMenu::Speed};
  const Booster energy{"EnergyBooster", "boosterEnergy", "boosterEnergyText", "300$", {-115, 126}, &UIMainMenu::Energy};
  const Booster photo{"PhotoBooster", "boosterPhoto", "boosterPhotoText", "300$", {115, 126}, &UIMainMenu::Photo};
  const Booster coat{"CoatBooster", "boosterCoat", "boosterCoatText", nullptr, {345, 126}, &UIMainMenu::Coat};
  menu.speedButton = AddBoosterButton(b, speed, menu, kOff, flow);
  menu.energyButton = AddBoosterButton(b, energy, menu, kOff, flow);
  menu.photoButton = AddBoosterButton(b, photo, menu, kOff, flow);
  menu.coatButton = AddBoosterButton(b, coat, menu, Color::Bytes(120, 90, 20), flow);
  const Sprite& rounded = Sprites::RoundedRect();
  menu.speedButtonOff = menu.energyButtonOff = menu.photoButtonOff = {rounded, kOff};
  menu.speedButtonOn = menu.energyButtonOn = menu.photoButtonOn = {rounded, kOn};
  menu.coatButtonOff = {rounded, Color::Bytes(120, 90, 20)};
  menu.coatButtonOn = {rounded, kCoatOn};

  Transform& money = AddSumRow(content, "MoneyRow");
  GameObject& moneyCaption = AddLocalText(money, "MoneyCaption", Anchor::Top, {-170, 78}, {320, 36}, "boostersMoney", 24,
                                          colours::Ink, TextAnchor::MiddleRight);
  flow.SizeInFlow(moneyCaption, {220, 36});
  GameObject& cash = widgets::AddText(money, "CashBooster", Anchor::Top, {170, 78}, {320, 36}, "", 30, colours::Gold,
                                      TextAnchor::MiddleLeft);
  flow.SizeInFlow(cash, {220, 36});
  menu.cashBooster = cash.GetComponent<Text>();

  GameObject& none = AddLocalText(content, "NoBoosters", Anchor::Top, {0, 388}, {900, 30}, "boostersNone", 22, colours::Quiet);
  menu.NoBoosters = &none;
  Transform& fee = AddSumRow(content, "FeeRow");
  GameObject& feeCaption = AddLocalText(fee, "FeeCaption", Anchor::Top, {-170, 418}, {320, 44}, "boostersFee", 28,
                                        colours::Ink, TextAnchor::MiddleRight);
  flow.SizeInFlow(feeCaption, {220, 44});
  GameObject& forRun = widgets::AddText(fee, "MoneyForRun", Anchor::Top, {170, 418}, {320, 44}, "", 38, colours::Gold,
                                        TextAnchor::MiddleLeft);
  flow.SizeInFlow(forRun, {220, 44});
  menu.moneyForRunGUI = forRun.GetComponent<Text>();
  selecter.SetActive(false);
}

}  // namespace pr::scenes::menu
