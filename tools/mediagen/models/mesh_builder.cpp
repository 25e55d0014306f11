// Shape generation for the models.
#include "tools/mediagen/models/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

// Turns simple shapes into triangles appended to a mesh. Each shape computes corners in its own
// space, Make applies the current placement and weight rule, and Triangle fixes the winding and
// stores the result with the current material. Weight rules are closures that see the placed
// point, so bones are chosen by position in the mesh's space. Material, placement and weights must
// be set before the shape they are meant for.
WeightRule Rigid(int bone) {
  return [bone](Vec3) { return BoneWeights{{bone, 1.0f}}; };
}

WeightRule Blend(int a, Vec3 from, int b, Vec3 to) {
  return [=](Vec3 p) {
    const Vec3 axis = to - from;
    // Projects the point on the line and clamps it, so points beyond either end belong wholly to
    // that end's bone; halfway gives 0.5 each. The two points must differ, or the division is by
    // zero.
    const float t = std::clamp(Dot(p - from, axis) / Dot(axis, axis), 0.0f, 1.0f);
    // Near the ends the tiny second weight is dropped, leaving one bone with full weight.
    if (t <= 0.001f) return BoneWeights{{a, 1.0f}};
    if (t >= 0.999f) return BoneWeights{{b, 1.0f}};
    return BoneWeights{{a, 1 - t}, {b, t}};
  };
}

WeightRule Chain(std::vector<int> bones, std::vector<Vec3> joints, int influences) {
  return [=](Vec3 p) {
    std::vector<std::pair<float, int>> near;
    // There must be one more joint than bones for every bone to count; the loop stops at the
    // shorter list.
    for (size_t i = 0; i + 1 < joints.size() && i < bones.size(); ++i) {
      const Vec3 centre = Lerp(joints[i], joints[i + 1], 0.5f);
      const float reach = Length(joints[i + 1] - joints[i]);
      // Distance is measured in lengths of the bone's own segment, so long bones reach further. A
      // point at a segment's middle scores 1, one at its end exp(-1), about 0.37.
      const float d = Length(p - centre) / reach;
      near.push_back({std::exp(-d * d * 4), bones[i]});
    }
    std::sort(near.begin(), near.end(), [](auto& l, auto& r) { return l.first > r.first; });
    near.resize(std::min<size_t>(near.size(), static_cast<size_t>(influences)));
    float total = 0;
    for (auto& n : near) total += n.first;
    BoneWeights out;
    // Dividing by the total of the kept scores makes the weights add up to 1 after the weaker
    // bones are cut.
    for (auto& n : near) out.push_back({n.second, n.first / total});
    return out;
  };
}

MeshBuilder& MeshBuilder::Material(int index) {
  material = index;
  return *this;
}

MeshBuilder& MeshBuilder::Place(const Mat4& m) {
  placement = m;
  return *this;
}

MeshBuilder& MeshBuilder::Weights(WeightRule rule) {
  weights = std::move(rule);
  return *this;
}

Vertex MeshBuilder::Make(Vec3 position, Vec3 normal, float u, float v) const {
  // Normals go through the inverse transpose, so scaled shapes keep true normals.
  const Mat4 inverse = InverseAffine(placement);
  // Under a scale of (2, 1, 1) the x part of a normal is halved, not doubled, before it is
  // normalized. The placement must therefore be invertible, with no zero scale.
  const Vec3 n{Dot(normal, {inverse.m[0][0], inverse.m[0][1], inverse.m[0][2]}),
               Dot(normal, {inverse.m[1][0], inverse.m[1][1], inverse.m[1][2]}),
               Dot(normal, {inverse.m[2][0], inverse.m[2][1], inverse.m[2][2]})};
  Vertex out{TransformPoint(position, placement), Normalize(n), u, v, {}};
  // The rule gets the placed position, not the shape's own one; without a rule the vertex carries
  // no weights.
  if (weights) out.weights = weights(out.position);
  return out;
}

int MeshBuilder::Add(const Vertex& vertex) {
  mesh.vertices.push_back(vertex);
  return static_cast<int>(mesh.vertices.size()) - 1;
}

void MeshBuilder::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  const Vec3 facing = Cross(b.position - a.position, c.position - a.position);
  // Triangles without area are dropped before their vertices are added, so shapes may pass
  // collapsed corners, as Cylinder does, and leave no stray vertices.
  if (Length(facing) < 1e-9f) return;
  const int ia = Add(a), ib = Add(b), ic = Add(c);
  // Front faces are clockwise as seen, which is where this cross product points.
  if (Dot(facing, a.normal + b.normal + c.normal) >= 0) {
    mesh.faces.push_back({ia, ib, ic});
  } else {
    mesh.faces.push_back({ia, ic, ib});
  }
  // One material entry goes in for each face, which keeps the two lists in step.
  mesh.faceMaterials.push_back(material);
}

void MeshBuilder::Box(Vec3 lo, Vec3 hi) {
  struct Side {
    Vec3 normal, u, v;
  };
  static constexpr Side Sides[] = {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
                                   {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                   {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}}};
  const Vec3 centre = Lerp(lo, hi, 0.5f), half = (hi - lo) * 0.5f;
  auto corner = [&](const Side& s, float a, float b) {
    // Each local coordinate is -1 or 1, then scaled by the half size: for z from -1.6 to 0, the
    // centre is -0.8 and the half 0.8, giving back exactly those ends.
    const Vec3 local = s.normal + s.u * a + s.v * b;
    return Vec3{centre.x + local.x * half.x, centre.y + local.y * half.y, centre.z + local.z * half.z};
  };
  for (const Side& s : Sides) {
    const Vertex v00 = Make(corner(s, -1, -1), s.normal, 0, 0), v10 = Make(corner(s, 1, -1), s.normal, 1, 0);
    const Vertex v01 = Make(corner(s, -1, 1), s.normal, 0, 1), v11 = Make(corner(s, 1, 1), s.normal, 1, 1);
    Triangle(v00, v10, v11);
    Triangle(v00, v11, v01);
  }
}

void MeshBuilder::Lathe(const std::vector<ProfilePoint>& profile, int segments, bool inward) {
  const int n = static_cast<int>(profile.size());
  std::vector<Vec3> ringNormals(n);
  for (int i = 0; i < n; ++i) {
    // The profile's outward normal from the neighbouring points (smooth sides).
    const ProfilePoint a = profile[std::max(i - 1, 0)], b = profile[std::min(i + 1, n - 1)];
    const Vec3 along{b.radius - a.radius, b.y - a.y, 0};
    // A quarter turn of the profile's direction: straight up (0, 1) gives (1, 0), away from the
    // axis. A profile listed downwards would face inwards.
    Vec3 normal = Normalize({along.y, -along.x, 0});
    if (inward) normal = normal * -1;
    ringNormals[i] = normal;
  }
  auto at = [&](int i, int s) {
    const float angle = 2 * Pi * static_cast<float>(s) / static_cast<float>(segments);
    const float c = std::cos(angle), sn = std::sin(angle);
    const Vec3 position{profile[i].radius * c, profile[i].y, profile[i].radius * sn};
    const Vec3 normal{ringNormals[i].x * c, ringNormals[i].y, ringNormals[i].x * sn};
    return Make(position, normal, static_cast<float>(s) / static_cast<float>(segments),
                static_cast<float>(i) / static_cast<float>(n - 1));
  };
  for (int i = 0; i + 1 < n; ++i) {
    for (int s = 0; s < segments; ++s) {
      // The last segment uses s + 1 = segments instead of wrapping to 0, so u ends at 1 and the
      // picture does not run backwards across the seam.
      const Vertex a = at(i, s), b = at(i, s + 1), c = at(i + 1, s), d = at(i + 1, s + 1);
      Triangle(a, b, d);
      Triangle(a, d, c);
    }
  }
}

void MeshBuilder::Sphere(float radius, int rings, int segments) {
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    const float angle = Pi * static_cast<float>(i) / static_cast<float>(rings);
    // Starts at the bottom pole and climbs, the direction Lathe needs for outward normals.
    profile.push_back({radius * std::sin(angle), -radius * std::cos(angle)});
  }
  Lathe(profile, segments);
}

void MeshBuilder::Cylinder(float radius, float y0, float y1, int segments) {
  // The doubled rim points keep the edges sharp: one copy takes its normal from the cap, the other
  // from the wall. The band between them has no area, so Triangle drops it. y0 must be below y1
  // for the faces to point outwards.
  Lathe({{0, y0}, {radius, y0}, {radius, y0}, {radius, y1}, {radius, y1}, {0, y1}}, segments);
}

void MeshBuilder::Card(float width, float height, bool twoSided) {
  const float w = width / 2, h = height / 2;
  // The -z side comes first, so a one-sided card stops after it. Both sides pass the same corners,
  // and Triangle reverses the winding to suit the normal.
  for (float side : {-1.0f, 1.0f}) {
    if (side > 0 && !twoSided) break;
    const Vec3 normal{0, 0, side};
    const Vertex a = Make({-w, h, 0}, normal, 0, 0), b = Make({w, h, 0}, normal, 1, 0);
    const Vertex c = Make({-w, -h, 0}, normal, 0, 1), d = Make({w, -h, 0}, normal, 1, 1);
    Triangle(a, b, d);
    Triangle(a, d, c);
  }
}

void MeshBuilder::Ribbon(const std::vector<Vec3>& centres, const std::vector<Vec3>& sides) {
  const size_t n = centres.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vec3 along = centres[i + 1] - centres[i];
    for (float face : {-1.0f, 1.0f}) {
      // A side must not run parallel to the strip, or the cross product has no direction.
      const Vec3 normal = Normalize(Cross(along, sides[i])) * face;
      const float u0 = static_cast<float>(i) / static_cast<float>(n - 1), u1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
      // Edges lie at centre plus and minus side, so each side vector is half the width. Both lists
      // need the same length.
      const Vertex a = Make(centres[i] - sides[i], normal, u0, 1), b = Make(centres[i] + sides[i], normal, u0, 0);
      const Vertex c = Make(centres[i + 1] - sides[i + 1], normal, u1, 1), d = Make(centres[i + 1] + sides[i + 1], normal, u1, 0);
      Triangle(a, b, d);
      Triangle(a, d, c);
    }
  }
}

}  // namespace mediagen
