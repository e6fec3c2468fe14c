// The development aids, only with --dev: Space pauses, V clears the pitch, the frame time in the
// top left corner and the distance to the invader in the debug log.
#include "core/DevMode.h"
#include "core/SceneNames.h"
#include "pitch/FPS.h"
#include "pitch/Stop.h"
#include "pitch/TestDis.h"
#include "platform/ui/Widgets.h"
#include "run/EnemyGenerator.h"
#include "scenes/football/FootballAreas.h"

namespace pr::scenes {

void AddDevAids(Scene& scene) {
  if (!DevMode::on) return;
  GameObject& aids = scene.CreateObject("DevAids");
  aids.AddComponent<Stop>().enemyGenerator = scene.FindObjectOfType<EnemyGenerator>(true);
  aids.AddComponent<TestDis>().player = scene.FindIncludingInactive(names::Player);
  GameObject& canvas = widgets::AddCanvas(scene, "DevCanvas");
  canvas.GetComponent<Canvas>()->sortOrder = 60;
  GameObject& label = widgets::AddText(canvas.transform(), "FrameTime", Anchor::TopLeft, {12, 8}, {320, 30}, "", 20,
                                       Color::Bytes(120, 255, 140), TextAnchor::MiddleLeft);
  label.GetComponent<Text>()->outline = true;
  aids.AddComponent<FPS>().fpss = label.GetComponent<Text>();
}

}  // namespace pr::scenes
