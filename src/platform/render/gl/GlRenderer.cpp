#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <chrono>

#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/gl/GlRendererImpl.h"
#include "platform/render/gl/GlView.h"
#include "platform/render/Light.h"
#include "platform/render/Window.h"
#include "platform/time/Time.h"

namespace pr {
namespace {

// Built on the first call and kept until the program ends, so DrawView can hold a reference to it
// as it would to a view's own environment.
const Environment& DefaultEnvironment() {
  static const Environment defaults;
  return defaults;
}

Color Scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

}  // namespace

// The order matters: no GL call works before Load has found the functions, and programs are built
// only once the version is known to suffice.
bool GlRenderer::Impl::Init(std::string* why) {
  const char* missing = nullptr;
  if (!gl.Load(&missing)) {
    if (why) *why = std::string("OpenGL function missing: ") + (missing ? missing : "?");
    return false;
  }
  GLint major = 0, minor = 0;
  gl.GetIntegerv(GL_MAJOR_VERSION, &major);
  gl.GetIntegerv(GL_MINOR_VERSION, &minor);
  auto str = [&](GLenum e) {
    // GetString returns null on an error, and a std::string must not be built from null.
    const GLubyte* s = gl.GetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  description = "OpenGL " + str(GL_VERSION) + " on " + str(GL_RENDERER);
  // Folds the version into one number: 3.3 gives 33 and passes, 4.1 gives 41, 3.2 gives 32 and is
  // refused.
  if (major * 10 + minor < 33) {
    if (why) *why = "OpenGL 3.3 is needed; this context offers " + str(GL_VERSION);
    return false;
  }
  if (!BuildPrograms(why)) return false;
  gl.GenBuffers(1, &instanceStream);
  gl.GenVertexArrays(1, &emptyVao);
  CreateStreams();
  return true;
}

// Needs the renderer's context current, which the destructor sees to.
void GlRenderer::Impl::Shutdown() {
  for (PendingRead& p : reads) {
    gl.DeleteSync(p.fence);
    gl.DeleteBuffers(1, &p.buffer);
  }
  for (auto& [id, m] : meshes) DeleteMesh(m);
  for (auto& [id, t] : textures) gl.DeleteTextures(1, &t.id);
  for (auto& [id, t] : targets) DeleteTarget(t);
  for (auto& [id, b] : batches) DeleteBatch(b);
  if (screen.fbo) DeleteTarget(screen);
  if (scaledView.fbo) DeleteTarget(scaledView);
  // GL ignores the name 0 when deleting, so objects that were never made, such as the shadow
  // map's, need no check here.
  GLuint buffers[] = {instanceStream, quadVbo, quadIbo, uiVbo, uiIbo};
  gl.DeleteBuffers(5, buffers);
  GLuint vaos[] = {emptyVao, quadVao, uiVao};
  gl.DeleteVertexArrays(3, vaos);
  gl.DeleteTextures(1, &shadowTexture);
  gl.DeleteFramebuffers(1, &shadowFbo);
  gl.DeleteTextures(1, &still.texture);
  gl.DeleteFramebuffers(1, &still.fbo);
  for (gl::Program* p : {&sky, &skyGrid, &quad, &ui, &uiPlain}) gl.DeleteProgram(p->id);
  for (auto& [key, p] : meshPrograms) gl.DeleteProgram(p.id);
}

std::unique_ptr<GlRenderer> GlRenderer::Create(std::unique_ptr<Window> window, std::string* why) {
  if (!window) {
    if (why) *why = "no window to draw into";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // On failure the caller gets null with the reason in why, and the window, owned by the
  // parameter, is destroyed as well.
  if (!impl->Init(why)) return nullptr;
  Device::DebugLog("renderer: " + impl->description);
  return std::make_unique<GlRenderer>(std::move(window), std::move(impl));
}

GlRenderer::GlRenderer(std::unique_ptr<Window> window, std::unique_ptr<Impl> impl)
    : window_(std::move(window)), impl_(std::move(impl)) {}

// The body runs before the members are destroyed, so the window and its context still exist while
// Shutdown deletes the GL objects.
GlRenderer::~GlRenderer() {
  window_->MakeCurrent();
  impl_->Shutdown();
}

PixelSize GlRenderer::ScreenSize() const { return window_->size(); }

std::string GlRenderer::Description() const { return impl_->description; }

namespace {

// A steady clock never runs backwards, so the difference of two readings is a true duration even
// if the system time is set meanwhile.
double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void GlRenderer::BeginFrame() {
  Impl& r = *impl_;
  frameStartMs_ = NowMs();
  ++r.frame;
  r.inFrame = true;
  ScreenFramebuffer();  // made, or let go, as KeepFrames asks
  // The count was raised just above, so the first sweep falls on frame 120 and not on the first
  // one.
  if (r.frame % gl::kSweepEveryFrames == 0) r.Sweep();
  FinishReads(false);
  const PixelSize window = window_->size();
  // A frame whose screenshot is due is drawn at the window's full size, whatever the governor
  // would choose.
  viewSize_ = ScreenshotDue() ? window : governor_.ViewSize(window);
  viewDrawn_ = false;
  if (viewSize_ == window) {
    if (r.scaledView.fbo) {
      r.DeleteTarget(r.scaledView);
      r.scaledView = {};
    }
  } else if (!r.scaledView.fbo || !(r.scaledView.size == viewSize_)) {
    if (r.scaledView.fbo) r.DeleteTarget(r.scaledView);
    r.scaledView = {};
    r.CreateTarget(r.scaledView, viewSize_);
  }
  // A view 960 wide in a window 1920 wide reports 0.5; a window of zero width reports 1 instead of
  // dividing by zero.
  stats_.viewScale = window.width > 0 ? static_cast<float>(viewSize_.width) / static_cast<float>(window.width) : 1.0f;
}

void GlRenderer::ResolveView() {
  if (!viewDrawn_) return;
  // Cleared at once, so a second call in the same frame does nothing and cannot paint the 3D view
  // over what was drawn on top since.
  viewDrawn_ = false;
  auto& gl = impl_->gl;
  const PixelSize from = impl_->scaledView.size, to = window_->size();
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, impl_->scaledView.fbo);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, ScreenFramebuffer());
  // A blit is clipped by the scissor box, so a box left on would let only part of the picture
  // through.
  gl.Disable(GL_SCISSOR_TEST);
  gl.BlitFramebuffer(0, 0, from.width, from.height, 0, 0, to.width, to.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  gl.BindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
}

// Framebuffer 0 is the window's own. With frames kept it is a texture target instead, remade to
// the window's size by EnsureScreen and freed on the first call after keeping is turned off.
unsigned GlRenderer::ScreenFramebuffer() {
  if (keepsFrames()) {
    impl_->EnsureScreen(window_->size());
    return impl_->screen.fbo;
  }
  if (impl_->screen.fbo) {
    impl_->DeleteTarget(impl_->screen);
    impl_->screen = {};
  }
  return 0;
}

void GlRenderer::EndFrame() {
  auto& gl = impl_->gl;
  ResolveView();  // a frame without an interface list
  if (dynamicResolution_) {
    // The frame's cost without the wait for the display: a software renderer's threads finish here.
    gl.Finish();
    const int rate = Device::TargetFrameRate();
    // The budget is in milliseconds: a target of 60 frames a second gives about 16.7, and no
    // target gives 0. The time is taken before the swap.
    governor_.Report(NowMs() - frameStartMs_, rate > 0 ? 1000.0 / rate : 0.0);
  }
  impl_->inFrame = false;
  if (keepsFrames() && impl_->screen.fbo) {
    PixelSize s = impl_->screen.size;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, impl_->screen.fbo);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.BlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  window_->Swap();
}

std::shared_ptr<Texture> GlRenderer::CaptureScreen() {
  DrawPendingFrame();
  auto& gl = impl_->gl;
  PixelSize size = window_->size();
  if (keepsFrames() && impl_->screen.fbo) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, impl_->screen.fbo);
    gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
    // The kept picture may differ in size from a window resized since, so its own size decides how
    // much is read.
    size = impl_->screen.size;
  } else if (impl_->inFrame) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.ReadBuffer(GL_BACK);  // not presented yet: this frame as drawn
  } else {
    return Texture::Create(size.width, size.height);  // presented: the window's buffer is not ours to read
  }
  auto picture = impl_->ReadBound(size, true);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  return picture;
}

std::shared_ptr<Texture> GlRenderer::ReadTarget(const RenderTarget& target) {
  DrawPendingFrame();
  auto it = impl_->targets.find(target.id());
  // A target with no GPU copy yields a new texture of its size, so the caller need not expect
  // null.
  if (it == impl_->targets.end()) return Texture::Create(target.width(), target.height());
  auto& gl = impl_->gl;
  gl.BindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
  gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
  auto picture = impl_->ReadBound(it->second.size, false);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  return picture;
}

namespace gl {

// Inside the initialisers this->sun is the member, null for a missing or inactive sun, while plain
// sun is the parameter; the member must therefore be declared before those that read it. Without a
// sun the direction is straight up and the colour black, adding no sunlight. A sun casts either
// mapped or ground shadows, not both. Ground shadows need a minimum height, as the shader divides
// by toSun.y.
ViewDraw::ViewDraw(GlRenderer::Impl& r, RenderStats& stats, Camera& cam, const Mat4& viewProj, const Light* sun,
                   const Environment& env, GLuint framebuffer, PixelSize size)
    : r(r),
      gl(r.gl),
      stats(stats),
      env(env),
      cam(cam),
      framebuffer(framebuffer),
      size(size),
      viewProj(viewProj),
      viewFrustum(Frustum::FromMatrix(viewProj)),
      camPos(cam.transform().position()),
      now(static_cast<float>(Time::Now())),
      sun(sun && sun->isActiveAndEnabled() ? sun : nullptr),
      toSun(this->sun ? (-this->sun->transform().forward()).Normalized() : Vec3{0, 1, 0}),
      sunColor(this->sun ? Scaled(this->sun->color, this->sun->intensity) : Color::Black()),
      shadows(this->sun && this->sun->shadows && !this->sun->shadowsOnGround && r.EnsureShadowMap()),
      groundShadows(this->sun && this->sun->shadows && this->sun->shadowsOnGround && toSun.y >= kLowestGroundSun),
      fog(env.fogDensity > 0) {}

}  // namespace gl

void GlRenderer::DrawView(const View& view, const std::vector<Drawable*>& visible) {
  Impl& r = *impl_;
  auto& gl = r.gl;
  GLuint framebuffer = ScreenFramebuffer();
  PixelSize size = window_->size();
  // A camera with its own texture leaves viewDrawn_ alone, since its picture must not be stretched
  // over the window.
  if (view.camera && view.camera->targetTexture) {
    Impl::TargetGpu* t = r.TargetFor(view.camera->targetTexture);
    framebuffer = t->fbo;
    size = t->size;
  } else if (r.scaledView.fbo && r.scaledView.size == viewSize_) {
    framebuffer = r.scaledView.fbo;
    size = viewSize_;
    viewDrawn_ = true;
  }
  const Environment& env = view.environment ? *view.environment : DefaultEnvironment();
  gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // Clears obey the scissor box and the write masks, so whatever an earlier pass left set is
  // undone first.
  gl.Disable(GL_SCISSOR_TEST);
  gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl.DepthMask(GL_TRUE);
  gl.Viewport(0, 0, size.width, size.height);
  if (!view.camera) {
    gl.ClearColor(env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  gl::ViewDraw v(r, stats_, *view.camera, view.projection * view.view, view.sun, env, framebuffer, size);
  if (v.shadows) v.FitShadowMap();
  v.Gather(drawables(), visible);
  v.Upload();
  // A mesh program gets the view's uniforms when it is first used in this view.
  ++r.viewCount;
  if (v.shadows) v.DrawShadowMap();
  v.Clear();
  v.SetOpaqueState();
  v.ListLitDraws();
  v.DrawLit();
  if (v.groundShadows) v.DrawGroundShadows();
  // The sky lies on the far plane and comes after the opaque draws, so the depth test can spare
  // the pixels they cover. Transparent things follow, as they blend with what is behind them.
  if (v.cam.clearFlags == CameraClear::Sky) v.DrawSky();
  v.DrawTransparent();
}

}  // namespace pr
