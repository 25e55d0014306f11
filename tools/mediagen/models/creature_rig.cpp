// The rig helper.
#include "tools/mediagen/models/creature_rig.h"

#include <cmath>

namespace mediagen {

// Builds a model frame by frame, gathers motion rules by frame index, then joins both in a copy
// whose pose function answers for a frame and a time. A frame must exist before a rule or mesh
// uses its index, and Finish comes last because it takes a snapshot. Cycle subtracts its own value
// at phase 0, so rules built on it begin at rest.
float Cycle(float phase, float shift) { return std::sin(2 * Pi * (phase + shift)) - std::sin(2 * Pi * shift); }

CreatureRig::CreatureRig() {
  root = model.AddFrame("Root", -1, Identity());
  body = model.AddFrame("Body", root, Identity());
}

int CreatureRig::Bone(const std::string& name, int parent, Vec3 at) {
  const Mat4 parentRest = model.RestCombined(parent);
  // The inverse turns the model-space point into a parent-local one: under an unturned parent at
  // (0, 0.3, 1.4), the point (0, 1.3, 2.4) becomes (0, 1, 1).
  const Vec3 local = TransformPoint(at, InverseAffine(parentRest));
  return model.AddFrame(name, parent, Translation(local));
}

int CreatureRig::Frame(const std::string& name, int parent, const Mat4& local) { return model.AddFrame(name, parent, local); }

void CreatureRig::Animate(int frame, MotionRule rule) {
  rules[frame] = std::move(rule);
  model.animatedFrames.push_back(frame);
}

Mesh& CreatureRig::AddMesh(int frame, const std::string& name, std::vector<Material> materials, bool skinned) {
  Mesh mesh;
  mesh.name = name;
  mesh.materials = std::move(materials);
  mesh.skinned = skinned;
  auto& meshes = model.frames[static_cast<size_t>(frame)].meshes;
  meshes.push_back(std::move(mesh));
  return meshes.back();
}

Model CreatureRig::Finish(const std::string& setName, float period, KeyStyle style) {
  Model out = model;
  out.sets = {{setName, period, 9, style}};
  std::vector<Mat4> rest;
  for (const auto& frame : out.frames) rest.push_back(frame.local);
  // Captured by value, so the pose function outlives the rig; at() throws for a frame that has no
  // rule.
  out.pose = [rest, rules = rules, period](int frame, int, float seconds) {
    const Motion motion = rules.at(frame)(seconds / period);
    const Mat4& r = rest[static_cast<size_t>(frame)];
    Pose pose;
    pose.scale = motion.scale;
    // The rest rotation stays under the motion, so frames may be turned at rest.
    Mat4 restRotation = r;
    restRotation.m[3] = {0, 0, 0, 1};
    pose.rotation = motion.rotation * restRotation;
    pose.position = Vec3{r.m[3][0], r.m[3][1], r.m[3][2]} + motion.offset;
    return pose;
  };
  return out;
}

}  // namespace mediagen
