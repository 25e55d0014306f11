// Course building. The sections write their cells in a fixed order and a later
// write wins, so the order of the statements below is part of the course.
#include "play/course_builder.h"

#include <cstdlib>

#include "world/media_tables.h"
#include "play/course_grid.h"
#include "arithmetic/single_precision.h"

namespace {

constexpr float PostHeight = 20.0f;
constexpr float WallHeight = 200.0f;
constexpr float FullBlock = 10.0f;
constexpr float NarrowPost = 8.0f;

CourseCell& At(CourseGrid& grid, int32_t col, int32_t row) {
  return *grid.Cell(static_cast<uint32_t>(col), static_cast<uint32_t>(row));
}

// A square block centred on the cell with an absolute top.
void SetBlockTop(CourseCell& cell, float top, float size) {
  cell.blockTop = top;
  cell.blockCentreX = 0.0f;
  cell.blockCentreZ = 0.0f;
  cell.blockSizeX = size;
  cell.blockSizeZ = size;
}

// A square block standing `height` above the cell's centre height as it is now.
void RaiseBlock(CourseCell& cell, float height, float size) {
  SetBlockTop(cell, cell.centreHeight + height, size);
}

// A gate across the path: posts on both sides of the centre column, the piece
// and an Imo on the centre column itself.
void PlaceGate(CourseGrid& grid, int32_t centre, int32_t row, float postSize, int32_t piece) {
  RaiseBlock(At(grid, centre - 1, row), PostHeight, postSize);
  RaiseBlock(At(grid, centre + 1, row), PostHeight, postSize);
  CourseCell& middle = At(grid, centre, row);
  middle.decorMesh = piece;
  middle.spawnCode = SpawnImo;
}

// Rows 0-999: a grassy path winding between tree posts and high walls.
void BuildWoodlandRow(CourseGrid& grid, int32_t row) {
  const int32_t centre = WindingPathCentre(row, 3.0f);
  for (int32_t col = centre - 6; col <= centre + 6; ++col) {
    CourseCell& cell = At(grid, col, row);
    const int32_t d = std::abs(col - centre);
    cell.floorKind = d > 1 ? TexSiba : TexFlooar;
    cell.centreHeight = 2.0f;
    if (d == 3 && row % 3 == 0) {
      RaiseBlock(cell, PostHeight, FullBlock);
      cell.decorMesh = MeshWood;
    }
    if (d == 4) {
      SetBlockTop(cell, WallHeight, FullBlock);
    }
    if (d >= 5) {
      cell.centreHeight = 50.0f;
      SetBlockTop(cell, WallHeight, FullBlock);
    }
    if (d <= 1 && row % 18 == 0 && (col + row) % 3 == 0) {
      cell.spawnCode = SpawnImo;
    }
    if (d <= 1 && row % 45 == 0 && (col + row) % 4 == 0) {
      cell.spawnCode = SpawnEnemy;
    }
  }
}

// Rows 1000-1999, first pass: the paved approach with shrines, trees, bamboo
// walls and gates.
void BuildShrineApproachRow(CourseGrid& grid, int32_t row) {
  constexpr int32_t centre = 10;
  for (int32_t col = centre - 4; col <= centre + 7; ++col) {
    At(grid, col, row).centreHeight = 2.0f;
  }
  for (int32_t col = centre - 4; col <= centre + 7; ++col) {
    CourseCell& cell = At(grid, col, row);
    cell.floorKind = std::abs(col - centre) > 1 ? TexFlooar : TexIshidatami;
    if (col == centre - 3 && row % 3 == 0) {
      RaiseBlock(cell, PostHeight, FullBlock);
      cell.decorMesh = MeshWood;
    }
    if (col == centre + 3) {
      for (int32_t shrineCol = centre + 2; shrineCol <= centre + 4; ++shrineCol) {
        RaiseBlock(At(grid, shrineCol, row), PostHeight, FullBlock);
      }
      if (row % 3 == 0) {
        cell.decorMesh = MeshYasiro;
      }
    }
    if (col == centre + 6) {
      RaiseBlock(cell, WallHeight, FullBlock);
      if (row % 3 == 0) {
        cell.decorMesh = MeshTake;
      }
    }
    if (col == centre && row % 60 == 0 && row > 1200) {
      PlaceGate(grid, centre, row, NarrowPost, MeshKomainu);
    }
    if (col == centre && row % 120 == 0 && row > 1200) {
      PlaceGate(grid, centre, row, FullBlock, MeshTorii);
    }
  }
}

// Rows 1000-1999, second pass: enemies on the open paving, never on a block.
void SpawnOnShrineApproachRow(CourseGrid& grid, int32_t row) {
  constexpr int32_t centre = 10;
  for (int32_t col = centre - 4; col <= centre + 4; ++col) {
    CourseCell& cell = At(grid, col, row);
    if (cell.blockTop != -15.0f) {
      continue;
    }
    const int32_t d = std::abs(col - centre);
    if (row % 20 == 0 && d == 1) {
      cell.spawnCode = SpawnImo;
    }
    if (row % 50 == 0 && col == centre) {
      cell.spawnCode = SpawnSasori;
    }
  }
}

// Rows 2000-2999: a straight climb between bamboo and trees, then a winding
// path on the plateau.
void BuildBambooClimbRow(CourseGrid& grid, int32_t row) {
  const bool climbing = row < 2500;
  const int32_t centre = climbing ? 10 : WindingPathCentre(row, 4.0f);
  const float pathHeight = climbing ? 2.0f + 0.2f * static_cast<float>(row - 2000) : 102.0f;
  for (int32_t col = centre - 4; col <= centre + 4; ++col) {
    At(grid, col, row).centreHeight = pathHeight;
  }
  for (int32_t col = centre - 4; col <= centre + 4; ++col) {
    CourseCell& cell = At(grid, col, row);
    const int32_t d = std::abs(col - centre);
    cell.floorKind = d > 1 ? TexSiba : TexFlooar;
    if (col == centre + 3) {
      RaiseBlock(cell, WallHeight, FullBlock);
      if (row % 3 == 0) {
        cell.decorMesh = MeshTake;
      }
    }
    if (col == centre - 3) {
      RaiseBlock(cell, WallHeight, FullBlock);
      if (row % 3 == 0) {
        cell.decorMesh = MeshWood;
      }
    }
    if (col == centre && row % 60 == 0) {
      PlaceGate(grid, centre, row, NarrowPost, MeshKomainu);
    }
    if (col == centre && row % 120 == 0) {
      PlaceGate(grid, centre, row, FullBlock, MeshTorii);
    }
    if (d <= 2 && row % 27 == 0 && (col + row) % 7 == 0) {
      cell.spawnCode = SpawnEnemy;
    }
    if (col == centre && row % 18 == 0) {
      cell.spawnCode = climbing ? SpawnTourou : SpawnSasori;
    }
    if (d <= 2 && row % 45 == 0 && (col + row) % 7 == 0 && row > 2500) {
      cell.spawnCode = SpawnTourou;
    }
  }
}

// Rows 3000-4999: stepping stones beside a waterfall, over pits.
void BuildWaterfallRow(CourseGrid& grid, int32_t row) {
  constexpr int32_t centre = 10;
  for (int32_t col = centre - 3; col <= centre + 9; ++col) {
    At(grid, col, row).blockTop = -100.0f;
  }
  for (int32_t col = centre - 3; col <= centre + 9; ++col) {
    CourseCell& cell = At(grid, col, row);
    if (col >= centre + 5) {
      cell.centreHeight = 200.0f;
      cell.floorKind = TexTaki;
    }
    if (col == centre + 4) {
      cell.floorKind = TexTaki;
      cell.centreHeight = -100.0f;
    }
    if (col == centre) {
      for (int32_t stoneCol = centre - 1; stoneCol <= centre + 1; ++stoneCol) {
        CourseCell& stone = At(grid, stoneCol, row);
        stone.centreHeight = -10.0f;
        RaiseBlock(stone, 10.0f, FullBlock);
      }
      if (row % 3 == 0) {
        cell.decorMesh = MeshIwa;
      }
    }
  }
}

}  // namespace

int32_t WindingPathCentre(int32_t row, float amplitude) {
  // Where the sine is near 0 its single-precision rounding decides which
  // column the path takes.
  const float angle = static_cast<float>(row) / 100.0f * SinglePi;
  return static_cast<int32_t>(SingleSin(angle) * amplitude + 10.0f);
}

void BuildCourse(CourseGrid& grid) {
  grid.Create(CourseColumns, CourseRows, CourseCellSize);
  for (int32_t row = 0; row < 1000; ++row) {
    BuildWoodlandRow(grid, row);
  }
  for (int32_t row = 1000; row < 2000; ++row) {
    BuildShrineApproachRow(grid, row);
  }
  for (int32_t row = 1000; row < 2000; ++row) {
    SpawnOnShrineApproachRow(grid, row);
  }
  for (int32_t row = 2000; row < 3000; ++row) {
    BuildBambooClimbRow(grid, row);
  }
  for (int32_t row = 3000; row < CourseRows; ++row) {
    BuildWaterfallRow(grid, row);
  }
  grid.ComputeSlopes();
}
