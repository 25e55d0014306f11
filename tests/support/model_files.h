// X files for the skinned-model tests, written by the tests themselves.
#pragma once

#include <string>

namespace model_tests {

// A column of six vertices from y 0 to 4 skinned to Bone1 (at the origin)
// and Bone2 (at y 2), in two materials (red below, blue above); a second
// skinned mesh, a cap, on the same frame; and an unskinned triangle without
// normals or materials on frame Prop. Set 0 "Bend" turns Bone2 a quarter
// turn about z over one second and holds it until two seconds (period 2).
// Set 1 "Lean" turns Bone1 instead, over the same period.
extern const char* const ColumnModel;
// One red triangle, no animation.
extern const char* const StillModel;
// Frame Parent (a red triangle, at x 1) with a child frame Child (blue, 5 up
// from its parent) and, after it, a sibling frame Sibling (green, at x 2),
// all under Top; no animation.
extern const char* const BranchingModel;
// A skin whose second bone names no frame.
extern const char* const OrphanBoneModel;

// Two white quads side by side at y 0..2: the left one textured with
// "models/green.png", the right one naming a texture that does not exist.
extern const char* const TexturedModel;

// Writes text to path (folders included) and returns the path.
std::string WriteModel(const std::string& path, const char* text);

}  // namespace model_tests
