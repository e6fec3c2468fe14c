// The picture to share: the dedicated camera renders once into its target at the end of a frame;
// this thread only reads the pixels back, and the PNG is encoded and written off it.
#include <cstdio>

#include "pitch/PrisonBar.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFileWriter.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Paths.h"
#include "platform/ui/Image.h"

namespace pr {

void PrisonBar::Start() {
  // A first render through this lens builds what it draws with on the renderer (tens of
  // milliseconds on a software one): done while the scene starts, so the frame that takes the
  // picture stays short. Into a small stand-in of the same kind: the picture's own target (7 MB
  // on a software renderer) is made when the picture is taken, not held through the match.
  Camera* lens = playerCamera.get();
  if (!lens || !Renderer::For(Engine::Current()).DrawsPixels()) return;
  std::shared_ptr<RenderTarget> picture = lens->targetTexture;
  lens->targetTexture = RenderTarget::Create(kWarmUpWidth, kWarmUpHeight);
  lens->gameObject().SetActive(true);
  lens->Render();
  lens->targetTexture->ReadPixels();
  PrepareEndViews(*lens);
  lens->gameObject().SetActive(false);
  lens->targetTexture = picture;
}

void PrisonBar::PrepareEndViews(Camera& lens) {
  // The cut to an end view shows parts of the stadium the match camera never saw: their first
  // drawing (uploads, bakes, programs) would land on the payout's frame. The lens looks from
  // both once now, then goes back behind the player.
  Transform& t = lens.transform();
  const Vec3 position = t.localPosition;
  const Quat rotation = t.localRotation;
  const float fov = lens.fieldOfView, far = lens.farClipPlane;
  const Camera* main = Camera::main();
  for (const EndViewPose* pose : {&endView0, &endView1}) {
    t.SetPosition(pose->position);
    t.SetEulerAngles(pose->angles);
    lens.fieldOfView = pose == &endView1 ? kEndView1Fov : main ? main->fieldOfView : fov;
    lens.farClipPlane = kEndViewFar;
    lens.Render();
  }
  t.localPosition = position;
  t.localRotation = rotation;
  lens.fieldOfView = fov;
  lens.farClipPlane = far;
}

void PrisonBar::TakeScreen() { StartRoutine(TakeScreenshot(), "TakeScreenshot"); }

Routine PrisonBar::TakeScreenshot() {
  co_await EndOfFrame();
  if (!Renderer::For(Engine::Current()).DrawsPixels()) {
    static bool said = false;
    if (!said) std::fprintf(stderr, "pitchrun: no picture to share: nothing is drawn headless\n");
    said = true;
    co_return;
  }
  // Drawing the picture and reading it back each cost about a frame's share on a software
  // renderer: they go to the ends of two frames, so neither frame carries both. The pixels come
  // back without a wait, at a later frame, which hands the picture to the renderer for the
  // panel and to the writer for the file.
  if (!RenderPicture()) co_return;
  co_await NextFrame();
  co_await EndOfFrame();
  Camera* lens = playerCamera.get();
  if (!lens || !lens->targetTexture) co_return;
  Renderer& renderer = Renderer::For(Engine::Current());
  Ref<Image> shown = screen;
  std::filesystem::path file = Paths::CacheDir() / kSharedImage;
  renderer.ReadTargetLater(*lens->targetTexture, [shown, file, &renderer](std::shared_ptr<Texture> picture) {
    if (!picture) return;
    if (Image* image = shown.get()) {
      image->sprite = Sprite::Of(picture);
      renderer.PrepareTexture(picture);
    }
    PngFileWriter::Shared().Write(picture, file);
  });
}

bool PrisonBar::RenderPicture() {
  Camera* lens = playerCamera.get();
  if (!lens) return false;
  GameObject& object = lens->gameObject();
  object.SetActive(true);
  if (!lens->targetTexture) lens->targetTexture = RenderTarget::Create(1280, 720);
  lens->Render();
  object.SetActive(false);
  return true;
}

std::shared_ptr<Texture> PrisonBar::ShowPicture() {
  Camera* lens = playerCamera.get();
  if (!lens || !lens->targetTexture) return nullptr;
  std::shared_ptr<Texture> picture = lens->targetTexture->ReadPixels();
  if (Image* shown = screen.get()) shown->sprite = Sprite::Of(picture);
  return picture;
}

std::shared_ptr<Texture> PrisonBar::RTImage(Camera* /*camera*/) { return RenderPicture() ? ShowPicture() : nullptr; }

}  // namespace pr
