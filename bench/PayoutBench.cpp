// The end-of-run payout's saved writes: how many syncs to disk they cost (goal: one in all) and
// how long they take, on a real file store. A wrapper file system counts SQLite's syncs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "core/SavedKeys.h"
#include "pitch/PrisonBar.h"
#include "platform/scene/Engine.h"
#include "platform/services/GamesService.h"
#include "platform/storage/Prefs.h"

namespace {

// A running total that is never reset, so readers take the difference between two readings.
std::atomic<int> g_syncs{0};
// SQLite keeps a pointer to a registered file system, so this has to live as long as the process.
sqlite3_vfs g_counting;
sqlite3_vfs* g_real = nullptr;
sqlite3_io_methods g_countingMethods;
const sqlite3_io_methods* g_realMethods = nullptr;

// A file of the wrapper: the real file right after our method table pointer.
struct CountingFile {
  // Has to stay the first member, since SQLite's sqlite3_file pointer is cast straight to
  // CountingFile and back.
  sqlite3_file base;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

// Counts before forwarding, so a sync that fails is counted too.
int CountingSync(sqlite3_file* file, int flags) {
  ++g_syncs;
  sqlite3_file* real = reinterpret_cast<CountingFile*>(file)->real();
  return real->pMethods->xSync(real, flags);
}

// Without captures the lambda converts to a plain function pointer, and the method slot it is
// assigned to fixes the argument types. The real method is looked up through the file at each
// call.
#define FORWARD(name, ...)                                                           \
  [](sqlite3_file* f, auto... args) {                                                \
    sqlite3_file* real = reinterpret_cast<CountingFile*>(f)->real();                 \
    return real->pMethods->name(real, args...);                                      \
  }

int CountingOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  CountingFile* wrapper = reinterpret_cast<CountingFile*>(file);
  // The real file system gets its own pointer and the storage behind the wrapper, so it never sees
  // the wrapper.
  int rc = g_real->xOpen(g_real, name, wrapper->real(), flags, outFlags);
  if (rc != SQLITE_OK) {
    // Null methods tell SQLite that there is nothing to close after a failed open.
    file->pMethods = nullptr;
    return rc;
  }
  // The first successful open fills the table that all wrapped files share. The copy keeps the
  // real table's version number, which tells SQLite which methods it may call.
  if (!g_realMethods) {
    g_realMethods = wrapper->real()->pMethods;
    g_countingMethods = *g_realMethods;
    g_countingMethods.xClose = [](sqlite3_file* f) {
      sqlite3_file* real = reinterpret_cast<CountingFile*>(f)->real();
      return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    };
    g_countingMethods.xRead = FORWARD(xRead);
    g_countingMethods.xWrite = FORWARD(xWrite);
    g_countingMethods.xTruncate = FORWARD(xTruncate);
    g_countingMethods.xSync = CountingSync;
    g_countingMethods.xFileSize = FORWARD(xFileSize);
    g_countingMethods.xLock = FORWARD(xLock);
    g_countingMethods.xUnlock = FORWARD(xUnlock);
    g_countingMethods.xCheckReservedLock = FORWARD(xCheckReservedLock);
    g_countingMethods.xFileControl = FORWARD(xFileControl);
    g_countingMethods.xSectorSize = FORWARD(xSectorSize);
    g_countingMethods.xDeviceCharacteristics = FORWARD(xDeviceCharacteristics);
    g_countingMethods.xShmMap = FORWARD(xShmMap);
    g_countingMethods.xShmLock = FORWARD(xShmLock);
    g_countingMethods.xShmBarrier = [](sqlite3_file* f) {
      sqlite3_file* real = reinterpret_cast<CountingFile*>(f)->real();
      real->pMethods->xShmBarrier(real);
    };
    g_countingMethods.xShmUnmap = FORWARD(xShmUnmap);
    g_countingMethods.xFetch = FORWARD(xFetch);
    g_countingMethods.xUnfetch = FORWARD(xUnfetch);
  }
  file->pMethods = &g_countingMethods;
  return SQLITE_OK;
}

void InstallCountingFileSystem() {
  // The library may call a benchmark function several times. A second pass would find the counting
  // system as the default and make CountingOpen forward to itself.
  if (g_real) return;
  g_real = sqlite3_vfs_find(nullptr);
  g_counting = *g_real;
  g_counting.zName = "counting";
  // SQLite allocates this many bytes per file: the wrapper, then the room that real() points to.
  g_counting.szOsFile = static_cast<int>(sizeof(CountingFile)) + g_real->szOsFile;
  g_counting.xOpen = CountingOpen;
  // The 1 makes it the default for connections that name no file system, so this must precede
  // Prefs::Open.
  sqlite3_vfs_register(&g_counting, 1);
}


void PayoutSyncs(benchmark::State& state) {
  InstallCountingFileSystem();
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pitchrun-bench-payout-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  pr::Prefs::Open(dir / "prefs.db");
  pr::Prefs::SetInt(pr::keys::Money, 500);
  pr::Engine engine;
  engine.SetBuildList({{"Payout", [](pr::Scene& scene) { scene.CreateObject("bar").AddComponent<pr::PrisonBar>(); }}});
  engine.LoadSceneNow(0);
  engine.RunFrame(1.0f / 30);
  pr::PrisonBar* bar = engine.scene().FindObjectOfType<pr::PrisonBar>();
  pr::GamesService::Current().Authenticate({});  // so the leaderboard row is in the payout too
  int syncs = 0;
  for (auto _ : state) {
    bar->sec += 1;  // each payout changes every value, as a real run does
    bar->seconds = static_cast<float>(state.iterations() % 60);
    int before = g_syncs;
    bar->DrawScores();
    // Overwritten each time round, so the counter reports the last payout and not a mean.
    syncs = g_syncs - before;
  }
  state.counters["syncs_per_payout"] = syncs;
  state.counters["goal_syncs"] = 1;
  // For comparison: the same six writes, each its own transaction.
  int before = g_syncs;
  pr::Prefs::SetFloat(pr::keys::BestTime, bar->sec + 1);
  pr::Prefs::SetInt(pr::keys::BestScore, bar->money_income + 1);
  pr::Prefs::SetInt(pr::keys::Money, pr::Prefs::GetInt(pr::keys::Money) + 1);
  pr::Prefs::SetFloat(pr::keys::DailyRunLast, bar->sec + 1);
  pr::Prefs::SetInt(pr::keys::LastScore, bar->money_income + 1);
  pr::Prefs::SetFloat(pr::keys::LastTime, bar->sec + 1);
  // Read before Close, so that syncs made while closing stay out of the figure.
  state.counters["syncs_one_by_one"] = g_syncs - before;
  pr::Prefs::Close();
  std::filesystem::remove_all(dir);
}
// Without UseRealTime the iteration count is chosen from CPU time, which leaves out waiting for
// the disk.
BENCHMARK(PayoutSyncs)->Unit(benchmark::kMicrosecond);

}  // namespace
