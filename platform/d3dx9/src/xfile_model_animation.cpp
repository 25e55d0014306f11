// Reads animation sets: each Animation binds its keys to the frame named by
// its reference (or, failing that, by its own name). Matrix keys are split
// into scale, rotation and translation so that every channel interpolates
// the same way.
#include <algorithm>
#include <cmath>

#include <d3dx9_mesh.h>

#include "xfile_model.h"
#include "xfile_values.h"

namespace xfile {
namespace {

enum KeyType : DWORD { KeyRotation = 0, KeyScale = 1, KeyPosition = 2, KeyMatrixOld = 3, KeyMatrix = 4 };

// The rotation of a pure rotation matrix (row-vector convention).
D3DXQUATERNION QuaternionFromRows(const D3DXMATRIX& r) {
  const float trace = r._11 + r._22 + r._33;
  D3DXQUATERNION q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(r._23 - r._32) / s, (r._31 - r._13) / s, (r._12 - r._21) / s, 0.25f * s};
  } else if (r._11 >= r._22 && r._11 >= r._33) {
    const float s = std::sqrt(1.0f + r._11 - r._22 - r._33) * 2.0f;
    q = {0.25f * s, (r._12 + r._21) / s, (r._13 + r._31) / s, (r._23 - r._32) / s};
  } else if (r._22 >= r._33) {
    const float s = std::sqrt(1.0f - r._11 + r._22 - r._33) * 2.0f;
    q = {(r._12 + r._21) / s, 0.25f * s, (r._23 + r._32) / s, (r._31 - r._13) / s};
  } else {
    const float s = std::sqrt(1.0f - r._11 - r._22 + r._33) * 2.0f;
    q = {(r._13 + r._31) / s, (r._23 + r._32) / s, 0.25f * s, (r._12 - r._21) / s};
  }
  D3DXQuaternionNormalize(&q, &q);
  return q;
}

float RowLength(const D3DXMATRIX& m, int row) {
  return std::sqrt(m.m[row][0] * m.m[row][0] + m.m[row][1] * m.m[row][1] + m.m[row][2] * m.m[row][2]);
}

// Splits m into Scale * Rotation * Translation.
void AddMatrixKey(double ticks, const D3DXMATRIX& m, AnimationSource& out) {
  D3DXVECTOR3 scale(RowLength(m, 0), RowLength(m, 1), RowLength(m, 2));
  const D3DXVECTOR3 x(m._11, m._12, m._13), y(m._21, m._22, m._23), z(m._31, m._32, m._33);
  D3DXVECTOR3 cross;
  if (D3DXVec3Dot(D3DXVec3Cross(&cross, &x, &y), &z) < 0) scale.x = -scale.x;
  D3DXMATRIX rotation;
  D3DXMatrixIdentity(&rotation);
  for (int row = 0; row < 3; ++row) {
    const float s = row == 0 ? scale.x : row == 1 ? scale.y : scale.z;
    for (int column = 0; column < 3; ++column) rotation.m[row][column] = s != 0 ? m.m[row][column] / s : 0.0f;
  }
  out.scales.push_back({ticks, scale});
  out.rotations.push_back({ticks, QuaternionFromRows(rotation)});
  out.translations.push_back({ticks, D3DXVECTOR3(m._41, m._42, m._43)});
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
