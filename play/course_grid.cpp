// Course grid: cell storage, ground height lookup and the triangle planes.
#include "play/course_grid.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// A float-to-int conversion that truncates toward zero and keeps points far
// off the course inside the integer range instead of overflowing.
int32_t TruncateToInt(float value) {
  // The negated comparison also catches NaN, for which every ordered comparison is false, before
  // it can reach the cast.
  if (!(value > -2147483648.0f)) {
    return std::numeric_limits<int32_t>::min();
  }
  // The largest int32_t has no exact float, so the bound is one past it; the greatest float below,
  // 2147483520, still fits.
  if (value >= 2147483648.0f) {
    return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(value);
}

// The triangle of the cell that holds the offset (r, t). On a diagonal the
// near triangle takes t <= 0 (the centre included) and the far one t > 0.
CellTriangle TriangleAt(float r, float t) {
  if (t <= r && t <= -r) {
    return TriangleNear;
  }
  if (t >= r && t >= -r) {
    return TriangleFar;
  }
  // Here |t| < |r|, so the sign of r decides: r = 3, t = 1 gives high-x and r = -3, t = 1 gives
  // low-x.
  return t < r ? TriangleHighX : TriangleLowX;
}

struct CornerPoint {
  float r;
  float t;
  float h;
};

void SetTrianglePlane(CourseCell& cell, CellTriangle triangle, const CornerPoint& a, const CornerPoint& b) {
  const float h0 = cell.centreHeight;
  cell.slopes[2 * triangle] = CourseGrid::SlopeAlongX(h0, a.r, a.t, a.h, b.r, b.t, b.h);
  cell.slopes[2 * triangle + 1] = CourseGrid::SlopeAlongZ(h0, a.r, a.t, a.h, b.r, b.t, b.h);
}

float AverageOfFour(float own, float diagonal, float sameColumn, float sameRow) {
  return (own + diagonal + sameColumn + sameRow) / 4.0f;
}

}  // namespace

// The column and row counts keep their old values, so no cell may be asked for until Create has
// run again.
void CourseGrid::Release() {
  cells.clear();
  cells.shrink_to_fit();
}

void CourseGrid::Create(int32_t newColumns, int32_t newRows, float newCellSize) {
  Release();
  columns = newColumns;
  rows = newRows;
  cellSize = newCellSize;
  cells.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), CourseCell{});
}

// A negative index does not wrap to the opposite edge: with 20 columns, -1 becomes 4294967295 and
// lands on column 15. The pointer holds until Release or Create.
CourseCell* CourseGrid::Cell(uint32_t col, uint32_t row) {
  const uint32_t wrappedCol = col % static_cast<uint32_t>(columns);
  const uint32_t wrappedRow = row % static_cast<uint32_t>(rows);
  return &cells[wrappedCol + static_cast<size_t>(wrappedRow) * static_cast<size_t>(columns)];
}

const CourseCell* CourseGrid::Cell(uint32_t col, uint32_t row) const {
  return const_cast<CourseGrid*>(this)->Cell(col, row);
}

// Rows advance towards -z, and the centre of row n lies at zOrigin - (n - 2) * cellSize. With 20
// columns of size 10 and zOrigin 0, the point (12, -34) falls in column 11, row 5, at r = -3 and t
// = 4, so the far triangle answers.
float CourseGrid::GroundHeight(float x, float z) const {
  const int32_t halfColumns = columns / 2;
  const int32_t col = TruncateToInt(x / cellSize + static_cast<float>(halfColumns));
  const int32_t row = TruncateToInt((zOrigin - z) / cellSize + 2.5f);
  const CourseCell& cell = *Cell(static_cast<uint32_t>(col), static_cast<uint32_t>(row));

  // Wide arithmetic keeps the clamped indices of far-off points from overflowing.
  const float r = x - cellSize * (static_cast<float>(int64_t{col} - halfColumns) + 0.5f);
  const float t = cellSize * static_cast<float>(2 - int64_t{row}) + zOrigin - z;

  // Inside its footprint the block top replaces the slope, even where it is lower. The tests are
  // strict, so a block of size zero covers nothing.
  if (cell.blockTop > BlockTopFloor) {
    const float halfX = cell.blockSizeX / 2.0f;
    const float halfZ = cell.blockSizeZ / 2.0f;
    const bool insideX = cell.blockCentreX - halfX < r && r < cell.blockCentreX + halfX;
    const bool insideZ = cell.blockCentreZ - halfZ < t && t < cell.blockCentreZ + halfZ;
    if (insideX && insideZ) {
      return cell.blockTop;
    }
  }
  const CellTriangle triangle = TriangleAt(r, t);
  return cell.centreHeight - cell.slopes[2 * triangle] * r - cell.slopes[2 * triangle + 1] * t;
}

// Centre heights must be final first, because a cell reads its neighbours. Only corners and slopes
// are written, so the visiting order does not matter.
void CourseGrid::ComputeSlopes() {
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t col = 0; col < columns; ++col) {
      ComputeCellSlopes(col, row);
    }
  }
}

// Each corner averages the four centres around it, so cells that share a corner agree on its
// height, up to rounding, and their surfaces join.
void CourseGrid::ComputeCellSlopes(int32_t col, int32_t row) {
  // Neighbours past the edge of the grid are the cell's own column or row.
  const int32_t lowCol = std::max(col - 1, 0);
  const int32_t highCol = std::min(col + 1, columns - 1);
  const int32_t nearRow = std::max(row - 1, 0);
  const int32_t farRow = std::min(row + 1, rows - 1);
  const auto height = [this](int32_t c, int32_t r) {
    return cells[static_cast<size_t>(c) + static_cast<size_t>(r) * static_cast<size_t>(columns)].centreHeight;
  };

  CourseCell& cell = *Cell(static_cast<uint32_t>(col), static_cast<uint32_t>(row));
  const float own = cell.centreHeight;
  float* corner = cell.cornerHeights;
  corner[CornerNearLowX] = AverageOfFour(own, height(lowCol, nearRow), height(col, nearRow), height(lowCol, row));
  corner[CornerNearHighX] = AverageOfFour(own, height(highCol, nearRow), height(col, nearRow), height(highCol, row));
  corner[CornerFarLowX] = AverageOfFour(own, height(lowCol, farRow), height(col, farRow), height(lowCol, row));
  corner[CornerFarHighX] = AverageOfFour(own, height(highCol, farRow), height(col, farRow), height(highCol, row));

  const float s = cellSize / 2.0f;
  const CornerPoint nearLowX{-s, -s, corner[CornerNearLowX]};
  const CornerPoint nearHighX{s, -s, corner[CornerNearHighX]};
  const CornerPoint farLowX{-s, s, corner[CornerFarLowX]};
  const CornerPoint farHighX{s, s, corner[CornerFarHighX]};
  SetTrianglePlane(cell, TriangleNear, nearLowX, nearHighX);
  SetTrianglePlane(cell, TriangleFar, farLowX, farHighX);
  SetTrianglePlane(cell, TriangleLowX, nearLowX, farLowX);
  SetTrianglePlane(cell, TriangleHighX, nearHighX, farHighX);
}

// The result is the drop per unit, not the rise, which is why GroundHeight subtracts it. A and B
// may be swapped, but must not lie in line with the centre, or the divisor is zero.
float CourseGrid::SlopeAlongX(float h0, float rA, float tA, float hA, float rB, float tB, float hB) {
  return ((tB - tA) * h0 - tB * hA + tA * hB) / (rA * tB - tA * rB);
}

// With h0 = 0 and near corners (-5, -5) and (5, -5) both at height 5, this gives 50 / 50 = 1; at t
// = -5 the ground is 0 - 1 * -5 = 5.
float CourseGrid::SlopeAlongZ(float h0, float rA, float tA, float hA, float rB, float tB, float hB) {
  return -((rB - rA) * h0 - rB * hA + rA * hB) / (rA * tB - rB * tA);
}
