// Fitting a frame into a window of another shape.
#include "present_area.h"

namespace d3d9 {

RECT FittedArea(UINT bufferWidth, UINT bufferHeight, LONG windowWidth, LONG windowHeight) {
  if (bufferWidth == 0 || bufferHeight == 0 || windowWidth <= 0 || windowHeight <= 0) return {0, 0, 0, 0};
  // Cross products compare the two shapes without rounding.
  const long long byWidth = static_cast<long long>(windowWidth) * bufferHeight;
  const long long byHeight = static_cast<long long>(windowHeight) * bufferWidth;
  const bool widthLimits = byWidth <= byHeight;
  const auto width = static_cast<LONG>(widthLimits ? windowWidth : byHeight / bufferHeight);
  const auto height = static_cast<LONG>(widthLimits ? byWidth / bufferWidth : windowHeight);
  const LONG left = (windowWidth - width) / 2;
  const LONG top = (windowHeight - height) / 2;
  return {left, top, left + width, top + height};
}

}  // namespace d3d9
