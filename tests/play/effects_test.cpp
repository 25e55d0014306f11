// Explosions and sparks: their life, the strip frames, damping, shrinking,
// the scroll and the depth-sorted billboard list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "play/explosion_sprite.h"
#include "play/spark_sprite.h"
#include "play/stage_object.h"
#include "stage_test_context.h"

namespace {

// Drives explosions and sparks one fixed step at a time and checks how they move, age and sort.
// Make puts an effect at the head of the world's effects list, and StepEffects runs one pass over
// that list, in which living billboards also link themselves into a second, depth-sorted list that
// DepthOrder reads. An effect that burns out leaves the list during the pass, so a pointer from
// Make may only be used while its effect is known to be alive.
class EffectsTest : public ::testing::Test {
 protected:
  template <class T>
  T* Make(const D3DXVECTOR3& position, const D3DXVECTOR3& velocity, float life, float size) {
    ActorState spawn;
    stage.PrepareSpawn(spawn, position);
    spawn.velocity = velocity;
    spawn.life = life;
    spawn.size = D3DXVECTOR3(size, size, size);
    return SpawnInto<T>(&stage.world.effects, spawn);
  }

  void StepEffects() {
    // The sorted list is built anew in each pass; without this reset it would still start at
    // billboards of the previous one, which may be gone.
    stage.world.sortedBillboards = nullptr;
    stage.StepList(&stage.world.effects);
  }

  std::vector<Actor*> DepthOrder() const {
    std::vector<Actor*> order;
    for (Actor* a = stage.world.sortedBillboards; a; a = a->SortNext()) order.push_back(a);
    return order;
  }

  StageTestContext stage;
};

TEST_F(EffectsTest, AnExplosionPlaysItsSixteenFramesInOneSecond) {
  ExplosionSprite* explosion = Make<ExplosionSprite>({0, 0, 0}, {0, 0, 0}, 8.0f, 10.0f);
  EXPECT_EQ(explosion->Frame(), 0);
  std::vector<int> frames;
  int updates = 0;
  while (stage.world.effects && updates < 100) {
    StepEffects();
    ++updates;
    // The last update removes the explosion, so its frame may not be read then. The list ends up
    // with 60 entries for 61 updates.
    if (stage.world.effects) frames.push_back(explosion->Frame());
  }
  EXPECT_EQ(updates, 61);
  EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
  // Sixteen distinct values in rising order, ending at 15, mean that no frame from 0 to 15 is
  // skipped.
  EXPECT_EQ(std::set<int>(frames.begin(), frames.end()).size(), 16u);
  EXPECT_EQ(frames.back(), 15);
}

TEST_F(EffectsTest, AnExplosionSlowsByATenthEveryStepDownToATenth) {
  ExplosionSprite* explosion = Make<ExplosionSprite>({0, 0, 0}, {20, -20, 0.05f}, 8.0f, 10.0f);
  StepEffects();
  // The move uses the speed from before the damping: a full 20 in the first step, and only then is
  // it cut to 18.
  EXPECT_FLOAT_EQ(explosion->State().position.x, 20.0f * TestStep);
  EXPECT_FLOAT_EQ(explosion->State().velocity.x, 18.0f);
  // 20 * 0.9^50 is about 0.103 and 20 * 0.9^51 about 0.093, so step 51 is the first to bring the
  // speed below 0.1. From there on it stays as it is, like the z speed of 0.05 from the start.
  for (int i = 1; i < 51; ++i) StepEffects();
  const float slow = explosion->State().velocity.x;
  EXPECT_LE(slow, 0.1f);
  EXPECT_GT(slow, 0.0f);
  EXPECT_EQ(explosion->State().velocity.y, -slow);
  EXPECT_EQ(explosion->State().velocity.z, 0.05f);
  StepEffects();
  EXPECT_EQ(explosion->State().velocity.x, slow);
}

TEST_F(EffectsTest, ASparkKeepsItsSpeedAndShrinksWithItsLife) {
  SparkSprite* spark = Make<SparkSprite>({0, 0, 0}, {0, 50, 0}, 8.0f, 10.0f);
  StepEffects();
  // The size follows the life left before this step's ageing, so the first step still shows the
  // full 10 and step 31 shows half.
  EXPECT_EQ(spark->State().size.x, 10.0f);
  for (int i = 1; i < 31; ++i) StepEffects();
  EXPECT_NEAR(spark->State().size.x, 5.0f, 0.05f);
  EXPECT_EQ(spark->State().size.z, spark->State().size.x);
  // Only x and z shrink; y keeps its birth size.
  EXPECT_EQ(spark->State().size.y, 10.0f);
  EXPECT_EQ(spark->State().velocity.y, 50.0f);
  EXPECT_FLOAT_EQ(spark->State().position.y, 31 * 50.0f * TestStep);
  int updates = 31;
  while (stage.world.effects) {
    StepEffects();
    ++updates;
  }
  EXPECT_EQ(updates, 61);
}

TEST_F(EffectsTest, BillboardsScrollWithTheCourse) {
  stage.scene->State().position.z = 3.0f;
  ExplosionSprite* explosion = Make<ExplosionSprite>({0, 0, 0}, {0, 0, 0}, 8.0f, 10.0f);
  SparkSprite* spark = Make<SparkSprite>({0, 0, 0}, {0, 0, 0}, 8.0f, 10.0f);
  StepEffects();
  // The effects have no speed of their own, so the whole shift is the scene's z, subtracted once
  // per step.
  EXPECT_EQ(explosion->State().position.z, -3.0f);
  EXPECT_EQ(spark->State().position.z, -3.0f);
}

TEST_F(EffectsTest, LivingBillboardsAreSortedNearestFirst) {
  Actor* far = Make<ExplosionSprite>({0, 0, -100}, {0, 0, 0}, 8.0f, 10.0f);
  Actor* nearA = Make<SparkSprite>({0, 5, 0}, {0, 0, 0}, 8.0f, 10.0f);
  Actor* nearB = Make<SparkSprite>({0, 0, 5}, {0, 0, 0}, 8.0f, 10.0f);  // same key, updated first
  Actor* middle = Make<ExplosionSprite>({0, 0, -50}, {0, 0, 0}, 8.0f, 10.0f);
  Make<SparkSprite>({0, 0, 0}, {0, 0, 0}, 0.01f, 10.0f);  // burns out in this pass
  StepEffects();
  // The two near sparks tie, and the one updated first stays in front. The burnt-out spark must
  // not appear, since the list would then point to a removed actor.
  EXPECT_EQ(DepthOrder(), (std::vector<Actor*>{nearB, nearA, middle, far}));
  EXPECT_EQ(StageTestContext::Count(stage.world.effects), 4);
}

TEST_F(EffectsTest, EmittedSparksJoinTheEffectsInFront) {
  ActorState source;
  stage.PrepareSpawn(source, D3DXVECTOR3(1, 2, 3));
  // The source's life and position differ from the arguments, so a value wrongly taken from the
  // source would show up below.
  source.life = 99.0f;
  EmitSpark(&stage.world, source, D3DXVECTOR3(4, 5, 6), D3DXVECTOR3(7, 8, 9), 1.5f, 2.0f);
  ASSERT_NE(stage.world.effects, nullptr);
  const ActorState& spark = stage.world.effects->State();
  EXPECT_EQ(spark.position, D3DXVECTOR3(4, 5, 6));
  EXPECT_EQ(spark.velocity, D3DXVECTOR3(7, 8, 9));
  EXPECT_EQ(spark.life, 1.5f);
  EXPECT_EQ(spark.size, D3DXVECTOR3(2, 2, 2));
  EXPECT_EQ(static_cast<SparkSprite*>(stage.world.effects)->BirthLife(), 1.5f);
}

}  // namespace
