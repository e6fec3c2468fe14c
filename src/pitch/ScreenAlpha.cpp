/*
 * Fades a screen while the player is inside the trigger. Start keeps the renderer and its colour;
 * the trigger events then change only the alpha of that kept colour and write it back whole.
 */
#include "pitch/ScreenAlpha.h"

#include "core/SceneNames.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace pr {

void ScreenAlpha::Start() {
  if (!screen) return;
  m_ = screen->GetComponent<MeshRenderer>();
  if (m_ && m_->material) color_ = m_->MaterialInstance().color;
}

void ScreenAlpha::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name == names::Player) SetAlpha(kSeeThrough);
}

void ScreenAlpha::OnTriggerExit(Collider& other) {
  if (other.gameObject().name == names::Player) SetAlpha(1);
}

void ScreenAlpha::SetAlpha(float alpha) {
  // m_ stays null when there is no screen or it has no renderer.
  if (!m_) return;
  color_.a = alpha;
  Material& material = m_->MaterialInstance();
  material.color = color_;
  // An opaque material ignores alpha: blend while see-through, and draw solid again after.
  material.blend = alpha < 1 ? BlendMode::Transparent : BlendMode::Opaque;
}

}  // namespace pr
