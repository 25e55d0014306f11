// Ground heights, slopes and index wrapping of the course grid, on small grids
// that each test lays out itself.
#include "play/course_grid.h"

#include <gtest/gtest.h>

namespace {

// World coordinates of the offset (r, t) inside cell (col, row) of a 20-column
// grid of 10-unit cells whose z origin is 0.
struct WorldPoint {
  float x;
  float z;
};

// The centre of cell (10, 4) is x = 5, z = -20. A growing t moves towards -z, so t = -5 is the
// near border and t = 5 the far one. The constant 95 fits 20 columns only; tests that create
// another size must not use this.
WorldPoint InCell(int col, int row, float r, float t) {
  return {10.0f * static_cast<float>(col) - 95.0f + r, -10.0f * static_cast<float>(row - 2) - t};
}

// Gives each test a fresh grid of default cells. Slopes come from the centre heights, so
// ComputeSlopes has to run after the heights are set, whereas block fields take effect without it.
class CourseGridTest : public ::testing::Test {
 protected:
  void SetUp() override { grid.Create(20, 10, 10.0f); }

  // Changes centre heights only; slopes and corner heights keep their old values until
  // ComputeSlopes runs.
  void SetAllHeights(float height) {
    for (int row = 0; row < grid.Rows(); ++row) {
      for (int col = 0; col < grid.Columns(); ++col) {
        grid.Cell(col, row)->centreHeight = height;
      }
    }
  }

  float GroundIn(int col, int row, float r, float t) const {
    const WorldPoint p = InCell(col, row, r, t);
    return grid.GroundHeight(p.x, p.z);
  }

  CourseGrid grid;
};

TEST_F(CourseGridTest, CreateGivesDefaultCells) {
  EXPECT_EQ(grid.Columns(), 20);
  EXPECT_EQ(grid.Rows(), 10);
  EXPECT_EQ(grid.CellSize(), 10.0f);
  const CourseCell& cell = *grid.Cell(3, 7);
  EXPECT_EQ(cell.decorMesh, DecorNone);
  EXPECT_EQ(cell.floorKind, FloorNone);
  // A default block top of -15 is below the -10 limit for blocks, so a new cell has no block.
  EXPECT_EQ(cell.blockTop, -15.0f);
  EXPECT_EQ(cell.centreHeight, -15.0f);
  EXPECT_EQ(cell.spawnCode, SpawnNone);
  EXPECT_EQ(cell.enemySpawned, 0);
}

TEST_F(CourseGridTest, CreateAgainReplacesEveryCell) {
  grid.Cell(1, 1)->centreHeight = 9.0f;
  grid.Create(4, 3, 5.0f);
  EXPECT_EQ(grid.Columns(), 4);
  EXPECT_EQ(grid.CellSize(), 5.0f);
  EXPECT_EQ(grid.Cell(1, 1)->centreHeight, -15.0f);
}

TEST_F(CourseGridTest, FlatNeighbourhoodIsLevelEverywhereInTheCell) {
  SetAllHeights(3.5f);
  grid.ComputeSlopes();
  for (float slope : grid.Cell(10, 4)->slopes) {
    EXPECT_EQ(slope, 0.0f);
  }
  for (float r : {-4.9f, -2.0f, 0.0f, 3.0f, 4.9f}) {
    for (float t : {-4.9f, -1.0f, 0.0f, 2.5f, 4.9f}) {
      // Exact comparison works because the slopes are exactly zero and add nothing to the centre
      // height at any offset.
      EXPECT_EQ(GroundIn(10, 4, r, t), 3.5f) << "r " << r << " t " << t;
    }
  }
}

// A single raised cell in flat ground: every corner is a quarter of its
// height, and the four triangles make a pyramid.
TEST_F(CourseGridTest, RaisedCellMakesAPyramidOfFourTriangles) {
  SetAllHeights(0.0f);
  grid.Cell(10, 4)->centreHeight = 10.0f;
  grid.ComputeSlopes();
  for (float corner : grid.Cell(10, 4)->cornerHeights) {
    // A corner averages the four cells that meet there: (10 + 0 + 0 + 0) / 4 = 2.5.
    EXPECT_EQ(corner, 2.5f);
  }
  struct Case {
    float r, t, ground;
  };
  // From centre to border the height falls from 10 to 2.5 over 5 units, or 1.5 per unit, so 3
  // units out it is 10 - 4.5 = 5.5. The offset (5, 5) already belongs to the next cell, (11, 5),
  // which must agree on the height of the shared corner.
  const Case cases[] = {
      {1.0f, -3.0f, 5.5f},   // near triangle
      {1.0f, 3.0f, 5.5f},    // far triangle
      {-3.0f, 1.0f, 5.5f},   // low-x triangle
      {3.0f, -1.0f, 5.5f},   // high-x triangle
      {0.0f, 0.0f, 10.0f},   // centre
      {-5.0f, -5.0f, 2.5f},  // near low-x corner
      {5.0f, 5.0f, 2.5f},    // far high-x corner
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(GroundIn(10, 4, c.r, c.t), c.ground) << "r " << c.r << " t " << c.t;
  }
}

// Distinct hand-set slopes per triangle show which plane each point reads,
// including the points on the diagonals.
TEST_F(CourseGridTest, EachPointReadsThePlaneOfItsTriangle) {
  CourseCell& cell = *grid.Cell(10, 4);
  cell.centreHeight = 0.0f;
  for (int triangle = 0; triangle < 4; ++triangle) {
    // Slopes are stored in pairs, x then z, in the order of CellTriangle. ComputeSlopes is not
    // called here, as it would replace these values.
    cell.slopes[2 * triangle] = static_cast<float>(triangle + 1);
    cell.slopes[2 * triangle + 1] = 10.0f * static_cast<float>(triangle + 1);
  }
  struct Case {
    float r, t;
    CellTriangle triangle;
  };
  // Where |r| equals |t| the point lies on a diagonal, and the near or far triangle wins over the
  // two side triangles.
  const Case cases[] = {
      {1.0f, -3.0f, TriangleNear}, {1.0f, 3.0f, TriangleFar},    {-3.0f, 1.0f, TriangleLowX},
      {3.0f, 1.0f, TriangleHighX}, {2.0f, 2.0f, TriangleFar},    {-2.0f, 2.0f, TriangleFar},
      {2.0f, -2.0f, TriangleNear}, {-2.0f, -2.0f, TriangleNear}, {4.0f, 0.0f, TriangleHighX},
      {-4.0f, 0.0f, TriangleLowX},
  };
  for (const Case& c : cases) {
    const float k = static_cast<float>(c.triangle + 1);
    // With a centre height of 0 the plane is -(k * r + 10 * k * t). As r + 10t is not zero in any
    // case, reading the wrong triangle changes the result.
    EXPECT_FLOAT_EQ(GroundIn(10, 4, c.r, c.t), -k * c.r - 10.0f * k * c.t) << "r " << c.r << " t " << c.t;
  }
}

TEST_F(CourseGridTest, BlockRaisesTheGroundStrictlyInsideIt) {
  SetAllHeights(2.0f);
  grid.ComputeSlopes();
  CourseCell& cell = *grid.Cell(10, 4);
  cell.blockTop = 7.0f;
  cell.blockSizeX = 10.0f;
  cell.blockSizeZ = 10.0f;
  EXPECT_EQ(GroundIn(10, 4, 0.0f, 0.0f), 7.0f);
  EXPECT_EQ(GroundIn(10, 4, 4.9f, -4.9f), 7.0f);
  EXPECT_EQ(GroundIn(10, 4, -4.9f, 4.9f), 7.0f);
  // The low-x and near borders belong to the cell, but not to its block.
  EXPECT_EQ(GroundIn(10, 4, -5.0f, 0.0f), 2.0f);
  EXPECT_EQ(GroundIn(10, 4, 0.0f, -5.0f), 2.0f);
}

TEST_F(CourseGridTest, SmallBlockOffCentreCoversOnlyItsOwnArea) {
  SetAllHeights(2.0f);
  grid.ComputeSlopes();
  CourseCell& cell = *grid.Cell(10, 4);
  // This block lies below the ground of 2, yet inside it the height is 0: a block replaces the
  // ground instead of taking the higher of the two.
  cell.blockTop = 0.0f;
  cell.blockCentreX = 2.0f;
  cell.blockCentreZ = -1.0f;
  // Sizes are full widths, so the block covers r from 0 to 4 and t from -2 to 0, edges excluded.
  cell.blockSizeX = 4.0f;
  cell.blockSizeZ = 2.0f;
  EXPECT_EQ(GroundIn(10, 4, 3.0f, -1.5f), 0.0f);
  EXPECT_EQ(GroundIn(10, 4, 0.0f, -1.0f), 2.0f);  // on the block's low-x edge
  EXPECT_EQ(GroundIn(10, 4, 2.0f, 0.0f), 2.0f);   // on its far edge
  EXPECT_EQ(GroundIn(10, 4, -3.0f, -1.0f), 2.0f);
}

TEST_F(CourseGridTest, BlockTopOfMinusTenOrLessNeverCounts) {
  SetAllHeights(2.0f);
  grid.ComputeSlopes();
  CourseCell& cell = *grid.Cell(10, 4);
  cell.blockSizeX = 10.0f;
  cell.blockSizeZ = 10.0f;
  // The limit is strict: -10 itself is ignored, while -9.5 below counts, even though it is under
  // the ground of 2.
  for (float top : {-10.0f, -15.0f, -100.0f}) {
    cell.blockTop = top;
    EXPECT_EQ(GroundIn(10, 4, 0.0f, 0.0f), 2.0f) << "top " << top;
  }
  cell.blockTop = -9.5f;
  EXPECT_EQ(GroundIn(10, 4, 0.0f, 0.0f), -9.5f);
}

TEST_F(CourseGridTest, ZOriginMovesTheCourse) {
  grid.Cell(10, 4)->centreHeight = 6.0f;
  grid.zOrigin = 35.0f;
  // Adding the origin to z leads back to the centre of cell (10, 4). At the centre slopes have no
  // effect, so ComputeSlopes is not needed.
  EXPECT_EQ(grid.GroundHeight(5.0f, -20.0f + 35.0f), 6.0f);
}

TEST_F(CourseGridTest, EdgeCellsAverageWithThemselves) {
  grid.Create(3, 3, 10.0f);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Column steps of 1 and row steps of 10 make a swap of the two visible: the corners beside
      // the origin are 0.5 and 5.
      grid.Cell(col, row)->centreHeight = static_cast<float>(col + 10 * row);
    }
  }
  grid.ComputeSlopes();
  const float* origin = grid.Cell(0, 0)->cornerHeights;
  EXPECT_EQ(origin[CornerNearLowX], 0.0f);
  // Beyond the border the edge cell stands in for its missing neighbour, so this corner is (0 + 1
  // + 0 + 1) / 4.
  EXPECT_EQ(origin[CornerNearHighX], 0.5f);
  EXPECT_EQ(origin[CornerFarLowX], 5.0f);
  EXPECT_EQ(origin[CornerFarHighX], 5.5f);
  const float* last = grid.Cell(2, 2)->cornerHeights;
  EXPECT_EQ(last[CornerFarHighX], 22.0f);
  EXPECT_EQ(last[CornerNearLowX], (22.0f + 11.0f + 12.0f + 21.0f) / 4.0f);
}

// A slope is subtracted, so it is negative where the height grows with the offset. Here the x
// slope is -0.2 and the z slope -0.4: at the first corner 4 - 1 - 2 = 1, at the second 4 + 1 - 2 =
// 3.
TEST(CourseGridSlopeTest, PlaneThroughCentreAndTwoCornersMeetsBoth) {
  const float h0 = 4.0f;
  const float rA = -5.0f, tA = -5.0f, hA = 1.0f;
  const float rB = 5.0f, tB = -5.0f, hB = 3.0f;
  const float sx = CourseGrid::SlopeAlongX(h0, rA, tA, hA, rB, tB, hB);
  const float st = CourseGrid::SlopeAlongZ(h0, rA, tA, hA, rB, tB, hB);
  EXPECT_FLOAT_EQ(h0 - sx * rA - st * tA, hA);
  EXPECT_FLOAT_EQ(h0 - sx * rB - st * tB, hB);
}

class WrappedCourseTest : public ::testing::Test {
 protected:
  void SetUp() override { grid.Create(20, 5000, 10.0f); }
  CourseGrid grid;
};

TEST_F(WrappedCourseTest, IndicesWrapAsUnsignedNumbers) {
  EXPECT_EQ(grid.Cell(20, 5000), grid.Cell(0, 0));
  // Index -1 becomes 4294967295, whose remainder is 15 for 20 columns and 2295 for 5000 rows. It
  // therefore does not name the last column or row.
  EXPECT_EQ(grid.Cell(0xFFFFFFFFu, 0), grid.Cell(15, 0));
  EXPECT_EQ(grid.Cell(0, 0xFFFFFFFFu), grid.Cell(0, 2295));
}

TEST_F(WrappedCourseTest, PointsOffTheCourseReadWrappedCells) {
  grid.Cell(10, 2295)->centreHeight = 31.0f;  // row -1, behind the camera
  grid.Cell(10, 0)->centreHeight = 32.0f;     // row 5000 wraps to the start
  grid.Cell(15, 4)->centreHeight = 33.0f;     // column -1
  grid.Cell(0, 4)->centreHeight = 34.0f;
  // The column is (x + 100) / 10 and the row 2.5 - z / 10, both cut towards zero. z = 40 gives
  // -1.5, so row -1, which wraps to 2295.
  EXPECT_EQ(grid.GroundHeight(5.0f, 40.0f), 31.0f);
  EXPECT_EQ(grid.GroundHeight(5.0f, -49980.0f), 32.0f);
  EXPECT_EQ(grid.GroundHeight(-115.0f, -20.0f), 33.0f);
  EXPECT_EQ(grid.GroundHeight(-105.0f, -20.0f), 34.0f);  // truncation toward zero keeps column 0
  EXPECT_EQ(grid.GroundHeight(5.0f, 30.0f), 32.0f);      // row -0.5 truncates to row 0
}

// Every cell still has its default height, so the test requires a valid cell for coordinates far
// beyond any index, but not a particular one.
TEST_F(WrappedCourseTest, FarAwayPointsStillNameACell) {
  EXPECT_EQ(grid.GroundHeight(1.0e30f, -1.0e30f), -15.0f);
  EXPECT_EQ(grid.GroundHeight(-1.0e30f, 1.0e30f), -15.0f);
}

}  // namespace
