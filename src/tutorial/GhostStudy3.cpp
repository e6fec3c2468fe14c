/*
 * Waypoint names drive the ghost's speed and animation flags while he runs. The end of a pass
 * raises the photo pose and schedules Wait, which lowers it and sends him back to the start.
 */
#include "tutorial/GhostStudy3.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"

namespace pr {

void GhostStudy3::Begin() {
  if (!anim) anim = Anim();
  SetBool("Run", true);
  speed = kRunSpeed;
}

void GhostStudy3::AtWaypoint(const std::string& name) {
  if (name == "p2") {
    speed = kJumpSpeed;
    SetBool("Jump", true);
  } else if (name == "p3") {
    speed = kRunSpeed;
    SetBool("Jump", false);
  }
}

void GhostStudy3::EndOfPass() {
  SetBool("Photo", true);
  if (photo) {
    // With no photoPos set, the flash goes off above the ghost himself.
    const Vec3 at = photoPos ? photoPos->transform().position() : transform().position();
    GameObject& flash = Instantiate(photo, at + Vec3{0, kFlashRise, 0}, transform().rotation());
    // Facing back at the ghost, as the player's own flash does.
    flash.transform().SetRotation(transform().rotation() * Quat::Euler({0, 180, 0}));
    ++flashes;
  }
  Schedule("Wait", kPhotoWait, [this] { Wait(); });
}

void GhostStudy3::Wait() {
  move = false;
  BackToStart();
  SetBool("Photo", false);
}

}  // namespace pr
