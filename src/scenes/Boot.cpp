#include "core/PreLoad.h"
#include "meta/VolumeSettings.h"
#include "scenes/Scenes.h"

namespace pr::scenes {

void BuildBoot(Scene& scene) {
  scene.CreateObject("PreLoad").AddComponent<PreLoad>();
  scene.CreateObject("Volumes").AddComponent<ApplyVolumes>();
}

}  // namespace pr::scenes
