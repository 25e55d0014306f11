// The visible rows of the course, their pieces and their floors.
#include "play/course_view.h"

#include <algorithm>

#include "world/media_tables.h"
#include "media/skinned_model.h"
#include "media/texture_bank.h"
#include "play/course_grid.h"

namespace {

constexpr float SightDistance = 1000.0f;
// Floors and pieces lie this far below the logical ground, so that shadows
// (0.78 below) and walkers (at the ground) show on top of them.
constexpr float DrawnBelowGround = 0.8f;

bool IsDrawnFloor(int32_t floorKind) {
  return floorKind == TexFlooar || floorKind == TexIshidatami || floorKind == TexSiba || floorKind == TexTaki;
}

// A point of a cell in half cells from its centre: a along +x, b along +z.
struct CellPoint {
  int a;
  int b;
};

float PointHeight(const CourseCell& cell, CellPoint point) {
  if (point.a == 0 && point.b == 0) return cell.centreHeight;
  // Corners near low-x (+z, -x), near high-x, far low-x, far high-x.
  const int corner = (point.b > 0 ? 0 : 2) + (point.a > 0 ? 1 : 0);
  return cell.cornerHeights[corner];
}

QuadVertex FloorVertex(const CourseCell& cell, const D3DXVECTOR3& centre, float halfCell, CellPoint point,
                       float scroll) {
  const float a = static_cast<float>(point.a);
  const float b = static_cast<float>(point.b);
  return {centre.x + a * halfCell, PointHeight(cell, point) + cell.heightBias - DrawnBelowGround,
          centre.z + b * halfCell, (a + 1.0f) / 2.0f + scroll, (b + 1.0f) / 2.0f};
}

void AddFloor(TextureBank* bank, const CourseCell& cell, const D3DXVECTOR3& centre, float halfCell,
              float scroll) {
  // Each quad is two triangles, corners 0-1-2 and 1-3-2, so the pair makes
  // the four triangles that meet at the centre point 2.
  constexpr CellPoint Quads[2][4] = {
      {{-1, -1}, {-1, 1}, {0, 0}, {1, 1}},
      {{1, 1}, {1, -1}, {0, 0}, {-1, -1}},
  };
  for (const auto& quad : Quads) {
    QuadVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = FloorVertex(cell, centre, halfCell, quad[i], scroll);
    bank->AddQuad(cell.floorKind, v[0], v[1], v[2], v[3]);
  }
}

}  // namespace

RowRange VisibleRows(const CourseGrid& grid, float distance) {
  const float cellSize = grid.CellSize();
  const float firstRow = distance / cellSize;
  // Clamped before the conversion so that no distance overflows the row number.
  const int32_t first = firstRow > 0.0f ? static_cast<int32_t>(std::min(firstRow, static_cast<float>(grid.Rows())))
                                        : 0;
  const int32_t end = static_cast<int32_t>(SightDistance / cellSize + static_cast<float>(first));
  return {first, std::clamp(end, first, grid.Rows())};
}

D3DXVECTOR3 CellCentre(const CourseGrid& grid, int32_t column, int32_t row, float distance) {
  const float cellSize = grid.CellSize();
  const float x = (static_cast<float>(column) + 0.5f) * cellSize - static_cast<float>(grid.Columns()) * cellSize / 2.0f;
  return {x, 0.0f, distance - static_cast<float>(row - 2) * cellSize};
}

void DrawCoursePieces(const CourseGrid& grid, RowRange rows, float distance, const MeshTable* meshes) {
  if (meshes == nullptr) return;
  for (int32_t row = rows.first; row < rows.end; ++row) {
    for (int32_t column = 0; column < grid.Columns(); ++column) {
      const CourseCell& cell = *grid.Cell(column, row);
      // Any slot outside the table, DecorNone included, shows no piece.
      if (cell.decorMesh < 0 || cell.decorMesh >= MeshSlotCount) continue;
      SkinnedModel* piece = meshes->models[cell.decorMesh];
      if (piece == nullptr) continue;
      const D3DXVECTOR3 centre = CellCentre(grid, column, row, distance);
      D3DXMATRIX world;
      D3DXMatrixTranslation(&world, centre.x, cell.centreHeight - DrawnBelowGround, centre.z);
      piece->DrawAnimated(&world, 0.0f, 0);
    }
  }
}

void AddCourseFloors(const CourseGrid& grid, RowRange rows, float distance, float waterScroll, TextureBank* bank) {
  if (bank == nullptr) return;
  const float halfCell = grid.CellSize() / 2.0f;
  for (int32_t row = rows.first; row < rows.end; ++row) {
    for (int32_t column = 0; column < grid.Columns(); ++column) {
      const CourseCell& cell = *grid.Cell(column, row);
      if (!IsDrawnFloor(cell.floorKind)) continue;
      const float scroll = cell.floorKind == TexTaki ? waterScroll : 0.0f;
      AddFloor(bank, cell, CellCentre(grid, column, row, distance), halfCell, scroll);
    }
  }
}
