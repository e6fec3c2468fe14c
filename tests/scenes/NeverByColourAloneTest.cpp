// Who is who on the pitch shows in shape as well as colour: every steward wears a peaked cap,
// the home side a sash that the away side has not; the colour-blind-safe palette dresses the
// sides in blue and vermilion and the stewards in one yellow.
#include <gtest/gtest.h>

#include "core/SceneNames.h"
#include "meta/AccessSettings.h"
#include "platform/animation/HumanoidFigure.h"
#include "platform/input/InputSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/UiSystem.h"
#include "run/EnemyMove.h"
#include "scenes/Scenes.h"
#include "GameSceneFixture.h"

namespace pr {
namespace {

class NeverByColourAlone : public test::GameSceneFixture {
 protected:
  static Color Shirt(GameObject& figure) {
    Transform* torso = figure.GetComponent<HumanoidFigure>()->part(HumanoidPart::Torso);
    return torso->gameObject().GetComponent<MeshRenderer>()->material->color;
  }
  static bool Has(const Transform& t, const char* part) {
    for (const Transform* child : t.children())
      if (child->gameObject().name == part || Has(*child, part)) return true;
    return false;
  }
  static bool Has(GameObject& o, const char* part) { return Has(o.transform(), part); }
};

TEST_F(NeverByColourAlone, StewardsWearCapsAndOnlyTheHomeSideASashInEitherPalette) {
  for (bool safe : {false, true}) {
    SCOPED_TRACE(safe);
    AccessSettings::SetColourSafePalette(safe);
    engine->LoadSceneNow(engine->IndexOf("FootballLvl"));
    Step(2);
    std::vector<Color> home, away;
    int homeSashes = 0, awaySashes = 0, homeCount = 0;
    for (HumanoidFigure* f : scene().FindObjectsOfType<HumanoidFigure>(true)) {
      GameObject& o = f->gameObject();
      if (o.name == names::HomePlayer) {
        ++homeCount;
        homeSashes += Has(o, "Sash");
        home.push_back(Shirt(o));
      } else if (o.name == names::AwayPlayer) {
        awaySashes += Has(o, "Sash");
        away.push_back(Shirt(o));
      }
    }
    EXPECT_EQ(homeCount, 11);
    EXPECT_EQ(homeSashes, 10) << "all but the goalkeeper";
    EXPECT_EQ(awaySashes, 0);
    const std::vector<EnemyMove*> stewards = scene().FindObjectsOfType<EnemyMove>(true);
    ASSERT_FALSE(stewards.empty());
    for (EnemyMove* e : stewards) EXPECT_TRUE(Has(e->gameObject(), "Cap") && Has(e->gameObject(), "Peak"));
    if (safe) {
      EXPECT_EQ(home.back(), Color::Bytes(0, 114, 178));
      EXPECT_EQ(away.back(), Color::Bytes(213, 94, 0));
      for (EnemyMove* e : stewards) EXPECT_EQ(Shirt(*e->body.get()), Color::Bytes(240, 228, 66));
    }
  }
}

}  // namespace
}  // namespace pr
