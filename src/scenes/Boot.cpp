#include "core/PreLoad.h"
#include "meta/AccessSettings.h"
#include "meta/VolumeSettings.h"
#include "scenes/Scenes.h"

namespace pr::scenes {

void BuildBoot(Scene& scene) {
  scene.CreateObject("PreLoad").AddComponent<PreLoad>();
  scene.CreateObject("Volumes").AddComponent<ApplyVolumes>();
  scene.CreateObject("ControlSettings").AddComponent<ApplyControls>();
}

}  // namespace pr::scenes
