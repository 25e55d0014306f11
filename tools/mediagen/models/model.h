// A model as the X-file writer takes it: a frame tree whose frames carry
// meshes (optionally skinned to other frames) and the animation sets that
// pose the frames over time.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/mediagen/common/image.h"
#include "tools/mediagen/common/math3d.h"

namespace mediagen {

struct Material {
  Color diffuse;          // alpha stays 1: models are drawn with depth writes on
  Color emissive;         // keeps the sides the light misses from going black
  std::string texture;    // "./mesh/name.png", or empty for none
};

// A material lit by the game's one light, with emissive at a fixed share of its colour.
Material Paint(Color diffuse, float glow = 0.4f, std::string texture = "");

// Frame index and weight; the weights of a vertex add up to 1.
using BoneWeights = std::vector<std::pair<int, float>>;

struct Vertex {
  Vec3 position;
  Vec3 normal;
  float u = 0, v = 0;
  BoneWeights weights;  // empty in unskinned meshes
};

struct Mesh {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::array<int, 3>> faces;
  std::vector<int> faceMaterials;
  std::vector<Material> materials;
  bool writeNormals = true;  // false leaves the normals to the loader
  bool writeTextureCoords = true;
  bool skinned = false;
};

struct Frame {
  std::string name;
  int parent = -1;
  Mat4 local = Identity();  // the rest pose
  std::vector<Mesh> meshes;
};

// How an animation set's keys are written.
enum class KeyStyle { ScaleRotationPosition, Matrix };

struct AnimationSet {
  std::string name;
  float period = 1;  // seconds; keys at 0 and at the period
  int keyCount = 9;  // keys from 0 to the period, evenly spaced
  KeyStyle style = KeyStyle::ScaleRotationPosition;
};

struct Model {
  std::vector<Frame> frames;  // frames[0] is the root; parents come before children
  std::vector<AnimationSet> sets;
  std::vector<int> animatedFrames;
  // The local pose of an animated frame in set `set` at `seconds`.
  std::function<Pose(int frame, int set, float seconds)> pose;

  int AddFrame(const std::string& name, int parent, const Mat4& local);
  int FindFrame(const std::string& name) const;
  // The frame's matrix in model space at rest: its local matrix times its parents'.
  Mat4 RestCombined(int frame) const;
};

}  // namespace mediagen
