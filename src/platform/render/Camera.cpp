/*
 * Builds view and projection matrices from the transform and lens fields, and goes through them
 * both ways between world points and pixels. The matrices are made afresh on each call, so a
 * changed field or target size counts at once. Enabling registers the camera with its engine's
 * renderer and keeps the pointer until disabling; pixelSize asks that renderer before falling back
 * to the current one.
 */
#include "platform/render/Camera.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"

namespace pr {
namespace {

Vec3 Unproject(const Mat4& inverseViewProjection, float ndcX, float ndcY, float ndcZ) {
  Vec4 p = inverseViewProjection * Vec4{ndcX, ndcY, ndcZ, 1};
  return Vec3{p.x, p.y, p.z} / p.w;
}

}  // namespace

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  Renderer* renderer = Renderer::Current();
  std::vector<Camera*> found = renderer ? renderer->cameras() : Engine::Current().scene().FindObjectsOfType<Camera>();
  Camera* firstOnScreen = nullptr;
  for (Camera* c : found) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    // Only remembered, not returned: a tagged camera later in the list still wins.
    if (!firstOnScreen && !c->targetTexture) firstOnScreen = c;
  }
  return firstOnScreen;
}

PixelSize Camera::pixelSize() const {
  if (targetTexture) return targetTexture->size();
  Renderer* renderer = renderer_ ? renderer_ : Renderer::Current();
  return renderer ? renderer->ScreenSize() : PixelSize{1280, 720};
}

float Camera::aspect() const {
  PixelSize s = pixelSize();
  return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
  // Our world is y up with +z forward and +x right; OpenGL's view looks along −z, hence the flip.
  Mat4 world = Mat4::TRS(transform().position(), transform().rotation(), Vec3::One());
  // A point 5 m ahead ends at z = −5. Scale goes in as one, so scaling the object does not stretch
  // the picture.
  return Mat4::Scaling({1, 1, -1}) * world.Inverse();
}

Mat4 Camera::ProjectionMatrix() const { return ProjectionMatrix(aspect()); }

Mat4 Camera::ProjectionMatrix(float aspectRatio) const {
  float nearZ = std::max(1e-4f, nearClipPlane);
  // Keeps the depth range from being empty or reversed: near 0.3 with far 0.1 gives a far of
  // 0.3003.
  float farZ = std::max(nearZ * 1.001f, farClipPlane);
  return Mat4::Perspective(Clamp(fieldOfView, 0.01f, 179.0f), aspectRatio, nearZ, farZ);
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const { return ScreenPointToRay(pixel, pixelSize()); }

Ray Camera::ScreenPointToRay(Vec2 pixel, PixelSize viewport) const {
  float w = static_cast<float>(std::max(1, viewport.width));
  float h = static_cast<float>(std::max(1, viewport.height));
  float ndcX = 2 * pixel.x / w - 1;
  // Pixel y runs down and NDC y up: at height 720, pixel 0 gives 1 and 720 gives −1.
  float ndcY = 1 - 2 * pixel.y / h;
  Mat4 inverse = (ProjectionMatrix(w / h) * ViewMatrix()).Inverse();
  Vec3 nearPoint = Unproject(inverse, ndcX, ndcY, -1);
  Vec3 farPoint = Unproject(inverse, ndcX, ndcY, 1);
  return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  PixelSize size = pixelSize();
  Vec4 clip = ProjectionMatrix() * (ViewMatrix() * Vec4{world.x, world.y, world.z, 1});
  float depth = Dot(world - transform().position(), transform().forward());
  // A point level with the camera has w near 0 and no pixel, so only its depth means anything.
  // Points behind still get pixel coordinates; callers tell them by the negative depth.
  if (std::fabs(clip.w) < 1e-9f) return {0, 0, depth};
  float ndcX = clip.x / clip.w, ndcY = clip.y / clip.w;
  return {(ndcX + 1) * 0.5f * static_cast<float>(size.width), (1 - ndcY) * 0.5f * static_cast<float>(size.height), depth};
}

void Camera::Render() { Renderer::For(gameObject().scene().engine()).RenderCameraNow(*this); }

void Camera::OnEnable() {
  renderer_ = &Renderer::For(gameObject().scene().engine());
  renderer_->Register(*this);
}

void Camera::OnDisable() {
  if (renderer_) renderer_->Unregister(*this);
  renderer_ = nullptr;
}

}  // namespace pr
