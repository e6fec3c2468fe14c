#pragma once
// A pitch with the player, the capture registry and a few stewards, placed by hand; nothing moves
// unless a test moves it, so reach and timing decisions show on their own.
#include <vector>

#include "core/PointCounter.h"
#include "meta/UIMainMenu.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/time/Time.h"
#include "player/Player.h"
#include "run/EnemyCount.h"
#include "run/EnemyMove.h"
#include "run/RunRecords.h"
#include "support/EngineFixture.h"

namespace pr::test {

class StewardFixture : public EngineFixture {
 protected:
  void TearDown() override {
    ResetRunRecords();
    Time::SetScale(1);
    EngineFixture::TearDown();
  }

  /// Builds the scene; `extra` adds more before creation.
  void Build(int stewards, std::function<void(Scene&)> extra = {}) {
    ResetRunRecords(KeepBoosters::Yes);  // as a match does: a test sets its boosters first
    Load([=, this](Scene& scene) {
      GameObject& p = scene.CreateObject("Player");
      p.layer = EnemyMove::kPlayerLayer;
      scene.CreateObject("body", &p.transform());
      GameObject& hang = scene.CreateObject("hang", &p.transform());
      hang.transform().localPosition = {0, 1, -0.4f};
      Player& pl = p.AddComponent<Player>();
      GameObject& cp = scene.CreateObject("catch point", &p.transform());
      cp.tag = "CP";
      GameObject& reg = scene.CreateObject("registry");
      EnemyCount& count = reg.AddComponent<EnemyCount>();
      count.player = &pl;
      count.coat_health = 0;  // no coat bar unless a test asks
      for (int i = 0; i < stewards; ++i) {
        GameObject& s = scene.CreateObject("steward " + std::to_string(i));
        s.transform().localPosition = {0, 0, 10.0f + static_cast<float>(i)};
        s.AddComponent<NavMeshAgent>();
        EnemyMove& m = s.AddComponent<EnemyMove>();
        m.speed_min = m.speed_max = 6;
        m.stun_min = 2;
        m.jumpTime = 0.6f;
        GameObject& hs = scene.CreateObject("hit sphere", &s.transform());
        hs.transform().localPosition = {0, 1, 0.6f};
        m.hitSphere = &hs;
      }
      if (extra) extra(scene);
    });
    player = scene().Find("Player")->GetComponent<Player>();
    registry = scene().FindObjectOfType<EnemyCount>();
    stewards_ = scene().FindObjectsOfType<EnemyMove>();
  }

  EnemyMove& steward(int i) { return *stewards_.at(static_cast<std::size_t>(i)); }
  /// Puts steward `i` at `metres` in front of the player.
  void PlaceAt(int i, float metres) {
    steward(i).transform().SetPosition(player->transform().position() + Vec3{0, 0, metres});
    if (NavMeshAgent* a = steward(i).agent.get()) a->Warp(steward(i).transform().position());
  }

  Player* player = nullptr;
  EnemyCount* registry = nullptr;
  std::vector<EnemyMove*> stewards_;
};

}  // namespace pr::test
