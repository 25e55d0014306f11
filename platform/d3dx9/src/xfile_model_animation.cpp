// Reads animation sets: each Animation binds its keys to the frame named by
// its reference (or, failing that, by its own name). Matrix keys are split
// into scale, rotation and translation so that every channel interpolates
// the same way.
#include <algorithm>

#include <d3dx9_mesh.h>

#include "anim_local.h"
#include "xfile_model.h"
#include "xfile_values.h"

namespace xfile {
namespace {

enum KeyType : DWORD { KeyRotation = 0, KeyScale = 1, KeyPosition = 2, KeyMatrixOld = 3, KeyMatrix = 4 };

// Matrix keys are split into their parts so that they interpolate like the others.
void AddMatrixKey(double ticks, const D3DXMATRIX& m, AnimationSource& out) {
  const anim::Pose pose = anim::DecomposeMatrix(m);
  out.scales.push_back({ticks, pose.scale});
  out.rotations.push_back({ticks, pose.rotation});
  out.translations.push_back({ticks, pose.translation});
}

bool ReadKey(ValueCursor& values, DWORD type, AnimationSource& out) {
  DWORD ticks = 0;
  DWORD count = 0;
  if (!values.ReadDword(ticks) || !values.ReadCount(count, 1)) return false;
  float v[16];
  const DWORD expected = type == KeyRotation ? 4 : (type == KeyScale || type == KeyPosition) ? 3 : 16;
  if (count != expected) return false;
  for (DWORD i = 0; i < count; ++i) {
    if (!values.ReadFloat(v[i])) return false;
  }
  if (type == KeyRotation) out.rotations.push_back({double(ticks), D3DXQUATERNION(v[1], v[2], v[3], v[0])});
  if (type == KeyScale) out.scales.push_back({double(ticks), D3DXVECTOR3(v[0], v[1], v[2])});
  if (type == KeyPosition) out.translations.push_back({double(ticks), D3DXVECTOR3(v[0], v[1], v[2])});
  if (type == KeyMatrix || type == KeyMatrixOld) AddMatrixKey(ticks, D3DXMATRIX(v), out);
  return true;
}

HRESULT ReadAnimationKey(const DataObject& object, AnimationSource& out) {
  ValueCursor values(object);
  DWORD type = 0;
  DWORD count = 0;
  if (!values.ReadDword(type) || type > KeyMatrix || !values.ReadCount(count, 5)) return D3DXFERR_PARSEERROR;
  for (DWORD i = 0; i < count; ++i) {
    if (!ReadKey(values, type, out)) return D3DXFERR_PARSEERROR;
  }
  return S_OK;
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.ticks < b.ticks; });
}

HRESULT ReadAnimation(const DataObject& object, AnimationSource& out) {
  out.frameName = object.name;
  for (const DataObject& child : object.children) {
    if (child.isReference) out.frameName = child.name;
    if (child.type != "AnimationKey") continue;
    const HRESULT hr = ReadAnimationKey(child, out);
    if (FAILED(hr)) return hr;
  }
  SortByTime(out.scales);
  SortByTime(out.rotations);
  SortByTime(out.translations);
  return S_OK;
}

}  // namespace

HRESULT ReadAnimationSet(const DataObject& object, AnimationSetSource& out) {
  out.name = object.name;
  for (const DataObject& child : object.children) {
    if (child.type != "Animation") continue;
    const HRESULT hr = ReadAnimation(child, out.animations.emplace_back());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace xfile
