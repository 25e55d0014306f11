// Direct3D 9 records and enumerations shared by the device and by D3DX.
#pragma once

#include <win_types.h>

using D3DCOLOR = DWORD;
// Each argument is cut to its low byte, so 256 becomes 0 instead of spilling into the next
// channel. D3DCOLOR_ARGB(0xFF, 0x10, 0x20, 0x30) gives 0xFF102030.
#define D3DCOLOR_ARGB(a, r, g, b) \
  (static_cast<D3DCOLOR>((((a) & 0xFF) << 24) | (((r) & 0xFF) << 16) | (((g) & 0xFF) << 8) | ((b) & 0xFF)))
#define D3DCOLOR_RGBA(r, g, b, a) D3DCOLOR_ARGB(a, r, g, b)
#define D3DCOLOR_XRGB(r, g, b) D3DCOLOR_ARGB(0xFF, r, g, b)

struct D3DVECTOR {
  float x;
  float y;
  float z;
};

struct D3DCOLORVALUE {
  float r;
  float g;
  float b;
  float a;
};

// Row-major 4x4 matrix; points are row vectors multiplied on the left.
struct D3DMATRIX {
  // Both views name the same sixteen floats, row first: _41 is m[3][0]. With row vectors a
  // translation therefore sits in _41, _42 and _43, so the order of the fields must not change.
  union {
    struct {
      float _11, _12, _13, _14;
      float _21, _22, _23, _24;
      float _31, _32, _33, _34;
      float _41, _42, _43, _44;
    };
    float m[4][4];
  };
};

struct D3DMATERIAL9 {
  D3DCOLORVALUE Diffuse;
  D3DCOLORVALUE Ambient;
  D3DCOLORVALUE Specular;
  D3DCOLORVALUE Emissive;
  float Power;
};

enum D3DLIGHTTYPE : DWORD {
  D3DLIGHT_POINT = 1,
  D3DLIGHT_SPOT = 2,
  D3DLIGHT_DIRECTIONAL = 3,
};

struct D3DLIGHT9 {
  D3DLIGHTTYPE Type;
  D3DCOLORVALUE Diffuse;
  D3DCOLORVALUE Specular;
  D3DCOLORVALUE Ambient;
  D3DVECTOR Position;
  D3DVECTOR Direction;
  float Range;
  float Falloff;
  float Attenuation0;
  float Attenuation1;
  float Attenuation2;
  float Theta;
  float Phi;
};
