// Texture stages on OpenGL's texture-environment combiner, one unit per
// stage. A stage's colour and alpha halves are set separately, as in Direct3D.
#include <span>

#include "gl_pipeline.h"
#include "texture9.h"

namespace d3d9 {

namespace {

struct Combiner {
  GLint mode = GL_MODULATE;
  DWORD arguments[3] = {};  // D3DTA values in OpenGL source order
  UINT argumentCount = 2;
  GLenum interpolator = 0;  // third source of the BLEND*ALPHA operations
  float scale = 1.0f;
};

GLenum Source(DWORD argument) {
  switch (argument & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE: return GL_PRIMARY_COLOR;
    case D3DTA_TEXTURE: return GL_TEXTURE;
    case D3DTA_TFACTOR:
    case D3DTA_CONSTANT: return GL_CONSTANT;
    default: return GL_PREVIOUS;  // CURRENT; the unreachable TEMP and SPECULAR pass the stage before on
  }
}

GLenum Operand(DWORD argument, bool alpha) {
  const bool complement = (argument & D3DTA_COMPLEMENT) != 0;
  if (alpha || (argument & D3DTA_ALPHAREPLICATE) != 0) return complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
  return complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
}

Combiner Two(GLint mode, DWORD arg1, DWORD arg2, float scale = 1.0f) {
  Combiner combiner;
  combiner.mode = mode;
  combiner.arguments[0] = arg1;
  combiner.arguments[1] = arg2;
  combiner.scale = scale;
  return combiner;
}

Combiner One(DWORD argument) {
  Combiner combiner = Two(GL_REPLACE, argument, 0);
  combiner.argumentCount = 1;
  return combiner;
}

Combiner Interpolate(DWORD arg1, DWORD arg2, GLenum by) {
  Combiner combiner = Two(GL_INTERPOLATE, arg1, arg2);
  combiner.interpolator = by;
  return combiner;
}

// Operations the combiner cannot express modulate their arguments instead.
Combiner CombinerFor(DWORD op, const DWORD* stage, bool alpha) {
  const DWORD arg0 = stage[alpha ? D3DTSS_ALPHAARG0 : D3DTSS_COLORARG0];
  const DWORD arg1 = stage[alpha ? D3DTSS_ALPHAARG1 : D3DTSS_COLORARG1];
  const DWORD arg2 = stage[alpha ? D3DTSS_ALPHAARG2 : D3DTSS_COLORARG2];
  switch (op) {
    case D3DTOP_DISABLE: return One(D3DTA_CURRENT);
    case D3DTOP_SELECTARG1: return One(arg1);
    case D3DTOP_SELECTARG2: return One(arg2);
    case D3DTOP_MODULATE2X: return Two(GL_MODULATE, arg1, arg2, 2.0f);
    case D3DTOP_MODULATE4X: return Two(GL_MODULATE, arg1, arg2, 4.0f);
    case D3DTOP_ADD: return Two(GL_ADD, arg1, arg2);
    case D3DTOP_ADDSIGNED: return Two(GL_ADD_SIGNED, arg1, arg2);
    case D3DTOP_ADDSIGNED2X: return Two(GL_ADD_SIGNED, arg1, arg2, 2.0f);
    case D3DTOP_SUBTRACT: return Two(GL_SUBTRACT, arg1, arg2);
    case D3DTOP_BLENDDIFFUSEALPHA: return Interpolate(arg1, arg2, GL_PRIMARY_COLOR);
    case D3DTOP_BLENDTEXTUREALPHA: return Interpolate(arg1, arg2, GL_TEXTURE);
    case D3DTOP_BLENDFACTORALPHA: return Interpolate(arg1, arg2, GL_CONSTANT);
    case D3DTOP_BLENDCURRENTALPHA: return Interpolate(arg1, arg2, GL_PREVIOUS);
    case D3DTOP_DOTPRODUCT3: return Two(alpha ? GL_MODULATE : GL_DOT3_RGBA, arg1, arg2);
    case D3DTOP_LERP: {
      Combiner combiner = Interpolate(arg1, arg2, Source(arg0));
      combiner.arguments[2] = arg0;
      combiner.argumentCount = 3;
      return combiner;
    }
    default: return Two(GL_MODULATE, arg1, arg2);
  }
}

void SetCombiner(GlStateCache& gl, GLuint unit, const Combiner& combiner, bool alpha) {
  static constexpr GLenum kSources[2][3] = {{GL_SOURCE0_RGB, GL_SOURCE1_RGB, GL_SOURCE2_RGB},
                                            {GL_SOURCE0_ALPHA, GL_SOURCE1_ALPHA, GL_SOURCE2_ALPHA}};
  static constexpr GLenum kOperands[2][3] = {{GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB},
                                             {GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA}};
  const int half = alpha ? 1 : 0;
  gl.TexEnv(unit, alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB, combiner.mode);
  for (UINT i = 0; i < combiner.argumentCount; ++i) {
    gl.TexEnv(unit, kSources[half][i], static_cast<GLint>(Source(combiner.arguments[i])));
    gl.TexEnv(unit, kOperands[half][i], static_cast<GLint>(Operand(combiner.arguments[i], alpha)));
  }
  if (combiner.interpolator != 0 && combiner.argumentCount == 2) {
    gl.TexEnv(unit, kSources[half][2], static_cast<GLint>(combiner.interpolator));
    gl.TexEnv(unit, kOperands[half][2], GL_SRC_ALPHA);
  }
  const GLfloat scale = combiner.scale;
  gl.TexEnv(unit, alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE, std::span<const GLfloat>(&scale, 1));
}

void ApplyStage(GlStateCache& gl, const DeviceState& state, UINT stage) {
  const DWORD* stageStates = state.stageStates[stage];
  gl.EnableTexturing(stage, true);
  gl.TexEnv(stage, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  SetCombiner(gl, stage, CombinerFor(stageStates[D3DTSS_COLOROP], stageStates, false), false);
  Combiner alpha = CombinerFor(stageStates[D3DTSS_ALPHAOP], stageStates, true);
  // Without a texture, a stage that selects the texture's alpha takes the diffuse alpha
  // instead, as Direct3D's default stage 0 does when nothing is bound.
  if (state.textures[stage] == nullptr && alpha.mode == GL_REPLACE && alpha.arguments[0] == D3DTA_TEXTURE) {
    alpha.arguments[0] = D3DTA_DIFFUSE;
  }
  SetCombiner(gl, stage, alpha, true);
  gl.TexEnv(stage, GL_TEXTURE_ENV_COLOR, UnpackColour(state.renderStates[D3DRS_TEXTUREFACTOR]));
}

}  // namespace

UINT ApplyTextureStages(GlStateCache& gl, const DeviceState& state, UINT units, UINT outStageSets[kStageCount]) {
  UINT active = 0;
  // A disabled stage ends the cascade; OpenGL would keep later units running, so they are switched off too.
  while (active < units && active < kStageCount && state.stageStates[active][D3DTSS_COLOROP] != D3DTOP_DISABLE) {
    ApplyStage(gl, state, active);
    // Generated coordinates (the flags above the set number) are not drawn; such stages read none.
    const DWORD index = state.stageStates[active][D3DTSS_TEXCOORDINDEX];
    outStageSets[active] = (index & 0xFFFF0000u) != 0 ? kMaxTextureSets : index;
    ++active;
  }
  for (UINT unit = active; unit < units && unit < kStageCount; ++unit) gl.EnableTexturing(unit, false);
  return active;
}

void BindStageTextures(GlStateCache& gl, const DeviceState& state, GLuint whiteTexture, UINT stages) {
  for (UINT stage = 0; stage < stages; ++stage) {
    if (Texture9* texture = state.textures[stage]; texture != nullptr) {
      texture->Bind(gl, stage, state.samplerStates[stage]);
    } else {
      gl.BindTexture(stage, whiteTexture);
    }
  }
}

}  // namespace d3d9
