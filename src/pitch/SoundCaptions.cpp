/*
 * Infers sounds from changes in game state rather than from the audio. Start takes a snapshot of
 * the watched values, and LateUpdate compares the present values with it, captions what rose or
 * began, and takes the next snapshot.
 */
#include "pitch/SoundCaptions.h"

#include "core/Diction.h"
#include "core/PointCounter.h"
#include "platform/time/Time.h"
#include "run/EnemyCount.h"

namespace pr {

void SoundCaptions::Start() {
  if (box) box->SetActive(false);
  // Without this first snapshot, stewards or goals already counted would be captioned on the first
  // frame.
  if (const EnemyCount* r = registry.get()) {
    held_ = r->enemysList.size();
    blue_ = r->blueWarnTime;
    end_ = r->end;
  }
  madness_ = PointCounter::madness;
  goals_ = PointCounter::goals;
}

void SoundCaptions::Show(const char* key) {
  last_ = key;
  // A newer caption restarts the full display time.
  left_ = showFor;
  if (Text* t = text.get()) t->text = Diction::Lookup(key);
  if (box) box->SetActive(true);
}

void SoundCaptions::LateUpdate() {
  if (!on) return;
  const EnemyCount* r = registry.get();
  // The newest sound wins the line; the end's whistle last of all, so it is what stays.
  if (r && r->enemysList.size() > held_ && !r->end) Show("capGrab");
  if (r && r->blueWarnTime > blue_ && !r->end) Show("capTackle");
  if (PointCounter::madness && !madness_) Show("capMadness");
  if (PointCounter::goals > goals_) Show("capRoar");
  if (r && r->end && !end_) Show("capWhistle");
  // Taken after falls as well as rises, so a count going 3, 2, 3 captions the second rise.
  if (r) {
    held_ = r->enemysList.size();
    blue_ = r->blueWarnTime;
    end_ = r->end;
  }
  madness_ = PointCounter::madness;
  goals_ = PointCounter::goals;
  if (left_ > 0) {
    left_ -= Time::UnscaledDelta();
    if (left_ <= 0 && box) box->SetActive(false);
  }
}

}  // namespace pr
