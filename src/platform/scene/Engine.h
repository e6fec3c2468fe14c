#pragma once
// The frame loop: scene changes, starts, physics steps, per-frame calls, routines, rendering and
// destroys, in the documented order. One engine is current at a time.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/Subsystem.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

namespace pr {

/// A scene of the build: its name and the builder that lays it out.
struct SceneEntry {
  std::string name;
  std::function<void(Scene&)> build;
};

/// A background load. Its progress rises over a few frames to 0.9; then it is done, and the scene
/// changes at the start of the next frame.
struct AsyncLoad {
  float progress = 0;
  bool isDone = false;
  int targetIndex = -1;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  Scene& scene() { return *scene_; }
  Scheduler& scheduler() { return scheduler_; }
  Clock& clock() { return clock_; }

  // --- Services --------------------------------------------------------------------------------
  void AddSystem(std::unique_ptr<Subsystem> system);
  template <class T> T* FindSystem() const {
    for (auto& s : systems_)
      if (auto* t = CachedCast<T>(s.get())) return t;
    return nullptr;
  }
  /// The system of type T, made with its default constructor on first use.
  template <class T> T& System() {
    if (T* t = FindSystem<T>()) return *t;
    auto made = std::make_unique<T>();
    T& ref = *made;
    AddSystem(std::move(made));
    return ref;
  }

  // --- The build list and loading --------------------------------------------------------------
  void SetBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }
  const std::vector<SceneEntry>& buildList() const { return buildList_; }
  /// Build index of a scene name, or -1.
  int IndexOf(std::string_view name) const;
  /// Replaces the scene at the start of the next frame. Returns false for an index not in the build.
  bool LoadScene(int index);
  bool LoadScene(std::string_view name);
  /// Loads in the background; null when the name is not in the build.
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
  /// Builds the scene now, outside the frame (tests and start-up).
  void LoadSceneNow(int index);

  // --- The frame -------------------------------------------------------------------------------
  /// Runs one frame of `realSeconds` of real time.
  void RunFrame(float realSeconds);
  /// A frame in which the world stands still: input is read and the last state drawn again, and
  /// the clock does not move (watching a paused replay).
  void RunPausedFrame();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  long long frameCount() const { return clock_.frame; }

 private:
  void ChangeSceneIfPending();
  void StepPhysics();
  // Walks a copy: a hook may add a system (System<T>() on first use) without upsetting the walk.
  template <class F> void EachSystem(F&& f) {
    walk_.clear();
    for (auto& s : systems_) walk_.push_back(s.get());
    std::vector<Subsystem*> walk;
    walk.swap(walk_);  // a nested walk gets its own list
    for (Subsystem* s : walk) f(*s);
    walk.swap(walk_);
  }

  Clock clock_;
  Scheduler scheduler_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<Subsystem>> systems_;
  std::vector<Subsystem*> walk_;  // reused between walks
  std::vector<SceneEntry> buildList_;
  int pendingIndex_ = -1;
  std::shared_ptr<AsyncLoad> asyncLoad_;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

// --- Shorthands for game code, on the current engine ---------------------------------------------
GameObject* Find(std::string_view name);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindAllWithTag(std::string_view tag);
template <class T> T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().scene().FindObjectOfType<T>(includeInactive);
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Current().scene().FindObjectsOfType<T>(includeInactive);
}
GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation = {}, Transform* parent = nullptr);
void Destroy(GameObject& object, float delay = 0);
void Destroy(Component& component);

/// Scene loading for game code.
class Scenes {
 public:
  static bool Load(int buildIndex) { return Engine::Current().LoadScene(buildIndex); }
  static bool Load(std::string_view name) { return Engine::Current().LoadScene(name); }
  static std::shared_ptr<AsyncLoad> LoadAsync(std::string_view name) { return Engine::Current().LoadSceneAsync(name); }
  static const std::string& ActiveName() { return Engine::Current().scene().name(); }
  static int ActiveIndex() { return Engine::Current().scene().buildIndex(); }
};

}  // namespace pr
