// The OpenGL call counter on a real context: it counts only while on, sorts
// draws from state calls, and knows a repeat from a change, per texture unit
// and per vertex array object.
#include <d3d9_gl_counts.h>
#include <gtest/gtest.h>

// The device's headers before OpenGL's, as the device's own sources have them.
#include "tests/support/test_device.h"

#include "platform/d3d9/src/gl_api.h"

namespace {

D3D9GlCallCounts Since(const D3D9GlCallCounts& before) {
  const D3D9GlCallCounts now = D3D9GlCallCountsSoFar();
  return {now.calls - before.calls, now.draws - before.draws, now.stateCalls - before.stateCalls,
          now.repeatedStateCalls - before.repeatedStateCalls};
}

TEST(GlCallCountTest, CountsWhileOnAndTellsRepeatsFromChanges) {
  karnoby_test::TestDevice context;
  ASSERT_TRUE(context.Ok());
  const D3D9GlCallCounts before = D3D9GlCallCountsSoFar();
  D3D9CountGlCalls(true);
  glEnable(GL_BLEND);
  glEnable(GL_BLEND);   // a repeat
  glDisable(GL_BLEND);  // a change of the same piece
  d3d9::gl.ActiveTexture(GL_TEXTURE1);
  glEnable(GL_TEXTURE_2D);
  d3d9::gl.ActiveTexture(GL_TEXTURE0);
  glEnable(GL_TEXTURE_2D);  // another unit's, so no repeat
  glClear(GL_COLOR_BUFFER_BIT);
  glDrawArrays(GL_POINTS, 0, 0);
  D3D9CountGlCalls(false);
  glEnable(GL_BLEND);  // not counted
  const D3D9GlCallCounts counted = Since(before);
  EXPECT_EQ(counted.calls, 9u);
  EXPECT_EQ(counted.draws, 1u);
  EXPECT_EQ(counted.stateCalls, 7u);
  EXPECT_EQ(counted.repeatedStateCalls, 1u);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the calls reached the driver";
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

// Each vertex array object holds arrays of its own, and binding one is a change of the one binding point.
TEST(GlCallCountTest, TellsVertexArrayObjectsApart) {
  karnoby_test::TestDevice context;
  ASSERT_TRUE(context.Ok());
  GLuint arrays[2] = {};
  d3d9::gl.GenVertexArrays(2, arrays);
  const D3D9GlCallCounts before = D3D9GlCallCountsSoFar();
  D3D9CountGlCalls(true);
  d3d9::gl.BindVertexArray(arrays[0]);
  glEnableClientState(GL_VERTEX_ARRAY);
  d3d9::gl.BindVertexArray(arrays[1]);
  glEnableClientState(GL_VERTEX_ARRAY);  // the other object's array, so no repeat
  d3d9::gl.BindVertexArray(arrays[0]);   // back to the first: a change
  d3d9::gl.BindVertexArray(arrays[0]);   // a repeat
  glEnableClientState(GL_VERTEX_ARRAY);  // already on in this object: a repeat
  d3d9::gl.BindVertexArray(0);
  D3D9CountGlCalls(false);
  const D3D9GlCallCounts counted = Since(before);
  d3d9::gl.DeleteVertexArrays(2, arrays);
  EXPECT_EQ(counted.stateCalls, 8u);
  EXPECT_EQ(counted.repeatedStateCalls, 2u);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
