// Where the drawn crowded frame's time goes: the match with one group of what it draws switched
// off at a time (the crowd, the seats, the stands, the pitch, the track, the boards, the stewards,
// the other figures, the far scenery, the sky, the shadows on the ground), against the whole frame
// measured in turns with it, so both halves see the same load on a shared machine. Counters per
// group: the CPU time of all threads a frame it costs, that of the main thread alone (which sets
// up every draw: with many cores, the frame waits for it) and the triangles it draws. Run on two
// cores with
//   scripts/with-display build/bench/pitchrun_bench --cores 2 --benchmark_filter=StadiumGroup
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CrowdedMatch.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Prefs.h"
#include "run/EnemyMove.h"

namespace {

const char* const kGroups[] = {"fans",     "seats",   "steps",       "stand_walls", "pitch", "verge_grass", "track",
                               "boards",   "stewards", "figures",    "far_scenery", "props", "other", "sky",        "ground_shadows"};

/// The name of the topmost object above `o`, and whether a steward is among its ancestors.
const pr::GameObject& Root(const pr::GameObject& o, bool* steward) {
  const pr::Transform* t = &o.transform();
  *steward = false;
  for (;; t = t->parent()) {
    if (t->gameObject().GetComponent<pr::EnemyMove>()) *steward = true;
    if (!t->parent()) return t->gameObject();
  }
}

/// Which group a drawable belongs to, by the names the stadium's builders give.
std::string_view GroupOf(const pr::Drawable& d) {
  const std::string& own = d.gameObject().name;
  bool steward = false;
  const std::string& root = Root(d.gameObject(), &steward).name;
  auto* mr = dynamic_cast<const pr::MeshRenderer*>(&d);
  if (steward) return "stewards";
  const bool figure = root.size() >= 6 && root.compare(root.size() - 6, 6, "Player") == 0;
  if ((mr && mr->farMesh) || figure || root == "Referee") return "figures";
  if (own == "Crowd" || own == "CrowdHeads") return "fans";
  if (own == "Seats") return "seats";
  if (own == "Steps") return "steps";
  if (root.rfind("Stand", 0) == 0 || root == "Dugout" || root == "PerimeterWall") return "stand_walls";
  if (root == "VergeGrass") return "verge_grass";
  if (root == "Pitch" || root == "Markings" || root == "Apron") return "pitch";
  if (root == "Track" || root == "TrackLanes") return "track";
  if (root.rfind("Board", 0) == 0 || root.rfind("AdBan", 0) == 0 || root == "AdText") return "boards";
  if (root == "Hurdle" || root == "Cone" || root.rfind("Goal", 0) == 0 || root == "CornerFlag") return "props";
  if (root == "Floodlight" || root == "Scoreboard" || root == "BigScreen") return "far_scenery";
  return "other";
}

/// Switches `group` off (or back on): its drawables, the sky, or every mesh's shadow.
void SetGroup(pr::Scene& scene, std::string_view group, bool on) {
  if (group == "sky") {
    if (pr::Camera* cam = pr::Camera::main()) cam->clearFlags = on ? pr::CameraClear::Sky : pr::CameraClear::SolidColor;
    return;
  }
  if (group == "ground_shadows") {
    static std::vector<pr::MeshRenderer*> casting;
    if (!on) {
      casting.clear();
      for (auto* mr : scene.FindObjectsOfType<pr::MeshRenderer>())
        if (mr->castShadows) casting.push_back(mr);
    }
    for (auto* mr : casting) mr->castShadows = on;
    if (on) casting.clear();
    return;
  }
  // Drawn as nothing rather than disabled: a crowd section out of view switches its neighbours off.
  struct Saved {
    pr::MeshRenderer* mr;
    pr::InstancedRenderer* ir;
    std::shared_ptr<const pr::Mesh> mesh, far;
  };
  static std::vector<Saved> saved;
  static const auto nothing = std::make_shared<const pr::Mesh>();
  if (on) {
    for (Saved& s : saved) {
      if (s.mr) s.mr->mesh = s.mesh, s.mr->farMesh = s.far;
      if (s.ir) s.ir->mesh = s.mesh;
    }
    saved.clear();
    return;
  }
  for (auto* d : scene.FindObjectsOfType<pr::Drawable>(true)) {
    if (GroupOf(*d) != group) continue;
    if (auto* mr = dynamic_cast<pr::MeshRenderer*>(d)) {
      saved.push_back({mr, nullptr, mr->mesh, mr->farMesh});
      mr->mesh = nothing;
      if (mr->farMesh) mr->farMesh = nothing;
    } else if (auto* ir = dynamic_cast<pr::InstancedRenderer*>(d)) {
      saved.push_back({nullptr, ir, ir->mesh, nullptr});
      ir->mesh = nothing;
    }
  }
}

void StadiumGroupCost(benchmark::State& state) {
  const std::string_view group = kGroups[state.range(0)];
  state.SetLabel(std::string(group));
  pr::Prefs::OpenInMemory();
  pr::Random::Seed(1);
  {
    pr::Engine engine;
    std::string why;
    if (!pr::bench::BuildCrowdedMatch(engine, false, &why)) {
      state.SkipWithError(why.c_str());
    } else {
      auto* renderer = engine.FindSystem<pr::Renderer>();
      double cpu[2] = {0, 0}, mainCpu[2] = {0, 0};
      long long triangles[2] = {0, 0};
      long frames[2] = {0, 0}, frame = 0;
      for (auto _ : state) {
        // Two frames each way: the first after a switch may still upload.
        const int off = static_cast<int>(frame / 2 % 2);
        if (frame % 2 == 0) SetGroup(engine.scene(), group, off == 0);
        ++frame;
        const double start = pr::bench::ProcessCpuMs(), mainStart = pr::bench::ThreadCpuMs();
        engine.RunFrame(pr::Time::kHeadlessFrameTime);
        if (frame % 2 == 1) continue;
        cpu[off] += pr::bench::ProcessCpuMs() - start;
        mainCpu[off] += pr::bench::ThreadCpuMs() - mainStart;
        triangles[off] += renderer->stats().triangles;
        ++frames[off];
      }
      SetGroup(engine.scene(), group, true);
      auto per = [&](int off, double v) { return v / static_cast<double>(frames[off] ? frames[off] : 1); };
      state.counters["frame_cpu_ms"] = per(0, cpu[0]);
      state.counters["group_cpu_ms"] = per(0, cpu[0]) - per(1, cpu[1]);
      state.counters["frame_main_cpu_ms"] = per(0, mainCpu[0]);
      state.counters["group_main_cpu_ms"] = per(0, mainCpu[0]) - per(1, mainCpu[1]);
      state.counters["group_triangles"] = per(0, static_cast<double>(triangles[0])) - per(1, static_cast<double>(triangles[1]));
    }
  }
  pr::Prefs::Close();
}
BENCHMARK(StadiumGroupCost)->DenseRange(0, static_cast<int>(std::size(kGroups)) - 1)->Unit(benchmark::kMillisecond)->MinTime(4)->UseRealTime();

}  // namespace
