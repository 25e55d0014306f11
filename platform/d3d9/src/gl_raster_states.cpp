// Render states that act on pixels. The back buffer is stored top-down, so
// Direct3D's clockwise front faces are OpenGL's counter-clockwise ones.
#include <cmath>

#include "device_state.h"
#include "gl_pipeline.h"
#include "render_target.h"

namespace d3d9 {

namespace {

// Factors without a case here become GL_ONE. The two BOTH* factors have no single counterpart, so
// BlendFactors must catch them before they reach this switch, or they would turn into GL_ONE as
// well.
GLenum GlBlendFactor(DWORD blend) {
  switch (blend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    case D3DBLEND_BLENDFACTOR: return GL_CONSTANT_COLOR;
    case D3DBLEND_INVBLENDFACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
    default: return GL_ONE;
  }
}

// GL_MIN and GL_MAX ignore the blend factors in OpenGL, so with these two operations the factors
// sent beside them have no effect.
GLenum GlBlendOp(DWORD op) {
  switch (op) {
    case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN: return GL_MIN;
    case D3DBLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
  }
}

// The names cross over between the two APIs: OpenGL's plain GL_INCR and GL_DECR clamp, which is
// Direct3D's *SAT pair, while Direct3D's plain INCR and DECR wrap. In an 8-bit stencil buffer, 255
// stays 255 under INCRSAT and becomes 0 under INCR. Unknown operations keep the stored value.
GLenum GlStencilOp(DWORD op) {
  switch (op) {
    case D3DSTENCILOP_ZERO: return GL_ZERO;
    case D3DSTENCILOP_REPLACE: return GL_REPLACE;
    case D3DSTENCILOP_INCRSAT: return GL_INCR;
    case D3DSTENCILOP_DECRSAT: return GL_DECR;
    case D3DSTENCILOP_INVERT: return GL_INVERT;
    case D3DSTENCILOP_INCR: return GL_INCR_WRAP;
    case D3DSTENCILOP_DECR: return GL_DECR_WRAP;
    default: return GL_KEEP;
  }
}

// The two BOTH* source factors set the destination factor too.
void BlendFactors(DWORD source, DWORD dest, GLenum* outSource, GLenum* outDest) {
  // `dest` is ignored in this branch. A source of BOTHSRCALPHA with a destination of ONE still
  // gives GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA.
  if (source == D3DBLEND_BOTHSRCALPHA || source == D3DBLEND_BOTHINVSRCALPHA) {
    const bool inverse = source == D3DBLEND_BOTHINVSRCALPHA;
    *outSource = inverse ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    *outDest = inverse ? GL_SRC_ALPHA : GL_ONE_MINUS_SRC_ALPHA;
    return;
  }
  *outSource = GlBlendFactor(source);
  *outDest = GlBlendFactor(dest);
}

// Factors, equations and the constant colour are sent even while blending is off; OpenGL keeps
// them without using them, and the cache drops the repeats.
void ApplyBlending(GlStateCache& gl, const DWORD* rs) {
  gl.Enable(GL_BLEND, rs[D3DRS_ALPHABLENDENABLE] != FALSE);
  GLenum source, dest, sourceAlpha, destAlpha;
  BlendFactors(rs[D3DRS_SRCBLEND], rs[D3DRS_DESTBLEND], &source, &dest);
  // `opAlpha` starts as the colour operation, so only the separate-alpha branch has to change it.
  GLenum op = GlBlendOp(rs[D3DRS_BLENDOP]), opAlpha = op;
  if (rs[D3DRS_SEPARATEALPHABLENDENABLE] != FALSE) {
    BlendFactors(rs[D3DRS_SRCBLENDALPHA], rs[D3DRS_DESTBLENDALPHA], &sourceAlpha, &destAlpha);
    opAlpha = GlBlendOp(rs[D3DRS_BLENDOPALPHA]);
  } else {
    sourceAlpha = source;
    destAlpha = dest;
  }
  gl.BlendFuncSeparate(source, dest, sourceAlpha, destAlpha);
  gl.BlendEquationSeparate(op, opAlpha);
  const std::array<float, 4> factor = UnpackColour(rs[D3DRS_BLENDFACTOR]);
  gl.BlendColor(factor);
}

void ApplyDepthAndStencil(GlStateCache& gl, const DWORD* rs, const RenderTarget& target) {
  // D3DZB_USEW counts as on, since only D3DZB_FALSE turns the test off. OpenGL writes no depth
  // while the test is disabled, so the depth mask below matters only when this is on.
  gl.Enable(GL_DEPTH_TEST, target.HasDepth() && rs[D3DRS_ZENABLE] != D3DZB_FALSE);
  gl.DepthMask(rs[D3DRS_ZWRITEENABLE] != FALSE);
  gl.DepthFunc(GlCompare(rs[D3DRS_ZFUNC]));
  // Render states are DWORDs, and the float ones carry the bits of the float: 0x3F800000 stands
  // for 1.0. A numeric cast would give a huge number instead.
  const float slope = BitsFloat(rs[D3DRS_SLOPESCALEDEPTHBIAS]);
  const float bias = BitsFloat(rs[D3DRS_DEPTHBIAS]);
  // Either term alone needs the offset. With 24 depth bits the scale below is 2^24 = 16777216, so
  // a bias of 0.0001 becomes about 1678 units.
  gl.Enable(GL_POLYGON_OFFSET_FILL, slope != 0.0f || bias != 0.0f);
  // Direct3D's bias is in depth units; OpenGL's in steps of the depth buffer.
  gl.PolygonOffset(slope, bias * std::ldexp(1.0f, static_cast<int>(target.DepthBits())));

  gl.Enable(GL_STENCIL_TEST, target.HasStencil() && rs[D3DRS_STENCILENABLE] != FALSE);
  const auto reference = static_cast<GLint>(rs[D3DRS_STENCILREF]);
  // Reference, read mask and write mask are shared by both faces; two-sided mode changes only the
  // function and the three operations.
  const bool twoSided = rs[D3DRS_TWOSIDEDSTENCILMODE] != FALSE;
  // Direct3D's clockwise faces are OpenGL's front faces here.
  gl.StencilFuncSeparate(GL_FRONT, GlCompare(rs[D3DRS_STENCILFUNC]), reference, rs[D3DRS_STENCILMASK]);
  gl.StencilOpSeparate(GL_FRONT, GlStencilOp(rs[D3DRS_STENCILFAIL]), GlStencilOp(rs[D3DRS_STENCILZFAIL]),
                       GlStencilOp(rs[D3DRS_STENCILPASS]));
  // The counter-clockwise states lie in the same order as the ordinary ones, so one distance
  // serves all four: 189 - 56 = 133, and STENCILFAIL 53 + 133 = 186 is D3DRS_CCW_STENCILFAIL. With
  // two-sided mode off the distance is 0 and back faces repeat the front's settings.
  const DWORD back = twoSided ? D3DRS_CCW_STENCILFUNC - D3DRS_STENCILFUNC : 0;
  gl.StencilFuncSeparate(GL_BACK, GlCompare(rs[D3DRS_STENCILFUNC + back]), reference, rs[D3DRS_STENCILMASK]);
  gl.StencilOpSeparate(GL_BACK, GlStencilOp(rs[D3DRS_STENCILFAIL + back]), GlStencilOp(rs[D3DRS_STENCILZFAIL + back]),
                       GlStencilOp(rs[D3DRS_STENCILPASS + back]));
  gl.StencilMask(rs[D3DRS_STENCILWRITEMASK]);
}

void ApplyRasterisation(GlStateCache& gl, const DeviceState& state) {
  const DWORD* rs = state.renderStates;
  gl.FrontFace(GL_CCW);
  // D3DCULL_NONE, or an unknown mode, leaves culling off; the face chosen on the next line then
  // has no effect. D3DCULL_CCW drops OpenGL's back faces.
  gl.Enable(GL_CULL_FACE, rs[D3DRS_CULLMODE] == D3DCULL_CW || rs[D3DRS_CULLMODE] == D3DCULL_CCW);
  gl.CullFace(rs[D3DRS_CULLMODE] == D3DCULL_CW ? GL_FRONT : GL_BACK);
  const DWORD fill = rs[D3DRS_FILLMODE];
  gl.PolygonMode(fill == D3DFILL_POINT ? GL_POINT : fill == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL);
  gl.ShadeModel(rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
  // Direct3D takes a flat-shaded triangle's colour from its first vertex, while OpenGL's default
  // is the last.
  gl.ProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  const DWORD mask = rs[D3DRS_COLORWRITEENABLE];
  gl.ColorMask((mask & D3DCOLORWRITEENABLE_RED) != 0, (mask & D3DCOLORWRITEENABLE_GREEN) != 0,
               (mask & D3DCOLORWRITEENABLE_BLUE) != 0, (mask & D3DCOLORWRITEENABLE_ALPHA) != 0);
  gl.Enable(GL_DITHER, rs[D3DRS_DITHERENABLE] != FALSE);
  gl.Enable(GL_LINE_SMOOTH, rs[D3DRS_ANTIALIASEDLINEENABLE] != FALSE);
  gl.PointSize(BitsFloat(rs[D3DRS_POINTSIZE]));
  gl.Enable(GL_SCISSOR_TEST, rs[D3DRS_SCISSORTESTENABLE] != FALSE);
  const RECT& scissor = state.scissor;
  // The rectangle's right and bottom edges are exclusive, so {10, 20, 110, 70} gives x 10, y 20,
  // width 100, height 50. `top` serves as OpenGL's lower y without a flip because rows are stored
  // top-down.
  gl.Scissor(scissor.left, scissor.top, scissor.right - scissor.left, scissor.bottom - scissor.top);
}

// D3DFOG_NONE never gets here, as ApplyFog returns before the call; linear fog and unknown modes
// share the default.
GLint GlFogMode(DWORD mode) {
  switch (mode) {
    case D3DFOG_EXP: return GL_EXP;
    case D3DFOG_EXP2: return GL_EXP2;
    default: return GL_LINEAR;
  }
}

// Table fog (per pixel) wins over vertex fog. Both are drawn per pixel from
// the eye-space depth, which is what table fog uses under a perspective projection.
void ApplyFog(GlStateCache& gl, const DWORD* rs, bool pretransformed) {
  const DWORD mode = rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE ? rs[D3DRS_FOGTABLEMODE] : rs[D3DRS_FOGVERTEXMODE];
  // Tested after the table or vertex mode is chosen, so fog is off only if both modes are NONE,
  // the enable state is off, or the vertices are pretransformed.
  const bool on = rs[D3DRS_FOGENABLE] != FALSE && mode != D3DFOG_NONE && !pretransformed;
  gl.Enable(GL_FOG, on);
  // The parameters may go stale while fog is off; the next draw with fog sends whichever differ by
  // then.
  if (!on) return;
  gl.Fogi(GL_FOG_MODE, GlFogMode(mode));
  // Makes OpenGL derive fog from the fragment's depth rather than from a fog coordinate supplied
  // with each vertex.
  gl.Fogi(GL_FOG_COORD_SRC, GL_FRAGMENT_DEPTH);
  gl.Fogf(GL_FOG_START, BitsFloat(rs[D3DRS_FOGSTART]));
  gl.Fogf(GL_FOG_END, BitsFloat(rs[D3DRS_FOGEND]));
  gl.Fogf(GL_FOG_DENSITY, BitsFloat(rs[D3DRS_FOGDENSITY]));
  gl.FogColor(UnpackColour(rs[D3DRS_FOGCOLOR]));
}

}  // namespace

GLenum GlCompare(DWORD function) {
  // Catches 0 too, which would otherwise wrap in the unsigned subtraction below.
  if (function < D3DCMP_NEVER || function > D3DCMP_ALWAYS) return GL_ALWAYS;
  // Both APIs list the eight comparisons in the same order, so an offset is enough:
  // D3DCMP_LESSEQUAL is 4, and GL_NEVER + 3 is GL_LEQUAL.
  return GL_NEVER + (function - D3DCMP_NEVER);
}

void ApplyRasterStates(GlStateCache& gl, const DeviceState& state, const DrawShape& shape) {
  const DWORD* rs = state.renderStates;
  ApplyDepthAndStencil(gl, rs, shape.target);
  gl.Enable(GL_ALPHA_TEST, rs[D3DRS_ALPHATESTENABLE] != FALSE);
  // Only the low 8 bits of the reference count, scaled to 0..1: 0x80 gives 128 / 255, about 0.502,
  // and 0x1FF is read as 0xFF and gives 1.0.
  gl.AlphaFunc(GlCompare(rs[D3DRS_ALPHAFUNC]), (rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
  ApplyBlending(gl, rs);
  ApplyRasterisation(gl, state);
  ApplyFog(gl, rs, shape.layout.pretransformed);
}

}  // namespace d3d9
