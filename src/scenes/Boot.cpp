#include "core/PreLoad.h"
#include "meta/AccessSettings.h"
#include "meta/Achive.h"
#include "meta/VolumeSettings.h"
#include "scenes/Scenes.h"

namespace pr::scenes {

void BuildBoot(Scene& scene) {
  Achive::LoadAll();  // the gallery's cards: read once at start, so a damaged record is named then
  scene.CreateObject("PreLoad").AddComponent<PreLoad>();
  scene.CreateObject("Volumes").AddComponent<ApplyVolumes>();
  scene.CreateObject("ControlSettings").AddComponent<ApplyControls>();
  scene.CreateObject("TextSize").AddComponent<ApplyTextSize>();
}

}  // namespace pr::scenes
