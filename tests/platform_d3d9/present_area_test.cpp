// Where a full-screen frame lands on a display of its own or another shape.
#include <gtest/gtest.h>

#include "platform/d3d9/src/present_area.h"

namespace {

struct FitCase {
  UINT bufferWidth, bufferHeight;
  LONG windowWidth, windowHeight;
  RECT expected;
};

TEST(FittedArea, KeepsTheFrameShapeCentredBetweenBars) {
  const FitCase cases[] = {
      {640, 480, 640, 480, {0, 0, 640, 480}},        // the display has the mode
      {640, 480, 1024, 768, {0, 0, 1024, 768}},      // same shape, larger
      {640, 480, 1280, 720, {160, 0, 1120, 720}},    // wider display: bars left and right
      {640, 480, 1280, 1024, {0, 32, 1280, 992}},    // taller display: bars above and below
      {800, 600, 1366, 768, {171, 0, 1195, 768}},    // odd margin rounds down on the left
      {640, 480, 320, 200, {27, 0, 293, 200}},       // smaller than the frame
      {640, 480, 0, 768, {0, 0, 0, 0}},              // no window area
      {0, 480, 1024, 768, {0, 0, 0, 0}},             // no frame
  };
  for (const FitCase& c : cases) {
    const RECT area = d3d9::FittedArea(c.bufferWidth, c.bufferHeight, c.windowWidth, c.windowHeight);
    EXPECT_EQ(area.left, c.expected.left) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(area.top, c.expected.top) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(area.right, c.expected.right) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(area.bottom, c.expected.bottom) << c.windowWidth << "x" << c.windowHeight;
  }
}

}  // namespace
