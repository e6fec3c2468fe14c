// The end of a run: its order over time, the payout and its saved values, best values, the reveal.
#include "pitch/PrisonBar.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "core/SavedKeys.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFileWriter.h"
#include "platform/storage/Paths.h"
#include "platform/ui/Text.h"
#include "run/CameraMove.h"
#include "run/StewardFixture.h"

namespace pr::test {
namespace {

// Sets up a run that can be ended. The base fixture's scene already holds the player and the
// registry; BuildResults adds the capture bar, the objects it clears away, the result rows and a
// camera.
class PrisonBarTest : public StewardFixture {
 protected:
  void SetUp() override {
    StewardFixture::SetUp();
    Prefs::SetInt("Money", 500);
  }
  // labels is the number of result rows; 0 leaves the bar with an empty label array.
  void BuildResults(int labels = RunPayout::kLines) {
    Build(0, [labels](Scene& scene) {
      EnemyCount* registry = scene.Find("registry")->GetComponent<EnemyCount>();
      GameObject& barObject = scene.CreateObject("capture bar");
      PrisonBar& bar = barObject.AddComponent<PrisonBar>();
      registry->prison = &barObject;
      bar.player = scene.Find("Player");
      bar.score = &scene.CreateObject("timer", &barObject.transform()).AddComponent<Text>();
      for (const char* name : {"outer", "inner", "touch", "scoreTV", "enemyGenerator", "MoneyMaddnessUI", "blueWarn"}) {
        scene.CreateObject(name);
      }
      bar.outer = scene.Find("outer");
      bar.inner = scene.Find("inner");
      bar.touch = scene.Find("touch");
      bar.scoreTV = scene.Find("scoreTV");
      bar.enemyGenerator = scene.Find("enemyGenerator");
      bar.MoneyMaddnessUI = scene.Find("MoneyMaddnessUI");
      bar.blueWarn = scene.Find("blueWarn");
      GameObject& points = scene.CreateObject("points");
      points.SetActive(false);
      bar.points = &points;
      for (int i = 0; i < labels; ++i) {
        GameObject& row = scene.CreateObject("row " + std::to_string(i), &points.transform());
        row.SetActive(false);
        bar.scoreLabels.push_back(&row);
        // The modulo keeps the index within kLines; if more rows were asked for, the later ones
        // would replace the first entries.
        bar.score_logs[static_cast<std::size_t>(i % RunPayout::kLines)] = &row.AddComponent<Text>();
      }
      GameObject& lens = scene.CreateObject("Main Camera");
      lens.tag = "MainCamera";
      lens.AddComponent<Camera>();
      CameraMove& move = lens.AddComponent<CameraMove>();
      move.lrnlvl = true;  // no pull-in
      bar.cam = &move;
    });
    bar = scene().Find("capture bar")->GetComponent<PrisonBar>();
  }
  // Inactive objects count as existing, so a false result means destroyed and not merely hidden.
  bool Exists(const char* name) { return scene().FindIncludingInactive(name) != nullptr; }
  // Rows start inactive, so a plain search could miss them. The row must have been built, as the
  // result is used without a null check.
  bool RowShown(int i) { return scene().FindIncludingInactive("row " + std::to_string(i))->activeSelf(); }
  PrisonBar* bar = nullptr;
};

TEST_F(PrisonBarTest, EndsTheRunInOrderThenPaysThenRevealsRowByRow) {
  BuildResults();
  // At 30 steps a second, 31 steps take the clock just past its first second.
  Step(31);
  EXPECT_EQ(bar->score->text.substr(0, 5), "00:01") << "the timer runs on the capture bar";
  PointCounter::goals = 1;
  PointCounter::kills = 4;
  // Health below zero is what ends the run here; the bar picks it up during the next steps.
  registry->health = -1;
  Step(2);
  // The end: the pitch is cleared, the player stops; nothing is paid yet.
  for (const char* gone : {"outer", "inner", "touch", "scoreTV", "enemyGenerator", "MoneyMaddnessUI", "blueWarn"}) {
    EXPECT_FALSE(Exists(gone)) << gone;
  }
  EXPECT_TRUE(player->end);
  EXPECT_FALSE(PrisonBar::paid);
  EXPECT_FALSE(bar->points->activeSelf());
  // Starts at 2 to include the two steps already made since the health dropped.
  int framesToPay = 2;
  while (!PrisonBar::paid && framesToPay < 200) {
    Step(1);
    ++framesToPay;
  }
  EXPECT_NEAR(framesToPay / 30.0, 2.0, 0.1) << "the end view and the payout wait 2 seconds";
  ASSERT_TRUE(PrisonBar::paid);
  EXPECT_TRUE(bar->points->activeSelf());
  EXPECT_TRUE(bar->cam->end) << "the camera sways over the end view";
  // About 1 second of running and 2 of waiting make just over 3. The sum is 127, and with the 500
  // from SetUp the balance becomes 627.
  EXPECT_EQ(bar->money_income, 3 + 120 + 4) << "three whole seconds (the 2-second pause counts), a goal, four kills";
  EXPECT_EQ(bar->score_logs[14]->text, "127$");
  EXPECT_EQ(Prefs::GetInt(keys::Money), 627);
  EXPECT_EQ(Prefs::GetInt(keys::LastScore), 127);
  EXPECT_EQ(Prefs::GetInt(keys::BestScore), 127);
  float savedTime = Prefs::GetFloat(keys::LastTime);
  EXPECT_NEAR(savedTime, bar->sec, 1e-4);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::DailyRunLast), savedTime);
  // No earlier best is stored, so this run sets it and the last, daily and best times all agree.
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::BestTime), savedTime);
  // The reveal: 1.2 s later, then one row every 0.2 s, then the bar goes (and its timer stops).
  StepSeconds(1.1f);
  EXPECT_FALSE(RowShown(0));
  StepSeconds(0.2f);
  EXPECT_TRUE(RowShown(0));
  EXPECT_FALSE(RowShown(1));
  StepSeconds(0.2f);
  EXPECT_TRUE(RowShown(1));
  EXPECT_FALSE(RowShown(2));
  // Row 14 is due 1.2 + 14 * 0.2 = 4.0 s after the payout. This wait ends at 4.1 s, before the bar
  // goes at 4.2 s, and the next one ends at 4.3 s.
  StepSeconds(2.6f);
  EXPECT_TRUE(RowShown(14));
  EXPECT_FALSE(PrisonBar::revealed);
  EXPECT_TRUE(bar->gameObject().activeSelf());
  StepSeconds(0.2f);
  EXPECT_TRUE(PrisonBar::revealed);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  float stopped = bar->sec;
  Step(10);
  EXPECT_EQ(bar->sec, stopped);
  EXPECT_EQ(Prefs::GetInt(keys::Money), 627) << "paid once";
}

TEST_F(PrisonBarTest, EndViewsPlaceTheCamera) {
  for (int view : {0, 1}) {
    SCOPED_TRACE(view);
    BuildResults();
    // Must be set before End, which places the camera. Calling End directly also avoids the
    // two-second wait.
    bar->forcedEndView = view;
    bar->End();
    Vec3 want = view == 0 ? Vec3{101.2f, 23.4f, -70.5f} : Vec3{-87, 13.9f, 0};
    Vec3 at = bar->cam->transform().position();
    EXPECT_NEAR(at.x, want.x, 1e-3);
    EXPECT_NEAR(at.y, want.y, 1e-3);
    EXPECT_NEAR(at.z, want.z, 1e-3);
    EXPECT_EQ(bar->cam->end_type, view);
    Camera* lens = Camera::main();
    EXPECT_EQ(lens->farClipPlane, 250);
    if (view == 1) {
      EXPECT_EQ(lens->fieldOfView, 40);
    }
  }
}

TEST_F(PrisonBarTest, MinutesWrapAtAnHourWhileSavedTimesKeepEverySecond) {
  BuildResults();
  bar->sec = 3665.2f;  // 1 h 1 min 5 s
  Step(1);
  EXPECT_EQ(bar->score->text.substr(0, 5), "01:05");
  bar->End();
  EXPECT_EQ(bar->score_logs[0]->text, "01:05");
  // The pay follows the wrapped clock, 1 * 60 + 5 = 65, and not the 3665 seconds that are saved as
  // the time.
  EXPECT_EQ(bar->score_logs[1]->text, "65$");
  EXPECT_EQ(bar->money_income, 65);
  EXPECT_NEAR(Prefs::GetFloat(keys::LastTime), 3665.2f, 0.1f);
  EXPECT_NEAR(Prefs::GetFloat(keys::BestTime), 3665.2f, 0.1f);
  EXPECT_NEAR(Prefs::GetFloat(keys::DailyRunLast), 3665.2f, 0.1f);
}

TEST_F(PrisonBarTest, BestValuesMoveOnlyWhenStrictlyBeaten) {
  BuildResults();
  struct Case {
    float sec;
    int income;
    float bestTimeAfter;
    int bestScoreAfter;
  };
  // Stored bests carry over from case to case, and time and score are judged separately: 80.5 s
  // raises the time while 300 is still a tie, then 301 raises the score while the time ties.
  Prefs::SetFloat(keys::BestTime, 80);
  Prefs::SetInt(keys::BestScore, 300);
  // In turn: a tie, a longer run, a richer one, a worse one.
  for (Case c : {Case{80, 300, 80, 300}, Case{80.5f, 300, 80.5f, 300}, Case{80.5f, 301, 80.5f, 301},
                 Case{10, 5, 80.5f, 301}}) {
    bar->sec = c.sec;
    bar->money_income = c.income;
    bar->BestScores();
    EXPECT_EQ(Prefs::GetFloat(keys::BestTime), c.bestTimeAfter) << c.sec;
    EXPECT_EQ(Prefs::GetInt(keys::BestScore), c.bestScoreAfter) << c.income;
  }
}

TEST_F(PrisonBarTest, MoneyNearTheLimitSaturatesInsteadOfTurningNegative) {
  BuildResults();
  // Only 10 below the largest int, while 100 seconds of running pay more than that, so a plain
  // addition would overflow.
  Prefs::SetInt(keys::Money, std::numeric_limits<int>::max() - 10);
  bar->sec = 100;
  Step(1);
  bar->End();
  EXPECT_EQ(Prefs::GetInt(keys::Money), std::numeric_limits<int>::max());
}

TEST_F(PrisonBarTest, AnEmptyLabelArrayPutsTheBarAwayWhenTheRevealStarts) {
  BuildResults(0);
  // Called without End, so this covers the reveal alone: with no rows to show, it finishes within
  // the call.
  bar->DrawLog();
  EXPECT_FALSE(bar->gameObject().activeSelf());
  EXPECT_TRUE(PrisonBar::revealed);
}

TEST_F(PrisonBarTest, AStoreFailingMidwayThroughThePayoutKeepsNoneOfIt) {
  // The process id in the name keeps test processes running at the same time from sharing a file.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("pitchrun-payout-" + std::to_string(getpid()) + ".db");
  std::filesystem::remove(file);
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  Prefs::SetInt(keys::Money, 500);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // A second connection installs a trigger that makes SQLite refuse the LastScore entry, so the
  // payout fails at that write while other keys would still be accepted.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER fail BEFORE INSERT ON prefs WHEN NEW.key = 'LastScore' "
                         "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  BuildResults();
  // 70 seconds give a time and an income above zero, so there are new bests to save and their
  // absence below means something.
  bar->sec = 70;
  // Captured to keep the expected error message out of the test output; the text itself is not
  // checked.
  testing::internal::CaptureStderr();
  bar->End();
  testing::internal::GetCapturedStderr();
  // The 500 was stored before the trigger existed. Money and records must be saved together or not
  // at all, so the old balance has to survive.
  EXPECT_EQ(Prefs::GetInt(keys::Money), 500);
  for (auto key : {keys::BestTime, keys::BestScore, keys::DailyRunLast, keys::LastTime}) {
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
  }
  // The store is closed before its files are deleted, including the -wal and -shm files that
  // SQLite can keep beside a database.
  Prefs::Close();
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

TEST_F(PrisonBarTest, HeadlessNothingIsDrawnAndNoPictureIsWritten) {
  std::filesystem::path cache =
      std::filesystem::temp_directory_path() / ("pitchrun-cache-" + std::to_string(getpid()));
  std::filesystem::remove_all(cache);
  std::filesystem::create_directories(cache);
  // An empty cache directory of its own, so a picture found there could only come from this test.
  Paths::SetCacheDir(cache);
  BuildResults();
  testing::internal::CaptureStderr();
  bar->TakeScreen();
  // Called twice because a message about the missing picture may appear once at most, not once per
  // call.
  bar->TakeScreen();
  Step(2);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
  // Flushed before the check, so that a picture still waiting to be written would be on disk by
  // then.
  PngFileWriter::Shared().Flush();
  EXPECT_FALSE(std::filesystem::exists(cache / PrisonBar::kSharedImage));
  std::filesystem::remove_all(cache);
}

}  // namespace
}  // namespace pr::test
