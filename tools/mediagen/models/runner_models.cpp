// The runner's three part files: legs with hips and tail, chest with two
// skins (torso and arms), head with ears and a headband that rides on the
// head frame without a skin.
#include "tools/mediagen/models/model_catalog.h"

#include "tools/mediagen/models/mesh_builder.h"
#include "tools/mediagen/models/runner_skeleton.h"

namespace mediagen {
namespace {

// Builds the skins of the runner's parts over the frames that RunnerSkeleton supplies. RunnerPart
// makes a fresh skeleton, hands it to a mesh function and hangs the result on the identity frame
// Body, so skin vertices are given directly in model space. The mesh functions read joint
// positions from the rest pose and set material, weights and placement on the builder before each
// shape, as those settings carry over to the next one. Moving a joint in the skeleton therefore
// moves the limbs built from it, while shapes with fixed heights stay put.
constexpr Color Fur = Rgb(0xFFFFFF);  // the fur texture carries the colours
constexpr Color Hakama = Rgb(0x3040A0);
constexpr Color Jacket = Rgb(0xF4F0E8);
constexpr Color Sash = Rgb(0xD02828);
constexpr Color Dark = Rgb(0x202020);
const char* const FurTexture = "./mesh/neko_fur.png";

// The last row of the combined matrix is the joint's position in model space at rest. A name that
// is not found gives index -1, hence the identity and the origin, without an error.
Vec3 FramePosition(const Model& model, const char* name) {
  const Mat4 m = model.RestCombined(model.FindFrame(name));
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

// A tapered limb from a joint down to the next, skinned across the two bones.
void Limb(MeshBuilder& build, const Model& model, const char* upper, const char* lower, float r0, float r1) {
  const Vec3 a = FramePosition(model, upper), b = FramePosition(model, lower);
  // The shape is built upwards from the lower joint. The blend's far end lies a quarter of the way
  // back up: for the thigh, with joints at 1.65 and 0.5, at about 0.79, so the bend starts above
  // the knee.
  build.Place(Translation(b)).Weights(Blend(model.FindFrame(upper), a, model.FindFrame(lower), b + (a - b) * 0.25f));
  // The length is the difference in y alone, so the joints must lie straight above each other at
  // rest. The cap rises 0.6 of r0 past the upper joint and covers the seam there.
  build.Lathe({{0, 0}, {r1, 0}, {r1 * 1.05f, (a.y - b.y) * 0.5f}, {r0, a.y - b.y}, {0, a.y - b.y + r0 * 0.6f}}, 8);
}

Mesh LegsMesh(const Model& model) {
  Mesh mesh;
  mesh.name = "Legs";
  mesh.skinned = true;
  mesh.materials = {Paint(Fur, 0.45f, FurTexture), Paint(Hakama), Paint(Dark)};
  MeshBuilder build(mesh);
  const int hips = model.FindFrame("Hips");
  build.Material(1).Weights(Rigid(hips)).Place(Scaling({1.0f, 0.7f, 0.8f}) * Translation({0, 1.75f, 0}));
  build.Sphere(0.75f, 6, 10);
  for (const char* side : {"L", "R"}) {
    // The string lets the side letter be appended to frame names; the temporaries behind c_str()
    // live until the Limb call ends.
    const std::string s(side);
    build.Material(1);
    Limb(build, model, ("Thigh" + s).c_str(), ("Shin" + s).c_str(), 0.38f, 0.28f);
    build.Material(0);
    Limb(build, model, ("Shin" + s).c_str(), ("Foot" + s).c_str(), 0.26f, 0.2f);
    const Vec3 foot = FramePosition(model, ("Foot" + s).c_str());
    // The identity clears the placement left by Limb, because the box below is given in model
    // coordinates.
    build.Material(2).Weights(Rigid(model.FindFrame("Foot" + s))).Place(Identity());
    // The sole is fixed at -0.8, 0.2 below the foot joint, and the box reaches further towards -z,
    // the way the runner faces.
    build.Box({foot.x - 0.25f, -0.8f, foot.z - 0.55f}, {foot.x + 0.25f, foot.y + 0.1f, foot.z + 0.2f});
  }
  const int tail = model.FindFrame("Tail"), tip = model.FindFrame("TailTip");
  const Vec3 t0 = FramePosition(model, "Tail"), t1 = FramePosition(model, "TailTip");
  // No frame marks the end of the tail, so the end is extended past the tip joint by 0.9 of the
  // first segment, giving the weight chain its third point.
  const Vec3 end = t1 + (t1 - t0) * 0.9f;
  build.Material(0).Weights(Chain({tail, tip}, {t0, t1, end}, 2));
  build.Place(RotationX(-0.55f) * Translation(t0));
  build.Lathe({{0, 0}, {0.16f, 0.05f}, {0.15f, 0.7f}, {0.13f, 1.4f}, {0.1f, 1.8f}, {0, 1.95f}}, 6);
  return mesh;
}

Mesh TorsoMesh(const Model& model) {
  Mesh mesh;
  mesh.name = "Torso";
  mesh.skinned = true;
  mesh.materials = {Paint(Jacket), Paint(Sash)};
  MeshBuilder build(mesh);
  const Vec3 spine = FramePosition(model, "Spine"), neck = FramePosition(model, "Neck");
  // The torso spans 1.9 to 3.52 and so passes both joints it blends between, spine at 2.1 and neck
  // at 3.4.
  build.Weights(Blend(model.FindFrame("Spine"), spine, model.FindFrame("Chest"), neck)).Place(Translation({0, 1.9f, 0}));
  build.Lathe({{0, 0}, {0.7f, 0.05f}, {0.8f, 0.6f}, {0.85f, 1.1f}, {0.7f, 1.45f}, {0.3f, 1.6f}, {0, 1.62f}}, 10);
  // The sash keeps the torso's weights, so it bends with the cloth under it.
  build.Material(1).Place(Translation({0, 2.0f, 0}));
  build.Lathe({{0.74f, 0}, {0.8f, 0.12f}, {0.8f, 0.28f}, {0.76f, 0.4f}}, 10);
  return mesh;
}

Mesh ArmsMesh(const Model& model) {
  Mesh mesh;
  mesh.name = "Arms";
  mesh.skinned = true;
  mesh.materials = {Paint(Jacket), Paint(Fur, 0.45f, FurTexture)};
  MeshBuilder build(mesh);
  for (const char* side : {"L", "R"}) {
    const std::string s(side);
    const Vec3 arm = FramePosition(model, ("Arm" + s).c_str()), fore = FramePosition(model, ("Forearm" + s).c_str());
    build.Material(0);
    Limb(build, model, ("Arm" + s).c_str(), ("Forearm" + s).c_str(), 0.28f, 0.22f);
    // There is no paw frame, so the spot is found by extending the upper arm's line by 0.85: from
    // 3.15 and 2.4 to about 1.76. The lathe's top, 0.7 higher, just covers the elbow.
    const Vec3 paw = fore + (fore - arm) * 0.85f;
    build.Material(1).Weights(Rigid(model.FindFrame("Forearm" + s))).Place(Translation(paw));
    build.Lathe({{0, -0.2f}, {0.2f, -0.1f}, {0.2f, 0.55f}, {0.18f, 0.7f}}, 8);
  }
  return mesh;
}

Mesh HeadMesh(const Model& model) {
  Mesh mesh;
  mesh.name = "Face";
  mesh.skinned = true;
  mesh.materials = {Paint(Fur, 0.45f, FurTexture), Paint(Dark, 0.2f), Paint(Rgb(0xF08090)), Paint(Rgb(0xFFFFFF))};
  MeshBuilder build(mesh);
  const int head = model.FindFrame("Head"), neck = model.FindFrame("Neck");
  // The neck starts at 3.35, below the torso's top at 3.52, so the separate chest and head models
  // overlap and show no gap.
  build.Weights(Blend(neck, FramePosition(model, "Neck"), head, {0, 3.75f, 0})).Place(Translation({0, 3.35f, 0}));
  build.Cylinder(0.3f, 0, 0.5f, 8);
  build.Weights(Rigid(head)).Place(Scaling({1.1f, 0.95f, 1}) * Translation({0, 4.2f, 0}));
  build.Sphere(0.72f, 8, 12);
  // The muzzle reaches z -0.806, and the nose centred at -0.8 stands out from it.
  build.Material(3).Place(Scaling({1, 0.7f, 0.8f}) * Translation({0, 3.98f, -0.55f}));
  build.Sphere(0.32f, 5, 8);
  for (float side : {-1.0f, 1.0f}) {
    // The side factor mirrors both tilt and position, which gives a matching pair of ears and
    // eyes.
    build.Material(0).Place(RotationZ(-0.35f * side) * Translation({0.45f * side, 4.7f, 0.05f}));
    build.Lathe({{0.28f, 0}, {0.12f, 0.35f}, {0, 0.6f}}, 4);
    build.Material(1).Place(Scaling({0.8f, 1.2f, 0.5f}) * Translation({0.28f * side, 4.28f, -0.66f}));
    build.Sphere(0.12f, 4, 6);
  }
  build.Material(2).Place(Translation({0, 4.08f, -0.8f}));
  build.Sphere(0.07f, 3, 6);
  return mesh;
}

// A band round the head, in the head frame's own space.
Mesh Headband() {
  Mesh mesh;
  mesh.name = "Headband";
  mesh.materials = {Paint(Sash, 0.45f)};
  MeshBuilder build(mesh);
  // The head joint is at 3.6 in model space, so 0.75 here is 4.35, just above the middle of the
  // skull. The x scale of 1.1 matches the head's.
  build.Place(Scaling({1.1f, 1, 1}) * Translation({0, 0.75f, 0}));
  build.Lathe({{0.7f, 0}, {0.74f, 0.06f}, {0.74f, 0.16f}, {0.68f, 0.22f}}, 12);
  build.Place(RotationX(0.6f) * Translation({0, 0.8f, 0.85f}));
  build.Card(0.15f, 0.5f, true);
  return mesh;
}

Model RunnerPart(Mesh (*make)(const Model&)) {
  Model model = RunnerSkeleton();
  // Body is not among the animated frames, so the skin moves through its bones alone.
  model.frames[static_cast<size_t>(model.FindFrame("Body"))].meshes.push_back(make(model));
  return model;
}

}  // namespace

Model RunnerLegs() { return RunnerPart(LegsMesh); }

Model RunnerChest() {
  Model model = RunnerPart(TorsoMesh);
  // Both skins hang on the same frame and share one set of bones.
  model.frames[static_cast<size_t>(model.FindFrame("Body"))].meshes.push_back(ArmsMesh(model));
  return model;
}

Model RunnerHead() {
  Model model = RunnerPart(HeadMesh);
  // The headband has no weights, so it has to hang on Head to follow it.
  model.frames[static_cast<size_t>(model.FindFrame("Head"))].meshes.push_back(Headband());
  return model;
}

}  // namespace mediagen
