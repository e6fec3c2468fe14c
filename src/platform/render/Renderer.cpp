#include "platform/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/device/Device.h"
#include "platform/render/BoundsMath.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Paths.h"
#include "platform/time/Time.h"

namespace pr {

Renderer::~Renderer() {
  if (screenshotAt_ >= 0 && !screenshotTaken_ && screenshotError_.empty())
    std::fprintf(stderr, "pitchrun: no screenshot: the run ended before %.2f s of game time (--at)\n", screenshotAt_);
}

Renderer& Renderer::For(Engine& engine) {
  if (Renderer* r = engine.FindSystem<Renderer>()) return *r;
  return engine.System<NullRenderer>();
}

Renderer* Renderer::Current() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<Renderer>() : nullptr;
}

void Renderer::Register(Drawable& drawable) {
  if (std::find(drawables_.begin(), drawables_.end(), &drawable) == drawables_.end()) drawables_.push_back(&drawable);
}

void Renderer::Unregister(Drawable& drawable) {
  drawables_.erase(std::remove(drawables_.begin(), drawables_.end(), &drawable), drawables_.end());
}

void Renderer::Register(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void Renderer::Unregister(Camera& camera) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

void Renderer::ScreenshotAt(double gameSeconds, std::filesystem::path file) {
  screenshotAt_ = gameSeconds;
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
  if (Engine::HasCurrent()) {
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

void Renderer::GatherVisible(const View& view, std::vector<Drawable*>& out) {
  out.clear();
  Transform::StableReads stable;  // bounds only read poses
  Frustum frustum = Frustum::FromMatrix(view.projection * view.view);
  for (std::size_t i = 0; i < drawables_.size(); ++i) {
    if (!frustum.Intersects(drawables_[i]->WorldBounds())) continue;
    out.push_back(drawables_[i]);
    if (i < seenThisFrame_.size()) seenThisFrame_[i] = 1;
  }
}

void Renderer::RenderCameraNow(Camera& camera) {
  View view = MakeView(camera);
  std::vector<Drawable*> visible;
  std::vector<char> keep = std::move(seenThisFrame_);
  seenThisFrame_.clear();
  GatherVisible(view, visible);
  seenThisFrame_ = std::move(keep);
  DrawView(view, visible);
}

void Renderer::Render() {
  auto start = std::chrono::steady_clock::now();
  stats_ = {};
  BeginFrame();
  seenThisFrame_.assign(drawables_.size(), 0);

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
    GatherVisible(view, visibleScratch_);
    DrawView(view, visibleScratch_);
    ++stats_.cameras;
    screenDrawn = screenDrawn || !c->targetTexture;
  }
  if (!screenDrawn) {
    // No camera: the window shows the sky's colour rather than last frame's leftovers.
    View empty;
    empty.size = ScreenSize();
    if (Engine::HasCurrent()) empty.environment = Engine::Current().scene().FindObjectOfType<Environment>();
    DrawView(empty, {});
  }
  DrawUi(ui_);
  ui_.Clear();
  for (char seen : seenThisFrame_) stats_.visibleDrawables += seen;
  ReportVisibilityChanges();
  TakeDueScreenshot();
  EndFrame();
  stats_.cpuMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::ReportVisibilityChanges() {
  struct Change {
    Ref<GameObject> object;
    bool visible;
  };
  std::vector<Change> changes;
  for (std::size_t i = 0; i < drawables_.size() && i < seenThisFrame_.size(); ++i) {
    Drawable& d = *drawables_[i];
    bool now = seenThisFrame_[i] != 0;
    if (now == d.visible_) continue;
    d.visible_ = now;
    changes.push_back({Ref<GameObject>(&d.gameObject()), now});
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

void Renderer::TakeDueScreenshot() {
  if (screenshotAt_ < 0 || screenshotTaken_ || !screenshotError_.empty()) return;
  if (Time::UnscaledNow() + 1e-9 < screenshotAt_) return;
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
  std::fprintf(stderr, "pitchrun: screenshot %s failed: %s\n", screenshotFile_.c_str(), screenshotError_.c_str());
}

void Renderer::SceneUnloading() { ui_.Clear(); }

}  // namespace pr
