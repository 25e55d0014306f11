// Reads an object's values in template order. Every read is checked, and a
// count is accepted only when enough values follow to fill it, so a damaged
// count can never make a reader allocate more than the file holds.
#pragma once

#include <string>

#include <d3dx9_math.h>

#include "xfile_document.h"

namespace xfile {

class ValueCursor {
 public:
  explicit ValueCursor(const DataObject& object) : object_(object) {}

  bool ReadDword(DWORD& out);
  bool ReadFloat(float& out);
  bool ReadString(std::string& out);
  // A count of items that each take at least valuesPerItem numbers.
  bool ReadCount(DWORD& out, std::size_t valuesPerItem);
  bool ReadVector(D3DXVECTOR3& out);
  bool ReadMatrix(D3DXMATRIX& out);
  bool ReadColor(D3DCOLORVALUE& out, bool withAlpha);

  std::size_t NumbersLeft() const { return object_.numbers.size() - nextNumber_; }

 private:
  const DataObject& object_;
  std::size_t nextNumber_ = 0;
  std::size_t nextString_ = 0;
};

}  // namespace xfile
