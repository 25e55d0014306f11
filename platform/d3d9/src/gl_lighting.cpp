// Direct3D's per-vertex lighting matches OpenGL's fixed-function lighting
// once every OpenGL default that differs is set explicitly (global ambient,
// light colours, local viewer, specular off unless enabled).
#include <algorithm>

#include "gl_pipeline.h"

namespace d3d9 {

namespace {

void Colour(GLenum light, GLenum parameter, const D3DCOLORVALUE& colour) {
  const GLfloat rgba[4] = {colour.r, colour.g, colour.b, colour.a};
  glLightfv(light, parameter, rgba);
}

void MaterialColour(GLenum parameter, const D3DCOLORVALUE& colour) {
  const GLfloat rgba[4] = {colour.r, colour.g, colour.b, colour.a};
  glMaterialfv(GL_FRONT_AND_BACK, parameter, rgba);
}

void PlaceLight(GLenum light, const D3DLIGHT9& source) {
  const D3DVECTOR& p = source.Position;
  const D3DVECTOR& d = source.Direction;
  if (source.Type == D3DLIGHT_DIRECTIONAL) {
    // Direct3D gives the direction light travels; OpenGL the direction towards the light.
    const GLfloat towards[4] = {-d.x, -d.y, -d.z, 0.0f};
    glLightfv(light, GL_POSITION, towards);
    glLightf(light, GL_SPOT_CUTOFF, 180.0f);
    return;
  }
  const GLfloat position[4] = {p.x, p.y, p.z, 1.0f};
  glLightfv(light, GL_POSITION, position);
  const bool noAttenuation = source.Attenuation0 == 0.0f && source.Attenuation1 == 0.0f && source.Attenuation2 == 0.0f;
  glLightf(light, GL_CONSTANT_ATTENUATION, noAttenuation ? 1.0f : source.Attenuation0);
  glLightf(light, GL_LINEAR_ATTENUATION, source.Attenuation1);
  glLightf(light, GL_QUADRATIC_ATTENUATION, source.Attenuation2);
  if (source.Type == D3DLIGHT_SPOT) {
    // OpenGL's spot has one hard cone: the outer one, softened by the falloff.
    const GLfloat direction[3] = {d.x, d.y, d.z};
    glLightfv(light, GL_SPOT_DIRECTION, direction);
    glLightf(light, GL_SPOT_CUTOFF, std::clamp(source.Phi * 28.6478898f, 0.0f, 90.0f));
    glLightf(light, GL_SPOT_EXPONENT, std::clamp(source.Falloff, 0.0f, 128.0f));
  } else {
    glLightf(light, GL_SPOT_CUTOFF, 180.0f);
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

void ApplyMaterial(const DeviceState& state, bool specular) {
  const D3DMATERIAL9& material = state.material;
  // Set with colour material off, so that no vertex colour lingers in the material.
  glDisable(GL_COLOR_MATERIAL);
  MaterialColour(GL_DIFFUSE, material.Diffuse);
  MaterialColour(GL_AMBIENT, material.Ambient);
  MaterialColour(GL_EMISSION, material.Emissive);
  MaterialColour(GL_SPECULAR, specular ? material.Specular : D3DCOLORVALUE{0, 0, 0, 0});
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(material.Power, 0.0f, 128.0f));
}

}  // namespace

void ApplyLights(const DeviceState& state, int maxLights) {
  int next = 0;
  for (const auto& [index, slot] : state.lights) {
    if (!slot.enabled || next >= maxLights) continue;
    const GLenum light = GL_LIGHT0 + next++;
    glEnable(light);
    Colour(light, GL_AMBIENT, slot.light.Ambient);
    Colour(light, GL_DIFFUSE, slot.light.Diffuse);
    Colour(light, GL_SPECULAR, slot.light.Specular);
    PlaceLight(light, slot.light);
  }
  for (; next < maxLights; ++next) glDisable(GL_LIGHT0 + next);
}

void ApplyLighting(const DeviceState& state, const DrawShape& shape) {
  const DWORD* rs = state.renderStates;
  const bool specular = rs[D3DRS_SPECULARENABLE] != FALSE;
  const bool lit = rs[D3DRS_LIGHTING] != FALSE && !shape.layout.pretransformed;
  if (!lit) {
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_NORMALIZE);
    // Unlit vertices keep their specular colour, added after the texture stages.
    if (specular && shape.layout.specular >= 0) {
      glEnable(GL_COLOR_SUM);
    } else {
      glDisable(GL_COLOR_SUM);
    }
    return;
  }
  glEnable(GL_LIGHTING);
  glDisable(GL_COLOR_SUM);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, UnpackColour(rs[D3DRS_AMBIENT]).data());
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, rs[D3DRS_LOCALVIEWER] != FALSE ? GL_TRUE : GL_FALSE);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, specular ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
  if (rs[D3DRS_NORMALIZENORMALS] != FALSE && shape.layout.normal >= 0) {
    glEnable(GL_NORMALIZE);
  } else {
    glDisable(GL_NORMALIZE);
  }
  ApplyMaterial(state, specular);
  const GLenum colourMode = ColourMaterialMode(rs);
  if (rs[D3DRS_COLORVERTEX] != FALSE && shape.layout.diffuse >= 0 && colourMode != GL_NONE) {
    glColorMaterial(GL_FRONT_AND_BACK, colourMode);
    glEnable(GL_COLOR_MATERIAL);
  }
}

}  // namespace d3d9
