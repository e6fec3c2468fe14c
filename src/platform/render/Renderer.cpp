#include "platform/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/device/Device.h"
#include "platform/device/MessageText.h"
#include "platform/render/BoundsMath.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/DrawableBoxes.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/CachedCast.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Paths.h"
#include "platform/time/Time.h"

namespace pr {

using render_detail::LocalBoxOf;
using render_detail::SameBits;

Renderer::~Renderer() {
  if (screenshotAt_ >= 0 && !screenshotTaken_ && screenshotError_.empty())
    std::fprintf(stderr, "pitchrun: no screenshot: the run ended before %.2f s of real time (--at)\n", screenshotAt_);
}

Renderer& Renderer::For(Engine& engine) {
  if (Renderer* r = engine.FindSystem<Renderer>()) return *r;
  return engine.System<NullRenderer>();
}

Renderer* Renderer::Current() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<Renderer>() : nullptr;
}

void Renderer::Register(Drawable& drawable) {
  if (drawable.index_ < drawables_.size() && drawables_[drawable.index_] == &drawable) return;
  drawable.index_ = drawables_.size();
  drawable.mesh_ = CachedCast<const MeshRenderer>(static_cast<const Drawable*>(&drawable));
  drawable.boundsStamp_ = 0;
  drawable.visibleFrame_ = frame_;  // not visible until a frame says so
  drawable.watched_ = false;
  drawables_.push_back(&drawable);
  shown_.push_back(drawable.visible_);
  cullPlansStale_ = true;
  watchedStale_ = true;
}

void Renderer::Unregister(Drawable& drawable) {
  std::size_t i = drawable.index_;
  if (i >= drawables_.size() || drawables_[i] != &drawable) return;
  drawables_.erase(drawables_.begin() + static_cast<std::ptrdiff_t>(i));
  shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(i));
  for (; i < drawables_.size(); ++i) drawables_[i]->index_ = i;
  cullPlansStale_ = true;
  watchedStale_ = true;
}

void Renderer::Register(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void Renderer::Unregister(Camera& camera) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

void Renderer::ScreenshotAt(double realSeconds, std::filesystem::path file) {
  screenshotAt_ = realSeconds;
  screenshotFile_ = std::move(file);
  screenshotTaken_ = false;
  screenshotError_.clear();
}

Renderer::View Renderer::MakeView(Camera& camera) const {
  View v;
  v.camera = &camera;
  v.size = camera.pixelSize();
  v.view = camera.ViewMatrix();
  v.projection = camera.ProjectionMatrix(v.size.height > 0 ? static_cast<float>(v.size.width) / v.size.height : 1);
  if (DrawsPixels() && Engine::HasCurrent()) {  // headless, nothing reads the lighting
    Scene& scene = Engine::Current().scene();
    v.environment = scene.FindObjectOfType<Environment>();
    for (Light* light : scene.FindObjectsOfType<Light>())
      if (light->enabled()) {
        v.sun = light;
        break;
      }
  }
  return v;
}

Bounds Renderer::BoundsOf(Drawable& d) {
  Bounds local;
  if (!LocalBoxOf(d, d.mesh_, local)) return d.WorldBounds();
  std::uint64_t stamp = d.transform().worldStamp();
  if (stamp != d.boundsStamp_ || !SameBits(local, d.boundsLocal_)) {
    // What the drawable's own WorldBounds makes, kept until the pose or the box changes.
    d.boundsWorld_ = IsEmpty(local) ? local : TransformBounds(d.transform().LocalToWorld(), local);
    d.boundsLocal_ = local;
    d.boundsStamp_ = stamp;
  }
  return d.boundsWorld_;
}

void Renderer::GatherVisible(const Frustum& frustum, std::vector<Drawable*>& out, bool watchedOnly) {
  out.clear();
  // Headless, an unwatched figure's pose may wait; a watched one's group is measured from it.
  if (watchedOnly)
    for (std::size_t i : watched_)
      if (i < drawables_.size()) SettleGroupsAbove(*drawables_[i]);
  {
    Transform::StableReads stable;  // only reads poses
    PlaceCullGroups();
    DecideCullGroups(frustum);
  }
  // Groups whose members are looked at one by one: their poses are made current first.
  for (CullGroup* group : toSettle_) group->settle();
  Transform::StableReads stable;  // bounds only read poses
  if (watchedOnly) {
    for (std::size_t i : watched_) {
      if (i >= drawables_.size()) continue;
      char decided = groupDecision_[i];
      if (decided == 1) continue;
      if (decided == 0 && !frustum.Intersects(BoundsOf(*drawables_[i]))) continue;
      out.push_back(drawables_[i]);
      if (i < seenThisFrame_.size()) seenThisFrame_[i] = 1;
    }
    return;
  }
  for (std::size_t i = 0; i < drawables_.size(); ++i) {
    char decided = groupDecision_[i];
    if (decided == 1) continue;
    if (decided == 0 && !frustum.Intersects(BoundsOf(*drawables_[i]))) continue;
    out.push_back(drawables_[i]);
    if (i < seenThisFrame_.size()) seenThisFrame_[i] = 1;
  }
}

void Renderer::FindWatched() {
  // Who hears of visibility changes only when a drawable or such a component comes or goes.
  const Scene* scene = Engine::HasCurrent() ? &Engine::Current().scene() : nullptr;
  const std::uint64_t listeners = scene ? scene->visibilityListenerChanges() : 0;
  if (!watchedStale_ && scene == watchedScene_ && listeners == watchedListeners_) return;
  watchedStale_ = false;
  watchedScene_ = scene;
  watchedListeners_ = listeners;
  watched_.clear();
  for (std::size_t i = 0; i < drawables_.size(); ++i) {
    Drawable& d = *drawables_[i];
    bool hears = false;
    for (const auto& component : d.gameObject().components())
      if (component->hearsVisibility()) {
        hears = true;
        break;
      }
    // Newly heard: a change is told against what it was at the last frame.
    if (hears != d.watched_) {
      if (hears) shown_[i] = d.isVisible();
      d.watched_ = hears;
    }
    if (hears) watched_.push_back(i);
  }
}

void Renderer::SettleGroupsAbove(const Drawable& d) {
  for (const Transform* t = &d.transform(); t; t = t->parent())
    for (std::size_t g = 0; g < cullGroups_.size(); ++g)
      if (cullGroups_[g].settle && cullGroups_[g].root.get() == &t->gameObject()) cullGroups_[g].settle();
}

void Renderer::WorkOutVisibility(Drawable& d) {
  // The frame's pass would have found each member of a cull group in view exactly where its own
  // box is; that box needs the group's poses settled.
  SettleGroupsAbove(d);
  bool seen = false;
  if (!frameFrusta_.empty()) {
    Transform::StableReads stable;  // bounds only read poses
    Bounds box = BoundsOf(d);
    for (const Frustum& frustum : frameFrusta_)
      if (frustum.Intersects(box)) {
        seen = true;
        break;
      }
  }
  d.visible_ = seen;
  d.visibleFrame_ = frame_;
}

void Renderer::RenderCameraNow(Camera& camera) {
  if (DrawsPixels()) SettleCullGroups();
  View view = MakeView(camera);
  std::vector<Drawable*> visible;
  std::vector<char> keep = std::move(seenThisFrame_);
  seenThisFrame_.clear();
  GatherVisible(Frustum::FromMatrix(view.projection * view.view), visible);
  seenThisFrame_ = std::move(keep);
  DrawView(view, visible);
}

void Renderer::Render() {
  auto start = std::chrono::steady_clock::now();
  stats_ = {};
  bool everything = DrawsPixels();
  bool draw = !(everything && drawOnDemand_);  // headless "draws" into nothing as before
  if (everything) {
    SettleCullGroups();  // everything drawn, or casting a shadow, is posed
  } else {
    std::erase_if(cullGroups_, [](const CullGroup& g) { return !g.root; });
    FindWatched();  // before this frame's cameras replace the last frame's
    frusta_.clear();
  }
  if (draw) BeginFrame();
  seenThisFrame_.assign(drawables_.size(), 0);
  PassCameras(everything, draw);
  if (draw) {
    DrawUi(ui_);
  } else {
    std::swap(pendingUi_, ui_);
    framePending_ = true;
  }
  ui_.Clear();
  if (everything) {
    for (char seen : seenThisFrame_) stats_.visibleDrawables += seen;
  } else {
    for (std::size_t i : watched_) stats_.visibleDrawables += i < seenThisFrame_.size() && seenThisFrame_[i];
  }
  if (!everything) {
    // Every unwatched drawable's answer is now out of date; until here, reads got the last frame's.
    std::swap(frameFrusta_, frusta_);
    ++frame_;
  }
  ReportVisibilityChanges();
  if (draw) {
    TakeDueScreenshot();
    EndFrame();
  }
  stats_.cpuMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::PassCameras(bool everything, bool draw) {
  std::vector<Camera*> order;
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled()) order.push_back(c);
  // Off-screen cameras first, so the window's cameras could show their pictures this frame.
  std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
    bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
    if (at != bt) return at;
    return a->depth < b->depth;
  });
  bool screenDrawn = false;
  for (Camera* c : order) {
    View view = MakeView(*c);
    Frustum frustum = Frustum::FromMatrix(view.projection * view.view);
    if (everything) {
      GatherVisible(frustum, visibleScratch_);
    } else {
      frusta_.push_back(frustum);
      if (watched_.empty()) visibleScratch_.clear();
      else GatherVisible(frustum, visibleScratch_, true);
    }
    if (draw) DrawView(view, visibleScratch_);
    ++stats_.cameras;
    screenDrawn = screenDrawn || !c->targetTexture;
  }
  if (!screenDrawn && draw) {
    // No camera: the window shows the sky's colour rather than last frame's leftovers.
    View empty;
    empty.size = ScreenSize();
    if (everything && Engine::HasCurrent()) empty.environment = Engine::Current().scene().FindObjectOfType<Environment>();
    DrawView(empty, {});
  }
}

void Renderer::DrawPendingFrame() {
  if (!framePending_) return;
  framePending_ = false;
  // Visibility was told at Render; gathering again for the same poses must leave it as it was.
  std::vector<char> seen = seenThisFrame_;
  BeginFrame();
  PassCameras(true, true);
  DrawUi(pendingUi_);
  pendingUi_.Clear();
  seenThisFrame_ = std::move(seen);
  EndFrame();
}

void Renderer::ReportVisibilityChanges() {
  struct Change {
    Ref<GameObject> object;
    bool visible;
  };
  std::vector<Change> changes;
  // shown_ mirrors each drawable's flag, so an unchanged one is not even looked at. Headless,
  // only the watched are: the others have no one to tell.
  auto look = [&](std::size_t i) {
    if (i >= drawables_.size() || i >= seenThisFrame_.size()) return;
    bool now = seenThisFrame_[i] != 0;
    if (now == (shown_[i] != 0)) return;
    Drawable& d = *drawables_[i];
    shown_[i] = now;
    d.visible_ = now;
    changes.push_back({Ref<GameObject>(&d.gameObject()), now});
  };
  if (DrawsPixels()) {
    for (std::size_t i = 0; i < drawables_.size(); ++i) look(i);
  } else {
    for (std::size_t i : watched_) look(i);
  }
  // Hooks may deactivate or destroy objects, so they run after the pass, through weak handles.
  for (const Change& c : changes) {
    GameObject* object = c.object.get();
    if (!object) continue;
    std::vector<Ref<Component>> components;
    for (const auto& comp : object->components()) components.emplace_back(comp.get());
    for (const Ref<Component>& comp : components) {
      if (Component* target = comp.get()) {
        if (c.visible) target->OnBecameVisible();
        else target->OnBecameInvisible();
      }
    }
  }
}

bool Renderer::ScreenshotDue() const {
  if (screenshotAt_ < 0 || screenshotTaken_ || !screenshotError_.empty()) return false;
  return Time::UnscaledNow() + 1e-9 >= screenshotAt_;
}

void Renderer::TakeDueScreenshot() {
  if (!ScreenshotDue()) return;
  std::shared_ptr<Texture> picture = CaptureScreen();
  std::vector<std::uint8_t> png = picture ? EncodePng(*picture) : std::vector<std::uint8_t>{};
  if (png.empty()) {
    screenshotError_ = "the window could not be read";
  } else if (!Files::Write(screenshotFile_, png, &screenshotError_)) {
    if (screenshotError_.empty()) screenshotError_ = "cannot write the file";
  } else {
    screenshotTaken_ = true;
    Device::DebugLog("screenshot written to " + screenshotFile_.string());
    return;
  }
  std::fprintf(stderr, "pitchrun: screenshot %s failed: %s\n", Printable(screenshotFile_.string()).c_str(),
               Printable(screenshotError_, 200).c_str());
}

void Renderer::SceneUnloading() {
  ui_.Clear();
  pendingUi_.Clear();
  framePending_ = false;
}

}  // namespace pr
