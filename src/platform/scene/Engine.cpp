/*
 * Runs the frame loop and the scene changes inside it. LoadScene and LoadSceneAsync only note a
 * request; RunFrame acts on it after input and before starts, so no walk over the components is
 * under way when the scene is replaced. Engines nest: a new one becomes current and its destructor
 * restores the one before, so they must be destroyed in reverse order of creation.
 */
#include "platform/scene/Engine.h"

#include <algorithm>

namespace pr {
namespace {
Engine* g_current = nullptr;
constexpr float kAsyncStep = 0.3f;  // progress per frame of a background load
constexpr float kAsyncReady = 0.9f;
}  // namespace

// Scene's constructor receives an engine whose systems_ and buildList_ do not exist yet, as they
// are declared after scene_, so it must not use them.
Engine::Engine() : scene_(std::make_unique<Scene>(*this)), previous_(g_current) {
  g_current = this;
  Time::Bind(&clock_);
}

Engine::~Engine() {
  // Systems go last: the scene's components unregister from them as they are destroyed.
  scene_->UnloadAll();
  scheduler_.Clear();
  scene_.reset();
  systems_.clear();
  g_current = previous_;
  Time::Bind(previous_ ? &previous_->clock_ : nullptr);
}

Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::AddSystem(std::unique_ptr<Subsystem> system) {
  systems_.push_back(std::move(system));
  // The stable sort keeps systems of equal Order in the order they were added: with 10 and 20
  // present, another 10 lands between them.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

int Engine::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Engine::LoadScene(int index) {
  if (index < 0 || index >= static_cast<int>(buildList_.size())) return false;
  // Only one request is held, so the last call before the change wins.
  pendingIndex_ = index;
  return true;
}

bool Engine::LoadScene(std::string_view name) { return LoadScene(IndexOf(name)); }

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(std::string_view name) {
  int index = IndexOf(name);
  if (index < 0) return nullptr;
  // A second load replaces the first, whose handle then stops advancing.
  asyncLoad_ = std::make_shared<AsyncLoad>();
  asyncLoad_->targetIndex = index;
  return asyncLoad_;
}

void Engine::LoadSceneNow(int index) {
  EachSystem([](Subsystem& s) { s.SceneUnloading(); });
  scene_->UnloadAll();
  scheduler_.Clear();
  // An index outside the list throws here, after the old scene has gone, so callers must pass a
  // valid one. The reference points into buildList_, so a builder must not replace that list.
  const SceneEntry& entry = buildList_.at(static_cast<std::size_t>(index));
  scene_->SetIdentity(entry.name, index);
  EachSystem([&](Subsystem& s) { s.SceneBuilding(entry.name); });
  scene_->BeginConstruction();
  if (entry.build) entry.build(*scene_);
  scene_->EndConstruction();
  EachSystem([](Subsystem& s) { s.SceneBuilt(); });
}

// Progress over successive frames reads 0.3, 0.6, 0.9, then 1.0 with isDone set, and the scene
// changes on the fifth. The small tolerance absorbs float rounding near 0.9.
void Engine::ChangeSceneIfPending() {
  if (asyncLoad_) {
    if (asyncLoad_->progress >= kAsyncReady - 1e-6f) {
      if (asyncLoad_->isDone) {
        pendingIndex_ = asyncLoad_->targetIndex;
        asyncLoad_.reset();
      } else {
        asyncLoad_->isDone = true;
        asyncLoad_->progress = 1.0f;
      }
    } else {
      asyncLoad_->progress = std::min(kAsyncReady, asyncLoad_->progress + kAsyncStep);
    }
  }
  if (pendingIndex_ < 0) return;
  // The request is cleared before loading, so a LoadScene made while the new scene is built is
  // kept for the next frame.
  int index = std::exchange(pendingIndex_, -1);
  LoadSceneNow(index);
}

// Spends the frame's scaled time in whole fixed steps and carries the rest over: with 0.02 s
// steps, a delta of 0.05 runs two and leaves 0.01. The tolerance keeps rounding from putting off a
// step that is due.
void Engine::StepPhysics() {
  clock_.physicsAccumulator += clock_.delta;
  while (clock_.physicsAccumulator >= Time::kFixedStep - 1e-7) {
    clock_.physicsAccumulator -= Time::kFixedStep;
    clock_.inFixedStep = true;
    scene_->ForEachRunning(&Component::FixedUpdate);
    EachSystem([](Subsystem& s) { s.PhysicsStep(Time::kFixedStep); });
    clock_.inFixedStep = false;
  }
}

void Engine::RunFrame(float realSeconds) {
  // A negative time counts as zero, and a long stall is cut to kMaxFrameTime, which also limits
  // the physics steps it can cause.
  float real = std::clamp(realSeconds, 0.0f, Time::kMaxFrameTime);
  clock_.frame += 1;
  clock_.unscaledDelta = real;
  clock_.delta = real * clock_.scale * clock_.gameSpeed;
  clock_.unscaledNow += real;
  clock_.now += clock_.delta;

  EachSystem([](Subsystem& s) { s.ReadInput(); });                        // 1
  ChangeSceneIfPending();                                                 // 2
  scene_->RunStarts();                                                    // 3
  StepPhysics();                                                          // 4
  EachSystem([&](Subsystem& s) { s.BeforeUpdate(clock_.delta); });        // 5
  scene_->ForEachRunning(&Component::Update);
  scheduler_.RunFramePass(clock_);                                        // 6
  scene_->ForEachRunning(&Component::LateUpdate);                         // 7
  EachSystem([&](Subsystem& s) { s.AfterLateUpdate(clock_.delta); });
  EachSystem([](Subsystem& s) { s.Render(); });                           // 8
  scheduler_.RunEndOfFramePass(clock_);                                   // 9
  // Destroys are flushed last, after every hook, system and routine pass of the frame.
  scene_->FlushDestroys(clock_.now);                                      // 10
}

// Scene changes, scheduled work and destroys all wait for the next RunFrame.
void Engine::RunPausedFrame() {
  EachSystem([](Subsystem& s) { s.ReadInput(); });
  EachSystem([](Subsystem& s) { s.Render(); });
}

GameObject* Find(std::string_view name) { return Engine::Current().scene().Find(name); }
GameObject* FindWithTag(std::string_view tag) { return Engine::Current().scene().FindWithTag(tag); }
std::vector<GameObject*> FindAllWithTag(std::string_view tag) {
  return Engine::Current().scene().FindAllWithTag(tag);
}
GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
  return Engine::Current().scene().Instantiate(prefab, position, rotation, parent);
}
void Destroy(GameObject& object, float delay) { Engine::Current().scene().Destroy(object, delay); }
void Destroy(Component& component) { Engine::Current().scene().Destroy(component); }

}  // namespace pr
