// The main menu's rules: booster toggles and the fee, the can't-pay rule, the rewarded video, the
// star total, the time texts, the warnings and the music into the shop only.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/SavedKeys.h"
#include "core/TimeText.h"
#include "meta/RunLedger.h"
#include "meta/UIMainMenu.h"
#include "meta/UiScript.h"
#include "meta/WarningUI.h"
#include "platform/services/Analytics.h"
#include "platform/storage/Paths.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

/// A rewarded video that ends when the test says so.
class FakeAds : public AdService {
 public:
  void Initialize(std::string_view, bool) override { initialized = true; }
  bool IsInitialized() const override { return initialized; }
  bool IsReady(std::string_view) const override { return ready; }
  // Nothing is called back here. The callback is kept so that a test can end the video through
  // done with the result it picks, and shown records the placement, so an empty shown means that
  // no video was asked for.
  void Show(std::string_view placement, std::function<void(ShowResult)> d) override {
    shown = std::string(placement);
    done = std::move(d);
  }
  bool initialized = false, ready = true;
  std::string shown;
  std::function<void(ShowResult)> done;
};

class MainMenu : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The process id keeps test processes running side by side out of each other's folder;
    // whatever an earlier process with the same id left is removed first.
    dir = std::filesystem::temp_directory_path() / ("pitchrun-menu-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Paths::SetDataDir(dir);
    auto fake = std::make_unique<FakeAds>();
    // The raw pointer is taken before the move hands ownership to Advertising, so ads may be used
    // only until TearDown replaces the service.
    ads = fake.get();
    Advertising::SetService(std::move(fake));
    // The ledger is static, so runs recorded by an earlier test would upset the count of one paid
    // run.
    RunLedger::Clear();
  }
  void TearDown() override {
    Advertising::SetService(nullptr);
    std::filesystem::remove_all(dir);
    EngineFixture::TearDown();
  }

  /// The menu with its displays and panels; a music object kept across loads; "Shop",
  /// "FootballLvl" and "Study1" to load.
  void Open(int money, int baseFee = 200) {
    Prefs::SetInt(keys::Money, money);
    engine->SetBuildList({{"MainMenu",
                           [this, baseFee](Scene& s) {
                             auto& m = s.CreateObject("Menu").AddComponent<UIMainMenu>();
                             // The fee starts at the base and the booster toggles add to it or
                             // take from it in place.
                             m.moneyForRun = baseFee;
                             auto text = [&s](const char* name) -> Text& { return s.CreateObject(name).AddComponent<Text>(); };
                             m.cash = &text("Cash");
                             m.moneyForRunGUI = &text("Fee");
                             m.starsCount = &text("Stars");
                             m.bestTime = &text("BestTime");
                             m.lastTime = &text("LastTime");
                             m.speedButton = &s.CreateObject("Speed").AddComponent<Image>();
                             // Gives the chosen picture a colour of its own, so that a test can
                             // tell it from the normal one.
                             m.speedButtonOn.color = Color::Red();
                             m.mainUI = &s.CreateObject("Main");
                             m.Selecter = &s.CreateObject("Selecter");
                             m.LoadLvl = &s.CreateObject("Loading");
                             m.LoadLvl->SetActive(false);
                             m.warningMoney = &s.CreateObject("WarningMoney");
                             m.warningConnection = &s.CreateObject("WarningConnection");
                             m.NoBoosters = &s.CreateObject("NoBoosters");
                             // The music outlives scene loads, so opening the menu again must not
                             // add a second object with the same tag.
                             if (!s.FindWithTag("song")) {
                               GameObject& song = s.CreateObject("Music");
                               song.tag = "song";
                               s.KeepAcrossLoads(song);
                             }
                           }},
                          {"Shop", [](Scene& s) { s.CreateObject("shop"); }},
                          {"FootballLvl", [](Scene& s) { s.CreateObject("pitch"); }},
                          {"Study1", [](Scene& s) { s.CreateObject("lesson"); }}});
    engine->LoadSceneNow(0);
    Step();
    // The pointer belongs to this load of the menu and must not be used once another scene has
    // replaced it.
    menu = scene().Find("Menu")->GetComponent<UIMainMenu>();
  }
  // Find passes over inactive objects, which the tests below use as their check of what is
  // visible. Shown therefore works only for a text that is active.
  std::string Shown(const char* name) { return scene().Find(name)->GetComponent<Text>()->text; }
  std::string AnalyticsLines() {
    // A log that was never written cannot be opened and gives an empty string, which the tests
    // read as no event sent.
    std::ifstream in(Analytics::LogFile());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir;
  FakeAds* ads = nullptr;
  UIMainMenu* menu = nullptr;
};

TEST_F(MainMenu, BoosterTogglesAddAndTakeOffTheirPricesAndTheDisplayFollows) {
  Open(5000);
  EXPECT_EQ(Shown("Fee"), "200$");
  EXPECT_EQ(Shown("Cash"), "5000$");
  struct Toggle {
    void (*press)(UIMainMenu&);
    int fee;
    bool speed, energy, photo;
  };
  const auto speed = [](UIMainMenu& m) { m.Speed(); };
  const auto energy = [](UIMainMenu& m) { m.Energy(); };
  const auto photo = [](UIMainMenu& m) { m.Photo(); };
  // From the base of 200, speed adds 400 and energy and photo 300 each: 600, 900, 1200. Taking
  // them off in the same order gives 800, 500 and 200 again, so no toggle depends on the order of
  // the others.
  const Toggle steps[] = {{speed, 600, true, false, false},  {energy, 900, true, true, false},
                          {photo, 1200, true, true, true},   {speed, 800, false, true, true},
                          {energy, 500, false, false, true}, {photo, 200, false, false, false}};
  for (const Toggle& t : steps) {
    t.press(*menu);
    Step();
    EXPECT_EQ(menu->moneyForRun, t.fee);
    EXPECT_EQ(Shown("Fee"), std::to_string(t.fee) + "$");
    EXPECT_EQ(UIMainMenu::speed, t.speed);
    EXPECT_EQ(UIMainMenu::energy, t.energy);
    EXPECT_EQ(UIMainMenu::photo, t.photo);
    // Looked up among the inactive objects too, because the panel is expected to be hidden while a
    // booster is on.
    EXPECT_EQ(scene().FindIncludingInactive("NoBoosters")->activeSelf(), !t.speed && !t.energy && !t.photo);
  }
  menu->Speed();
  EXPECT_EQ(scene().Find("Speed")->GetComponent<Image>()->color, Color::Red()) << "the chosen picture";
}

TEST_F(MainMenu, WhoCannotPayLosesTheBoostersAndThenPlaysFree) {
  Open(100);
  // Speed makes the fee 200 + 400 = 600 against 100 in hand. The first press starts nothing: it
  // drops the boosters, sets the fee to 0 rather than back to 200, and warns for five seconds.
  menu->Speed();
  menu->ClickToPlay();
  EXPECT_FALSE(UIMainMenu::speed || UIMainMenu::energy || UIMainMenu::photo);
  EXPECT_EQ(menu->moneyForRun, 0);
  EXPECT_EQ(Shown("Fee"), "0$");
  EXPECT_FLOAT_EQ(menu->warnTimeMoney, 5);
  EXPECT_FALSE(menu->load);
  EXPECT_EQ(AnalyticsLines(), "");
  Step();
  EXPECT_TRUE(scene().Find("WarningMoney"));

  // With the fee now 0 the same button starts the run, the 100 stays untouched, and the event
  // reports all three boosters as off.
  menu->ClickToPlay();
  EXPECT_TRUE(menu->load);
  EXPECT_EQ(Prefs::GetInt(keys::Money), 100);
  EXPECT_NE(AnalyticsLines().find(R"("values":{"photo":false,"energy":false,"speed":false})"), std::string::npos);
  StepSeconds(1);
  EXPECT_EQ(scene().name(), "FootballLvl");
}

TEST_F(MainMenu, MoneyEqualToTheFeeIsEnoughAndAPaidRunIsPaidOnce) {
  // The base of 200 plus 300 for energy is exactly the 500 in hand, so the comparison must accept
  // equality. The second press finds a load under way and must neither charge again nor count as
  // unable to pay with 0 left.
  Open(500);
  menu->Energy();
  menu->ClickToPlay();
  menu->ClickToPlay();  // pressed again while the match loads
  EXPECT_EQ(Prefs::GetInt(keys::Money), 0);
  EXPECT_TRUE(menu->load);
  EXPECT_FALSE(scene().Find("Selecter"));
  EXPECT_TRUE(scene().Find("Loading"));
  // Stops the test on an empty ledger before runs[0] is read.
  ASSERT_EQ(RunLedger::runs.size(), 1u);
  EXPECT_EQ(RunLedger::runs[0].fee, 500);
  EXPECT_TRUE(RunLedger::runs[0].energy);
}

TEST_F(MainMenu, AFinishedVideoStartsAFreeRunWithAllFourBoosters) {
  Open(0);
  menu->Coat();
  EXPECT_EQ(ads->shown, "rewardedVideo");
  // Coat only asks for the video; the flags and the load come from this result, and no money is
  // taken.
  ads->done(ShowResult::Finished);
  EXPECT_TRUE(UIMainMenu::coat && UIMainMenu::speed && UIMainMenu::energy && UIMainMenu::photo);
  EXPECT_TRUE(menu->load);
  EXPECT_EQ(Prefs::GetInt(keys::Money), 0);
  EXPECT_EQ(AnalyticsLines(), "") << "no event for the rewarded run";
  StepSeconds(1);
  EXPECT_EQ(scene().name(), "FootballLvl");
  EXPECT_TRUE(UIMainMenu::coat) << "the flags carry into the run";
}

TEST_F(MainMenu, ASkippedFailedOrMissingVideoOnlyWarns) {
  Open(1000);
  for (ShowResult r : {ShowResult::Skipped, ShowResult::Failed}) {
    // Back to 0 in each round, so the 5 checked below can only come from this round's result.
    menu->warnTimeConn = 0;
    menu->Coat();
    ads->done(r);
    EXPECT_FLOAT_EQ(menu->warnTimeConn, 5);
    EXPECT_FALSE(menu->load);
    EXPECT_FALSE(UIMainMenu::coat || UIMainMenu::speed);
  }
  ads->ready = false;
  ads->shown.clear();
  menu->warnTimeConn = 0;
  menu->Coat();
  EXPECT_EQ(ads->shown, "");
  EXPECT_FLOAT_EQ(menu->warnTimeConn, 5);
  Step();
  EXPECT_TRUE(scene().Find("WarningConnection"));
  StepSeconds(5.1f);
  EXPECT_FALSE(scene().Find("WarningConnection")) << "gone after five seconds";
}

TEST_F(MainMenu, ReturningToTheMenuClearsTheBoosters) {
  // The flags are static and survive a scene change, so the menu has to clear them itself when it
  // starts.
  UIMainMenu::coat = UIMainMenu::speed = true;
  Open(100);
  EXPECT_FALSE(UIMainMenu::coat || UIMainMenu::speed);
}

TEST_F(MainMenu, TheStarTotalCountsAFourAsOneStar) {
  struct Case {
    std::vector<std::pair<int, int>> levels;  // key, level
    const char* shown;
  };
  std::vector<std::pair<int, int>> all;
  // Nine graded achievements at 3 stars make 27, and nine specials at level 4 count one each,
  // which gives the full 36. The middle case below is 3 + 1 + 2 = 6.
  for (int i = 0; i < 18; ++i) all.push_back({i, i < 9 ? 3 : 4});
  for (const Case& c : {Case{{}, "0/36"}, Case{{{0, 3}, {9, 4}, {4, 2}}, "6/36"}, Case{all, "36/36"}}) {
    // Removes the levels of the case before, which would otherwise add to this total.
    Prefs::DeleteAll();
    for (auto [key, level] : c.levels) Prefs::SetInt(keys::Achievement(key), level);
    Open(0);
    EXPECT_EQ(Shown("Stars"), c.shown);
  }
}

TEST_F(MainMenu, TimesShowMinutesAndSecondsWithoutHours) {
  // Fractions are dropped, so 59.9 shows 59, and whole hours vanish: 3725 is 1 hour, 2 minutes and
  // 5 seconds and shows 02:05. Negative, infinite and NaN times all show 00:00.
  const std::pair<double, const char*> cases[] = {{59.9, "00:59"}, {3600, "00:00"}, {3725, "02:05"}, {0, "00:00"},
                                                  {-5, "00:00"},   {HUGE_VAL, "00:00"}, {NAN, "00:00"}};
  for (auto [t, shown] : cases) EXPECT_EQ(MinutesSecondsText(t), shown) << t;
  Prefs::SetFloat(keys::BestTime, 59.9f);
  Prefs::SetFloat(keys::LastTime, 3600);
  Open(0);
  EXPECT_EQ(Shown("BestTime"), "00:59");
  EXPECT_EQ(Shown("LastTime"), "00:00");
}

TEST_F(MainMenu, MusicPlaysOnIntoTheShopOnly) {
  struct Case {
    void (*press)(UIMainMenu&);
    const char* scene;
    bool musicAfter;
  };
  const auto shop = [](UIMainMenu& m) { m.Shop(); };
  const auto play = [](UIMainMenu& m) { m.ClickToPlay(); };
  const auto lessons = [](UIMainMenu& m) { m.HowToPlay(); };
  // Each round opens the menu afresh, which makes new music if the last press ended it. The 1000
  // covers the fee of 200, so one press of play is enough to leave.
  for (const Case c : {Case{shop, "Shop", true}, Case{play, "FootballLvl", false}, Case{lessons, "Study1", false}}) {
    Open(1000);
    ASSERT_TRUE(scene().FindWithTag("song"));
    c.press(*menu);
    StepSeconds(1);
    EXPECT_EQ(scene().name(), c.scene);
    EXPECT_EQ(scene().FindWithTag("song") != nullptr, c.musicAfter) << c.scene;
  }
}

TEST(UiScript, LeavesTheResultsForTheGalleryOnlyAfterANewStar) {
  Prefs::OpenInMemory();
  for (bool newStar : {false, true}) {
    // A new engine for each round, destroyed at the end of the loop body and so before the store
    // is closed.
    Engine engine;
    engine.SetBuildList({{"FootballLvl", [](Scene& s) { s.CreateObject("Results").AddComponent<UiScript>(); }},
                         {"MainMenu", [](Scene& s) { s.CreateObject("menu"); }},
                         {"DreamRoom", [](Scene& s) { s.CreateObject("gallery"); }}});
    engine.LoadSceneNow(0);
    UiScript* ui = engine.scene().FindObjectOfType<UiScript>();
    ui->newAch = newStar;
    ui->ClickToAgain();
    // One frame is enough for the scene asked for by the click to be loaded.
    engine.RunFrame(Time::kHeadlessFrameTime);
    EXPECT_EQ(engine.scene().name(), newStar ? "DreamRoom" : "MainMenu");
  }
  Prefs::Close();
}

TEST(WarningUI, ShownAgainAfterHidingItDoesNotStartOver) {
  Prefs::OpenInMemory();
  {
    Engine engine;
    engine.SetBuildList({{"Test", [](Scene& s) { s.CreateObject("Warning").AddComponent<WarningUI>().baseSec = 1; }}});
    engine.LoadSceneNow(0);
    GameObject* warning = engine.scene().Find("Warning");
    // 25 frames fall short of the one second in baseSec and 35 go past it, so the hiding happens
    // between the two checks.
    for (int i = 0; i < 25; ++i) engine.RunFrame(Time::kHeadlessFrameTime);
    EXPECT_TRUE(warning->activeSelf());
    for (int i = 0; i < 10; ++i) engine.RunFrame(Time::kHeadlessFrameTime);
    EXPECT_FALSE(warning->activeSelf());
    warning->SetActive(true);
    engine.RunFrame(Time::kHeadlessFrameTime);
    EXPECT_FALSE(warning->activeSelf()) << "its countdown ran out once and does not restart";
  }
  Prefs::Close();
}

}  // namespace
}  // namespace pr::test
