// Test matrices and set-ups.
#include "tests/platform_d3d9/scene_helpers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace d3d9_test {

// Builds matrices for Direct3D's row vectors, where a point multiplies from the left and
// translation sits in the fourth row, and puts a device into known states for drawing. Identity is
// the base for the translation and view matrices, while the projection starts from zeros.
// LookDownZ feeds an identity view and a square projection to the device, and DrawColourQuad
// relies on such a camera. Near then compares the pixels read back with some slack for rounding.
D3DMATRIX Identity() {
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = m._44 = 1.0f;
  return m;
}

D3DMATRIX Translation(float x, float y, float z) {
  D3DMATRIX m = Identity();
  m._41 = x;
  m._42 = y;
  m._43 = z;
  return m;
}

// _34 copies view depth into w, and the divide by w gives the perspective. With zn 1 and zf 1000,
// _33 is about 1.001 and _43 about -1.001: z = 1 gives 0 / 1 = 0, and z = 1000 gives 1000 / 1000 =
// 1. zn and zf must differ, and aspect must not be zero.
D3DMATRIX PerspectiveFovLH(float fovY, float aspect, float zn, float zf) {
  const float ys = 1.0f / std::tan(fovY / 2.0f);
  D3DMATRIX m{};
  m._11 = ys / aspect;
  m._22 = ys;
  m._33 = zf / (zf - zn);
  m._34 = 1.0f;
  m._43 = -zn * zf / (zf - zn);
  return m;
}

namespace {

D3DVECTOR Subtract(const D3DVECTOR& a, const D3DVECTOR& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3DVECTOR Cross(const D3DVECTOR& a, const D3DVECTOR& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const D3DVECTOR& a, const D3DVECTOR& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The vector must not have zero length, or the division yields no usable numbers.
D3DVECTOR Normalize(const D3DVECTOR& v) {
  const float length = std::sqrt(Dot(v, v));
  return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

D3DMATRIX LookAtLH(const D3DVECTOR& eye, const D3DVECTOR& at, const D3DVECTOR& up) {
  const D3DVECTOR z = Normalize(Subtract(at, eye));
  // The order of the operands keeps the system left-handed: up (0, 1, 0) crossed with forward (0,
  // 0, 1) gives right (1, 0, 0). An up vector parallel to the line of sight gives a zero cross
  // product and breaks Normalize.
  const D3DVECTOR x = Normalize(Cross(up, z));
  // z and x are perpendicular unit vectors, so their product already has length 1.
  const D3DVECTOR y = Cross(z, x);
  D3DMATRIX m = Identity();
  // The axes go into the columns, which inverts the camera's rotation, and the dot products move
  // the eye to the origin.
  m._11 = x.x, m._21 = x.y, m._31 = x.z, m._41 = -Dot(x, eye);
  m._12 = y.x, m._22 = y.y, m._32 = y.z, m._42 = -Dot(y, eye);
  m._13 = z.x, m._23 = z.y, m._33 = z.z, m._43 = -Dot(z, eye);
  return m;
}

// Render states are DWORDs, and the float ones expect the raw bits: 500.0f must arrive as
// 0x43FA0000, not as the integer 500. memcpy does this without breaking the aliasing rules.
DWORD FloatBits(float value) {
  DWORD bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

void SetFixedState(IDirect3DDevice9* device, UINT width, UINT height) {
  D3DMATERIAL9 material{};
  material.Diffuse = material.Ambient = {1.0f, 0.0f, 0.0f, 1.0f};
  device->SetMaterial(&material);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  // With reference 16 and GREATER, alpha 17 passes the test and 16 is dropped. The fog values are
  // set here but FOGENABLE is not, so a draw that wants fog has to switch it on.
  const struct {
    D3DRENDERSTATETYPE state;
    DWORD value;
  } states[] = {
      {D3DRS_DITHERENABLE, FALSE},         {D3DRS_SPECULARENABLE, FALSE},
      {D3DRS_COLORVERTEX, FALSE},          {D3DRS_ZENABLE, TRUE},
      {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},     {D3DRS_ALPHABLENDENABLE, TRUE},
      {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
      {D3DRS_ALPHATESTENABLE, TRUE},       {D3DRS_ALPHAREF, 16},
      {D3DRS_ALPHAFUNC, D3DCMP_GREATER},   {D3DRS_POINTSPRITEENABLE, FALSE},
      {D3DRS_POINTSCALEENABLE, FALSE},     {D3DRS_AMBIENT, 0xFFFFFFFF},
      {D3DRS_SHADEMODE, D3DSHADE_GOURAUD}, {D3DRS_FOGCOLOR, 0xFF2F3737},
      {D3DRS_FOGTABLEMODE, D3DFOG_LINEAR}, {D3DRS_FOGSTART, FloatBits(500.0f)},
      {D3DRS_FOGEND, FloatBits(800.0f)},   {D3DRS_LIGHTING, TRUE},
  };
  for (const auto& entry : states) device->SetRenderState(entry.state, entry.value);
  const D3DMATRIX identity = Identity();
  // View and projection are left as they were; the caller sets them.
  device->SetTransform(D3DTS_WORLD, &identity);
  const D3DVIEWPORT9 viewport = {0, 0, width, height, 0.0f, 1.0f};
  device->SetViewport(&viewport);
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
  light.Position = {0.0f, -2.0f, -2.0f};
  // The direction the light travels, of unit length. Position and range have no effect on a
  // directional light.
  light.Direction = {0.0f, -0.70710677f, -0.70710677f};
  light.Range = 1000.0f;
  device->SetLight(0, &light);
  device->LightEnable(0, TRUE);
}

void LookDownZ(IDirect3DDevice9* device) {
  const D3DMATRIX view = Identity();
  // The angle is pi / 2, so the scale is 1 and the visible half-width equals the depth: 10 units
  // at z = 10.
  const D3DMATRIX projection = PerspectiveFovLH(1.5707964f, 1.0f, 1.0f, 1000.0f);
  device->SetTransform(D3DTS_VIEW, &view);
  device->SetTransform(D3DTS_PROJECTION, &projection);
}

// Lighting and texture are left to the caller; with lighting on, the vertex colour would not show
// as it is.
void DrawColourQuad(IDirect3DDevice9* device, float s, float z, D3DCOLOR colour) {
  // Clockwise on screen, as Direct3D's default culling keeps.
  const ColourVertex quad[4] = {{-s, s, z, colour}, {s, s, z, colour}, {-s, -s, z, colour}, {s, -s, z, colour}};
  device->SetFVF(kColourFvf);
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ColourVertex));
}

bool Near(std::uint32_t actual, std::uint32_t expected, int tolerance) {
  // Blue, green and red; the alpha byte at shift 24 is left out. The signed ints below keep a
  // difference such as 3 - 5 from wrapping round.
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) return false;
  }
  return true;
}

}  // namespace d3d9_test
