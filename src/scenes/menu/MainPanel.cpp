// The main panel. In a canvas of 1220×720 units or more it stands as built: the records at the
// left, play and the ways on in the middle, the daily run at the right. In a smaller one (a tall
// window, a large text size) its items flow in a scrolling column between the money bar and the
// key hints, side by side where the width holds them.
#include "meta/WatchBestRun.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/FlowWhenSmall.h"
#include "scenes/SceneTexts.h"
#include "scenes/menu/MenuAreas.h"

namespace pr::scenes::menu {
namespace {

/// A caption on the left and its value on the right, one row of a card.
Ref<Text> AddRecordRow(Transform& card, const char* name, std::string_view key, float y) {
  AddLocalText(card, std::string(name) + "Caption", Anchor::TopLeft, {22, y}, {150, 34}, key, 24, colours::Quiet,
               TextAnchor::MiddleLeft)
      .GetComponent<Text>()
      ->sizeGroup = "recordCaptions";
  GameObject& value = widgets::AddText(card, name, Anchor::TopRight, {-22, y}, {120, 34}, "", 28, colours::Ink,
                                       TextAnchor::MiddleRight);
  value.GetComponent<Text>()->sizeGroup = "recordValues";
  return value.GetComponent<Text>();
}

/// The money at the left of the bar, the stars at its right; one above the other where the bar
/// is too narrow for both.
GameObject& AddTopBar(Transform& panel, UIMainMenu& menu) {
  GameObject& bar = widgets::AddPanel(panel, "TopBar", Anchor::StretchTop, {0, 0}, {0, 64}, colours::Shade);
  FlowLayout& flow = bar.AddComponent<FlowLayout>();
  flow.spread = true;
  flow.spacing = {12, 0};
  Transform& b = bar.transform();
  GameObject& money = widgets::AddGroup(b, "Money", Anchor::TopLeft, {}, {300, 64});
  widgets::AddImage(money.transform(), "Coin", Anchor::TopLeft, {22, 16}, {32, 32}, Sprites::Circle(), colours::Gold);
  menu.cash = widgets::AddText(money.transform(), "Cash", Anchor::TopLeft, {64, 8}, {230, 48}, "", 36, colours::Gold,
                               TextAnchor::MiddleLeft)
                  .GetComponent<Text>();
  GameObject& stars = widgets::AddGroup(b, "Stars", Anchor::TopRight, {}, {300, 64});
  AddLocalText(stars.transform(), "StarsCaption", Anchor::TopRight, {-134, 8}, {160, 48}, "menuStars", 26, colours::Ink,
               TextAnchor::MiddleRight);
  menu.starsCount = widgets::AddText(stars.transform(), "StarsCount", Anchor::TopRight, {-22, 8}, {104, 48}, "", 36,
                                     colours::Gold, TextAnchor::MiddleRight)
                        .GetComponent<Text>();
  return bar;
}

void AddRecords(Transform& cards, UIMainMenu& menu) {
  GameObject& card = widgets::AddPanel(cards, "Records", Anchor::Left, {30, 40}, {300, 250}, colours::Card);
  Transform& c = card.transform();
  AddLocalText(c, "BestCaption", Anchor::Top, {0, 12}, {280, 34}, "menuBest", 26, colours::Gold);
  menu.bestScore = AddRecordRow(c, "BestScore", "menuIncome", 50);
  menu.bestTime = AddRecordRow(c, "BestTime", "menuTime", 84);
  AddLocalText(c, "LastCaption", Anchor::Top, {0, 130}, {280, 34}, "menuLast", 26, colours::Gold);
  menu.lastScore = AddRecordRow(c, "LastScore", "menuIncome", 168);
  menu.lastTime = AddRecordRow(c, "LastTime", "menuTime", 202);
}

/// Under the records: watching the best run, and why it cannot be watched.
void AddWatchBest(Transform& content, GameObject& panel, UIMainMenu& menu) {
  GameObject& group = widgets::AddGroup(content, "Watch", Anchor::Left, {30, 217}, {300, 86});
  FlowLayout& flow = group.AddComponent<FlowLayout>();
  flow.column = true;
  flow.spacing = {0, 4};
  flow.together = true;
  GameObject& button = AddLocalButton(group.transform(), "WatchBest", Anchor::Top, {0, 0}, {300, 52}, "menuWatchBest",
                                      colours::Plain, Color::White(), 20);
  GameObject& reason = widgets::AddText(group.transform(), "WatchBestReason", Anchor::Top, {0, 55}, {300, 30}, "", 18,
                                        colours::Quiet);
  reason.GetComponent<Text>()->outline = true;
  WatchBestRun& watch = panel.AddComponent<WatchBestRun>();
  watch.button = button.GetComponent<Button>();
  watch.reason = reason.GetComponent<Text>();
  Ref<WatchBestRun> ref = &watch;
  Ref<AudioSource> click = menu.audio;
  button.GetComponent<Button>()->onClick.AddListener([ref, click] {
    if (AudioSource* c = click.get()) c->Play();
    if (ref) ref->Watch();
  });
}

GameObject& AddWayOn(Transform& ways, const char* name, std::string_view key, Vec2 at, FlowWhenSmall& flow) {
  GameObject& b = AddLocalButton(ways, name, Anchor::Center, at, {172, 56}, key, colours::Plain, Color::White(), 22);
  flow.SizeInFlow(b, {190, 56});
  b.transform().GetChild(0)->gameObject().GetComponent<Text>()->sizeGroup = "menuWays";
  return b;
}

/// Play and the other ways on, in a wide window under the title in the middle.
void AddWaysOn(Transform& content, UIMainMenu& menu, FlowWhenSmall& flow) {
  GameObject& play = AddLocalButton(content, "Play", Anchor::Center, {0, 10}, {380, 100}, "menuPlay", colours::Go,
                                    Color::White(), 48);
  play.GetComponent<Button>()->preferredFocus = true;
  OnClick(play, menu, &UIMainMenu::OpenSelecter);

  GameObject& ways = widgets::AddGroup(content, "Ways", Anchor::Stretch, {}, {});
  ways.AddComponent<FlowLayout>().spacing = {14, 10};
  Transform& w = ways.transform();
  OnClick(AddWayOn(w, "HowToPlay", "menuHowToPlay", {-186, 106}, flow), menu, &UIMainMenu::HowToPlay);
  OnClick(AddWayOn(w, "Shop", "menuShop", {0, 106}, flow), menu, &UIMainMenu::Shop);
  OnClick(AddWayOn(w, "DreamRoom", "menuGallery", {186, 106}, flow), menu, &UIMainMenu::DreamRoom);
  OnClick(AddWayOn(w, "Setting", "menuSettings", {-186, 172}, flow), menu, &UIMainMenu::Setting);
  AddWayOn(w, "Leaderboard", "menuLeaderboard", {0, 172}, flow);  // AddLeaderboard gives it its click
  OnClick(AddWayOn(w, "Exit", "menuQuit", {186, 172}, flow), menu, &UIMainMenu::Exit);
}

}  // namespace

GameObject& AddMainPanel(Transform& canvas, UIMainMenu& menu) {
  GameObject& main = widgets::AddGroup(canvas, "MainPanel", Anchor::Stretch, {}, {});
  menu.mainUI = &main;
  Transform& p = main.transform();
  GameObject& bar = AddTopBar(p, menu);
  // The hints grow a line where the width is short of one.
  GameObject& hints = widgets::AddGroup(p, "Hints", Anchor::StretchBottom, {0, -10}, {-40, 28});
  hints.AddComponent<FlowLayout>();
  GameObject& keys = AddPromptText(hints.transform(), "Keys", Anchor::StretchTop, {0, 0}, {0, 28}, "menuKeys", 18,
                                   colours::Quiet);
  keys.GetComponent<Text>()->outline = true;

  GameObject& body = widgets::AddScrollView(p, "Body", Anchor::Stretch, {}, {});
  body.GetComponent<RectTransform>()->SetOffsets({0, 0}, {0, 0});
  FlowWhenSmall& flow = body.AddComponent<FlowWhenSmall>();
  flow.belowSize = {1220, 720};
  flow.flowInsets = {8, 8, 4, 6};
  ScrollView& list = *body.GetComponent<ScrollView>();
  Transform& content = list.content->transform();
  FlowLayout& column = *content.gameObject().GetComponent<FlowLayout>();
  column.column = true;
  column.spacing = {0, 10};
  column.padding = {0, 0, 0, 6};

  GameObject& title = AddLocalText(content, "Title", Anchor::Top, {0, 84}, {760, 86}, "menuTitle", 68, colours::Gold);
  title.GetComponent<Text>()->outline = true;
  GameObject& tagline = AddLocalText(content, "Tagline", Anchor::Top, {0, 172}, {760, 36}, "menuTagline", 26, colours::Ink);
  tagline.GetComponent<Text>()->outline = true;
  AddWaysOn(content, menu, flow);

  GameObject& cards = widgets::AddGroup(content, "Cards", Anchor::Stretch, {}, {});
  cards.AddComponent<FlowLayout>().spacing = {14, 14};
  AddRecords(cards.transform(), menu);
  AddDailyPanel(cards.transform(), menu);
  AddWatchBest(content, main, menu);

  flow.under = {bar.GetComponent<RectTransform>()};
  flow.over = {hints.GetComponent<RectTransform>()};
  return main;
}

}  // namespace pr::scenes::menu
