// Builds the one fixed course that every run plays on: four sections of rows
// laid down by fixed rules, nothing random and nothing read from a file.
#pragma once

#include <cstdint>

class CourseGrid;

constexpr int32_t CourseColumns = 20;
constexpr int32_t CourseRows = 5000;
constexpr float CourseCellSize = 10.0f;

// Creates the grid at the course size, lays the course and computes its slopes.
void BuildCourse(CourseGrid& grid);

// Column of the path's centre in a winding row: the sine wave of the given
// amplitude around column 10, in the game's single-precision arithmetic.
int32_t WindingPathCentre(int32_t row, float amplitude);
