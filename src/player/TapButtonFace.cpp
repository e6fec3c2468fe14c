/*
 * Reads the player's state after the frame's updates and shows the one icon, caption and cooldown
 * label that fit what a tap would do, leaving the player himself unchanged.
 */
#include "player/TapButtonFace.h"

#include "core/Diction.h"
#include "platform/ui/Text.h"
#include "player/Player.h"

namespace pr {

TapButtonFace::Face TapButtonFace::For(bool free, bool withball) {
  // The ball is tested first and outranks being held: `For(false, true)` gives the kick face.
  if (withball) return Face::Kick;
  return free ? Face::Photo : Face::BreakFree;
}

const char* TapButtonFace::CaptionKey(Face face) {
  switch (face) {
    case Face::Photo: return "tapPhoto";
    case Face::BreakFree: return "tapBreakFree";
    case Face::Kick: return "tapKick";
  }
  return "tapPhoto";
}

void TapButtonFace::LateUpdate() {
  const Player* p = player.get();
  if (!p) return;
  const Face face = For(p->free, p->withball);
  if (photoIcon) photoIcon->SetActive(face == Face::Photo);
  if (breakFreeIcon) breakFreeIcon->SetActive(face == Face::BreakFree);
  if (kickIcon) kickIcon->SetActive(face == Face::Kick);
  if (Text* words = caption.get()) words->text = Diction::Lookup(CaptionKey(face));
  if (cooldownLabel) cooldownLabel->SetActive(p->photoTimer > 0);
}

}  // namespace pr
