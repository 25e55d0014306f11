// Frame-tree helpers of the model description.
#include "tools/mediagen/models/model.h"

namespace mediagen {

// Builds materials and a frame tree in which a frame is known by its index, with -1 standing for
// no parent or no match.
Material Paint(Color diffuse, float glow, std::string texture) {
  return {{diffuse.r, diffuse.g, diffuse.b, 1}, Scale(diffuse, glow), std::move(texture)};
}

int Model::AddFrame(const std::string& name, int parent, const Mat4& local) {
  Frame frame;
  frame.name = name;
  frame.parent = parent;
  frame.local = local;
  frames.push_back(std::move(frame));
  return static_cast<int>(frames.size()) - 1;
}

int Model::FindFrame(const std::string& name) const {
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

Mat4 Model::RestCombined(int frame) const {
  Mat4 combined = Identity();
  // Positions are row vectors, so the child's matrix stands left of its parent's. Index -1 skips
  // the loop and gives the identity.
  for (int f = frame; f >= 0; f = frames[f].parent) combined = combined * frames[f].local;
  return combined;
}

}  // namespace mediagen
