// The built course: its spawn cells, gates, path columns, walls and heights.
#include "play/course_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "world/media_tables.h"
#include "play/course_grid.h"

namespace {

// Checks the finished course against expected cell values, section by section from the spawn
// counts to the stepping stones. BuildCourse fills one CourseGrid before the first test, and the
// tests share it through a static pointer, so a test must leave the cells as it found them. Most
// checks read cells directly through At; FloorCentre instead recovers the path from the floor
// textures, and the last test goes through GroundHeight.
class BuiltCourseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    grid = new CourseGrid;
    BuildCourse(*grid);
  }
  static void TearDownTestSuite() {
    delete grid;
    grid = nullptr;
  }

  static const CourseCell& At(int col, int row) { return *grid->Cell(col, row); }

  // The path centre as the course shows it: the middle of the three
  // centre-floor cells of a winding row.
  static int FloorCentre(int row) {
    // Three neighbouring columns c-1, c and c+1 sum to 3c, so the division is exact: 12 + 13 + 14
    // = 39 gives 13. A row with more or fewer such cells gives -1, which matches no expected
    // centre.
    int sum = 0;
    int count = 0;
    for (int col = 0; col < CourseColumns; ++col) {
      if (At(col, row).floorKind == TexFlooar) {
        sum += col;
        ++count;
      }
    }
    return count == 3 ? sum / 3 : -1;
  }

  static CourseGrid* grid;
};

CourseGrid* BuiltCourseTest::grid = nullptr;

TEST_F(BuiltCourseTest, SpawnCellsPerSection) {
  struct Section {
    int firstRow, lastRow;
    int total, enemy, sasori, tourou, imo;
  };
  const Section sections[] = {
      {0, 999, 74, 18, 0, 0, 56},
      {1000, 1999, 105, 0, 20, 0, 85},
      {2000, 2999, 95, 21, 26, 37, 11},
      {3000, 4999, 0, 0, 0, 0, 0},
  };
  for (const Section& section : sections) {
    int counts[5] = {};
    for (int row = section.firstRow; row <= section.lastRow; ++row) {
      for (int col = 0; col < CourseColumns; ++col) {
        // The spawn code is the array index, so codes must stay within 0 to 4; a new code needs a
        // larger array. Empty cells are counted too, but their count is not compared.
        ++counts[At(col, row).spawnCode];
      }
    }
    SCOPED_TRACE(section.firstRow);
    EXPECT_EQ(counts[SpawnEnemy] + counts[SpawnSasori] + counts[SpawnTourou] + counts[SpawnImo], section.total);
    EXPECT_EQ(counts[SpawnEnemy], section.enemy);
    EXPECT_EQ(counts[SpawnSasori], section.sasori);
    EXPECT_EQ(counts[SpawnTourou], section.tourou);
    EXPECT_EQ(counts[SpawnImo], section.imo);
  }
}

// Column 10 carries both a spawn and the gate's mesh, so neither may overwrite the other. The
// posts at columns 9 and 11 raise blocks but spawn nothing.
TEST_F(BuiltCourseTest, GateRowThatIsAlsoASasoriRow) {
  EXPECT_EQ(At(10, 1500).spawnCode, SpawnSasori);
  EXPECT_EQ(At(10, 1500).decorMesh, MeshKomainu);
  for (int post : {9, 11}) {
    EXPECT_EQ(At(post, 1500).spawnCode, SpawnNone);
    EXPECT_EQ(At(post, 1500).blockTop, 22.0f);
    EXPECT_EQ(At(post, 1500).blockSizeX, 8.0f);
  }
}

// Posts here are 10 wide, against 8 at the gate of row 1500, with the same top of 22.
TEST_F(BuiltCourseTest, ToriiGateWidensItsPosts) {
  EXPECT_EQ(At(10, 1320).decorMesh, MeshTorii);
  EXPECT_EQ(At(10, 1320).spawnCode, SpawnImo);
  for (int post : {9, 11}) {
    EXPECT_EQ(At(post, 1320).blockTop, 22.0f);
    EXPECT_EQ(At(post, 1320).blockSizeX, 10.0f);
    EXPECT_EQ(At(post, 1320).blockSizeZ, 10.0f);
  }
}

TEST_F(BuiltCourseTest, WindingPathCentres) {
  struct Case {
    int row;
    float amplitude;
    int centre;
  };
  // The path swings with a period of 200 rows: 10 at row 0, 13 at row 50, 7 at row 150. Rows 500
  // and 700 expect 9 although rows 100 and 300, at the same point of the swing, expect 10, so the
  // table also fixes how values next to a whole number are cut off.
  const Case cases[] = {
      {0, 3, 10},    {100, 3, 10},  {200, 3, 10},  {300, 3, 10}, {400, 3, 10}, {600, 3, 10},  {800, 3, 10},
      {900, 3, 10},  {500, 3, 9},   {700, 3, 9},   {50, 3, 13},  {250, 3, 13}, {450, 3, 13},  {650, 3, 13},
      {850, 3, 13},  {150, 3, 7},   {350, 3, 7},   {550, 3, 7},  {750, 3, 7},  {950, 3, 7},   {99, 3, 10},
      {101, 3, 9},   {499, 3, 10},  {501, 3, 9},   {2500, 4, 9}, {2700, 4, 9}, {2600, 4, 10}, {2800, 4, 10},
      {2900, 4, 10}, {2650, 4, 14}, {2850, 4, 14}, {2550, 4, 6}, {2750, 4, 6}, {2950, 4, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindingPathCentre(c.row, c.amplitude), c.centre) << "row " << c.row;
    // Compares the floor actually laid with the same number, so a builder that stops following
    // WindingPathCentre fails even when the function itself is right.
    EXPECT_EQ(FloorCentre(c.row), c.centre) << "row " << c.row;
  }
}

// An amplitude of 3 keeps the centre in 10 ± 3 and one of 4 in 10 ± 4. Cells are laid out by their
// distance from this centre, so a wider swing would push the outer ones towards the grid's edge.
TEST_F(BuiltCourseTest, WindingPathStaysWithinItsColumns) {
  for (int row = 0; row < 1000; ++row) {
    const int centre = WindingPathCentre(row, 3.0f);
    ASSERT_GE(centre, 7);
    ASSERT_LE(centre, 13);
  }
  for (int row = 2500; row < 3000; ++row) {
    const int centre = WindingPathCentre(row, 4.0f);
    ASSERT_GE(centre, 6);
    ASSERT_LE(centre, 14);
  }
}

TEST_F(BuiltCourseTest, WoodlandRowsHaveWallsAndTreePosts) {
  const int row = 600;  // centre 10, a multiple of 3
  for (int col = 0; col < CourseColumns; ++col) {
    const CourseCell& cell = At(col, row);
    // The layout mirrors around the centre, so distance alone decides the expected cell: path up
    // to 1, grass texture at 2, tree post at 3, walls from 4 to 6, and default cells beyond.
    const int d = std::abs(col - 10);
    SCOPED_TRACE(col);
    if (d > 6) {
      EXPECT_EQ(cell.centreHeight, -15.0f);
      EXPECT_EQ(cell.floorKind, FloorNone);
    } else if (d >= 5) {
      EXPECT_EQ(cell.centreHeight, 50.0f);
      EXPECT_EQ(cell.blockTop, 200.0f);
    } else if (d == 4) {
      EXPECT_EQ(cell.centreHeight, 2.0f);
      EXPECT_EQ(cell.blockTop, 200.0f);
    } else if (d == 3) {
      EXPECT_EQ(cell.blockTop, 22.0f);
      EXPECT_EQ(cell.decorMesh, MeshWood);
    } else {
      EXPECT_EQ(cell.blockTop, -15.0f);
      EXPECT_EQ(cell.floorKind, d > 1 ? TexSiba : TexFlooar);
    }
  }
  EXPECT_EQ(At(7, row + 1).blockTop, -15.0f) << "tree posts stand on every third row only";
}

// Unlike the woodland, this row is not symmetric: a tree stands at column 7, while the building at
// column 13 has a block three columns wide, 12 to 14.
TEST_F(BuiltCourseTest, ShrineApproachRow) {
  const int row = 1002;  // a multiple of 3, no gate
  EXPECT_EQ(At(10, row).floorKind, TexIshidatami);
  EXPECT_EQ(At(8, row).floorKind, TexFlooar);
  EXPECT_EQ(At(7, row).decorMesh, MeshWood);
  EXPECT_EQ(At(13, row).decorMesh, MeshYasiro);
  for (int col : {12, 13, 14}) {
    EXPECT_EQ(At(col, row).blockTop, 22.0f);
  }
  EXPECT_EQ(At(16, row).blockTop, 202.0f);
  EXPECT_EQ(At(16, row).decorMesh, MeshTake);
  EXPECT_EQ(At(5, row).centreHeight, -15.0f);
  EXPECT_EQ(At(18, row).centreHeight, -15.0f);
}

TEST_F(BuiltCourseTest, ClimbRisesFromTwoToTheTopPlateau) {
  EXPECT_EQ(At(10, 2000).centreHeight, 2.0f);
  // The floor rises 0.2 per row, so row 2499 is at 2 + 99.8 = 101.8, just under the plateau's 102.
  EXPECT_EQ(At(10, 2499).centreHeight, 2.0f + 0.2f * 499.0f);
  EXPECT_EQ(At(10, 2600).centreHeight, 102.0f);
  // The wall top is measured from the cell's own floor, so it climbs along with the path.
  EXPECT_EQ(At(13, 2001).blockTop, At(13, 2001).centreHeight + 200.0f);
}

TEST_F(BuiltCourseTest, TourouRowsHaveAnotherSpawnFurtherAlong) {
  for (int row : {2214, 2376, 2880, 2970}) {
    int firstTourou = -1;
    int laterSpawn = -1;
    for (int col = 0; col < CourseColumns; ++col) {
      const SpawnCode code = At(col, row).spawnCode;
      if (code == SpawnTourou && firstTourou < 0) {
        // Only the first tourou is stored here. A second one falls through to the next branch and
        // counts as a later spawn, as does any other code except SpawnNone.
        firstTourou = col;
      } else if (code != SpawnNone && firstTourou >= 0) {
        laterSpawn = col;
      }
    }
    EXPECT_GE(firstTourou, 0) << "row " << row;
    EXPECT_GT(laterSpawn, firstTourou) << "row " << row;
  }
}

// The stones have their floor at -10 and are walkable only through a block top of 0. The pits
// beside them have a block top of -100, too low to count as ground.
TEST_F(BuiltCourseTest, WaterfallRowsAreSteppingStonesOverPits) {
  const int row = 3300;
  EXPECT_EQ(At(10, row).decorMesh, MeshIwa);
  for (int col : {9, 10, 11}) {
    EXPECT_EQ(At(col, row).centreHeight, -10.0f);
    EXPECT_EQ(At(col, row).blockTop, 0.0f);
    EXPECT_EQ(At(col, row).floorKind, FloorNone);
  }
  for (int col : {7, 8, 12, 13}) {
    EXPECT_EQ(At(col, row).centreHeight, -15.0f);
    EXPECT_EQ(At(col, row).blockTop, -100.0f);
  }
  EXPECT_EQ(At(14, row).centreHeight, -100.0f);
  EXPECT_EQ(At(14, row).floorKind, TexTaki);
  EXPECT_EQ(At(19, row).centreHeight, 200.0f);
  EXPECT_EQ(At(10, row + 1).decorMesh, DecorNone);
}

TEST_F(BuiltCourseTest, GroundOnTheCourse) {
  // The runner's start: row 4, column 10, with the course at distance 0.
  grid->zOrigin = 0.0f;
  EXPECT_EQ(grid->GroundHeight(0.0f, -20.0f), 2.0f);
  // A stepping stone of section D, and a pit beside it.
  const float stoneZ = -10.0f * static_cast<float>(3300 - 2);
  // x = 5 is the middle of column 10 and x = 35 the middle of column 13, so the first point is on
  // a stone and the second over a pit whose centre is at -15.
  EXPECT_EQ(grid->GroundHeight(5.0f, stoneZ), 0.0f);
  EXPECT_LT(grid->GroundHeight(35.0f, stoneZ), -10.0f);
}

}  // namespace
