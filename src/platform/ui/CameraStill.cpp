/*
 * Renders the camera once into an off-screen target, reads that back as a texture and shows it on
 * the Image beside it. LateUpdate checks each frame and repeats the work only when the screen size
 * differs.
 */
#include "platform/ui/CameraStill.h"

#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"

namespace pr {

void CameraStill::Awake() {
  if (Image* image = GetComponent<Image>()) image->SetEnabled(false);
}

void CameraStill::LateUpdate() {
  Camera* cam = camera.get();
  Image* image = GetComponent<Image>();
  Renderer* renderer = Engine::Current().FindSystem<Renderer>();
  if (!cam || !image || !renderer || !renderer->DrawsPixels()) return;
  const PixelSize screen = renderer->ScreenSize();
  if (taken_ && screen == size_) return;
  // An earlier picture left the camera off, so a resize turns it on again.
  cam->SetEnabled(true);
  std::shared_ptr<RenderTarget> target = RenderTarget::Create(screen.width, screen.height);
  cam->targetTexture = target;
  cam->Render();
  cam->targetTexture = nullptr;
  std::shared_ptr<Texture> picture = target->ReadPixels();
  // taken_ and size_ are still unchanged here, so a failed read is retried at the next LateUpdate.
  if (!picture) return;
  image->sprite = Sprite::Of(picture);
  image->color = Color::White();
  image->raycastTarget = false;
  image->SetEnabled(true);
  cam->SetEnabled(false);
  taken_ = true;
  size_ = screen;
}

}  // namespace pr
