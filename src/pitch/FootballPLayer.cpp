/*
 * Collects at the first contact with an object tagged "f" outside madness, adding a star if
 * GiveStar marked this object beforehand.
 */
#include "pitch/FootballPLayer.h"

#include "core/FlashLimiter.h"
#include "core/PointCounter.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"

namespace pr {

void FootballPLayer::GiveStar(GameObject& marker) {
  star = true;
  myStar = &marker;
}

void FootballPLayer::OnTriggerEnter(Collider& other) {
  if (PointCounter::madness || pic || !other.gameObject().CompareTag("f")) return;
  // Set even without a star, so a star given after the first contact is not collected.
  pic = true;
  if (!star) return;
  PointCounter::AddStar();
  if (GameObject* marker = myStar.get()) {
    // The limiter is asked only when there is a sparkle to play; a refusal skips the effect, not
    // the star.
    if (ParticleSystem* s = sparkle.get(); s && FlashLimiter::AllowNow()) {
      s->transform().SetPosition(marker->transform().position());
      s->Play();
    }
    Destroy(*marker);
  }
}

}  // namespace pr
