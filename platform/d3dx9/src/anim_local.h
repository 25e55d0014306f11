// Internal side of the animation code: the keyframed set's sampling with
// the channels it actually has, and the scale-rotation-translation split
// of a matrix shared by matrix keys and rest poses.
#pragma once

#include <string>
#include <vector>

#include <d3dx9_anim.h>

namespace anim {

// One output's pose as its parts; the matrix is Scale * Rotation * Translation.
struct Pose {
  D3DXVECTOR3 scale{1.0f, 1.0f, 1.0f};
  D3DXQUATERNION rotation;
  D3DXVECTOR3 translation;
};

// Which channels an animation has keys for; a missing one keeps the rest pose.
struct Channels {
  bool scale = false;
  bool rotation = false;
  bool translation = false;
};

Pose DecomposeMatrix(const D3DXMATRIX& m);
D3DXMATRIX ComposeMatrix(const Pose& pose);

// What the controller needs from a set beyond the public interface.
class SampledSet : public ID3DXKeyframedAnimationSet {
 public:
  // The pose of one animation at a periodic position, and its channels.
  virtual Channels Sample(double periodicPosition, UINT animation, Pose& out) = 0;
};

}  // namespace anim
