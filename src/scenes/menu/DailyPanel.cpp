/*
 * Builds the card for the daily run and wires up the leaderboard's button. The card holds two
 * groups laid over the same space, one for a run that can be played and one for the wait until the
 * next, and hands both to the DailyRun component along with the texts and sounds. Both builders
 * read fields that earlier builders put on the menu, so the backdrop and the top bar must be made
 * before them.
 */
#include "meta/DailyRun.h"
#include "pitch/Leaderboard.h"
#include "scenes/LeaderboardPanelLayout.h"
#include "platform/audio/Clips.h"
#include "scenes/SceneTexts.h"
#include "scenes/menu/MenuAreas.h"

namespace pr::scenes::menu {

void AddDailyPanel(Transform& cards, UIMainMenu& menu) {
  GameObject& card = widgets::AddPanel(cards, "DailyRun", Anchor::Right, {-30, 40}, {300, 250}, colours::Card);
  Transform& c = card.transform();
  AddLocalText(c, "DailyCaption", Anchor::Top, {0, 12}, {280, 34}, "dailyTitle", 26, colours::Gold);

  GameObject& on = widgets::AddGroup(c, "DailyRunOn", Anchor::Stretch, {}, {});
  Transform& o = on.transform();
  AddLocalText(o, "DailyRules", Anchor::Top, {0, 50}, {270, 70}, "dailyOnText", 20, colours::Ink);
  AddLocalText(o, "DailyLeftCaption", Anchor::Top, {0, 128}, {270, 30}, "dailyLeft", 20, colours::Quiet);
  GameObject& remain = widgets::AddText(o, "RemainTime", Anchor::Top, {0, 160}, {270, 60}, "00:09:59", 48, Color::White());

  GameObject& off = widgets::AddGroup(c, "DailyRunOff", Anchor::Stretch, {}, {});
  Transform& f = off.transform();
  AddLocalText(f, "DailyDone", Anchor::Top, {0, 50}, {270, 100}, "dailyOffText", 20, colours::Ink);
  GameObject& till = widgets::AddText(f, "TillNext", Anchor::Top, {0, 160}, {270, 60}, "", 48, colours::Gold);
  // The card starts with the playable side shown. Both groups put their large time text at y 160,
  // so they would overlap if they were active together.
  off.SetActive(false);

  auto& sound = card.AddComponent<AudioSource>();
  sound.clip = Clips::Get("countdown");
  sound.loop = true;
  sound.volume = 0.6f;
  auto& daily = card.AddComponent<DailyRun>();
  daily.dailyRunOn = &on;
  daily.dailyRunOff = &off;
  daily.remainTimeToRunText = remain.GetComponent<Text>();
  daily.tillNextTimeText = till.GetComponent<Text>();
  // Taken from the menu as it is now: AddMainPanel calls AddTopBar, which sets cash, before it
  // builds this card.
  daily.cash = menu.cash;
  daily.audioSource = &sound;
  daily.audioCashReward = Clips::Get("spark");
}

namespace {

// Searches depth first and returns the first exact match, or null. The root's own name is not
// tested, and a child's whole subtree is searched before its next sibling.
GameObject* FindUnder(GameObject& root, std::string_view name) {
  for (Transform* child : root.transform().children()) {
    if (child->gameObject().name == name) return &child->gameObject();
    if (GameObject* found = FindUnder(child->gameObject(), name)) return found;
  }
  return nullptr;
}

}  // namespace

void AddLeaderboard(Transform& canvas, GameObject& mainPanel, UIMainMenu& menu) {
  GameObject& services = canvas.gameObject().scene().CreateObject("MenuServices");
  Leaderboard& board = services.AddComponent<Leaderboard>();
  LeaderboardPanel& panel = services.AddComponent<LeaderboardPanel>();
  AddLeaderboardPanel(canvas, panel);
  GameObject* button = FindUnder(mainPanel, "Leaderboard");
  // The board and its panel already exist by now; without a button only the click is left out.
  if (!button) return;
  Ref<Leaderboard> b = &board;
  // Copied here, so menu.audio must already be set by AddMenuBackdrop for the click to sound.
  Ref<AudioSource> click = menu.audio;
  button->GetComponent<Button>()->onClick.AddListener([b, click] {
    if (AudioSource* c = click.get()) c->Play();
    if (b) b->ShowLeaderBoardUI();
  });
}

}  // namespace pr::scenes::menu
