#pragma once
// The game's sounds, synthesised in code (no sound files): made once, at start-up or on first
// read of their samples (a silent run never reads them).
//
//   crowd_murmur  8 s loop: the stadium's steady babble with slow swells
//   crowd_roar    3.5 s: the crowd rising to a roar and settling
//   cheer         3 s: a roar with whoops and claps (goals, stunts)
//   whistle       the referee's pea whistle: a short and a long blast
//   kick          boot on ball
//   shutter       a camera shutter (photos)
//   coin          two bright notes (money)
//   pickup        a rising arpeggio (bonuses)
//   fall          a sliding whistle down and a thud (tackles, falls)
//   click         an interface tick (buttons)
//   spark         a bell-like chime with shimmer (stars, rewards)
//   countdown     a short tick (timers)
//   menu_music    16 s loop: a short cheerful tune for the menus
//   munch         two soft bites (a hot dog)
//   firework      a whoosh, a bang and crackles (a stun rocket)
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace pr {

class Clips {
 public:
  /// The clip of that name, or null for a name not in the list above.
  static std::shared_ptr<AudioClip> Get(std::string_view name);
  static const std::vector<std::string_view>& Names();
  /// Makes every clip's samples now (start-up), so no frame later pays for it.
  static void SynthesizeAll();
  /// A recipe's samples straight from it, unclamped and uncut (empty for an unknown name).
  static std::vector<float> Synthesize(std::string_view name);
};

}  // namespace pr
