// The saved store: typed values, damage recovery, writes that survive a kill, and the faults that
// must never cost a player an intact store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/storage/Prefs.h"
#include "support/ChildProcess.h"

namespace pr::test {
namespace {

// Checks Prefs, a key and value store in an SQLite file, by writing through it, harming or filling
// the file from outside, and opening it again. Prefs is static, so one store is open at a time and
// the fixture closes it after each test. Hand reaches the same file by a connection of its own,
// and DiskLimit makes SQLite refuse to grow a file. PrefsOpening runs one open for each OpenFault
// row, while tests that need a kill or fewer rights use a child process.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("pitchrun-prefs-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    // For a parameterised test the name holds a slash, as in
    // MovesAsideOnlyWhatIsNotAnIntactStore/CorruptPage, so there can be two levels to create.
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // The store is closed first so that no connection still has the file open when its folder
    // goes.
    Prefs::Close();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

// A second connection to a store file, as another program (or a hand) would open it.
class Hand {
 public:
  explicit Hand(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
  // Closing also rolls back an open transaction and drops its locks, so a Hand blocks others just
  // as long as it lives.
  ~Hand() { sqlite3_close(db_); }
  // A copy would close the same connection twice.
  Hand(const Hand&) = delete;
  Hand& operator=(const Hand&) = delete;
  void Run(const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << "\n" << sql;
  }
  /// The first column of the first row, as text ("" when there is none).
  std::string One(const std::string& sql) {
    // It stays null when the SQL does not compile, and sqlite3_finalize accepts null.
    sqlite3_stmt* s = nullptr;
    std::string out;
    // The text pointer is null for an SQL NULL, which therefore also gives "". The text belongs to
    // the statement, so it is copied before the finalize.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW &&
        sqlite3_column_text(s, 0))
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Reads the whole file without translating anything. A missing file gives "" just as an empty one
// does.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool AnythingMovedAside(const std::filesystem::path& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
  return false;
}

// A store with a few values, closed, so everything is in the main file.
void MakeStore(const std::filesystem::path& file) {
  // A file that does not exist yet counts as Opened, not Recovered.
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  // PrefsOpening looks for this amount after each open that should succeed.
  Prefs::SetInt("Money", 4321);
  Prefs::SetInt("first", 1);
  Prefs::SetString("Settings_Lang", "ru");
  Prefs::Close();
}

// Stands in for a full disk through SQLite's own limit: every connection opened while `atOpen` is
// set may not grow its file by a page, and `first` is the first one opened (the store's), to fill
// up later.
struct DiskLimit {
  static inline bool atOpen = false;
  static inline sqlite3* first = nullptr;
  static int Hook(sqlite3* db, char**, const sqlite3_api_routines*) {
    // The first connection opened after Install is remembered until Remove, so the store has to be
    // opened before any Hand.
    if (!first) first = db;
    // SQLite does not set this limit below the file's present size. An empty file is therefore
    // held to one page, while an existing store keeps its pages and just cannot add more.
    if (atOpen) sqlite3_exec(db, "PRAGMA max_page_count=1;", nullptr, nullptr, nullptr);
    // Any other code would make the open itself fail.
    return SQLITE_OK;
  }
  // The hook applies to the whole process, but only to connections opened from now on. The cast is
  // there because SQLite takes the hook as a plain void function.
  static void Install() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Hook)); }
  // Does no harm when nothing was installed, so PrefsOpening can call it for every row.
  static void Remove() {
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Hook));
    atOpen = false;
    first = nullptr;
  }
  // Works on a connection that is already open, so a store can save some values first and run out
  // of room later.
  static void Fill() { sqlite3_exec(first, "PRAGMA max_page_count=1;", nullptr, nullptr, nullptr); }
  static void Free() { sqlite3_exec(first, "PRAGMA max_page_count=1000000;", nullptr, nullptr, nullptr); }
};

TEST_F(PrefsTest, ReadsWhatWasWrittenAndAbsentOrMistypedKeysAsZero) {
  ASSERT_EQ(Prefs::Open(dir / "prefs.db"), Prefs::OpenResult::Opened);
  Prefs::SetInt("Money", 500);
  Prefs::SetFloat("BestTime", 61.5f);
  Prefs::SetString("Settings_Lang", "ru");
  EXPECT_EQ(Prefs::GetInt("Money"), 500);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("BestTime"), 61.5f);
  EXPECT_EQ(Prefs::GetString("Settings_Lang"), "ru");
  EXPECT_EQ(Prefs::GetInt("Nothing"), 0);
  EXPECT_EQ(Prefs::GetString("Nothing"), "");
  // Another type than the one written reads as absent, but the key exists.
  EXPECT_EQ(Prefs::GetString("Money"), "");
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Money"), 0.0f);
  EXPECT_EQ(Prefs::GetInt("Settings_Lang"), 0);
  EXPECT_TRUE(Prefs::HasKey("Money"));
  Prefs::SetString("Money", "lots");  // a new write replaces value and type
  // The earlier 500 is gone: the key now holds text, which an integer read treats as absent.
  EXPECT_EQ(Prefs::GetInt("Money"), 0);
}

TEST_F(PrefsTest, KeepsValuesAcrossReopenAndDeleteAllEmptiesTheStore) {
  ASSERT_EQ(Prefs::Open(dir / "prefs.db"), Prefs::OpenResult::Opened);
  Prefs::SetInt("first", 1);
  // Closing and opening again means the value has to come from the file and not from memory.
  Prefs::Close();
  ASSERT_EQ(Prefs::Open(dir / "prefs.db"), Prefs::OpenResult::Opened);
  EXPECT_TRUE(Prefs::HasKey("first"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("first"));
  EXPECT_TRUE(Prefs::All().empty());
}

TEST_F(PrefsTest, MovesADamagedFileAsideAndStartsFresh) {
  {
    std::ofstream junk(dir / "prefs.db", std::ios::binary);
    // The text lacks the header that starts an SQLite file, so there is nothing in it to salvage.
    junk << "this is not a database, just a scribbled-over file of some length............";
  }
  std::string why;
  std::filesystem::path movedTo;
  ASSERT_EQ(Prefs::Open(dir / "prefs.db", &why, &movedTo), Prefs::OpenResult::Recovered);
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(std::filesystem::exists(movedTo));
  EXPECT_NE(movedTo.filename().string().find("prefs.db.damaged-"), std::string::npos);
  // The store opened in place of the damaged one takes writes at once.
  Prefs::SetInt("Money", 7);
  EXPECT_EQ(Prefs::GetInt("Money"), 7);
}

TEST_F(PrefsTest, AWriteThatReturnedSurvivesSigkill) {
  std::filesystem::path file = dir / "prefs.db";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    // The store is opened after the fork because an SQLite connection must not be carried into a
    // child process.
    Prefs::Open(file);
    Prefs::SetInt("Money", 1234);
    Prefs::SetString("Settings_Lang", "ru");
    // Sent only after both writes have returned, so the parent's kill cannot come before them.
    char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(3);
    for (;;) pause();  // killed here, with the store still open
  }
  // With its own copy of the write end closed, the parent's read returns 0 if the child dies
  // early, instead of waiting forever.
  close(ready[1]);
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // Shows that the signal ended the child, not an exit of its own.
  ASSERT_TRUE(WIFSIGNALED(status));

  // A store that was never closed must open as usual and not count as damaged.
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  EXPECT_EQ(Prefs::GetInt("Money"), 1234);
  EXPECT_EQ(Prefs::GetString("Settings_Lang"), "ru");
}

// One way an open can go wrong. `make` prepares the file and can leave a connection in `holder`,
// which the test keeps until its end, so that a lock lasts through the open. An empty `says`
// matches any reason, because find gives 0 for an empty string.
struct OpenFault {
  const char* name;
  std::function<void(const std::filesystem::path& file, std::unique_ptr<Hand>& holder)> make;
  Prefs::OpenResult result;
  const char* says;  // part of the reason given
};

// GoogleTest prints a parameter through this function; without it a failure would show the
// struct's raw bytes.
void PrintTo(const OpenFault& fault, std::ostream* out) { *out << fault.name; }

class PrefsOpening : public PrefsTest, public ::testing::WithParamInterface<OpenFault> {};

// Only a file that is no store of ours is moved aside; whatever else stops the open leaves the file
// byte for byte as it was.
TEST_P(PrefsOpening, MovesAsideOnlyWhatIsNotAnIntactStore) {
  const OpenFault& fault = GetParam();
  std::filesystem::path file = dir / "prefs.db";
  std::unique_ptr<Hand> holder;
  fault.make(file, holder);
  // Taken after the fault is in place, so the comparison covers only what Open does.
  std::string before = Bytes(file);
  std::string why;
  Prefs::OpenResult result = Prefs::Open(file, &why);
  // Removed before the checks, so the hook cannot reach the stores of later tests.
  DiskLimit::Remove();
  EXPECT_EQ(result, fault.result) << why;
  EXPECT_NE(why.find(fault.says), std::string::npos) << why;
  bool moved = fault.result == Prefs::OpenResult::Recovered;
  EXPECT_EQ(AnythingMovedAside(dir), moved);
  if (!moved && !before.empty()) {  // an empty file holds nothing to keep
    // Compared inside EXPECT_TRUE so that a failure does not print the binary contents.
    EXPECT_TRUE(Bytes(file) == before) << "the file is kept exactly as it was";
  }
  if (result == Prefs::OpenResult::Opened) {
    EXPECT_EQ(Prefs::GetInt("Money"), 4321);
  }
}

// Each row becomes a test of its own, named by the function at the end. GoogleTest wants letters,
// digits and underscores there, so row names have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Faults, PrefsOpening,
    ::testing::Values(
        OpenFault{"CorruptPage",
                  [](const std::filesystem::path& file, std::unique_ptr<Hand>&) {
                    MakeStore(file);
                    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
                    // With pages of 4096 bytes this is the start of the second page. The first,
                    // with the header and the schema, stays whole, so the file still looks like a
                    // store until its contents are checked.
                    f.seekp(4096);
                    f << std::string(4096, '\x5a');
                  },
                  Prefs::OpenResult::Recovered, "integrity check"},
        OpenFault{"AnIndexThatDisagreesWithItsTable",
                  [](const std::filesystem::path& file, std::unique_ptr<Hand>&) {
                    // Two stores alike but for one key; the second one's key index goes into the first.
                    std::filesystem::path twin = file.parent_path() / "twin.db";
                    // Both keys have five letters, so the two files are laid out alike and a page
                    // of one fits into the other.
                    for (const auto& [path, key] : {std::pair{file, "Money"}, std::pair{twin, "Mxney"}}) {
                      ASSERT_EQ(Prefs::Open(path), Prefs::OpenResult::Opened);
                      Prefs::SetInt(key, 4321);
                      Prefs::Close();
                    }
                    // The key index is the page after the table's in a fresh store.
                    std::string page = Bytes(twin).substr(2 * 4096, 4096);
                    std::filesystem::remove(twin);
                    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
                    // The third page starts at byte 8192. It is well formed in itself, but it
                    // lists Mxney where the table has Money, so only comparing index and table
                    // shows the damage.
                    f.seekp(2 * 4096);
                    f << page;
                  },
                  Prefs::OpenResult::Recovered, "integrity check"},
        OpenFault{"ATableThatAllowsNulls",
                  [](const std::filesystem::path& file, std::unique_ptr<Hand>&) {
                    // The column names are right, but the columns have no types and the key may be
                    // NULL. The temporary Hand closes at the end of this statement, before Prefs
                    // opens the file.
                    Hand(file).Run("CREATE TABLE prefs(key, type, value); INSERT INTO prefs VALUES(NULL, NULL, NULL);");
                  },
                  Prefs::OpenResult::Recovered, "not the game's"},
        OpenFault{"AViewNamedPrefs",
                  [](const std::filesystem::path& file, std::unique_ptr<Hand>&) {
                    // SQLite ignores case in names, so this view takes the place of the prefs
                    // table and even offers the same columns.
                    Hand(file).Run("CREATE VIEW PREFS AS SELECT 'Money' AS key, 'int' AS type, 1 AS value;");
                  },
                  Prefs::OpenResult::Recovered, "not the game's"},
        OpenFault{"OtherTablesBesideOurs",
                  [](const std::filesystem::path& file, std::unique_ptr<Hand>&) {
                    MakeStore(file);
                    // A table from elsewhere does not make the store any less intact, so it must
                    // open with its values.
                    Hand(file).Run("CREATE TABLE leaderboard(name TEXT, score INTEGER);");
                  },
                  Prefs::OpenResult::Opened, ""},
        OpenFault{"LockedByAnotherProgram",
                  [](const std::filesystem::path& file, std::unique_ptr<Hand>& holder) {
                    MakeStore(file);
                    holder = std::make_unique<Hand>(file);
                    // In WAL mode BEGIN EXCLUSIVE alone still lets others read, and the locking
                    // mode shuts them out as well. The update is never committed, so the zero does
                    // not replace the saved balance.
                    holder->Run("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 0;");
                  },
                  Prefs::OpenResult::Failed, "close that program"},
        OpenFault{"DiskFullWhenTheStoreIsNew",
                  [](const std::filesystem::path& file, std::unique_ptr<Hand>&) {
                    std::ofstream{file};  // what a first launch leaves when it dies at once
                    DiskLimit::Install();
                    // The hook reads this at each open, so the store's connection gets one page,
                    // too few for the schema, the table and its index.
                    DiskLimit::atOpen = true;
                  },
                  Prefs::OpenResult::Failed, "free some space"},
        OpenFault{"DiskFullWithAStoreThatNeedsNoSpaceToOpen",
                  [](const std::filesystem::path& file, std::unique_ptr<Hand>&) {
                    // The store is built before the hook is installed, so the limit does not
                    // affect its making.
                    MakeStore(file);
                    DiskLimit::Install();
                    DiskLimit::atOpen = true;
                  },
                  Prefs::OpenResult::Opened, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, ReadsMalformedRowsAsAbsentAndNumbersSaturatedToTheirType) {
  std::filesystem::path file = dir / "prefs.db";
  MakeStore(file);
  // These rows go in by hand because Prefs pairs each value with its own type. REPLACE is needed
  // for Money and Settings_Lang, which MakeStore has already written.
  Hand(file).Run(
      "INSERT INTO prefs VALUES(NULL, 'int', 5);"
      "INSERT OR REPLACE INTO prefs VALUES"
      "('Money', 'int', 2147483648), ('Low', 'int', -9223372036854775808), ('Settings_Vibration', 'int', 1099511627777),"
      "('IntAsText', 'int', '12'), ('IntAsReal', 'int', 1.5), ('IntAsBlob', 'int', x'01'),"
      "('BestTime', 'float', 1e300), ('LastTime', 'float', -1e300), ('Whole', 'float', 600),"
      "('FloatAsText', 'float', '2.5'), ('TextAsInt', 'text', 5), ('Settings_Lang', 'text', 'en');");
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  // The stored number is one more than an int can hold.
  EXPECT_EQ(Prefs::GetInt("Money"), INT_MAX);
  EXPECT_EQ(Prefs::GetInt("Low"), INT_MIN);
  // The stored number is 2 to the 40th plus 1.
  EXPECT_EQ(Prefs::GetInt("Settings_Vibration"), INT_MAX) << "not cut to its low 32 bits (1)";
  // 1e300 is beyond a float and stops at the largest finite one instead of becoming infinite.
  EXPECT_EQ(Prefs::GetFloat("BestTime"), FLT_MAX);
  EXPECT_EQ(Prefs::GetFloat("LastTime"), -FLT_MAX);
  // A whole number stored under the float type is still a number, so it is read and not treated as
  // malformed.
  EXPECT_EQ(Prefs::GetFloat("Whole"), 600.0f);
  EXPECT_EQ(Prefs::GetString("Settings_Lang"), "en");
  for (const char* key : {"IntAsText", "IntAsReal", "IntAsBlob", "FloatAsText", "TextAsInt"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(Prefs::HasKey(key));
    // A default of -7 tells an absent key from one that was read as 0.
    EXPECT_EQ(Prefs::GetInt(key, -7), -7);
    EXPECT_EQ(Prefs::GetFloat(key, -7), -7.0f);
    EXPECT_EQ(Prefs::GetString(key, "none"), "none");
  }
  // What a report lists is what the game reads: the NULL key and malformed rows are left out.
  std::vector<std::string> keys;
  for (const auto& e : Prefs::All()) keys.push_back(e.key);
  // The keys come in byte order, capitals first, which puts "first" at the end.
  EXPECT_EQ(keys, (std::vector<std::string>{"BestTime", "LastTime", "Low", "Money", "Settings_Lang", "Settings_Vibration",
                                            "Whole", "first"}));
  // Money is fourth in that order, and the list gives the same saturated value as GetInt.
  EXPECT_EQ(std::get<int>(Prefs::All()[3].value), INT_MAX);
}

TEST_F(PrefsTest, AWriteTheDiskRefusesIsKeptSaidOnceAndSavedWithTheNext) {
  std::filesystem::path file = dir / "prefs.db";
  // Installed before the open, so that the store's connection is the one Fill and Free act on.
  DiskLimit::Install();
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  Prefs::SetInt("Money", 500);
  DiskLimit::Fill();
  std::string poster(20000, 'x');  // needs pages the full disk does not have
  ::testing::internal::CaptureStderr();
  Prefs::SetString("Poster", poster);
  Prefs::SetInt("Money", 650);
  Prefs::SetInt("first", 1);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Prefs::GetInt("Money"), 650) << "the game reads what it wrote";
  EXPECT_EQ(Prefs::GetString("Poster"), poster);
  EXPECT_TRUE(Prefs::HasKey("first"));
  EXPECT_NE(said.find("free some space"), std::string::npos) << said;
  // The first and the last place of the prefix are the same only if there is no second message.
  EXPECT_EQ(said.find("pitchrun:"), said.rfind("pitchrun:")) << "said once, not once per write:\n" << said;

  DiskLimit::Free();
  ::testing::internal::CaptureStderr();
  // This write also carries the ones held back while the disk was full.
  Prefs::SetInt("TotalRuns", 3);
  Prefs::Close();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // The next open then runs without the hook, and the values below have to come from the file.
  DiskLimit::Remove();
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  EXPECT_EQ(Prefs::GetInt("Money"), 650);
  EXPECT_EQ(Prefs::GetString("Poster"), poster);
  EXPECT_EQ(Prefs::GetInt("first"), 1);
  EXPECT_EQ(Prefs::GetInt("TotalRuns"), 3);
}

// A payout on a full disk: nothing of it reaches the file, all of it is read back, and the next
// write once there is room saves it whole.
TEST_F(PrefsTest, ATransactionTheDiskRefusesIsKeptWholeForTheNextWrite) {
  std::filesystem::path file = dir / "prefs.db";
  DiskLimit::Install();
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  Prefs::SetInt("Money", 500);
  DiskLimit::Fill();
  ::testing::internal::CaptureStderr();
  {
    Prefs::Transaction payout;
    Prefs::SetInt("Money", 900);
    Prefs::SetString("Poster", std::string(20000, 'x'));
    // Commit reports that nothing was saved, yet the values stay readable. A transaction whose
    // write the database itself rejects is dropped instead, as PrefsTransactionTest shows.
    EXPECT_FALSE(payout.Commit());
  }
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("free some space"), std::string::npos) << said;
  EXPECT_EQ(Prefs::GetInt("Money"), 900);
  // A separate connection sees only what was committed to the file. The hook leaves it alone,
  // since `first` is already taken and `atOpen` is off.
  EXPECT_EQ(Hand(file).One("SELECT value FROM prefs WHERE key = 'Money';"), "500") << "not half a payout on disk";
  DiskLimit::Free();
  Prefs::SetInt("LastScore", 400);
  Prefs::Close();
  DiskLimit::Remove();
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  EXPECT_EQ(Prefs::GetInt("Money"), 900);
  EXPECT_EQ(Prefs::GetString("Poster").size(), 20000u);
  EXPECT_EQ(Prefs::GetInt("LastScore"), 400);
}

TEST_F(PrefsTest, AReadOnlyFileIsReadAndItsChangesLastOnlyTheRun) {
  std::filesystem::path file = dir / "prefs.db";
  MakeStore(file);
  // The child has fewer rights, so the folder is opened to everyone and only the file's own mode
  // stands in the way of writing.
  std::filesystem::permissions(dir, std::filesystem::perms::all);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  std::string before = Bytes(file);
  // Root ignores permission bits, so the read-only open is tried in a child without privileges.
  int status = RunInChild(
      [&] {
        std::string why;
        // Each step returns its own number, so the status checked in the parent tells which one
        // failed.
        if (Prefs::Open(file, &why) != Prefs::OpenResult::ReadOnly) return 1;
        if (why.find("cannot be written") == std::string::npos || Prefs::KeepsChanges()) return 2;
        if (Prefs::GetInt("Money") != 4321 || Prefs::GetString("Settings_Lang") != "ru") return 3;
        Prefs::SetInt("Money", 10);
        Prefs::DeleteAll();
        Prefs::SetInt("first", 1);
        // Money reads 0, neither the 10 just set nor the 4321 in the file, so DeleteAll hides
        // saved values as well for the rest of the run.
        if (Prefs::GetInt("Money") != 0 || Prefs::GetInt("first") != 1) return 4;
        Prefs::Close();
        return 0;
      },
      {.unprivileged = true, .stderrFile = dir / "stderr.txt"});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Bytes(dir / "stderr.txt"), "") << "a read-only store says nothing per write";
  EXPECT_EQ(Bytes(file), before);
  EXPECT_FALSE(AnythingMovedAside(dir));
}

}  // namespace
}  // namespace pr::test
