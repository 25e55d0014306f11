// Direct3D's per-vertex lighting matches OpenGL's fixed-function lighting
// once every OpenGL default that differs is set explicitly (global ambient,
// light colours, local viewer, specular off unless enabled).
#include <algorithm>
#include <array>
#include <span>

#include "gl_pipeline.h"

namespace d3d9 {

namespace {

std::array<float, 4> Rgba(const D3DCOLORVALUE& colour) { return {colour.r, colour.g, colour.b, colour.a}; }

void LightValue(GlStateCache& gl, GLenum light, GLenum parameter, GLfloat value) {
  gl.Light(light, parameter, std::span<const GLfloat>(&value, 1));
}

void PlaceLight(GlStateCache& gl, GLenum light, const D3DLIGHT9& source) {
  const D3DVECTOR& p = source.Position;
  const D3DVECTOR& d = source.Direction;
  if (source.Type == D3DLIGHT_DIRECTIONAL) {
    // Direct3D gives the direction light travels; OpenGL the direction towards the light.
    const GLfloat towards[4] = {-d.x, -d.y, -d.z, 0.0f};
    gl.Light(light, GL_POSITION, towards);
    LightValue(gl, light, GL_SPOT_CUTOFF, 180.0f);
    return;
  }
  const GLfloat position[4] = {p.x, p.y, p.z, 1.0f};
  gl.Light(light, GL_POSITION, position);
  const bool noAttenuation = source.Attenuation0 == 0.0f && source.Attenuation1 == 0.0f && source.Attenuation2 == 0.0f;
  LightValue(gl, light, GL_CONSTANT_ATTENUATION, noAttenuation ? 1.0f : source.Attenuation0);
  LightValue(gl, light, GL_LINEAR_ATTENUATION, source.Attenuation1);
  LightValue(gl, light, GL_QUADRATIC_ATTENUATION, source.Attenuation2);
  if (source.Type == D3DLIGHT_SPOT) {
    // OpenGL's spot has one hard cone: the outer one, softened by the falloff.
    const GLfloat direction[3] = {d.x, d.y, d.z};
    gl.Light(light, GL_SPOT_DIRECTION, direction);
    LightValue(gl, light, GL_SPOT_CUTOFF, std::clamp(source.Phi * 28.6478898f, 0.0f, 90.0f));
    LightValue(gl, light, GL_SPOT_EXPONENT, std::clamp(source.Falloff, 0.0f, 128.0f));
  } else {
    LightValue(gl, light, GL_SPOT_CUTOFF, 180.0f);
  }
}

// The single colour OpenGL can take from the vertex, by the material sources.
GLenum ColourMaterialMode(const DWORD* rs) {
  const bool diffuse = rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
  const bool ambient = rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
  if (diffuse && ambient) return GL_AMBIENT_AND_DIFFUSE;
  if (diffuse) return GL_DIFFUSE;
  if (ambient) return GL_AMBIENT;
  if (rs[D3DRS_EMISSIVEMATERIALSOURCE] == D3DMCS_COLOR1) return GL_EMISSION;
  if (rs[D3DRS_SPECULARMATERIALSOURCE] == D3DMCS_COLOR1) return GL_SPECULAR;
  return GL_NONE;
}

// The cache sends a changed material with colour material off, so that no vertex colour lingers in it.
void ApplyMaterial(GlStateCache& gl, const DeviceState& state, bool specular) {
  const D3DMATERIAL9& material = state.material;
  gl.Material(GL_DIFFUSE, Rgba(material.Diffuse));
  gl.Material(GL_AMBIENT, Rgba(material.Ambient));
  gl.Material(GL_EMISSION, Rgba(material.Emissive));
  gl.Material(GL_SPECULAR, specular ? Rgba(material.Specular) : std::array<float, 4>{});
  const GLfloat shininess = std::clamp(material.Power, 0.0f, 128.0f);
  gl.Material(GL_SHININESS, std::span<const GLfloat>(&shininess, 1));
}

void LightModel(GlStateCache& gl, GLenum parameter, GLfloat value) {
  gl.LightModel(parameter, std::span<const GLfloat>(&value, 1));
}

}  // namespace

void ApplyLights(GlStateCache& gl, const DeviceState& state, int maxLights) {
  int next = 0;
  for (const auto& [index, slot] : state.lights) {
    if (!slot.enabled || next >= maxLights) continue;
    const GLenum light = GL_LIGHT0 + next++;
    gl.Enable(light, true);
    gl.Light(light, GL_AMBIENT, Rgba(slot.light.Ambient));
    gl.Light(light, GL_DIFFUSE, Rgba(slot.light.Diffuse));
    gl.Light(light, GL_SPECULAR, Rgba(slot.light.Specular));
    PlaceLight(gl, light, slot.light);
  }
  for (; next < maxLights; ++next) gl.Enable(GL_LIGHT0 + next, false);
}

void ApplyLighting(GlStateCache& gl, const DeviceState& state, const DrawShape& shape) {
  const DWORD* rs = state.renderStates;
  const bool specular = rs[D3DRS_SPECULARENABLE] != FALSE;
  const bool lit = rs[D3DRS_LIGHTING] != FALSE && !shape.layout.pretransformed;
  if (!lit) {
    gl.Enable(GL_LIGHTING, false);
    gl.Enable(GL_COLOR_MATERIAL, false);
    gl.Enable(GL_NORMALIZE, false);
    // Unlit vertices keep their specular colour, added after the texture stages.
    gl.Enable(GL_COLOR_SUM, specular && shape.layout.specular >= 0);
    return;
  }
  gl.Enable(GL_LIGHTING, true);
  gl.Enable(GL_COLOR_SUM, false);
  gl.LightModel(GL_LIGHT_MODEL_AMBIENT, UnpackColour(rs[D3DRS_AMBIENT]));
  LightModel(gl, GL_LIGHT_MODEL_LOCAL_VIEWER, rs[D3DRS_LOCALVIEWER] != FALSE ? 1.0f : 0.0f);
  LightModel(gl, GL_LIGHT_MODEL_TWO_SIDE, 0.0f);
  LightModel(gl, GL_LIGHT_MODEL_COLOR_CONTROL,
             static_cast<GLfloat>(specular ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR));
  gl.Enable(GL_NORMALIZE, rs[D3DRS_NORMALIZENORMALS] != FALSE && shape.layout.normal >= 0);
  ApplyMaterial(gl, state, specular);
  const GLenum colourMode = ColourMaterialMode(rs);
  const bool colourMaterial = rs[D3DRS_COLORVERTEX] != FALSE && shape.layout.diffuse >= 0 && colourMode != GL_NONE;
  if (colourMaterial) gl.ColorMaterial(colourMode);
  gl.Enable(GL_COLOR_MATERIAL, colourMaterial);
}

}  // namespace d3d9
