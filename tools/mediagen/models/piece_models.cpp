// Course pieces, standing on local y 0 (the drawn floor of their cell) and
// sized to the blocks they sit on: gate, guardian dogs, bamboo, rocks,
// shrine and tree. None of them animates.
#include <cmath>

#include "tools/mediagen/common/noise.h"
#include "tools/mediagen/models/mesh_builder.h"
#include "tools/mediagen/models/model_catalog.h"

namespace mediagen {
namespace {

// Builds each course piece as a small frame tree and fills its meshes with boxes, lathes, spheres
// and cards. A piece adds its frames first, hangs a mesh on one through AddMesh, and lets a
// MeshBuilder write into that mesh. The builder's material and placement stay in force until set
// again, so the order of the chained calls matters. In a product of matrices the left one acts
// first: shapes are scaled or turned about their own origin and then moved into place.
constexpr Color Vermilion = Rgb(0xD8402A);

// The order of the materials gives the numbers later passed to the builder's Material call. The
// returned reference points into the frame's mesh vector, so adding another mesh to the same frame
// can invalidate it.
Mesh& AddMesh(Model& model, int frame, const std::string& name, std::vector<Material> materials) {
  Mesh mesh;
  mesh.name = name;
  mesh.materials = std::move(materials);
  auto& meshes = model.frames[static_cast<size_t>(frame)].meshes;
  meshes.push_back(std::move(mesh));
  return meshes.back();
}

// Moves every vertex by noise of its own position, so shared corners stay joined.
void Roughen(Mesh& mesh, float amount, std::uint32_t seed) {
  for (Vertex& v : mesh.vertices) {
    // Rounding to tenths gives the hash whole numbers, 3.46 becoming 35, so vertices at one corner
    // get the same shift even if their normals differ. All three are taken before the position
    // changes.
    const auto x = static_cast<int>(std::lround(v.position.x * 10)), y = static_cast<int>(std::lround(v.position.y * 10)),
               z = static_cast<int>(std::lround(v.position.z * 10));
    // Subtracting 0.5 lets the shift go both ways, and y moves half as far. With amount 2 a hash
    // of 0.9 moves x by 0.8 but y by 0.4.
    v.position = v.position + Vec3{HashUnit(x, y + z * 7, seed) - 0.5f, (HashUnit(y, z + x * 3, seed + 1) - 0.5f) * 0.5f,
                                   HashUnit(z, x + y * 5, seed + 2) - 0.5f} * amount;
  }
}

}  // namespace

Model Torii() {
  Model model;
  const int root = model.AddFrame("Torii", -1, Identity());
  const Material paint = Paint(Vermilion, 0.45f), black = Paint(Rgb(0x303030), 0.4f, "./mesh/wood.png");
  for (float side : {-1.0f, 1.0f}) {
    const int pillar = model.AddFrame(side < 0 ? "PillarR" : "PillarL", root, Translation({10 * side, 0, 0}));
    MeshBuilder build(AddMesh(model, pillar, side < 0 ? "PostR" : "PostL", {paint, black}));
    build.Lathe({{0, 0}, {1.6f, 0}, {1.6f, 0}, {1.4f, 24}, {0, 24}}, 8);
    build.Material(1).Box({-2, 0, -2}, {2, 1.5f, 2});
  }
  // The beam rests on the pillar tops at 24, and its dark cap ends at 24 + 3 = 27.
  const int kasagi = model.AddFrame("Kasagi", root, Translation({0, 24, 0}));
  MeshBuilder top(AddMesh(model, kasagi, "TopBeam", {paint, black}));
  top.Box({-14.5f, 0, -1.5f}, {14.5f, 1.8f, 1.5f});
  top.Material(1).Place(RotationZ(0)).Box({-16.5f, 1.8f, -2}, {16.5f, 3.0f, 2});
  // The tie beam reaches 13 to each side, 3 past the pillar centres at 10.
  const int nuki = model.AddFrame("Nuki", root, Translation({0, 18.5f, 0}));
  MeshBuilder(AddMesh(model, nuki, "TieBeam", {paint})).Box({-13, 0, -1}, {13, 1.4f, 1});
  return model;
}

// Each dog turns about its own axis before it moves 10 to the side. With the product the other way
// round, the turn would swing the statues onto the z axis, into the path.
Model GuardianDogs() {
  Model model;
  const int root = model.AddFrame("Komainu", -1, Identity());
  const Material stone = Paint(Rgb(0xB8B4A8), 0.45f, "./mesh/stone.png"), dark = Paint(Rgb(0x3A3830), 0.3f);
  for (float side : {-1.0f, 1.0f}) {
    // Each dog looks across the path at the other.
    const int frame = model.AddFrame(side < 0 ? "DogR" : "DogL", root, RotationY(side * Pi / 2) * Translation({10 * side, 0, 0}));
    MeshBuilder build(AddMesh(model, frame, side < 0 ? "StatueR" : "StatueL", {stone, dark}));
    build.Box({-4, 0, -4}, {4, 18, 4});
    build.Box({-4.5f, 18, -4.5f}, {4.5f, 20, 4.5f});
    // The stretched body reaches 3.2 * 1.3 = 4.16 from its centre, so it sinks slightly into the
    // plinth top at 20 and overlaps the head, whose underside is at 27.4.
    build.Place(Scaling({1, 1.3f, 1.3f}) * Translation({0, 24, 1})).Sphere(3.2f, 5, 8);
    build.Place(Translation({0, 30, -1})).Sphere(2.6f, 5, 8);
    build.Place(Scaling({1, 0.7f, 1}) * Translation({0, 29, -3.4f})).Sphere(1.3f, 4, 6);
    for (float ear : {-1.0f, 1.0f}) {
      build.Place(RotationZ(0.6f * ear) * Translation({1.8f * ear, 31.8f, -0.5f})).Lathe({{0.8f, 0}, {0, 1.6f}}, 4);
      build.Material(1).Place(Translation({0.9f * ear, 30.6f, -3.3f})).Sphere(0.45f, 3, 6);
      // Going back to material 0 after the dark eye keeps this leg, and the ear of the next pass,
      // in stone.
      build.Material(0).Place(Translation({1.6f * ear, 20, -2.6f})).Cylinder(0.8f, 0, 5, 6);
    }
  }
  return model;
}

Model Bamboo() {
  Model model;
  const int root = model.AddFrame("Take", -1, Identity());
  const Material stalk = Paint(Rgb(0xFFFFFF), 0.45f, "./mesh/bamboo.png"), leaves = Paint(Rgb(0xFFFFFF), 0.5f, "./mesh/leaves.png");
  MeshBuilder build(AddMesh(model, root, "Stalks", {stalk, leaves}));
  // Each row holds x, z and height, so the first stalk stands at x -2.5, z -11 and is 62 tall.
  static constexpr float Stalks[][3] = {{-2.5f, -11, 62}, {2.0f, -5, 78}, {-1.0f, 1, 50}, {3.0f, 6, 70}, {-3.0f, 11, 56}, {1.0f, 13, 44}};
  for (const auto& s : Stalks) {
    // The lean grows with x, -0.05 radians for the first stalk, and comes before the move so that
    // the stalk tilts about its foot.
    build.Material(0).Place(RotationZ(0.02f * s[0]) * Translation({s[0], 0, s[1]}));
    build.Cylinder(1.1f, 0, s[2], 6);
    build.Material(1);
    for (int tuft = 0; tuft < 2; ++tuft) {
      // The two cards of a stalk cross at a right angle. Adding z to the angle turns each stalk's
      // pair differently.
      build.Place(RotationY(static_cast<float>(tuft) * Pi / 2 + s[1]) * Translation({s[0], s[2] - 6, s[1]}));
      build.Card(12, 14, true);
    }
  }
  return model;
}

Model Rocks() {
  Model model;
  const int root = model.AddFrame("Iwa", -1, Identity());
  Mesh& mesh = AddMesh(model, root, "Slab", {Paint(Rgb(0xFFFFFF), 0.45f, "./mesh/rock.jpg")});
  mesh.writeNormals = false;  // the loader makes them; facets suit a rock
  MeshBuilder build(mesh);
  // Flattening comes before lifting, so the profile's -10 to 16 becomes -0.7 to 10.22 and the base
  // lies below the floor.
  build.Place(Scaling({1, 0.42f, 1}) * Translation({0, 3.5f, 0}));
  build.Lathe({{0, -10}, {13, -9}, {16, -2}, {16.5f, 3}, {14, 13}, {8, 15.5f}, {0, 16}}, 10);
  // Roughening moves vertices that already exist, so it has to follow the lathe.
  Roughen(mesh, 2.0f, 41);
  return model;
}

Model Shrine() {
  Model model;
  const int root = model.AddFrame("Yasiro", -1, Identity());
  const Material wood = Paint(Rgb(0xFFFFFF), 0.45f, "./mesh/wood.png"), roof = Paint(Rgb(0x4A5260), 0.4f),
                 paint = Paint(Vermilion, 0.45f), paper = Paint(Rgb(0xF4F0E0), 0.6f);
  MeshBuilder build(AddMesh(model, root, "Hall", {wood, roof, paint, paper}));
  build.Box({-15, 0, -15}, {15, 2, 15});
  build.Box({-11, 2, -11}, {11, 20, 11});
  // The paper panel stands 0.3 proud of the front wall, which keeps the two surfaces from sharing
  // a plane.
  build.Material(3).Box({-7, 4, -11.3f}, {7, 16, -11});
  build.Material(2);
  for (float x : {-11.0f, 11.0f}) {
    for (float z : {-11.0f, 11.0f}) build.Place(Translation({x, 0, z})).Cylinder(1.2f, 0, 20.5f, 6);
  }
  // Four sides make a square of corner radius 22, about 15.6 from centre to side, so the eaves
  // pass the walls at 11. Starting at 19.5, the roof overlaps the wall tops at 20 and leaves no
  // gap.
  build.Material(1).Place(RotationY(Pi / 4)).Lathe({{0, 19.5f}, {22, 19.5f}, {22, 20.5f}, {0, 33}}, 4);
  return model;
}

Model Tree() {
  Model model;
  const int root = model.AddFrame("Wood", -1, Identity());
  const Material bark = Paint(Rgb(0xFFFFFF), 0.45f, "./mesh/bark.png"), leaves = Paint(Rgb(0xFFFFFF), 0.5f, "./mesh/leaves.png");
  MeshBuilder trunk(AddMesh(model, root, "Trunk", {bark}));
  trunk.Lathe({{0, 0}, {3.5f, 0}, {3.5f, 0}, {2.6f, 4}, {2.0f, 26}, {0, 27}}, 8);
  const int crown = model.AddFrame("Crown", root, Translation({0, 32, 0}));
  MeshBuilder canopy(AddMesh(model, crown, "Leaves", {leaves}));
  // Cards at 0, 60 and 120 degrees form an even star, since a plane looks the same after half a
  // turn.
  for (int i = 0; i < 3; ++i) canopy.Place(RotationY(static_cast<float>(i) * Pi / 3)).Card(26, 20, true);
  // The card lying flat gives the crown some cover when seen from above or below, where the
  // upright ones are edge-on.
  canopy.Place(RotationX(Pi / 2) * Translation({0, -2, 0})).Card(24, 24, true);
  return model;
}

}  // namespace mediagen
