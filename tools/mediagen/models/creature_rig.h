// Helpers the enemy and boss models share: a root with a "Body" frame for
// skins, bones placed by model-space points, and a pose function built from
// per-frame motion rules.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "tools/mediagen/models/mesh_builder.h"
#include "tools/mediagen/models/model.h"

namespace mediagen {

// A frame's motion at a phase of the cycle (0 to 1), on top of its rest
// position: rotation, scale and an offset.
struct Motion {
  Mat4 rotation = Identity();
  Vec3 scale{1, 1, 1};
  Vec3 offset;
};
using MotionRule = std::function<Motion(float phase)>;

class CreatureRig {
 public:
  CreatureRig();

  // A frame under parent whose origin sits at the model-space point `at`.
  int Bone(const std::string& name, int parent, Vec3 at);
  // A frame with a full local matrix (rotations included).
  int Frame(const std::string& name, int parent, const Mat4& local);
  // Makes the frame move in every set by the rule.
  void Animate(int frame, MotionRule rule);
  // A mesh on the frame; skinned meshes go on Body, in model space.
  Mesh& AddMesh(int frame, const std::string& name, std::vector<Material> materials, bool skinned);

  // The finished model with one looping set of the given name and period.
  Model Finish(const std::string& setName, float period, KeyStyle style = KeyStyle::ScaleRotationPosition);

  int root;
  int body;

 private:
  Model model;
  std::map<int, MotionRule> rules;
};

// A sine over one cycle, shifted by `shift` cycles and moved so that it is 0
// at phase 0: every set starts from the rest pose.
float Cycle(float phase, float shift = 0);

}  // namespace mediagen
