/*
 * Checks who can take a flag from the pitch, and when. Tests call the flag's trigger callback
 * directly with a chosen collider, then read the player's state, the flag he carries and whether
 * the one on the pitch still exists. Run records are reset before and after each test so that none
 * leak into the next.
 */
#include "pitch/Flag.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/SceneNames.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "player/Player.h"
#include "run/RunRecords.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class FlagTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<InputSystem>());
    ResetRunRecords();
    Load([this](Scene& s) {
      GameObject& p = s.CreateObject(names::Player);
      player = &p.AddComponent<Player>();
      body = &p.AddComponent<BoxCollider>();
      carried = &s.CreateObject("CarriedFlag", &p.transform());
      carried->SetActive(false);
      player->flag = carried;
      GameObject& f = s.CreateObject("CornerFlag");
      f.tag = tags::Flag;
      flag = &f.AddComponent<Flag>();
    });
    Step();
  }
  void TearDown() override {
    ResetRunRecords();
    EngineFixture::TearDown();
  }
  /// `who` meets the flag while the player runs (standing still, he would drop a flag again).
  void RunInto(Collider& who) {
    player->move = true;
    // Taking the flag destroys it and the Ref turns false, so a later contact is skipped instead
    // of reaching a dead object.
    if (flag) flag->OnTriggerEnter(who);
  }

  Player* player = nullptr;
  BoxCollider* body = nullptr;
  GameObject* carried = nullptr;
  Ref<Flag> flag;
};

TEST_F(FlagTest, IsLockedForItsFirstMomentThenTheRunningPlayerTakesIt) {
  RunInto(*body);
  Step();
  ASSERT_TRUE(flag) << "locked just after it was placed";
  EXPECT_FALSE(player->withflag);
  StepSeconds(Flag::kLockout);
  RunInto(*body);
  EXPECT_TRUE(player->withflag);
  EXPECT_TRUE(carried->activeSelf()) << "he carries it";
  // The pickup shows on the player at once, but the flag's removal is checked only after a step.
  Step();
  EXPECT_FALSE(flag) << "taken: the flag on the pitch is gone";
}

TEST_F(FlagTest, StaysWhereItIsForAnyoneButAFreeRunningPlayerWithoutAFlag) {
  StepSeconds(Flag::kLockout + 0.05f);
  enum class Who { Steward, StandingPlayer, PlayerWithFlag };
  for (Who who : {Who::Steward, Who::StandingPlayer, Who::PlayerWithFlag}) {
    player->withflag = who == Who::PlayerWithFlag;
    if (who == Who::Steward) {
      GameObject& steward = scene().CreateObject("Steward");
      // RunInto sets the player running and he holds no flag, so the collider is all that differs
      // from a successful pickup.
      RunInto(steward.AddComponent<BoxCollider>());
    } else {
      // The callback is called directly here because RunInto would set move to true and undo the
      // standing case.
      player->move = who != Who::StandingPlayer;
      if (flag) flag->OnTriggerEnter(*body);
    }
    EXPECT_EQ(player->withflag, who == Who::PlayerWithFlag) << static_cast<int>(who);
    EXPECT_FALSE(carried->activeSelf()) << static_cast<int>(who);
    Step();
    EXPECT_TRUE(flag) << static_cast<int>(who);
    player->withflag = false;
  }
}

}  // namespace
}  // namespace pr
