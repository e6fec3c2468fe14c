#include "meta/WatchBestRun.h"
#include "platform/ui/NarrowPlacement.h"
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

void AddRecords(Transform& panel, UIMainMenu& menu) {
  GameObject& card = widgets::AddPanel(panel, "Records", Anchor::Left, {30, 40}, {300, 250}, colours::Card);
  PlaceWhenNarrow(card, Anchor::Top, {-176, 510}, {330, 240}, 1220);
  Transform& c = card.transform();
  AddLocalText(c, "BestCaption", Anchor::Top, {0, 12}, {280, 34}, "menuBest", 26, colours::Gold);
  menu.bestScore = AddRecordRow(c, "BestScore", "menuIncome", 50);
  menu.bestTime = AddRecordRow(c, "BestTime", "menuTime", 84);
  AddLocalText(c, "LastCaption", Anchor::Top, {0, 130}, {280, 34}, "menuLast", 26, colours::Gold);
  menu.lastScore = AddRecordRow(c, "LastScore", "menuIncome", 168);
  menu.lastTime = AddRecordRow(c, "LastTime", "menuTime", 202);
}

/// Under the records: watching the best run, and why it cannot be watched.
void AddWatchBest(Transform& panel, UIMainMenu& menu) {
  GameObject& button = AddLocalButton(panel, "WatchBest", Anchor::Left, {30, 200}, {300, 52}, "menuWatchBest",
                                      colours::Plain, Color::White(), 20);
  PlaceWhenNarrow(button, Anchor::Top, {-176, 760}, {330, 52}, 1220);
  GameObject& reason = widgets::AddText(panel, "WatchBestReason", Anchor::Left, {30, 244}, {300, 30}, "", 18,
                                        colours::Quiet);
  reason.GetComponent<Text>()->outline = true;
  PlaceWhenNarrow(reason, Anchor::Top, {-176, 816}, {330, 30}, 1220);
  WatchBestRun& watch = panel.gameObject().AddComponent<WatchBestRun>();
  watch.button = button.GetComponent<Button>();
  watch.reason = reason.GetComponent<Text>();
  Ref<WatchBestRun> ref = &watch;
  Ref<AudioSource> click = menu.audio;
  button.GetComponent<Button>()->onClick.AddListener([ref, click] {
    if (AudioSource* c = click.get()) c->Play();
    if (ref) ref->Watch();
  });
}

GameObject& AddWayOn(Transform& panel, const char* name, std::string_view key, Vec2 wide, Vec2 narrow, UIMainMenu& menu,
                     void (UIMainMenu::*handler)()) {
  GameObject& b = AddLocalButton(panel, name, Anchor::Center, wide, {172, 56}, key, colours::Plain, Color::White(), 22);
  PlaceWhenNarrow(b, Anchor::Top, narrow, {270, 56}, 1220);
  b.transform().GetChild(0)->gameObject().GetComponent<Text>()->sizeGroup = "menuWays";
  OnClick(b, menu, handler);
  return b;
}

}  // namespace

GameObject& AddMainPanel(Transform& canvas, UIMainMenu& menu) {
  GameObject& main = widgets::AddGroup(canvas, "MainPanel", Anchor::Stretch, {}, {});
  menu.mainUI = &main;
  Transform& p = main.transform();

  widgets::AddPanel(p, "TopBar", Anchor::StretchTop, {0, 0}, {0, 64}, colours::Shade);
  widgets::AddImage(p, "Coin", Anchor::TopLeft, {22, 16}, {32, 32}, Sprites::Circle(), colours::Gold);
  menu.cash = widgets::AddText(p, "Cash", Anchor::TopLeft, {64, 8}, {300, 48}, "", 36, colours::Gold,
                               TextAnchor::MiddleLeft)
                  .GetComponent<Text>();
  AddLocalText(p, "StarsCaption", Anchor::TopRight, {-144, 8}, {246, 48}, "menuStars", 26, colours::Ink,
               TextAnchor::MiddleRight);
  menu.starsCount = widgets::AddText(p, "StarsCount", Anchor::TopRight, {-22, 8}, {104, 48}, "", 36, colours::Gold,
                                     TextAnchor::MiddleRight)
                        .GetComponent<Text>();

  GameObject& title = AddLocalText(p, "Title", Anchor::Top, {0, 84}, {760, 86}, "menuTitle", 68, colours::Gold);
  title.GetComponent<Text>()->outline = true;
  PlaceWhenNarrow(title, Anchor::Top, {0, 76}, {680, 80}, 1220);
  GameObject& tagline = AddLocalText(p, "Tagline", Anchor::Top, {0, 172}, {760, 36}, "menuTagline", 26, colours::Ink);
  tagline.GetComponent<Text>()->outline = true;
  PlaceWhenNarrow(tagline, Anchor::Top, {0, 158}, {680, 36}, 1220);

  GameObject& play = AddLocalButton(p, "Play", Anchor::Center, {0, 10}, {380, 100}, "menuPlay", colours::Go,
                                    Color::White(), 48);
  play.GetComponent<Button>()->preferredFocus = true;
  PlaceWhenNarrow(play, Anchor::Top, {0, 200}, {420, 92}, 1220);
  OnClick(play, menu, &UIMainMenu::OpenSelecter);

  AddWayOn(p, "HowToPlay", "menuHowToPlay", {-186, 106}, {-140, 308}, menu, &UIMainMenu::HowToPlay);
  AddWayOn(p, "Shop", "menuShop", {0, 106}, {140, 308}, menu, &UIMainMenu::Shop);
  AddWayOn(p, "DreamRoom", "menuGallery", {186, 106}, {-140, 372}, menu, &UIMainMenu::DreamRoom);
  AddWayOn(p, "Setting", "menuSettings", {-186, 172}, {140, 372}, menu, &UIMainMenu::Setting);
  GameObject& board = AddLocalButton(p, "Leaderboard", Anchor::Center, {0, 172}, {172, 56}, "menuLeaderboard",
                                     colours::Plain, Color::White(), 22);
  PlaceWhenNarrow(board, Anchor::Top, {-140, 436}, {270, 56}, 1220);
  board.transform().GetChild(0)->gameObject().GetComponent<Text>()->sizeGroup = "menuWays";
  AddWayOn(p, "Exit", "menuQuit", {186, 172}, {140, 436}, menu, &UIMainMenu::Exit);

  AddRecords(p, menu);
  AddWatchBest(p, menu);
  GameObject& keys = AddPromptText(p, "Keys", Anchor::Bottom, {0, -10}, {1000, 28}, "menuKeys", 18, colours::Quiet);
  keys.GetComponent<Text>()->outline = true;
  PlaceWhenNarrow(keys, Anchor::Bottom, {0, -2}, {680, 26}, 1220);
  return main;
}

}  // namespace pr::scenes::menu
