/*
 * Sets up a match at full load for the benches and reads the CPU clocks they time it with. The
 * build installs the systems, loads the scene, then takes over the spawner. The clocks are running
 * totals, so a cost is the difference between two readings.
 */
#include "CrowdedMatch.h"

#include <sys/resource.h>

#include <ctime>

#include "app/CommandLine.h"
#include "app/Systems.h"
#include "run/EnemyCount.h"
#include "run/EnemyGenerator.h"
#include "run/StartCinematic.h"
#include "scenes/Scenes.h"

namespace pr::bench {

bool BuildCrowdedMatch(pr::Engine& engine, bool headless, std::string* why, Intro intro) {
  pr::app::Options options;
  options.headless = headless;
  options.mute = true;
  if (!pr::app::InstallSystems(engine, options, why)) return false;
  engine.SetBuildList(pr::scenes::BuildList());
  int match = engine.IndexOf("FootballLvl");
  engine.LoadSceneNow(match);
  for (int i = 0; i < 3; ++i) engine.RunFrame(pr::Time::kHeadlessFrameTime);
  // Waits at most 600 frames; if the intro is still on by then, the build goes on regardless.
  if (intro == Intro::PlayOut)
    for (int i = 0; i < 30 * 20 && pr::StartCinematic::cinematic_on; ++i) engine.RunFrame(pr::Time::kHeadlessFrameTime);
  pr::Scene& scene = engine.scene();
  auto* registry = scene.FindObjectOfType<pr::EnemyCount>();
  auto* spawner = scene.FindObjectOfType<pr::EnemyGenerator>();
  if (!registry || !spawner) {
    *why = "the match has no capture registry or spawner";
    return false;
  }
  registry->immortal = true;
  spawner->stop = true;
  spawner->slowOrder = -1;
  // The bounds step through 0 and 1, 1 and 2, 2 and 3, with kPoolSize spawns at each, so no pool
  // is left to chance.
  for (int pool = 0; pool < 3; ++pool) {
    spawner->prefabRandom_min = pool;
    spawner->prefabRandom = pool + 1;
    for (int i = 0; i < pr::EnemyGenerator::kPoolSize; ++i) spawner->GenerateEnemy();
  }
  for (int i = 0; i < 10; ++i) engine.RunFrame(pr::Time::kHeadlessFrameTime);
  return true;
}

double ProcessCpuMs() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  // For example, 2 s and 500000 µs give 2500 ms.
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
  return ms(use.ru_utime) + ms(use.ru_stime);
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace pr::bench
