// The dash swirl round the runner's feet and the strike's purification wand.
#include <cmath>

#include "tools/mediagen/models/mesh_builder.h"
#include "tools/mediagen/models/model_catalog.h"

namespace mediagen {

// Builds two single-frame models, each from one mesh that a MeshBuilder fills and that is then
// copied into the root frame, so shapes must be added before that copy. One model is three spiral
// ribbons, the other a staff with angled cards. Neither is given any motion here.
Model Swirl() {
  Model model;
  const int root = model.AddFrame("Swirl", -1, Identity());
  Mesh mesh;
  mesh.name = "SwirlRibbon";
  mesh.materials = {Paint(Rgb(0xFFFFFF), 0.9f, "./mesh/swirl.png")};
  MeshBuilder build(mesh);
  for (int arm = 0; arm < 3; ++arm) {
    std::vector<Vec3> centres, sides;
    for (int i = 0; i <= 16; ++i) {
      const float t = static_cast<float>(i) / 16;
      // The arms start a third of a turn apart, and each sweeps 2.6 radians while its radius grows
      // from 1.5 to 5.5.
      const float angle = static_cast<float>(arm) * 2 * Pi / 3 + t * 2.6f;
      const float radius = 1.5f + 4.0f * t;
      const Vec3 out{std::cos(angle), 0, std::sin(angle)};
      centres.push_back({out.x * radius, 0.3f + 2.5f * t, out.z * radius});
      sides.push_back(out * (0.35f + 0.5f * t) + Vec3{0, 0.3f, 0});
    }
    build.Ribbon(centres, sides);
  }
  model.frames[static_cast<size_t>(root)].meshes.push_back(mesh);
  return model;
}

Model StrikeWand() {
  Model model;
  const int root = model.AddFrame("Wand", -1, Identity());
  Mesh mesh;
  mesh.name = "WandStreamers";
  mesh.materials = {Paint(Rgb(0x8A5A30)), Paint(Rgb(0xFFFFFF), 0.9f, "./mesh/shide.png")};
  MeshBuilder build(mesh);
  // A staff reaching 14 units out along -z, with zigzag paper streamers along it.
  build.Place(RotationX(-Pi / 2) * Translation({0, 1.5f, 0}));
  build.Cylinder(0.25f, 0, 14, 6);
  build.Material(1);
  for (int i = 0; i < 6; ++i) {
    const float z = -3.5f - 2.0f * static_cast<float>(i);
    // Cards alternate between -0.25 and 0.25 radians of yaw, which makes the zigzag; their centres
    // run from z -3.5 to -13.5, within the staff's length.
    build.Place(RotationY(0.5f * static_cast<float>(i % 2) - 0.25f) * Translation({0, 0.6f, z}));
    build.Card(1.6f, 2.0f, true);
  }
  model.frames[static_cast<size_t>(root)].meshes.push_back(mesh);
  return model;
}

}  // namespace mediagen
