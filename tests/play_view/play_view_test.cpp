// The play view on the recording device: the square view and the HUD strip,
// the rows of course it visits, the floors, the order and states of the
// batches, the pause texts and the combo counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "play/enemy_shot.h"
#include "play/explosion_sprite.h"
#include "overlay/overlay_camera.h"
#include "play/pickup_item.h"
#include "play/player_shot.h"
#include "play/spark_sprite.h"
#include "play/stage_object.h"
#include "arithmetic/single_precision.h"
#include "tests/play_view/view_scene_fixture.h"

namespace play_view_test {
namespace {

// Elements are compared one by one with an absolute tolerance, so matrices built by slightly
// different float arithmetic still match. The tolerance does not grow with the element, so large
// translations get relatively less slack than rotation terms.
bool SameMatrix(const D3DMATRIX& a, const D3DMATRIX& b) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      if (std::fabs(a.m[row][column] - b.m[row][column]) > 1e-5f) return false;
    }
  }
  return true;
}

// The near plane is fixed at 1, so callers choose only angle, aspect and far plane. D3DX returns
// the pointer it was given, and the matrix is copied out before the local goes away.
D3DXMATRIX Perspective(float fieldOfView, float aspect, float farPlane) {
  D3DXMATRIX m;
  return *D3DXMatrixPerspectiveFovLH(&m, fieldOfView, aspect, 1.0f, farPlane);
}

// Keeps the triangle lists of a frame and drops every other primitive type. The tests below count
// on the world's batches being the only triangle lists: a text or icon drawn as one would upset
// their exact batch counts.
std::vector<RecordedDraw> Batches(const RecordingDevice& device) { return device.DrawsOf(D3DPT_TRIANGLELIST); }

TEST_F(ViewSceneTest, SquareViewAtTheLeftThenTheWholeScreenWithTheStripCleared) {
  MakeScene();
  DrawFrame();
  const RecordingDevice& device = Device();
  // Asserted, not just expected, because front() and back() below need recorded viewports.
  ASSERT_GE(device.viewports.size(), 2u);
  const D3DVIEWPORT9 square = device.viewports.front();
  EXPECT_EQ(square.X, 0u);
  EXPECT_EQ(square.Y, 0u);
  EXPECT_EQ(square.Width, 480u);
  EXPECT_EQ(square.Height, 480u);
  EXPECT_EQ(device.viewports.back().Width, 640u);
  EXPECT_EQ(device.viewports.back().Height, 480u);

  // Exactly two clears: the square with its depth, then the strip. Their recorded order is what
  // the indexes below rely on.
  ASSERT_EQ(device.clears.size(), 2u);
  // A clear without rectangles covers the current viewport, so the viewport recorded with it tells
  // which area was wiped.
  EXPECT_TRUE(device.clears[0].rects.empty()) << "the whole square";
  EXPECT_EQ(device.clears[0].viewport.Width, 480u);
  EXPECT_EQ(device.clears[0].flags, static_cast<DWORD>(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER));
  EXPECT_EQ(device.clears[0].colour, D3DCOLOR_ARGB(255, 200, 200, 255));
  ASSERT_EQ(device.clears[1].rects.size(), 1u);
  const D3DRECT strip = device.clears[1].rects[0];
  EXPECT_EQ(strip.x1, 480);
  EXPECT_EQ(strip.y1, 0);
  EXPECT_EQ(strip.x2, 640);
  EXPECT_EQ(strip.y2, 480);
  EXPECT_EQ(device.clears[1].flags, static_cast<DWORD>(D3DCLEAR_TARGET)) << "depth is kept";
  EXPECT_EQ(device.clears[1].colour, D3DCOLOR_ARGB(255, 10, 0, 0));

  ASSERT_EQ(device.projections.size(), 2u);
  EXPECT_TRUE(SameMatrix(device.projections[0], Perspective(0.8975979f, 1.0f, 1000.0f)));
  EXPECT_TRUE(SameMatrix(device.projections[1], Perspective(SinglePi / 4.0f, 640.0f / 480.0f, 200.0f)));
  // The overlay is drawn last, so its camera is the one left on the device once the frame is over.
  EXPECT_TRUE(SameMatrix(device.Transform(D3DTS_VIEW), OverlayCamera()));
  EXPECT_EQ(device.RenderState(D3DRS_ZFUNC), static_cast<DWORD>(D3DCMP_LESSEQUAL)) << "the overlay sets it back";
}

// The side of the square is the smaller screen dimension: 480 for 640x480, 300 for 300x480. In the
// second case the square already reaches the right edge, no width is left for a strip, and its
// clear must be skipped.
TEST_F(ViewSceneTest, ScreenNarrowerThanTallGetsTheSquareOfItsWidthAndNoStrip) {
  MakeScene();
  DrawFrame(300.0f, 480.0f);
  EXPECT_EQ(Device().viewports.front().Width, 300u);
  EXPECT_EQ(Device().viewports.front().Height, 300u);
  EXPECT_EQ(Device().clears.size(), 1u);
}

TEST_F(ViewSceneTest, TheViewCameraFollowsTheSceneCamera) {
  MakeScene();
  // The height of 40 must not show up in the expected camera: only x is taken from the position,
  // while the eye stays at height 17 and the target at 10.
  scene->State().position = D3DXVECTOR3(7.0f, 40.0f, 0.0f);
  scene->lookAtZ = -3.0f;
  // A paved course gives the frame a batch that carries the view transform in force when it was
  // drawn. The device's own transform is no use after the frame, as the overlay has replaced it by
  // then.
  PaveCourse(TexFlooar);
  DrawFrame();
  // The floors are drawn under the square view's camera.
  ASSERT_FALSE(Batches(Device()).empty());
  const D3DXVECTOR3 eye(7.0f, 17.0f, 15.0f), at(7.0f, 10.0f, -3.0f), up(0.0f, 1.0f, 0.0f);
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  EXPECT_TRUE(SameMatrix(Batches(Device()).front().Transform(D3DTS_VIEW), view));
}

// Which rows of the course the view visits at a distance.
struct RowCase {
  float distance;
  // First row visited; end is one past the last, so end - first is the row count and equal values
  // mean no row.
  int first;
  int end;
};

// The first row is the distance divided by 10, cut to a whole number and not below 0; the end is
// 100 rows on but at most 5000. So 1234.5 gives rows 123 to 222, and 49010 gives 4901 to 4999,
// which is 99 rows.
TEST_F(ViewSceneTest, VisitsTheHundredRowsFromTheDistanceRunCutAtTheLastRow) {
  MakeScene();
  PaveCourse(TexFlooar);
  const RowCase cases[] = {
      {-35.0f, 0, 100},       // a negative distance starts at row 0
      {0.0f, 0, 100},         //
      {1234.5f, 123, 223},    //
      {49010.0f, 4901, 5000},  // fewer than 100 rows remain
      {49995.0f, 4999, 5000},  //
      {60000.0f, 5000, 5000},  // past the course: nothing
  };
  for (const RowCase& c : cases) {
    scene->distance = c.distance;
    DrawFrame();
    const std::vector<RecordedDraw> floors = Batches(Device());
    const int rows = c.end - c.first;
    // With no row to visit there must be no batch at all, not an empty one, and floors[0] below
    // would not exist.
    if (rows == 0) {
      EXPECT_TRUE(floors.empty()) << c.distance;
      continue;
    }
    ASSERT_EQ(floors.size(), 1u) << c.distance;
    // A row has 20 cells of 4 triangles each, so 100 rows make 8000 triangles in a single batch.
    EXPECT_EQ(floors[0].primitives, static_cast<UINT>(rows * 20 * 4)) << c.distance;
    // Larger z is nearer to the camera, so the nearest edge is a maximum and starts very low, and
    // the farthest is a minimum and starts very high.
    float nearest = -1e9f, farthest = 1e9f;
    for (const QuadVertex& v : floors[0].Vertices<QuadVertex>()) {
      nearest = std::max(nearest, v.z);
      farthest = std::min(farthest, v.z);
    }
    // Row r's centre lies at distance - (r - 2) * 10, half a cell either side.
    EXPECT_FLOAT_EQ(nearest, c.distance - static_cast<float>(c.first - 2) * 10.0f + 5.0f) << c.distance;
    // The last row is end - 1. At distance 0 with rows 0 to 99 the nearest edge is 0 + 20 + 5 = 25
    // and the farthest 0 - 970 - 5 = -975.
    EXPECT_FLOAT_EQ(farthest, c.distance - static_cast<float>(c.end - 1 - 2) * 10.0f - 5.0f) << c.distance;
  }
}

TEST_F(ViewSceneTest, FloorIsFourTrianglesMeetingAtTheCentreAndTheWaterfallScrolls) {
  MakeScene();
  // An empty course leaves the one cell set below as the whole batch: 4 triangles, 12 vertices.
  PaveCourse(FloorNone);
  scene->distance = 20.0f;
  // For the waterfall floor the timer is added to u, so 0, 0.5 and 1 become 0.25, 0.75 and 1.25.
  scene->animTimer = 0.25f;
  CourseCell& cell = *scene->grid.Cell(3, 5);
  cell.floorKind = TexTaki;
  cell.centreHeight = 5.0f;
  cell.heightBias = 0.5f;
  // Four different heights, so that a mixed-up corner shows as a wrong y. Each vertex lies at its
  // height plus the bias of 0.5 less 0.8: the centre at 5 + 0.5 - 0.8 = 4.7.
  const float corners[4] = {1.0f, 2.0f, 3.0f, 4.0f};
  std::copy(corners, corners + 4, cell.cornerHeights);
  DrawFrame();
  const std::vector<RecordedDraw> floors = Batches(Device());
  ASSERT_EQ(floors.size(), 1u);
  const std::span<const QuadVertex> vertices = floors[0].Vertices<QuadVertex>();
  ASSERT_EQ(vertices.size(), 12u);
  // Centre x = 10 * 3 - 95 = -65, z = 20 - (5 - 2) * 10 = -10.
  struct Expected {
    float x, y, z, u, v;
  };
  const Expected firstQuad[4] = {
      {-70, 3 + 0.5f - 0.8f, -15, 0.25f, 0},  // (-1, -1): corner 2
      {-70, 1 + 0.5f - 0.8f, -5, 0.25f, 1},   // (-1, 1): corner 0
      {-65, 5 + 0.5f - 0.8f, -10, 0.75f, 0.5f},
      {-60, 2 + 0.5f - 0.8f, -5, 1.25f, 1},  // (1, 1): corner 1
  };
  // Maps each strip vertex to the place where it first appears in the list; vertex 3 comes only at
  // index 4, after the repeated 1.
  constexpr int StripCorner[4] = {0, 1, 2, 4};  // the batch stores vertices 0, 1, 2, 1, 3, 2
  for (int i = 0; i < 4; ++i) {
    const QuadVertex& v = vertices[StripCorner[i]];
    EXPECT_FLOAT_EQ(v.x, firstQuad[i].x) << i;
    EXPECT_FLOAT_EQ(v.y, firstQuad[i].y) << i;
    EXPECT_FLOAT_EQ(v.z, firstQuad[i].z) << i;
    EXPECT_FLOAT_EQ(v.u, firstQuad[i].u) << i;
    EXPECT_FLOAT_EQ(v.v, firstQuad[i].v) << i;
  }
  // The second quad starts at (1, 1) and goes on to (1, -1): corner 3.
  EXPECT_FLOAT_EQ(vertices[6].x, -60.0f);
  // The second quad starts at index 6, so index 7 is its second vertex, at 4 + 0.5 - 0.8 = 3.7.
  EXPECT_FLOAT_EQ(vertices[7].y, 4 + 0.5f - 0.8f);
  EXPECT_FLOAT_EQ(vertices[7].z, -15.0f);
}

// Goes through every value from 0 up to and including FloorNone, so a kind that wrongly starts or
// stops being drawn is named in the failure.
TEST_F(ViewSceneTest, OnlyTheFourFloorKindsAreDrawn) {
  MakeScene();
  for (int32_t kind = 0; kind <= FloorNone; ++kind) {
    PaveCourse(kind);
    DrawFrame();
    const bool drawn = kind == TexFlooar || kind == TexIshidatami || kind == TexSiba || kind == TexTaki;
    EXPECT_EQ(Batches(Device()).size(), drawn ? 1u : 0u) << "floor kind " << kind;
  }
}

// The batches of one frame of every kind of object, in the order drawn.
TEST_F(ViewSceneTest, BatchesAreDrawnOnceEachInTheirOrderAndTheGlowingOnesAdd) {
  MakeScene();
  // No floor batch may come ahead of the object batches, whose indexes are checked below.
  PaveCourse(FloorNone);
  ActorState objectSpawn;
  objectSpawn.CopyFrom(scene->State());
  objectSpawn.size = D3DXVECTOR3(2.0f, 2.0f, 2.0f);
  objectSpawn.life = 8.0f;
  SpawnInto<PlayerShot>(&world.playerShots, objectSpawn);
  SpawnInto<EnemyShot>(&world.enemyShots, objectSpawn);
  SpawnInto<PickupItem>(&world.pickupItems, objectSpawn);
  // Two explosions at different depths and a spark, threaded as an update would.
  for (float z : {-50.0f, -10.0f}) {
    objectSpawn.position.z = z;
    SpawnInto<ExplosionSprite>(&world.effects, objectSpawn)->InsertByDepth(&world);
  }
  // The spark reuses the spawn state left by the loop, so it shares the nearer explosion's depth,
  // yet it must still land in a batch of its own.
  SpawnInto<SparkSprite>(&world.effects, objectSpawn)->InsertByDepth(&world);

  DrawFrame();
  const std::vector<RecordedDraw> batches = Batches(Device());
  // Stops here on a wrong count, since the loop below indexes the six expected entries by batch
  // number.
  ASSERT_EQ(batches.size(), 6u);
  struct Expected {
    const char* what;
    UINT triangles;
    DWORD zWrite;
    DWORD destBlend;
  };
  // A sprite takes 2 triangles, so the two explosions make 4, and so do the two shadows. Only the
  // runner's shots write depth. A destination blend of ONE adds the sprite to what is behind it.
  const Expected order[] = {
      {"runner shots", 2, TRUE, D3DBLEND_INVSRCALPHA}, {"shadows of both shots", 4, FALSE, D3DBLEND_INVSRCALPHA},
      {"items", 2, FALSE, D3DBLEND_ONE},               {"explosions", 4, FALSE, D3DBLEND_ONE},
      {"sparks", 2, FALSE, D3DBLEND_ONE},              {"enemy shots", 2, FALSE, D3DBLEND_ONE},
  };
  for (size_t i = 0; i < batches.size(); ++i) {
    EXPECT_EQ(batches[i].primitives, order[i].triangles) << order[i].what;
    EXPECT_EQ(batches[i].RenderState(D3DRS_ZWRITEENABLE), order[i].zWrite) << order[i].what;
    EXPECT_EQ(batches[i].RenderState(D3DRS_DESTBLEND), order[i].destBlend) << order[i].what;
    EXPECT_EQ(batches[i].RenderState(D3DRS_FOGENABLE), static_cast<DWORD>(TRUE)) << order[i].what;
    EXPECT_EQ(batches[i].fvf, QuadVertexFormat) << order[i].what;
  }
  // The farther explosion comes first.
  EXPECT_LT(batches[3].Vertices<QuadVertex>()[0].z, batches[3].Vertices<QuadVertex>()[6].z);
  // Depth writing and ordinary blending must be back after the glowing batches, or whatever is
  // drawn next would inherit their states.
  EXPECT_EQ(Device().RenderState(D3DRS_ZWRITEENABLE), static_cast<DWORD>(TRUE));
  EXPECT_EQ(Device().RenderState(D3DRS_DESTBLEND), static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
}

TEST_F(ViewSceneTest, PauseTextsShowOnlyWhilePaused) {
  MakeScene();
  DrawFrame();
  EXPECT_EQ(LineAt(Lines(), -4.0f), nullptr) << "playing";

  Tap(&InputState::pose);
  ASSERT_EQ(scene->GetPlayState(), PlayStatePaused);
  DrawFrame();
  const std::vector<GlyphLine> lines = Lines();
  const GlyphLine* pose = LineAt(lines, -4.0f);
  ASSERT_NE(pose, nullptr);
  EXPECT_EQ(pose->text, "POSE");
  // x falls as the text runs on, so four characters 2 wide stand at 3, 1, -1 and -3, centred on 0.
  EXPECT_FLOAT_EQ(pose->x, 3.0f);
  EXPECT_FLOAT_EQ(pose->width, 2.0f);
  EXPECT_FLOAT_EQ(pose->height, 2.0f);
  // The text must pass the depth test whatever the view has left in the depth buffer.
  EXPECT_EQ(pose->zFunc, static_cast<DWORD>(D3DCMP_ALWAYS));
  const GlyphLine* keys = LineAt(lines, 0.0f);
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->text, "RESUME}Z^^TITLE}X");
  // The 17 characters 1.5 wide run from 12 to 12 - 16 * 1.5 = -12, again centred.
  EXPECT_FLOAT_EQ(keys->x, 12.0f);
  EXPECT_FLOAT_EQ(keys->width, 1.5f);

  // The run is ended straight from the pause, without resuming first, and the pause texts must
  // still go.
  scene->Message(0.0f, MsgRunOver, &world);
  DrawFrame();
  EXPECT_EQ(LineAt(Lines(), -4.0f), nullptr) << "the result screen";
}

// Only the last two digits are shown, so 123 reads as 23. Two digits of 4.8 fill the same 9.6 as a
// single one, and a combo of 0 shows neither digits nor label.
TEST_F(ViewSceneTest, ComboCounterShowsOneLargeDigitOrTheLastTwoHalfAsWide) {
  struct ComboCase {
    float combo;
    const char* digits;  // none for no counter
    float width;
  };
  const ComboCase cases[] = {{0, nullptr, 0}, {7, "7", 9.6f}, {12, "12", 4.8f}, {123, "23", 4.8f}};
  for (const ComboCase& c : cases) {
    // The runner is built into the world's player list with its combo already set, before the
    // scene is made.
    new ComboRunner(&world.players, spawn, c.combo);
    MakeScene(false);
    DrawFrame();
    const std::vector<GlyphLine> lines = Lines();
    const GlyphLine* digits = LineAt(lines, -13.0f);
    const GlyphLine* label = LineAt(lines, -8.0f);
    if (c.digits == nullptr) {
      EXPECT_EQ(digits, nullptr);
      EXPECT_EQ(label, nullptr);
    } else {
      ASSERT_NE(digits, nullptr) << c.combo;
      EXPECT_EQ(digits->text, c.digits);
      EXPECT_FLOAT_EQ(digits->x, 16.0f);
      EXPECT_FLOAT_EQ(digits->width, c.width);
      EXPECT_FLOAT_EQ(digits->height, 9.6f);
      ASSERT_NE(label, nullptr) << c.combo;
      EXPECT_EQ(label->text, "combo");
      EXPECT_FLOAT_EQ(label->width, 1.5f);
      EXPECT_FLOAT_EQ(label->height, 3.0f);
    }
    // Each case starts from a scene of its own, so no combo is carried into the next one.
    DeleteScene();
  }
}

}  // namespace
}  // namespace play_view_test
