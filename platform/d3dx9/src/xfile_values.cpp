// Typed, bounds-checked reads of an object's numbers and strings.
#include <cmath>

#include "xfile_values.h"

namespace xfile {

// A rejected value is still consumed, so the caller cannot try it again.
bool ValueCursor::ReadDword(DWORD& out) {
  if (NumbersLeft() == 0) return false;
  const double value = object_.numbers[nextNumber_++];
  // NaN passes both range tests but fails the last, as it equals nothing.
  if (value < 0 || value > 4294967295.0 || value != std::floor(value)) return false;
  out = static_cast<DWORD>(value);
  return true;
}

bool ValueCursor::ReadFloat(float& out) {
  if (NumbersLeft() == 0) return false;
  out = static_cast<float>(object_.numbers[nextNumber_++]);
  // On failure, out may already hold an infinity or NaN.
  return std::isfinite(out);
}

bool ValueCursor::ReadString(std::string& out) {
  if (nextString_ >= object_.strings.size()) return false;
  out = object_.strings[nextString_++];
  return true;
}

bool ValueCursor::ReadCount(DWORD& out, std::size_t valuesPerItem) {
  // The count itself is already consumed here: 3 items of 3 values need 9 more numbers. The
  // product is widened so that it cannot wrap in 32 bits.
  return ReadDword(out) && static_cast<unsigned long long>(out) * valuesPerItem <= NumbersLeft();
}

bool ValueCursor::ReadVector(D3DXVECTOR3& out) { return ReadFloat(out.x) && ReadFloat(out.y) && ReadFloat(out.z); }

bool ValueCursor::ReadMatrix(D3DXMATRIX& out) {
  // Fills row by row: i = 6 goes to m[1][2].
  for (int i = 0; i < 16; ++i) {
    if (!ReadFloat(out.m[i / 4][i % 4])) return false;
  }
  return true;
}

bool ValueCursor::ReadColor(D3DCOLORVALUE& out, bool withAlpha) {
  out.a = 1.0f;
  return ReadFloat(out.r) && ReadFloat(out.g) && ReadFloat(out.b) && (!withAlpha || ReadFloat(out.a));
}

}  // namespace xfile
