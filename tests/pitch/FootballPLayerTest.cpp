/*
 * Checks what a photo of a footballer pays: a collider tagged as a flash enters his trigger, and
 * the result shows in his pic flag and the static star tally. Only the first footballer is given a
 * star, so the second serves as the unpaid case. The tally is reset around each test.
 */
#include <gtest/gtest.h>

#include "core/PointCounter.h"
#include "pitch/FootballPLayer.h"
#include "platform/physics/BoxCollider.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class FootballPLayerTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    PointCounter::ResetTally();
    Load([this](Scene& s) {
      for (int i = 0; i < 2; ++i) footballers[i] = &s.CreateObject("HomePlayer").AddComponent<FootballPLayer>();
      star = &s.CreateObject("Star", &footballers[0]->transform());
      footballers[0]->GiveStar(*star);
    });
    Step();
  }
  void TearDown() override {
    PointCounter::ResetTally();
    EngineFixture::TearDown();
  }
  Collider& Thing(const char* tag) {
    GameObject& o = scene().CreateObject(tag);
    o.tag = tag;
    auto& box = o.AddComponent<BoxCollider>();
    box.isTrigger = true;
    return box;
  }

  FootballPLayer* footballers[2] = {};
  GameObject* star = nullptr;
};

TEST_F(FootballPLayerTest, TheFirstPhotoOfAStarFootballerPaysOneStarAndTakesTheStarAway) {
  Collider& flash = Thing("f");
  footballers[0]->OnTriggerEnter(flash);
  // A second flash comes after pic is set, so the count has to stay at 1.
  footballers[0]->OnTriggerEnter(Thing("f"));
  EXPECT_EQ(PointCounter::stars, 1);
  EXPECT_TRUE(footballers[0]->pic);
  // The star object is looked up only after a step, when its destruction has taken effect.
  Step();
  EXPECT_EQ(scene().Find("Star"), nullptr);
}

TEST_F(FootballPLayerTest, AFootballerWithoutAStarPaysNothingAndOnlyAFlashCounts) {
  footballers[1]->OnTriggerEnter(Thing("Player"));
  EXPECT_FALSE(footballers[1]->pic);
  footballers[1]->OnTriggerEnter(Thing("f"));
  EXPECT_TRUE(footballers[1]->pic);
  EXPECT_EQ(PointCounter::stars, 0);
}

TEST_F(FootballPLayerTest, APhotoDuringMoneyMadnessLeavesTheStarForLater) {
  // The contact must be turned away before pic is set; otherwise the flash after the madness would
  // find him already photographed and pay nothing.
  PointCounter::madness = true;
  footballers[0]->OnTriggerEnter(Thing("f"));
  EXPECT_FALSE(footballers[0]->pic);
  PointCounter::madness = false;
  footballers[0]->OnTriggerEnter(Thing("f"));
  EXPECT_EQ(PointCounter::stars, 1);
}

}  // namespace
}  // namespace pr
