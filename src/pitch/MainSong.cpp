/*
 * Creates the music object only when none is found; the tag set here lets a later Start find it.
 */
#include "pitch/MainSong.h"

#include "core/SceneNames.h"
#include "platform/scene/Engine.h"

namespace pr {

void MainSong::Start() {
  if (!song_prefab || FindWithTag(tags::song)) return;
  Scene& scene = gameObject().scene();
  GameObject& song = scene.Instantiate(song_prefab, {});
  song.tag = tags::song;
  scene.KeepAcrossLoads(song);
}

}  // namespace pr
