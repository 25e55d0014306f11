// The controller of a loaded file. Its sets play on two tracks and loop;
// key times stay in the file's ticks.
#include <algorithm>

#include <com_object.h>

#include "xfile_controller_builder.h"

namespace xfile {
namespace {

// Builds a controller in two passes over the animation sets. The first gathers the frames that
// will move, because the controller's capacity is fixed when it is created; the second turns each
// set's keys into a keyframed set and registers it. Outputs and animations meet by frame name, so
// both passes leave out names the tree lacks. On failure the controller is released and the
// caller's pointer stays null.
constexpr UINT TrackCount = 2;

std::vector<D3DXKEY_VECTOR3> VectorKeys(const std::vector<VectorKey>& keys) {
  std::vector<D3DXKEY_VECTOR3> out;
  for (const VectorKey& key : keys) out.push_back({static_cast<FLOAT>(key.ticks), key.value});
  return out;
}

std::vector<D3DXKEY_QUATERNION> RotationKeys(const std::vector<RotationKey>& keys) {
  std::vector<D3DXKEY_QUATERNION> out;
  for (const RotationKey& key : keys) out.push_back({static_cast<FLOAT>(key.ticks), key.value});
  return out;
}

// Names come out once each, in order of first use: two sets that both move one frame need a single
// output. The linear search keeps that order.
std::vector<std::string> AnimatedFrames(const ModelSource& model, D3DXFRAME* root) {
  std::vector<std::string> names;
  for (const AnimationSetSource& set : model.animationSets) {
    for (const AnimationSource& animation : set.animations) {
      const bool known = std::find(names.begin(), names.end(), animation.frameName) != names.end();
      if (!known && D3DXFrameFind(root, animation.frameName.c_str()) != nullptr) names.push_back(animation.frameName);
    }
  }
  return names;
}

HRESULT BuildSet(const AnimationSetSource& source, double ticksPerSecond, D3DXFRAME* root,
                 ID3DXAnimationController* controller) {
  ID3DXKeyframedAnimationSet* set = nullptr;
  // The capacity counts the animations skipped below as well, so it is an upper bound. The tick
  // rate is what lets the set relate key times in ticks to seconds.
  HRESULT hr = D3DXCreateKeyframedAnimationSet(source.name.c_str(), ticksPerSecond, D3DXPLAY_LOOP,
                                               static_cast<UINT>(source.animations.size()), 0, nullptr, &set);
  if (FAILED(hr)) return hr;
  for (const AnimationSource& animation : source.animations) {
    if (D3DXFrameFind(root, animation.frameName.c_str()) == nullptr) continue;
    const auto scales = VectorKeys(animation.scales);
    const auto rotations = RotationKeys(animation.rotations);
    const auto translations = VectorKeys(animation.translations);
    hr = set->RegisterAnimationSRTKeys(animation.frameName.c_str(), static_cast<UINT>(scales.size()),
                                       static_cast<UINT>(rotations.size()), static_cast<UINT>(translations.size()),
                                       scales.data(), rotations.data(), translations.data(), nullptr);
    // Leaves the loop instead of returning, so that the set is still released below.
    if (FAILED(hr)) break;
  }
  if (SUCCEEDED(hr)) hr = controller->RegisterAnimationSet(set);
  // Drops the reference from creation on both paths; a registered set lives on through the
  // controller's own.
  set->Release();
  return hr;
}

}  // namespace

HRESULT BuildController(const ModelSource& model, D3DXFRAME* root, ID3DXAnimationController** out) {
  *out = nullptr;
  const std::vector<std::string> frames = AnimatedFrames(model, root);
  ID3DXAnimationController* controller = nullptr;
  HRESULT hr = D3DXCreateAnimationController(static_cast<UINT>(frames.size()),
                                             static_cast<UINT>(model.animationSets.size()), TrackCount, 0, &controller);
  if (FAILED(hr)) return hr;
  for (const std::string& name : frames) {
    D3DXFRAME* frame = D3DXFrameFind(root, name.c_str());
    // The output points straight at the frame's matrix, so the tree has to outlive any use of the
    // controller. The lookup cannot come back null here, since AnimatedFrames kept only names
    // found in this same tree.
    if (FAILED(hr = controller->RegisterAnimationOutput(name.c_str(), &frame->TransformationMatrix, nullptr, nullptr,
                                                        nullptr))) {
      break;
    }
  }
  for (std::size_t s = 0; s < model.animationSets.size() && SUCCEEDED(hr); ++s) {
    hr = BuildSet(model.animationSets[s], model.ticksPerSecond, root, controller);
  }
  if (FAILED(hr)) {
    controller->Release();
    return hr;
  }
  *out = controller;
  return S_OK;
}

}  // namespace xfile
