#pragma once
// Draws the scene at frame step 8: every enabled camera in depth order, then the interface's 2D
// list over the whole window. GlRenderer draws with OpenGL; NullRenderer (headless) draws nothing
// but keeps everything else identical: visibility reports, render targets, screenshots (blank).
//
// Components find their renderer with Renderer::For(engine): the installed one, or a NullRenderer
// made on first use, so a test engine without a renderer still runs every render component.
// Install the real one (engine.AddSystem) before the first scene is built.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/BoundsMath.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subsystem.h"

namespace pr {

class Camera;
class Drawable;
class Engine;
class Environment;
class GameObject;
class Light;
class Scene;
class Transform;
class Window;

/// What the last frame cost the draw side.
struct RenderStats {
  int drawCalls = 0;
  long long triangles = 0;
  int cameras = 0;
  /// Drawables in view of at least one camera (headless: of those whose object has a visibility
  /// hook, the only ones looked at each frame).
  int visibleDrawables = 0;
  /// CPU time of Render(), milliseconds (including the wait for the buffer swap).
  double cpuMilliseconds = 0;
  /// The window's 3D view as drawn, a fraction of the window's width and height (the interface is
  /// always drawn at the window's own size).
  float viewScale = 1;
};

class Renderer : public Subsystem {
 public:
  /// After every other system's Render: the interface submits its list before this runs.
  static constexpr int kOrder = 1000;
  int Order() const override { return kOrder; }
  /// Says on stderr when a timed screenshot was asked for and never taken.
  ~Renderer() override;

  /// The engine's renderer, or a NullRenderer installed on first use.
  static Renderer& For(Engine& engine);
  /// The current engine's renderer, or null.
  static Renderer* Current();

  /// Size of the window's drawable area in pixels (headless: the size it was given).
  virtual PixelSize ScreenSize() const = 0;
  /// The window drawn into, or null (headless).
  virtual Window* window() const { return nullptr; }
  /// The backend's name and version ("OpenGL 4.5 (Core Profile) Mesa …" or "null").
  virtual std::string Description() const = 0;

  /// False for a renderer that never draws (headless): the world poses of a cull group wholly in or
  /// out of view are then never needed, a drawable's visibility is worked out each frame only where
  /// a hook hears of it, else when read (Drawable::isVisible), and the interface builds no list.
  virtual bool DrawsPixels() const { return true; }

  /// The interface's list for this frame; drawn at this frame's Render over the 3D view, then
  /// dropped (submit every frame, at step 7 or from a Render hook of Order() below kOrder).
  void SubmitUi(UiDrawList list) { ui_ = std::move(list); }
  /// This frame's list as submitted so far, to draw over it from a Render hook below kOrder.
  UiDrawList& pendingUi() { return ui_; }

  /// The window's pixels as drawn by the last Render (whole window, top row first). A drawing
  /// renderer has them between frames only while it keeps frames (below); otherwise only during
  /// Render, where ScreenshotAt reads them, and outside it the picture is blank.
  virtual std::shared_ptr<Texture> CaptureScreen() = 0;
  /// With `keep`, each frame is drawn into a picture of its own and copied to the window, so the
  /// last one can be read at any time (tests, a screenshot to share); without (the default), it
  /// goes straight to the window, a full-screen copy a frame less.
  void KeepFrames(bool keep) { keepFrames_ = keep; }
  bool keepsFrames() const { return keepFrames_; }
  /// With `onDemand`, Render works out and tells visibility as usual but draws nothing; the frame
  /// is drawn when its picture is asked for (CaptureScreen). For tests that play through seconds
  /// of a match to look at one moment.
  void DrawOnDemand(bool onDemand) { drawOnDemand_ = onDemand; }
  /// Writes a PNG of the window at the first frame whose real (unscaled) time since the engine
  /// started reaches `realSeconds`: slow motion does not put it off.
  void ScreenshotAt(double realSeconds, std::filesystem::path file);
  /// True once that screenshot was written; `screenshotError` says why it was not.
  bool screenshotTaken() const { return screenshotTaken_; }
  const std::string& screenshotError() const { return screenshotError_; }

  const RenderStats& stats() const { return stats_; }

  // --- Used by the render components -----------------------------------------------------------
  void Register(Drawable& drawable);
  void Unregister(Drawable& drawable);
  void Register(Camera& camera);
  void Unregister(Camera& camera);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Drawable*>& drawables() const { return drawables_; }
  /// A cull group: the drawables under `root` (itself included) that change their pose every frame
  /// but stay near it, like a figure's limbs. Each frame the renderer works out, from the local
  /// poses alone, a box around the root that holds them all; a camera that sees all of that box
  /// or none of it decides their visibility without their world poses. The answers are the same.
  /// `settle` brings the group's poses up to date when they may be left stale until read (a
  /// figure's limbs): the renderer calls it before it reads any world pose under the root.
  void AddCullGroup(GameObject& root, std::function<void()> settle = nullptr);
  void RemoveCullGroup(GameObject& root);
  /// Draws one camera now (Camera::Render).
  void RenderCameraNow(Camera& camera);
  /// Pixels of a render target as last drawn.
  virtual std::shared_ptr<Texture> ReadTarget(const RenderTarget& target) = 0;
  /// Starts reading a render target's pixels back (as ReadTarget) without waiting for them:
  /// `done` gets them at the start of a later frame's Render, once they are there. A backend that
  /// cannot wait hands them over at once.
  virtual void ReadTargetLater(const RenderTarget& target, std::function<void(std::shared_ptr<Texture>)> done) {
    done(ReadTarget(target));
  }
  /// Hands a texture to the backend now, so the frame that first shows it does not pay for it.
  virtual void PrepareTexture(const std::shared_ptr<Texture>& /*texture*/) {}

  /// Frame step 8: cameras, interface, visibility reports, the timed screenshot.
  void Render() final;
  void SceneUnloading() override;

 protected:
  /// Everything one camera needs to draw, gathered once per camera.
  struct View {
    Camera* camera = nullptr;
    Mat4 view, projection;
    PixelSize size;
    const Environment* environment = nullptr;  // null: defaults
    const Light* sun = nullptr;                 // null: no sun
  };
  virtual void BeginFrame() {}
  /// Whether this frame is the one the timed screenshot is taken of.
  bool ScreenshotDue() const;
  virtual void DrawView(const View& view, const std::vector<Drawable*>& visible) = 0;
  virtual void DrawUi(const UiDrawList& list) = 0;
  /// Presents the frame (swaps buffers). Called after any screenshot was read.
  virtual void EndFrame() {}
  /// Draws the last Render's frame now, if DrawOnDemand left it undrawn.
  void DrawPendingFrame();
  RenderStats stats_;

 private:
  friend class Drawable;
  View MakeView(Camera& camera) const;
  /// This frame's cameras, off-screen ones first: each one's visible drawables gathered and, with
  /// `draw`, drawn.
  void PassCameras(bool everything, bool draw);
  /// `watchedOnly`: only the drawables in watched_ (headless).
  void GatherVisible(const Frustum& frustum, std::vector<Drawable*>& out, bool watchedOnly = false);
  /// Headless: lists the drawables whose objects have a visibility hook in watched_; one that has
  /// just gained one starts from what it was at the last frame.
  void FindWatched();
  /// Headless: the drawable's visibility at the last frame, from its pose now and that frame's
  /// cameras (what the frame's pass finds when the pose has not changed since).
  void WorkOutVisibility(Drawable& drawable);
  /// The drawable's world box, kept while its pose and local box stay the same.
  Bounds BoundsOf(Drawable& drawable);
  /// Each cull group's box and members for this frame's poses.
  void PlaceCullGroups();
  /// Lists a group's objects (parents first) and the drawables on them, once per change.
  void PlanCullGroup(std::size_t group);
  void PlanNode(std::size_t group, const Transform& node, int parent, std::size_t slot);
  /// Each planned node's reach and stretch (see PlaceCullGroups); false when the objects under
  /// the group are no longer those the plan lists.
  struct CullGroup;
  bool MeasureCullGroup(CullGroup& group, float rootScale);
  /// What `frustum` decides for every member of every group: per drawable, 0 undecided (look at
  /// its own box), 1 outside, 2 inside.
  void DecideCullGroups(const Frustum& frustum);
  void SettleCullGroups();
  /// Settles the cull groups `d` belongs to (a figure it is part of).
  void SettleGroupsAbove(const Drawable& d);
  void ReportVisibilityChanges();
  void TakeDueScreenshot();

  struct CullNode {
    const Transform* transform;
    int parent;                  // place in the plan, -1 for the root
    std::size_t slot;            // place among the parent's children
    std::size_t childCount;
    Vec3 offset;                 // the local position `distance` was taken of
    float distance = 0;
  };
  struct CullMember {
    std::size_t node;
    std::size_t drawable;  // place in drawables_
    Bounds box{{1, 1, 1}, {0, 0, 0}};  // the local box `radius` was taken of (none yet)
    float radius = 0;       // from the node's origin to the box's far side
  };
  struct CullGroup {
    Ref<GameObject> root;
    std::function<void()> settle;
    std::vector<CullNode> nodes;
    std::vector<CullMember> planned;
    bool hasPlan = false;
    Vec3 centre;
    float halfSize = 0;
    bool usable = false;
    std::vector<std::size_t> members;  // this frame's, places in drawables_
  };
  std::vector<Drawable*> drawables_;
  std::vector<CullGroup> cullGroups_;
  bool cullPlansStale_ = true;  // a drawable came or went: every plan's places may have moved
  std::vector<float> nodeReach_, nodeScale_;
  std::vector<char> groupDecision_;
  std::vector<CullGroup*> toSettle_;
  std::vector<Camera*> cameras_;
  std::vector<Drawable*> visibleScratch_;
  std::vector<char> seenThisFrame_;
  std::vector<char> shown_;  // each drawable's visible_, in drawables_ order (headless: watched ones')
  std::vector<std::size_t> watched_;  // headless: places in drawables_ of those a hook hears of
  bool watchedStale_ = true;          // drawables came or went since watched_ was made
  const Scene* watchedScene_ = nullptr;
  std::uint64_t watchedListeners_ = 0;  // the scene's visibilityListenerChanges() then
  std::vector<Frustum> frameFrusta_;  // headless: the last frame's cameras, in drawing order
  std::vector<Frustum> frusta_;       // headless: this frame's, while it is drawn
  std::uint64_t frame_ = 0;           // headless: frames rendered; a Drawable's visibleFrame_ is one
  UiDrawList ui_;
  std::filesystem::path screenshotFile_;
  bool keepFrames_ = false;
  bool drawOnDemand_ = false;
  bool framePending_ = false;  // on demand: the last Render's frame is still to draw
  UiDrawList pendingUi_;
  double screenshotAt_ = -1;
  bool screenshotTaken_ = false;
  std::string screenshotError_;
};

}  // namespace pr
