// The horizon: a bowl beyond the fog (ring wall of radius 850) with a floor
// far below the course, seen from inside and from straight above.
#include "tools/mediagen/models/mesh_builder.h"
#include "tools/mediagen/models/model_catalog.h"

namespace mediagen {

Model Horizon() {
  Model model;
  const int root = model.AddFrame("Suiheisen", -1, Identity());
  Mesh mesh;
  mesh.name = "Bowl";
  // Mostly self-lit: the one light reaches only faces that point up or at the camera.
  mesh.materials = {Paint(Rgb(0xFFFFFF), 0.9f, "./mesh/sky.jpg"), Paint(Rgb(0xFFFFFF), 0.85f, "./mesh/ground.jpg")};
  MeshBuilder build(mesh);
  build.Lathe({{850, -320}, {850, -120}, {850, 150}, {850, 450}}, 24, true);
  const size_t floorStart = mesh.vertices.size();
  build.Material(1).Lathe({{0, -200}, {300, -200}, {600, -200}, {850, -200}}, 24, true);
  // The floor is mapped flat, one picture every 400 units, so it reads as turning from above.
  for (size_t i = floorStart; i < mesh.vertices.size(); ++i) {
    mesh.vertices[i].u = 0.5f + mesh.vertices[i].position.x / 400;
    mesh.vertices[i].v = 0.5f + mesh.vertices[i].position.z / 400;
  }
  model.frames[static_cast<size_t>(root)].meshes.push_back(mesh);
  return model;
}

}  // namespace mediagen
