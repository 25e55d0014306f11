// The four course enemies: scorpion, horned beetle, mantis and grub. Each
// stands about 4 to 5 units tall with its soles at -0.8, faces -z, and
// loops one set of about three seconds (the game plays it 3.5 times fast).
#include <cmath>

#include "tools/mediagen/models/creature_rig.h"
#include "tools/mediagen/models/model_catalog.h"

namespace mediagen {
namespace {

// Builds four animated creatures on a CreatureRig. Three put one skinned mesh on the Body frame
// and tie its vertices to bones by weight rules, while the mantis hangs unskinned meshes on
// separate frames. The motion rules use Cycle at whole multiples of the phase, so the pose at the
// end of Period meets the one at its start. MeshBuilder settings last until they are changed, so
// the order of calls decides which material, placement and bones a shape gets.
constexpr float Period = 3.0f;
const char* const Shell = "./mesh/carapace.png";

Motion Turn(float x, float y, float z) { return {EulerXYZ(x, y, z), {1, 1, 1}, {}}; }

}  // namespace

Model Scorpion() {
  CreatureRig rig;
  // Five joints bound four tail bones: bone i runs from joints[i] to joints[i + 1], and the last
  // point is only the tip.
  const Vec3 joints[] = {{0, 0.3f, 1.4f}, {0, 1.3f, 2.4f}, {0, 2.6f, 2.6f}, {0, 3.5f, 1.9f}, {0, 3.7f, 0.9f}};
  std::vector<int> tail;
  int parent = rig.root;
  for (int i = 0; i < 4; ++i) {
    parent = rig.Bone("Tail" + std::to_string(i), parent, joints[i]);
    tail.push_back(parent);
    // Each bone is the child of the one before, so the bends add up towards the tip. The shift of
    // a tenth of a cycle per bone makes the bend travel along the tail instead of moving it as one
    // piece.
    rig.Animate(parent, [i](float p) { return Turn(0.12f * Cycle(p, i * 0.1f), 0.15f * Cycle(p, 0.25f), 0); });
  }
  const int clawL = rig.Bone("ClawL", rig.root, {0.9f, 0.1f, -1.5f}), clawR = rig.Bone("ClawR", rig.root, {-0.9f, 0.1f, -1.5f});
  // Doubling the phase gives two swings per loop. The other claw uses the opposite sign, so the
  // pair opens and closes as mirror images.
  rig.Animate(clawL, [](float p) { return Turn(0, 0.3f * Cycle(p * 2), 0); });
  rig.Animate(clawR, [](float p) { return Turn(0, -0.3f * Cycle(p * 2), 0); });
  Mesh& mesh = rig.AddMesh(rig.body, "ScorpionSkin", {Paint(Rgb(0xB07030), 0.4f, Shell), Paint(Rgb(0x401810)), Paint(Rgb(0xFFE040), 0.8f)}, true);
  MeshBuilder build(mesh);
  build.Weights(Rigid(rig.root)).Place(Scaling({1.0f, 0.45f, 1.5f}) * Translation({0, 0.2f, 0}));
  build.Sphere(1.3f, 6, 10);
  // The spheres below overlap along the tail, and blending up to three bones per vertex lets them
  // bend as one skin.
  build.Weights(Chain(tail, {joints[0], joints[1], joints[2], joints[3], joints[4]}, 3));
  for (int i = 0; i <= 8; ++i) {
    const float t = static_cast<float>(i) / 8 * 4;
    // The cap matters at i = 8, where t is 4: k stays 3 and the Lerp reaches joints[4] instead of
    // reading past the array. At i = 3, t is 1.5, so the sphere sits halfway between joints 1 and
    // 2.
    const int k = std::min(static_cast<int>(t), 3);
    const Vec3 at = Lerp(joints[k], joints[k + 1], t - static_cast<float>(k));
    build.Place(Translation(at));
    build.Sphere(0.5f - 0.03f * static_cast<float>(i), 4, 8);
  }
  // The sting follows the last tail bone alone, so it keeps its shape while the tail bends.
  build.Material(2).Weights(Rigid(tail[3])).Place(RotationX(-2.2f) * Translation(joints[4]));
  build.Lathe({{0.3f, 0}, {0.2f, 0.5f}, {0, 1.1f}}, 6);
  for (float side : {-1.0f, 1.0f}) {
    const int claw = side > 0 ? clawL : clawR;
    // Material and weights are set again here because the legs and eyes of the first side leave
    // material 1 and the root bone active.
    build.Material(0).Weights(Rigid(claw)).Place(Scaling({0.7f, 0.5f, 1.2f}) * Translation({1.2f * side, 0.2f, -2.4f}));
    build.Sphere(0.6f, 4, 8);
    build.Material(1).Weights(Rigid(rig.root));
    for (int leg = 0; leg < 4; ++leg) {
      const float z = -0.9f + 0.6f * static_cast<float>(leg);
      // The cylinder hangs from its origin down to -1.1; turning it by the sign of side splays the
      // foot outwards on both sides.
      build.Place(RotationZ(0.9f * side) * Translation({1.0f * side, 0, z}));
      build.Cylinder(0.12f, -1.1f, 0, 4);
    }
    build.Material(1).Weights(Rigid(rig.root)).Place(Translation({0.35f * side, 0.65f, -1.6f}));
    build.Sphere(0.15f, 3, 6);
  }
  return rig.Finish("Crawl", Period);
}

Model Beetle() {
  CreatureRig rig;
  const int shell = rig.Bone("Shell", rig.root, {0, 0.6f, 0});
  // The absolute value turns two sine cycles into four upward bobs per loop, so the shell never
  // sinks below its rest height.
  rig.Animate(shell, [](float p) { return Motion{RotationX(0.08f * Cycle(p * 2)), {1, 1, 1}, {0, 0.15f * std::fabs(Cycle(p * 2)), 0}}; });
  Mesh& mesh = rig.AddMesh(rig.body, "BeetleSkin", {Paint(Rgb(0x304878), 0.4f, Shell), Paint(Rgb(0x181818)), Paint(Rgb(0xF0F0F0), 0.7f)}, true);
  MeshBuilder build(mesh);
  build.Weights(Rigid(shell)).Place(Scaling({1.6f, 1.0f, 1.9f}) * Translation({0, 0.9f, 0.2f}));
  build.Lathe({{0, -0.4f}, {0.9f, -0.35f}, {1.1f, 0.1f}, {0.95f, 0.6f}, {0.5f, 1.0f}, {0, 1.1f}}, 12);
  build.Material(1).Place(Scaling({1, 0.8f, 1}) * Translation({0, 1.0f, -1.9f}));
  build.Sphere(0.8f, 5, 8);
  build.Place(RotationX(-1.1f) * Translation({0, 1.4f, -2.3f}));
  build.Lathe({{0.35f, 0}, {0.25f, 1.2f}, {0.35f, 1.8f}, {0, 2.3f}}, 6);
  for (float side : {-1.0f, 1.0f}) {
    build.Material(2).Weights(Rigid(shell)).Place(Translation({0.4f * side, 1.2f, -2.55f}));
    build.Sphere(0.18f, 3, 6);
    for (int leg = 0; leg < 3; ++leg) {
      const std::string name = std::string("Leg") + (side > 0 ? "L" : "R") + std::to_string(leg);
      const float z = -0.9f + 0.9f * static_cast<float>(leg);
      const int bone = rig.Bone(name, rig.root, {1.1f * side, 0.6f, z});
      // Legs 0 and 2 of one side step with leg 1 of the other, and the remaining three move half a
      // cycle later. A shift of 0.5 makes Cycle the exact negative, so the two groups swing in
      // opposite directions.
      const float shift = (leg % 2 == 0) == (side > 0) ? 0.0f : 0.5f;
      rig.Animate(bone, [shift](float p) { return Turn(0, 0.4f * Cycle(p * 2, shift), 0); });
      // The top of the leg stays with the shell and the foot follows the leg bone, with a gradual
      // change between the two points, so the leg does not tear off the body as it swings.
      build.Material(1).Weights(Blend(shell, {0.9f * side, 0.6f, z}, bone, {1.6f * side, 0.3f, z}));
      build.Place(RotationZ(0.8f * side) * Translation({1.0f * side, 0.6f, z}));
      build.Cylinder(0.14f, -1.9f, 0, 4);
    }
  }
  return rig.Finish("Walk", Period);
}

Model Mantis() {
  CreatureRig rig;
  const Material green = Paint(Rgb(0x58B040), 0.45f), pale = Paint(Rgb(0xB8E890), 0.5f), eye = Paint(Rgb(0x803020), 0.4f);
  // The tilt is part of the rest matrix, so the head and scythe frames below inherit it and give
  // their positions in thorax space, not model space.
  const int thorax = rig.Frame("Thorax", rig.root, RotationX(0.5f) * Translation({0, 2.0f, -0.5f}));
  rig.Animate(thorax, [](float p) { return Motion{RotationX(0.1f * Cycle(p)), {1, 1, 1}, {0, 0.3f * Cycle(p), 0}}; });
  Mesh& abdomen = rig.AddMesh(rig.root, "Abdomen", {green, pale}, false);
  MeshBuilder(abdomen).Place(Scaling({0.9f, 0.8f, 2.2f}) * Translation({0, 1.6f, 1.3f})).Sphere(1.0f, 6, 8);
  // This mesh is not skinned, so its shapes are placed around the frame's own origin and move with
  // the frame.
  MeshBuilder thoraxBuild(rig.AddMesh(thorax, "ThoraxShell", {green}, false));
  thoraxBuild.Place(Scaling({0.45f, 1.8f, 0.45f})).Sphere(1.0f, 5, 6);
  const int head = rig.Frame("Head", thorax, Translation({0, 1.9f, 0}));
  rig.Animate(head, [](float p) { return Turn(0, 0.5f * Cycle(p, 0.1f), 0.2f * Cycle(p * 2)); });
  MeshBuilder headBuild(rig.AddMesh(head, "HeadShell", {green, eye}, false));
  headBuild.Place(Scaling({1.2f, 0.8f, 0.7f})).Sphere(0.6f, 4, 6);
  headBuild.Material(1);
  for (float side : {-1.0f, 1.0f}) {
    headBuild.Place(Translation({0.7f * side, 0.15f, -0.1f})).Sphere(0.32f, 4, 6);
    const int arm = rig.Frame(side > 0 ? "ScytheL" : "ScytheR", thorax, RotationX(-0.6f) * Translation({0.5f * side, 1.2f, -0.3f}));
    rig.Animate(arm, [side](float p) { return Turn(-0.8f * std::max(0.0f, Cycle(p * 2, side > 0 ? 0 : 0.25f)), 0, 0); });
    MeshBuilder armBuild(rig.AddMesh(arm, side > 0 ? "ScytheArmL" : "ScytheArmR", {green, pale}, false));
    armBuild.Place(Translation({0.15f * side, 0, 0})).Box({-0.15f, -0.2f, -1.6f}, {0.15f, 0.2f, 0});
    // The second box starts at z -1.6, where the first one ends, and is turned there to form the
    // elbow.
    armBuild.Material(1).Place(RotationX(1.2f) * Translation({0.15f * side, 0, -1.6f})).Box({-0.1f, -0.1f, -1.8f}, {0.1f, 0.15f, 0});
    const int wing = rig.Frame(side > 0 ? "WingL" : "WingR", rig.root, Translation({0.3f * side, 2.3f, 0.6f}));
    // Six whole beats fit in the loop, and multiplying by side mirrors the wings so that they rise
    // and fall together.
    rig.Animate(wing, [side](float p) { return Turn(0, 0, 0.5f * side * Cycle(p * 6)); });
    MeshBuilder wingBuild(rig.AddMesh(wing, side > 0 ? "WingCardL" : "WingCardR", {pale}, false));
    // Cards are built upright in the xy plane, so the first rotation lays the wing flat. The
    // sideways offset then puts its inner edge near the frame's origin, which acts as the hinge.
    wingBuild.Place(RotationX(Pi / 2) * RotationY(0.25f * side) * Translation({1.0f * side, 0, 1.2f})).Card(1.6f, 3.0f, true);
  }
  return rig.Finish("Hover", Period, KeyStyle::Matrix);
}

Model Grub() {
  CreatureRig rig;
  Mesh& mesh = rig.AddMesh(rig.body, "GrubSkin", {Paint(Rgb(0xA050B0), 0.45f, Shell), Paint(Rgb(0xF0E0A0)), Paint(Rgb(0x201020))}, true);
  MeshBuilder build(mesh);
  int parent = rig.root, head = rig.root;
  for (int i = 0; i < 5; ++i) {
    const float z = -1.8f + 0.95f * static_cast<float>(i);
    const float radius = i == 0 ? 1.25f : 1.15f - 0.1f * static_cast<float>(i);
    // Setting the centre at radius - 0.8 makes every ball touch y = -0.8 whatever its size. Radii
    // run 1.25, 1.05, 0.95, 0.85, 0.75 from the head back.
    parent = rig.Bone("Segment" + std::to_string(i), parent, {0, radius - 0.8f, z});
    if (i == 0) head = parent;
    rig.Animate(parent, [i](float p) {
      // The negative shift makes each segment swell later than the one in front, so the wave runs
      // backwards from the head. Height shrinks as width grows: a swell of 1.12 gives a height of
      // 0.88.
      const float swell = 1 + 0.12f * Cycle(p, -0.15f * static_cast<float>(i));
      return Motion{RotationY(0.1f * Cycle(p, 0.2f * static_cast<float>(i))), {swell, 2 - swell, swell}, {}};
    });
    build.Material(0).Weights(Rigid(parent)).Place(Translation({0, radius - 0.8f, z}));
    build.Sphere(radius, 6, 10);
  }
  // After the loop the weights still name the last segment, so the eyes must be tied to the head
  // explicitly.
  build.Weights(Rigid(head));
  for (float side : {-1.0f, 1.0f}) {
    build.Material(1).Place(Translation({0.45f * side, 0.75f, -2.85f})).Sphere(0.3f, 4, 6);
    build.Material(2).Place(Translation({0.48f * side, 0.78f, -3.1f})).Sphere(0.13f, 3, 6);
  }
  return rig.Finish("Crawl", Period);
}

}  // namespace mediagen
