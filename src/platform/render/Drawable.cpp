#include "platform/render/Drawable.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"

namespace pr {

void Drawable::OnEnable() {
  renderer_ = &Renderer::For(gameObject().scene().engine());
  renderer_->Register(*this);
}

void Drawable::OnDisable() {
  if (renderer_) renderer_->Unregister(*this);
  renderer_ = nullptr;
  // Leaves the view silently: enabled again in view, it reports becoming visible again.
  visible_ = false;
}

}  // namespace pr
