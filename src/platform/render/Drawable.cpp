#include "platform/render/Drawable.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"

namespace pr {

bool Drawable::isVisible() const {
  // Components live on the heap, never const themselves: the renderer may fill in the answer.
  // A watched one's flag is kept by every frame (headless); any other's, by the last reader.
  if (renderer_ && !watched_ && visibleFrame_ != renderer_->frame_)
    renderer_->WorkOutVisibility(const_cast<Drawable&>(*this));
  return visible_;
}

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
