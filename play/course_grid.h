// The course: a height field of square cells that scrolls towards the camera.
// Walkers, low fliers and shots ask it for the ground under them; the play
// scene reads the enemy spawn codes from it and the play view its pieces.
#pragma once

#include <cstdint>
#include <vector>

#include "world/media_tables.h"

// The enemy kind that a course cell spawns when it comes into view.
enum SpawnCode : int32_t {
  SpawnNone = 0,
  SpawnEnemy = 1,
  SpawnSasori = 2,
  SpawnTourou = 3,
  SpawnImo = 4,
};

// Mesh slot one past the last model: the cell shows no course piece.
constexpr int32_t DecorNone = MeshSlotCount;
// Texture group one past the last group: the cell shows no floor.
constexpr int32_t FloorNone = TextureGroupCount;
// Only a block top above this height raises the ground.
constexpr float BlockTopFloor = -10.0f;

// Indices of the four triangles of a cell, in the order of the slope pairs.
enum CellTriangle : int32_t {
  TriangleNear = 0,
  TriangleFar = 1,
  TriangleLowX = 2,
  TriangleHighX = 3,
};

// Indices of the four corners of a cell.
enum CellCorner : int32_t {
  CornerNearLowX = 0,
  CornerNearHighX = 1,
  CornerFarLowX = 2,
  CornerFarHighX = 3,
};

// One cell. Offsets inside a cell are measured from its centre: r along x,
// t along the course (growing towards the far side, the next row).
struct CourseCell {
  int32_t decorMesh = DecorNone;    // mesh slot of the course piece drawn on the cell
  int32_t floorKind = FloorNone;    // texture group of the floor
  float blockTop = -15.0f;          // top of the raised block; counts only above -10
  float centreHeight = -15.0f;      // ground height at the cell centre
  float heightBias = 0.0f;          // added to every drawn floor height
  float cornerHeights[4] = {};      // near low-x, near high-x, far low-x, far high-x
  float slopes[8] = {};             // (along x, along t) per triangle: near, far, low-x, high-x
  float blockCentreX = 0.0f;        // block centre, r offset
  float blockCentreZ = 0.0f;        // block centre, t offset
  float blockSizeX = 0.0f;          // block extent along x
  float blockSizeZ = 0.0f;          // block extent along the course
  SpawnCode spawnCode = SpawnNone;  // enemy spawned from this cell
  uint8_t enemySpawned = 0;         // set once the scene has looked at the cell for spawning
};

class CourseGrid {
 public:
  CourseGrid() = default;

  // Frees the cells and forgets them.
  void Release();
  // Replaces any old cells by columns x rows default cells; zOrigin is left alone.
  void Create(int32_t columns, int32_t rows, float cellSize);

  int32_t Columns() const { return columns; }
  int32_t Rows() const { return rows; }
  float CellSize() const { return cellSize; }

  // Both indices wrap as unsigned numbers, so any index names a cell.
  // Only valid after Create.
  CourseCell* Cell(uint32_t col, uint32_t row);
  const CourseCell* Cell(uint32_t col, uint32_t row) const;

  // Ground height under the world point (x, z): a block top, or the plane of
  // the cell triangle the point lies in.
  float GroundHeight(float x, float z) const;

  // Fills every cell's corner heights and triangle slopes from the centre
  // heights; called once the course is built.
  void ComputeSlopes();

  // Slopes of the plane through the centre (0, 0, h0) and the corners A and B.
  static float SlopeAlongX(float h0, float rA, float tA, float hA, float rB, float tB, float hB);
  static float SlopeAlongZ(float h0, float rA, float tA, float hA, float rB, float tB, float hB);

  float zOrigin = 0.0f;  // world z offset of the course (the distance run); the play scene sets it

 private:
  void ComputeCellSlopes(int32_t col, int32_t row);

  std::vector<CourseCell> cells;  // row by row: (col, row) is col + row * columns
  int32_t columns = 0;
  int32_t rows = 0;
  float cellSize = 0.0f;
};
