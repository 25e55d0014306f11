// The game objects' draws append the quads the play view flushes: where
// their corners lie, which part of the texture they show, and where the
// shadows fall.
#include <gtest/gtest.h>

#include "play/enemy.h"
#include "play/enemy_shot.h"
#include "play/explosion_sprite.h"
#include "play/pickup_item.h"
#include "play/player.h"
#include "play/player_shot.h"
#include "play/spark_sprite.h"
#include "play/stage_object.h"
#include "tests/play_view/headless_bank.h"

namespace play_view_test {
namespace {

// A strip's corners in the order the batch stores them: 0, 1, 2, 1, 3, 2.
constexpr int StripCorner[4] = {0, 1, 2, 4};

// The tests share one pattern: adjust spawn, make an object, let it draw into its group's batch,
// then flush that batch and compare the quad. Flushing empties the batch, so the next check starts
// clean.
class ObjectDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A slight tilt about x plays the part of the camera-facing rotation. Objects reach it through
    // a pointer, so the matrix is a fixture member that outlives them.
    D3DXMatrixRotationX(&facing, -0.25f);
    spawn.textures = &headless.bank;
    spawn.sharedMatrices[0] = &facing;
    spawn.position = D3DXVECTOR3(4.0f, 2.0f, -30.0f);
    spawn.yaw = 0.5f;
  }
  void TearDown() override {
    // Objects go before the fixture's members, because their spawn state points at the bank and
    // the facing matrix. Deleting the head must unlink it for the loop to end.
    for (Actor** head : {&world.players, &world.playerShots, &world.enemies, &world.effects, &world.enemyShots,
                         &world.pickupItems}) {
      while (*head != nullptr) delete *head;
    }
  }

  // The object is built from spawn as it stands at the call, so a test sets size and life
  // beforehand.
  template <class T>
  T* Make(Actor** head) {
    return SpawnInto<T>(head, spawn);
  }

  // Corner i of the quad: the local point (cx * halfX, 0, cz * halfZ) placed by m.
  static D3DXVECTOR3 Placed(const D3DXMATRIX& m, int i, float halfX, float halfZ) {
    // Corners 0 and 1 lie on the +z edge, 2 and 3 on the -z edge; even corners are on the -x side.
    constexpr float Corners[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    const D3DXVECTOR3 local(Corners[i][0] * halfX, 0.0f, Corners[i][1] * halfZ);
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &local, &m);
    return out;
  }

  static void ExpectQuad(const std::vector<QuadVertex>& batch, const D3DXMATRIX& m, float halfX, float halfZ,
                         const float (&uv)[4][2]) {
    // Six vertices mean exactly one quad of two triangles. The check also guards the indexing
    // below.
    ASSERT_EQ(batch.size(), 6u);
    for (int i = 0; i < 4; ++i) {
      // Corner 3 is at batch index 4; indices 3 and 5 repeat corners 1 and 2 and are not compared.
      const QuadVertex& v = batch[StripCorner[i]];
      const D3DXVECTOR3 expected = Placed(m, i, halfX, halfZ);
      EXPECT_NEAR(v.x, expected.x, 1e-4f) << "corner " << i;
      EXPECT_NEAR(v.y, expected.y, 1e-4f) << "corner " << i;
      EXPECT_NEAR(v.z, expected.z, 1e-4f) << "corner " << i;
      EXPECT_NEAR(v.u, uv[i][0], 1e-6f) << "corner " << i;
      EXPECT_NEAR(v.v, uv[i][1], 1e-6f) << "corner " << i;
    }
  }

  // The turn is applied before the move, so the quad turns about its own centre; the other order
  // would swing it round the world's origin.
  static D3DXMATRIX Level(float yaw, float x, float y, float z) {
    D3DXMATRIX turn, move, m;
    D3DXMatrixRotationY(&turn, yaw);
    D3DXMatrixTranslation(&move, x, y, z);
    return *D3DXMatrixMultiply(&m, &turn, &move);
  }
  // Tilts the quad about its own centre, then moves it to p; yaw plays no part.
  D3DXMATRIX FacingAt(const D3DXVECTOR3& p) const {
    D3DXMATRIX move, m;
    D3DXMatrixTranslation(&move, p.x, p.y, p.z);
    return *D3DXMatrixMultiply(&m, &facing, &move);
  }

  // The +z edge takes v = 1 and the -z edge v = 0.
  static constexpr float WholeImage[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};

  HeadlessBank headless;
  D3DXMATRIX facing;
  ActorState spawn;
  World world;
};

TEST_F(ObjectDrawTest, RunnerShotLiesLevelTurnedByItsYawWithItsShadowBelow) {
  spawn.size = D3DXVECTOR3(1.15f, 1.725f, 1.725f);
  PlayerShot* shot = Make<PlayerShot>(&world.playerShots);
  EXPECT_EQ(shot->Draw(&headless.device, nullptr), 0);
  // The half extents are half the spawn size: 1.15 / 2 = 0.575 and 1.725 / 2 = 0.8625.
  ExpectQuad(headless.Flush(TexShot), Level(0.5f, 4, 2, -30), 0.575f, 0.8625f, WholeImage);
  shot->DrawShadow(&headless.device);
  // A shot not yet moved keeps the shadow far below.
  ExpectQuad(headless.Flush(TexShadow), Level(0.5f, 4, shot->ShadowFloor() - 0.78f, -30), 0.575f, 0.8625f,
             WholeImage);
}

TEST_F(ObjectDrawTest, EnemyShotFacesTheCameraWithItsShadowAtTheFixedHeight) {
  spawn.size = D3DXVECTOR3(4.2f, 4.2f, 4.2f);
  EnemyShot* shot = Make<EnemyShot>(&world.enemyShots);
  shot->Draw(&headless.device, nullptr);
  ExpectQuad(headless.Flush(TexBullet), FacingAt(spawn.position), 2.1f, 2.1f, WholeImage);
  shot->DrawShadow(&headless.device);
  // The shadow lies level and takes the yaw, although the shot itself ignores it. Its height does
  // not follow the shot's y of 2.
  ExpectQuad(headless.Flush(TexShadow), Level(0.5f, 4, -10.78f, -30), 2.1f, 2.1f, WholeImage);
}

TEST_F(ObjectDrawTest, ExplosionShowsItsStripFrameAndSparkTheWholeGlow) {
  spawn.size = D3DXVECTOR3(20.0f, 0.0f, 20.0f);
  spawn.life = 8.0f;
  ExplosionSprite* explosion = Make<ExplosionSprite>(&world.effects);
  // Two sixteenths of its life burnt: the third frame of the strip.
  for (int step = 0; step < 8; ++step) explosion->Update(nullptr, 0.0166f, &world, nullptr);
  // The texture coordinates below are written for frame 2, so a different frame stops the test
  // here.
  ASSERT_EQ(explosion->Frame(), 2);
  explosion->DrawTranslucent(&headless.device, 0);
  // Read after the updates, which may have moved the sprite from its spawn point.
  const D3DXVECTOR3 at = explosion->State().position;
  // Frame 2 of 16 covers u from 2/16 = 0.125 to 3/16 = 0.1875, at full height.
  const float third[4][2] = {{2.0f / 16, 1}, {3.0f / 16, 1}, {2.0f / 16, 0}, {3.0f / 16, 0}};
  ExpectQuad(headless.Flush(TexBom), FacingAt(at), 10.0f, 10.0f, third);

  // y and z differ on purpose: a half height of 3 shows that the quad takes its second extent from
  // z = 6, not from y = 10.
  spawn.size = D3DXVECTOR3(10.0f, 10.0f, 6.0f);
  SparkSprite* spark = Make<SparkSprite>(&world.effects);
  spark->DrawTranslucent(&headless.device, 0);
  ExpectQuad(headless.Flush(TexPhoton), FacingAt(spawn.position), 5.0f, 3.0f, WholeImage);
}

TEST_F(ObjectDrawTest, ItemSpinsItsPictureInsideACameraFacingSquare) {
  PickupItem* item = Make<PickupItem>(&world.pickupItems);
  item->Draw(&headless.device, nullptr);
  D3DXMATRIX spin, m;
  // The spin comes first, within the quad's own plane, and the tilt after it; reversed, the item
  // would turn about the world's y axis and no longer face the camera.
  D3DXMatrixRotationY(&spin, 0.5f);
  const D3DXMATRIX facingAt = FacingAt(spawn.position);
  D3DXMatrixMultiply(&m, &spin, &facingAt);
  // u from 0 back to -0.5 and v from 1 down to 0.5, a half further for the rare picture.
  const float v = item->PictureOffset();
  // With an offset of 0 v runs from 1 to 0.5, with 0.5 from 1.5 to 1. The u range below 0 needs
  // wrapped texture addressing to land on the picture.
  const float picture[4][2] = {{0, 1 + v}, {-0.5f, 1 + v}, {0, 0.5f + v}, {-0.5f, 0.5f + v}};
  ExpectQuad(headless.Flush(TexItemG), m, 1.2f, 1.2f, picture);
}

TEST_F(ObjectDrawTest, EnemyAndRunnerShadowsLieUnderThemTurnedByTheirYaw) {
  spawn.size = D3DXVECTOR3(5.0f, 5.0f, 5.0f);
  Enemy* enemy = Make<Enemy>(&world.enemies);
  enemy->DrawShadow(&headless.device);
  // Half of the size 5 gives 2.5, and the shadow lies 0.78 below the enemy's shadow floor.
  ExpectQuad(headless.Flush(TexShadow), Level(0.5f, 4, enemy->ShadowFloor() - 0.78f, -30), 2.5f, 2.5f,
             WholeImage);

  Player* runner = Make<Player>(&world.players);
  // The runner's shadow follows groundHeight: 1.5 - 0.78 = 0.72. Its half side is 1.5, although
  // spawn.size is still 5.
  runner->State().groundHeight = 1.5f;
  runner->DrawShadow(&headless.device);
  ExpectQuad(headless.Flush(TexShadow), Level(0.5f, 4, 1.5f - 0.78f, -30), 1.5f, 1.5f, WholeImage);
}

TEST_F(ObjectDrawTest, ModelsWithoutAMeshTableDrawNothingAndKeepTheirTime) {
  // The fixture sets textures in spawn but no mesh table, so neither actor has a model to draw.
  Player* runner = Make<Player>(&world.players);
  runner->State().onGround = 1;
  EXPECT_EQ(runner->Draw(&headless.device, nullptr), 0);
  EXPECT_EQ(runner->AnimSet(), AnimStand) << "no legs model, so no cycle ever ends";
  EXPECT_EQ(runner->AnimTime(), 0.0f);
  Enemy* enemy = Make<Enemy>(&world.enemies);
  EXPECT_EQ(enemy->Draw(&headless.device, nullptr), 0);
  EXPECT_EQ(enemy->AnimTime(), 0.0f);
  EXPECT_TRUE(headless.device.draws.empty());
}

TEST_F(ObjectDrawTest, QuadsBeyondABatchAreDroppedButTheShotsStillDraw) {
  spawn.size = D3DXVECTOR3(1.15f, 1.725f, 1.725f);
  // Ten more shots than the batch can hold.
  for (int i = 0; i < 60; ++i) Make<PlayerShot>(&world.playerShots);
  for (Actor* shot = world.playerShots; shot != nullptr; shot = shot->Next()) {
    // A shot whose quad is dropped still reports success, so one full batch does not look like a
    // failed draw.
    EXPECT_EQ(shot->Draw(&headless.device, nullptr), 0);
  }
  // 300 vertices: the 50 quads that fitted, six vertices each, with nothing from the last ten.
  EXPECT_EQ(headless.Flush(TexShot).size(), 50u * 6u) << "the shot batch holds 50 quads";
}

}  // namespace
}  // namespace play_view_test
