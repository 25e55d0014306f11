// Pickup items: drifting, waiting, homing onto the runner, the pick-up messages
// to the scene and the runner, the spin and the rare picture.
#include "play/pickup_item.h"

#include <gtest/gtest.h>

#include <cmath>

#include "play/player.h"
#include "play/stage_object.h"
#include "arithmetic/single_precision.h"
#include "stage_test_context.h"

namespace {

class PickupItemTest : public ::testing::Test {
 protected:
  PickupItemTest() { stage.UseFlatGround(0.0f); }

  // The value travels in the life field and is what the scene is told on pick-up. The size of 9 is
  // there to be overruled, as an item sets its own size of 0.4.
  PickupItem* Drop(const D3DXVECTOR3& position, const D3DXVECTOR3& velocity, int state,
                   float value = 500.0f) {
    ActorState spawn;
    stage.PrepareSpawn(spawn, position);
    spawn.velocity = velocity;
    spawn.life = value;
    spawn.stateCode = state;
    spawn.size = D3DXVECTOR3(9.0f, 9.0f, 9.0f);
    return SpawnInto<PickupItem>(&stage.world.pickupItems, spawn);
  }

  Player* PlaceRunner(const D3DXVECTOR3& position) {
    return stage.Spawn<Player>(&stage.world.players, position);
  }

  void StepItems(int count = 1) {
    for (int i = 0; i < count; ++i) stage.StepList(&stage.world.pickupItems);
  }

  int Items() const { return StageTestContext::Count(stage.world.pickupItems); }

  StageTestContext stage;
};

TEST_F(PickupItemTest, ItemsHaveTheirOwnSizeAndSphere) {
  PickupItem* item = Drop({0, 0, 0}, {0, 0, 0}, ItemStateFree);
  EXPECT_EQ(item->State().size, D3DXVECTOR3(0.4f, 0.4f, 0.4f));
  ASSERT_EQ(item->State().sphereCount, 1);
  EXPECT_EQ(item->State().spheres[0].radius, 2.0f);
  EXPECT_EQ(item->WaitTime(), 0.0f);
}

TEST_F(PickupItemTest, AboutOneItemInFiveHundredShowsTheRarePicture) {
  int rare = 0;
  for (int i = 0; i < 10000; ++i) {
    PickupItem* item = Drop({0, 0, 0}, {0, 0, 0}, ItemStateFree);
    const float offset = item->PictureOffset();
    EXPECT_TRUE(offset == 0.0f || offset == 0.5f);
    rare += offset == 0.5f;
    delete item;
  }
  // About 20 of 10000 are expected. The limits are wide because the choice is random.
  EXPECT_GT(rare, 5);
  EXPECT_LT(rare, 50);
}

TEST_F(PickupItemTest, AFreeItemDriftsWithTheCourseWithoutGravity) {
  stage.scene->State().position.z = 2.0f;
  PickupItem* item = Drop({0, 5, -50}, {10, 0, 0}, ItemStateFree);
  StepItems();
  EXPECT_FLOAT_EQ(item->State().position.x, 10.0f * TestStep);
  EXPECT_EQ(item->State().position.y, 5.0f);
  EXPECT_EQ(item->State().position.z, -52.0f);
}

TEST_F(PickupItemTest, OnlyFreeItemsLeaveAtTheBounds) {
  struct Case {
    D3DXVECTOR3 position;
    int state;
    bool stays;
  };
  // Homing and waiting items are exempt from the bounds, so they stay even at z 11 or 20, where a
  // free one is removed. State 3 shows that a code other than those two is treated like a free
  // one.
  for (const Case c : {Case{{100, 0, -50}, ItemStateFree, false}, Case{{-100, 0, -50}, ItemStateFree, false},
                       Case{{0, 0, 11}, ItemStateFree, false}, Case{{0, -10, -50}, ItemStateFree, true},
                       Case{{0, -10.5f, -50}, ItemStateFree, false}, Case{{0, 0, 11}, ItemStateWaiting, true},
                       Case{{0, 0, 20}, ItemStateHoming, true}, Case{{0, 0, 11}, 3, false}}) {
    Drop(c.position, {0, 0, 0}, c.state);
    StepItems();
    EXPECT_EQ(Items(), c.stays ? 1 : 0) << c.position.x << " " << c.position.z << " state " << c.state;
    while (stage.world.pickupItems) delete stage.world.pickupItems;
  }
}

TEST_F(PickupItemTest, AWaitingItemHomesInHalfASecondAfterItWasMade) {
  stage.scene->State().position.z = 2.0f;
  PickupItem* item = Drop({0, 5, -50}, {0, 0, 0}, ItemStateWaiting);
  // Thirty steps come to about 0.498 seconds, just short of the half second, and the next one
  // passes it.
  StepItems(30);
  EXPECT_EQ(item->State().stateCode, ItemStateWaiting);
  EXPECT_EQ(item->State().position.z, -50.0f) << "a waiting item does not scroll";
  StepItems();
  EXPECT_EQ(item->State().stateCode, ItemStateHoming);
}

TEST_F(PickupItemTest, AHomingItemFliesAtTheRunnerFasterTheFasterItRuns) {
  Player* runner = PlaceRunner({0, 0, -20});
  PickupItem* item = Drop({30, 40, -20}, {0, 0, 0}, ItemStateHoming);
  StepItems();
  // The way to the runner is (-30, -40, 0), 50 long, so its direction is (-0.6, -0.8, 0). The
  // height closes at 80 and the sideways part at 50, which gives -30 and -64.
  EXPECT_FLOAT_EQ(item->State().velocity.x, 50.0f * -0.6f);
  EXPECT_FLOAT_EQ(item->State().velocity.y, 80.0f * -0.8f);
  EXPECT_NEAR(item->State().velocity.z, 0.0f, 1e-6f);
  runner->State().velocity.z = 100.0f;
  StepItems();
  // The item moves first and aims afterwards, so the direction has to be taken from its position
  // after the step. The runner's speed of 100 is added to the base of 50, giving 150.
  const D3DXVECTOR3 way = runner->State().position - item->State().position;
  EXPECT_FLOAT_EQ(item->State().velocity.x, 150.0f * way.x / D3DXVec3Length(&way));
  StepItems(60);
  EXPECT_EQ(Items(), 0);
  EXPECT_EQ(stage.scene->CountOf(MsgItemPicked), 1);
}

TEST_F(PickupItemTest, TheBodyPicksAnItemUpAndTellsTheSceneAndTheRunner) {
  Player* runner = PlaceRunner({0, 0, -20});
  // Where both reaches overlap the pick-up wins: the item is gone in the same step and does not
  // begin to wait.
  Drop({0, 1, -20}, {0, 0, 0}, ItemStateFree, 5.0f);  // inside the body and the magnet
  StepItems();
  EXPECT_EQ(Items(), 0);
  EXPECT_EQ(stage.scene->ValuesOf(MsgItemPicked), std::vector<float>{5.0f});
  EXPECT_FLOAT_EQ(runner->DashTime(), 0.01f);
}

TEST_F(PickupItemTest, AnItemAtTheRunnersVeryPositionIsPickedWithoutNaN) {
  PlaceRunner({0, 0, -20});
  PickupItem* item = Drop({0, 0, -20}, {1, 2, 3}, ItemStateHoming);
  stage.world.pendingDelete = nullptr;
  // Update is called directly because stepping the list would also delete the item, and its
  // velocity could no longer be read. Clearing pendingDelete beforehand proves that this call set
  // it.
  item->Update(&stage.input, TestStep, &stage.world, nullptr);
  EXPECT_EQ(stage.world.pendingDelete, item);
  EXPECT_TRUE(std::isfinite(item->State().velocity.x));
  stage.world.pendingDelete = nullptr;
}

TEST_F(PickupItemTest, TheMagnetMakesFreeItemsWaitButLeavesHomingOnesHoming) {
  PlaceRunner({0, 0, -20});
  // Two items lie 8 from the runner, inside the magnet but outside the body, so nothing is picked
  // up. The third, 20 away, is beyond both. Setting a homing item back to waiting would stop its
  // flight and start the delay again.
  PickupItem* free = Drop({0, 0, -28}, {0, 0, 0}, ItemStateFree);
  PickupItem* homing = Drop({0, 0, -12}, {0, 0, 0}, ItemStateHoming);
  PickupItem* farAway = Drop({0, 0, -40}, {0, 0, 0}, ItemStateFree);
  StepItems();
  EXPECT_EQ(free->State().stateCode, ItemStateWaiting);
  EXPECT_EQ(homing->State().stateCode, ItemStateHoming);
  EXPECT_EQ(farAway->State().stateCode, ItemStateFree);
  EXPECT_EQ(stage.scene->CountOf(MsgItemPicked), 0);
}

TEST_F(PickupItemTest, TheSpinDropsATurnOnceItPassesTwoPi) {
  PickupItem* item = Drop({0, 0, -50}, {0, 0, 0}, ItemStateWaiting);
  item->State().yaw = 30.0f;
  // A step adds about 0.083 and takes off at most one turn, so a large yaw comes down gradually:
  // 30, 23.8, 17.6, 11.4, 5.2. The loop ends at four because the yaw is then below two pi and a
  // fifth step would only add.
  for (int step = 1; step <= 4; ++step) {
    StepItems();
    EXPECT_NEAR(item->State().yaw, 30.0f + step * (5.0f * TestStep - SingleTwoPi), 1e-4f);
  }
  StepItems(100);
  EXPECT_LE(item->State().yaw, SingleTwoPi);
}

}  // namespace
