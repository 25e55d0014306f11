// Appends simple shapes to a mesh: boxes, lathed solids (cylinders,
// cones, spheres, bowls), flat cards and ribbons, each placed by a matrix,
// painted with one of the mesh's materials and skinned by a weight rule.
#pragma once

#include <functional>
#include <vector>

#include "tools/mediagen/models/model.h"

namespace mediagen {

// Bone weights for a point in model space.
using WeightRule = std::function<BoneWeights(Vec3 point)>;

// Every point on one bone.
WeightRule Rigid(int bone);
// From bone a at point from to bone b at point to, along the line between them.
WeightRule Blend(int a, Vec3 from, int b, Vec3 to);
// A chain of bones, bone i starting at joints[i]: each point takes the up
// to `influences` nearest bones, weighted by closeness.
WeightRule Chain(std::vector<int> bones, std::vector<Vec3> joints, int influences);

// A point of a lathe profile: distance from the axis and height.
struct ProfilePoint {
  float radius, y;
};

class MeshBuilder {
 public:
  explicit MeshBuilder(Mesh& mesh) : mesh(mesh) {}

  // Later shapes use this material, placement and weighting.
  MeshBuilder& Material(int index);
  MeshBuilder& Place(const Mat4& placement);
  MeshBuilder& Weights(WeightRule rule);

  // An axis-aligned box with flat faces; uv spans each face.
  void Box(Vec3 min, Vec3 max);
  // The profile turned round the y axis in `segments` steps; smooth sides,
  // open where the profile does not reach the axis. A profile that runs
  // upwards faces away from the axis; inward turns every face round. v runs
  // along the profile.
  void Lathe(const std::vector<ProfilePoint>& profile, int segments, bool inward = false);
  // A sphere of the given radius, in rings and segments.
  void Sphere(float radius, int rings, int segments);
  // A closed cylinder from y0 to y1.
  void Cylinder(float radius, float y0, float y1, int segments);
  // A flat rectangle in the xy plane, centred, facing -z; both sides when twoSided.
  void Card(float width, float height, bool twoSided);
  // A strip through the given centre points, `width` wide across `side`
  // directions, seen from both sides; u runs along it.
  void Ribbon(const std::vector<Vec3>& centres, const std::vector<Vec3>& sides);

  // A triangle, wound so that its front faces the way its vertex normals point.
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);

 private:
  Vertex Make(Vec3 position, Vec3 normal, float u, float v) const;
  int Add(const Vertex& vertex);

  Mesh& mesh;
  int material = 0;
  Mat4 placement = Identity();
  WeightRule weights;
};

}  // namespace mediagen
