// Sampler states are per stage in Direct3D and per texture in OpenGL, so a
// texture takes the states of the stage it is drawn from when it is bound.
#include <algorithm>

#include "texture9.h"

namespace d3d9 {

namespace {

GLint GlAddress(DWORD address) {
  switch (address) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    case D3DTADDRESS_MIRRORONCE: return GL_MIRROR_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
  }
}

GLint GlMinFilter(DWORD minFilter, DWORD mipFilter) {
  const bool linear = minFilter != D3DTEXF_POINT && minFilter != D3DTEXF_NONE;
  switch (mipFilter) {
    case D3DTEXF_POINT: return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case D3DTEXF_LINEAR: return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    default: return linear ? GL_LINEAR : GL_NEAREST;
  }
}

}  // namespace

void Texture9::ApplySampler(const DWORD* s) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlAddress(s[D3DSAMP_ADDRESSU]));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlAddress(s[D3DSAMP_ADDRESSV]));
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, UnpackColour(s[D3DSAMP_BORDERCOLOR]).data());
  const DWORD magFilter = s[D3DSAMP_MAGFILTER];
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter == D3DTEXF_POINT ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlMinFilter(s[D3DSAMP_MINFILTER], s[D3DSAMP_MIPFILTER]));
  if (Owner()->Adapter().anisotropic) {
    const bool anisotropic = s[D3DSAMP_MINFILTER] == D3DTEXF_ANISOTROPIC || magFilter == D3DTEXF_ANISOTROPIC;
    const float amount =
        anisotropic ? std::clamp(static_cast<float>(s[D3DSAMP_MAXANISOTROPY]), 1.0f, Owner()->Adapter().maxAnisotropy)
                    : 1.0f;
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, amount);
  }
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, BitsFloat(s[D3DSAMP_MIPMAPLODBIAS]));
  // The most detailed level drawn: the sampler's limit or the texture's own, whichever is coarser.
  const DWORD baseLevel = std::min<DWORD>(std::max(s[D3DSAMP_MAXMIPLEVEL], lod_), GetLevelCount() - 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, static_cast<GLint>(baseLevel));
}

}  // namespace d3d9
