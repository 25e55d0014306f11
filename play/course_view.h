// The course as the play view draws it: the rows within sight of the runner,
// the course pieces standing on their cells and the floors, which go into
// the texture bank's floor batches.
#pragma once

#include <cstdint>

#include <d3dx9_math.h>

class CourseGrid;
class TextureBank;
struct MeshTable;

// Rows first <= r < end are drawn; empty when first == end.
struct RowRange {
  int32_t first;
  int32_t end;
};

// The 1000 units of course from the row under the distance run (row 0 while
// the distance is negative), cut at the last row of the grid.
RowRange VisibleRows(const CourseGrid& grid, float distance);

// The world centre of cell (column, row) at that distance, on y = 0.
D3DXVECTOR3 CellCentre(const CourseGrid& grid, int32_t column, int32_t row, float distance);

// Each visible cell's course piece, posed at time 0 of set 0.
void DrawCoursePieces(const CourseGrid& grid, RowRange rows, float distance, const MeshTable* meshes);

// Two quads, four triangles meeting at the centre, for each visible cell of
// a drawn floor kind. The waterfall's texture moves across by `waterScroll`
// texture widths.
void AddCourseFloors(const CourseGrid& grid, RowRange rows, float distance, float waterScroll, TextureBank* bank);
