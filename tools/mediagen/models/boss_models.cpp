// The three bosses, built round their centre (they fly): a skull with its
// bones, a great eye with lids, and the last boss, a horned demon with
// cannon arms and a tentacle. Each loops one set of three seconds. They fight
// 300 ahead, where the play view shows only about 50 units above the
// runner's feet, so none reaches much more than 30 above its centre.
#include <algorithm>
#include <cmath>

#include "tools/mediagen/models/creature_rig.h"
#include "tools/mediagen/models/model_catalog.h"

namespace mediagen {
namespace {

// Each builder sets up a CreatureRig, hangs frames or bones on it, gives them motions as functions
// of the loop position p, fills meshes through MeshBuilder and closes with Finish. The skull and
// the eye are separate meshes on their own frames, while the last boss is one mesh whose parts are
// weighted to bones. Dimensions are written unscaled: `size` as the last factor of Place shrinks
// shape and offset together, and joint positions are multiplied by the same scale by hand.
constexpr float Period = 3.0f;
constexpr float BoneScale = 0.9f;
constexpr float EyeScale = 0.6f;     // an eye of radius 30
constexpr float LastBossScale = 0.8f;  // cannons at x = +-21, over the side fans' x +-20

// A motion that only rotates: unit scale and no offset. Motion takes the rotation first, unlike
// Pose, which starts with the scale.
Motion Turn(float x, float y, float z) { return {EulerXYZ(x, y, z), {1, 1, 1}, {}}; }

}  // namespace

// Skull and crossbones both hang from the root, so they sway independently, whereas the jaw hangs
// from the skull and follows its nodding.
Model BoneBoss() {
  CreatureRig rig;
  const Material bone = Paint(Rgb(0xEDE4CC), 0.45f, "./mesh/bone.png"), socket = Paint(Rgb(0x200808), 0.2f),
                 glow = Paint(Rgb(0xFF4020), 1.0f);
  const float k = BoneScale;
  const Mat4 size = Scaling({k, k, k});
  const int skull = rig.Frame("Skull", rig.root, Identity());
  rig.Animate(skull, [](float p) { return Turn(0.1f * Cycle(p), 0.2f * Cycle(p, 0.25f), 0); });
  MeshBuilder head(rig.AddMesh(skull, "Cranium", {bone, socket, glow}, false));
  head.Place(Scaling({1, 0.95f, 1.05f}) * Translation({0, 6, 0}) * size).Sphere(24, 8, 12);
  head.Place(Translation({0, -12, -6}) * size).Box({-13, -6, -12}, {13, 6, 10});
  for (float side : {-1.0f, 1.0f}) {
    head.Material(1).Place(Scaling({1, 1.2f, 0.5f}) * Translation({9 * side, 4, -20}) * size).Sphere(6.5f, 4, 8);
    // The glow reaches z = -25 and the flattened socket -20 - 6.5 * 0.5 = -23.25, so the glow
    // stands out in front of it (before scaling).
    head.Material(2).Place(Translation({9 * side, 4, -22.5f}) * size).Sphere(2.5f, 3, 6);
  }
  head.Material(1).Place(Translation({0, -5, -23}) * size).Lathe({{0, -3}, {2.5f, 0}, {0, 2}}, 3);
  // The frame's origin is the jaw's hinge, and the jaw box is modelled round it. This offset does
  // not pass through `size`, hence the k: -14 becomes -12.6.
  const int jaw = rig.Frame("Jaw", skull, Translation(Vec3{0, -14, -2} * k));
  // The absolute value keeps the jaw on one side of its rest position, so it opens and shuts
  // without swinging up into the skull.
  rig.Animate(jaw, [](float p) { return Turn(0.35f * std::fabs(Cycle(p * 3)), 0, 0); });
  MeshBuilder jawBuild(rig.AddMesh(jaw, "JawBone", {bone}, false));
  jawBuild.Place(size).Box({-12, -7, -16}, {12, 0, 4});
  const int crossed = rig.Frame("Crossbones", rig.root, Translation(Vec3{0, 0, 10} * k));
  rig.Animate(crossed, [](float p) { return Turn(0, 0, 0.3f * Cycle(p)); });
  MeshBuilder bones(rig.AddMesh(crossed, "Crossbone", {bone}, false));
  for (float angle : {0.8f, -0.8f}) {
    bones.Place(RotationZ(angle) * size).Cylinder(3.5f, -38, 38, 8);
    for (float end : {-38.0f, 38.0f}) {
      for (float side : {-1.0f, 1.0f}) {
        // The knob is moved to the shaft's end before the turn, so it follows the tilted bone. At
        // rest the highest knob tops out at (3.2 * sin 0.8 + 38 * cos 0.8 + 5) * 0.9, about 30.4.
        bones.Place(Translation({side * 3.2f, end, 0}) * RotationZ(angle) * size).Sphere(5, 4, 8);
      }
    }
  }
  return rig.Finish("Chatter", Period);
}

// The ball sits on the root and keeps still; the iris turns about the ball's centre and so slides
// over its surface.
Model EyeBoss() {
  CreatureRig rig;
  const Material sclera = Paint(Rgb(0xF4F0F0), 0.5f, "./mesh/eye_veins.png"), iris = Paint(Rgb(0x3070D0), 0.6f),
                 pupil = Paint(Rgb(0x080810), 0.1f), lid = Paint(Rgb(0xC06070), 0.45f), lash = Paint(Rgb(0x201010), 0.2f);
  const Mat4 size = Scaling({EyeScale, EyeScale, EyeScale});
  MeshBuilder ball(rig.AddMesh(rig.root, "Eyeball", {sclera}, false));
  ball.Place(size).Sphere(50, 12, 16);
  const int look = rig.Frame("Iris", rig.root, Identity());
  rig.Animate(look, [](float p) { return Turn(0.2f * Cycle(p, 0.1f), 0.35f * Cycle(p), 0); });
  MeshBuilder irisBuild(rig.AddMesh(look, "IrisDisc", {iris, pupil}, false));
  // Profiles that run away from the axis downwards face the other way: turn them round.
  irisBuild.Place(RotationX(-Pi / 2) * size)
      .Lathe({{0, 51.2f}, {10, 50.6f}, {21, 46.5f}, {22, 45}}, 16, true);
  // The pupil's middle lies above the iris (51.8 against 51.2), while its edge at 50.5 dips just
  // below the iris surface there, about 50.6, and leaves no gap.
  irisBuild.Material(1).Place(RotationX(-Pi / 2) * size).Lathe({{0, 51.8f}, {8, 51.0f}, {9.5f, 50.5f}}, 12, true);
  for (float side : {-1.0f, 1.0f}) {
    // Caps over the top and bottom, tilted a little over the front; a blink
    // swings them forwards (towards -z) until they meet.
    const int frame = rig.Frame(side > 0 ? "UpperLid" : "LowerLid", rig.root, RotationX(side > 0 ? -0.2f : 0.2f));
    // side is captured by value because the motion may be called after this pass of the loop has
    // ended.
    rig.Animate(frame, [side](float p) {
      // The lids rest until p = 0.8, are fully swung at 0.9 and are back at 1, where the loop
      // restarts: a blink of 0.6 seconds.
      const float blink = p > 0.8f ? std::sin(Pi * (p - 0.8f) / 0.2f) : 0;
      return Turn(-side * 0.8f * blink, 0, 0);
    });
    MeshBuilder lidBuild(rig.AddMesh(frame, side > 0 ? "UpperShell" : "LowerShell", {lid, lash}, false));
    std::vector<ProfilePoint> shell;
    for (int i = 0; i <= 6; ++i) {
      // An arc from the pole to 0.28 * Pi, or 50.4 degrees. Its radius of 54 clears both the ball
      // and the pupil at 51.8.
      const float a = Pi * 0.28f * static_cast<float>(i) / 6;
      shell.push_back({54 * std::sin(a), 54 * std::cos(a)});
    }
    // The lower lid is the same cap turned half round about x, so one profile serves both.
    lidBuild.Place(RotationX(side > 0 ? 0.0f : Pi) * size).Lathe(shell, 16, true);
    const float rim = 54 * std::sin(Pi * 0.28f), rimHeight = 54 * std::cos(Pi * 0.28f);
    lidBuild.Place(RotationX(side > 0 ? 0.0f : Pi) * size)
        .Material(1)
        .Lathe({{rim, rimHeight}, {rim + 3, rimHeight - 1}, {rim, rimHeight - 2}}, 16, true);
  }
  return rig.Finish("Blink", Period);
}

Model LastBoss() {
  CreatureRig rig;
  const Material hide = Paint(Rgb(0x6A3088), 0.4f, "./mesh/carapace.png"), horn = Paint(Rgb(0xF0E0C0), 0.45f),
                 glow = Paint(Rgb(0xFFE040), 1.0f), metal = Paint(Rgb(0x707888), 0.45f);
  const float k = LastBossScale;
  // These are positions measured from the boss's centre, not steps from the previous joint. Four
  // bones need five points: the last one is the tip that ends the final segment.
  const Mat4 size = Scaling({k, k, k});
  // A short tentacle: much below the body would sink under the floor 300 ahead.
  const Vec3 joints[] = {Vec3{0, -20, 0} * k, Vec3{0, -28, 4} * k, Vec3{0, -35, 2} * k, Vec3{0, -40, -4} * k,
                         Vec3{0, -44, -10} * k};
  std::vector<int> tentacle;
  int parent = rig.root;
  for (int i = 0; i < 4; ++i) {
    parent = rig.Bone("Tentacle" + std::to_string(i), parent, joints[i]);
    tentacle.push_back(parent);
    // The phase grows with i, so the bend runs down the tentacle instead of swinging it as one
    // stiff piece.
    rig.Animate(parent, [i](float p) { return Turn(0.25f * Cycle(p, 0.12f * i), 0, 0.2f * Cycle(p, 0.3f)); });
  }
  const int armL = rig.Bone("CannonL", rig.root, Vec3{20, -4, 0} * k);
  const int armR = rig.Bone("CannonR", rig.root, Vec3{-20, -4, 0} * k);
  rig.Animate(armL, [](float p) { return Turn(0.25f * Cycle(p * 2), 0, 0.1f * Cycle(p)); });
  // The signs are opposite to the left arm's, so one cannon rises while the other sinks.
  rig.Animate(armR, [](float p) { return Turn(-0.25f * Cycle(p * 2), 0, -0.1f * Cycle(p)); });
  const int core = rig.Bone("Core", rig.root, {0, 0, 0});
  // Body, horns and eyes are all weighted to this bone, so they swell together and stay attached.
  rig.Animate(core, [](float p) { return Motion{Identity(), Vec3{1, 1, 1} * (1 + 0.06f * Cycle(p * 2)), {}}; });
  Mesh& mesh = rig.AddMesh(rig.body, "DemonSkin", {hide, horn, glow, metal}, true);
  MeshBuilder build(mesh);
  // The body and tentacle are built before the first Material call so that they get the hide; the
  // builder keeps its settings from one statement to the next.
  build.Weights(Rigid(core)).Place(Scaling({1.1f, 1, 0.9f}) * size).Sphere(24, 10, 14);
  build.Weights(Chain(tentacle, {joints[0], joints[1], joints[2], joints[3], joints[4]}, 3));
  std::vector<ProfilePoint> limb;
  for (int i = 0; i <= 10; ++i) limb.push_back({7 - 0.6f * static_cast<float>(i), -20 - 2.5f * static_cast<float>(i)});
  // The taper ends at radius 7 - 6 = 1; setting it to 0 closes the tip.
  limb.back().radius = 0;
  // The points were made from the top down, and a profile running that way would face inwards, so
  // it is turned to start at the tip.
  std::reverse(limb.begin(), limb.end());
  build.Place(size).Lathe(limb, 8);
  for (float side : {-1.0f, 1.0f}) {
    // The negative sign leans each horn outwards. Its tip ends at (14 + 19 * cos 0.5) * 0.8, about
    // 24.5 above the centre.
    build.Material(1).Weights(Rigid(core)).Place(RotationZ(-0.5f * side) * Translation({14 * side, 14, -4}) * size);
    build.Lathe({{5, 0}, {3, 9}, {0, 19}}, 6);
    build.Material(2).Place(Scaling({1.3f, 0.7f, 0.5f}) * Translation({9 * side, 4, -20}) * size);
    build.Sphere(4, 4, 8);
    // CannonL is the arm at positive x, so it pairs with side = 1.
    build.Material(3).Weights(Rigid(side > 0 ? armL : armR));
    // The cylinder's axis is turned to -z, so the barrel runs from 6 behind the arm to 24 in front
    // of it, at x = 26 * 0.8 = 20.8.
    build.Place(RotationX(-Pi / 2) * Translation({26 * side, -4, 0}) * size).Cylinder(5, -6, 24, 8);
    build.Material(2).Place(RotationX(-Pi / 2) * Translation({26 * side, -4, -24.5f}) * size).Cylinder(3, 0, 0.6f, 8);
  }
  return rig.Finish("Menace", Period);
}

}  // namespace mediagen
