// The product of two row-vector matrices, shared by the transform state and
// the pipeline that loads it into OpenGL.
#pragma once

#include <d3d9.h>

namespace d3d9 {

// a x b: a point transformed by the product goes through a first, then b.
inline D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX product{};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[row][k] * b.m[k][column];
      product.m[row][column] = sum;
    }
  }
  return product;
}

}  // namespace d3d9
