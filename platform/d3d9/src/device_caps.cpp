// The capabilities we report are what the OpenGL pipeline below really
// does: fixed function only, one vertex stream, CPU vertex blending with up
// to four matrices, the context's own texture and light limits.
#include <algorithm>

#include "device_caps.h"

namespace d3d9 {

namespace {

// Fills the D3DCAPS9 structure from which an application learns what it may ask of the device.
// FillDeviceCaps zeroes it, writes the identity fields, then has FillPipelineCaps add the feature
// bits and FillLimits the numbers, part of them taken from AdapterInfo. A field that no step sets
// stays zero. The values must agree with the checks elsewhere in the device, such as those on
// streams, shaders and present intervals, so change both sides together.
constexpr DWORD kAllCompares = D3DPCMPCAPS_NEVER | D3DPCMPCAPS_LESS | D3DPCMPCAPS_EQUAL | D3DPCMPCAPS_LESSEQUAL |
                               D3DPCMPCAPS_GREATER | D3DPCMPCAPS_NOTEQUAL | D3DPCMPCAPS_GREATEREQUAL |
                               D3DPCMPCAPS_ALWAYS;
// One set serves as both the source and the destination factors.
constexpr DWORD kAllBlends = D3DPBLENDCAPS_ZERO | D3DPBLENDCAPS_ONE | D3DPBLENDCAPS_SRCCOLOR |
                             D3DPBLENDCAPS_INVSRCCOLOR | D3DPBLENDCAPS_SRCALPHA | D3DPBLENDCAPS_INVSRCALPHA |
                             D3DPBLENDCAPS_DESTALPHA | D3DPBLENDCAPS_INVDESTALPHA | D3DPBLENDCAPS_DESTCOLOR |
                             D3DPBLENDCAPS_INVDESTCOLOR | D3DPBLENDCAPS_SRCALPHASAT | D3DPBLENDCAPS_BOTHSRCALPHA |
                             D3DPBLENDCAPS_BOTHINVSRCALPHA | D3DPBLENDCAPS_BLENDFACTOR;
constexpr DWORD kFilters = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MIPFPOINT |
                           D3DPTFILTERCAPS_MIPFLINEAR | D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
// The texture operations the stage combiner maps exactly.
constexpr DWORD kTextureOps =
    D3DTEXOPCAPS_DISABLE | D3DTEXOPCAPS_SELECTARG1 | D3DTEXOPCAPS_SELECTARG2 | D3DTEXOPCAPS_MODULATE |
    D3DTEXOPCAPS_MODULATE2X | D3DTEXOPCAPS_MODULATE4X | D3DTEXOPCAPS_ADD | D3DTEXOPCAPS_ADDSIGNED |
    D3DTEXOPCAPS_ADDSIGNED2X | D3DTEXOPCAPS_SUBTRACT | D3DTEXOPCAPS_BLENDDIFFUSEALPHA | D3DTEXOPCAPS_BLENDTEXTUREALPHA |
    D3DTEXOPCAPS_BLENDFACTORALPHA | D3DTEXOPCAPS_BLENDCURRENTALPHA | D3DTEXOPCAPS_DOTPRODUCT3 | D3DTEXOPCAPS_LERP;

void FillPipelineCaps(const AdapterInfo& adapter, D3DCAPS9* caps) {
  // Applications look for HWTRANSFORMANDLIGHT before asking for hardware vertex processing.
  caps->DevCaps = D3DDEVCAPS_EXECUTESYSTEMMEMORY | D3DDEVCAPS_TLVERTEXSYSTEMMEMORY | D3DDEVCAPS_TEXTURESYSTEMMEMORY |
                  D3DDEVCAPS_DRAWPRIMTLVERTEX | D3DDEVCAPS_CANRENDERAFTERFLIP | D3DDEVCAPS_DRAWPRIMITIVES2 |
                  D3DDEVCAPS_DRAWPRIMITIVES2EX | D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION |
                  D3DDEVCAPS_PUREDEVICE;
  caps->PrimitiveMiscCaps = D3DPMISCCAPS_MASKZ | D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW | D3DPMISCCAPS_CULLCCW |
                            D3DPMISCCAPS_COLORWRITEENABLE | D3DPMISCCAPS_BLENDOP;
  // The anisotropy bit here and the two filter bits below hang on the same adapter flag, so they
  // appear or vanish together.
  caps->RasterCaps = D3DPRASTERCAPS_DITHER | D3DPRASTERCAPS_ZTEST | D3DPRASTERCAPS_FOGVERTEX | D3DPRASTERCAPS_FOGTABLE |
                     D3DPRASTERCAPS_MIPMAPLODBIAS | D3DPRASTERCAPS_WFOG | D3DPRASTERCAPS_ZFOG |
                     D3DPRASTERCAPS_SCISSORTEST | (adapter.anisotropic ? D3DPRASTERCAPS_ANISOTROPY : 0);
  caps->ZCmpCaps = caps->AlphaCmpCaps = kAllCompares;
  caps->SrcBlendCaps = caps->DestBlendCaps = kAllBlends;
  caps->ShadeCaps = D3DPSHADECAPS_COLORGOURAUDRGB | D3DPSHADECAPS_SPECULARGOURAUDRGB | D3DPSHADECAPS_ALPHAGOURAUDBLEND |
                    D3DPSHADECAPS_FOGGOURAUD;
  // What is left out counts too: POW2 and SQUAREONLY are restrictions, and without them
  // applications may use sizes such as 300 by 200.
  caps->TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_MIPMAP;
  caps->TextureFilterCaps =
      kFilters | (adapter.anisotropic ? D3DPTFILTERCAPS_MINFANISOTROPIC | D3DPTFILTERCAPS_MAGFANISOTROPIC : 0);
  caps->TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP |
                             D3DPTADDRESSCAPS_BORDER | D3DPTADDRESSCAPS_INDEPENDENTUV | D3DPTADDRESSCAPS_MIRRORONCE;
  caps->LineCaps = D3DLINECAPS_TEXTURE | D3DLINECAPS_ZTEST | D3DLINECAPS_BLEND | D3DLINECAPS_ALPHACMP | D3DLINECAPS_FOG;
  caps->StencilCaps = D3DSTENCILCAPS_KEEP | D3DSTENCILCAPS_ZERO | D3DSTENCILCAPS_REPLACE | D3DSTENCILCAPS_INCRSAT |
                      D3DSTENCILCAPS_DECRSAT | D3DSTENCILCAPS_INVERT | D3DSTENCILCAPS_INCR | D3DSTENCILCAPS_DECR;
  // ValidateDevice tests bit op - 1 of this field: D3DTOP_MODULATE is 4, so it needs bit 3, which
  // is 0x8. Dropping an operation from kTextureOps makes ValidateDevice refuse it.
  caps->TextureOpCaps = kTextureOps;
  caps->VertexProcessingCaps = D3DVTXPCAPS_MATERIALSOURCE7 | D3DVTXPCAPS_DIRECTIONALLIGHTS |
                               D3DVTXPCAPS_POSITIONALLIGHTS | D3DVTXPCAPS_LOCALVIEWER;
}

void FillLimits(const AdapterInfo& adapter, D3DCAPS9* caps) {
  // The lower bound matters because of the cast: -1 would turn into 4294967295.
  const auto maxTexture = static_cast<DWORD>(std::max(adapter.maxTextureSize, 1));
  // Direct3D has eight texture stages at most: 32 units report 8, 4 report 4 and 0 reports 1.
  const auto stages = static_cast<DWORD>(std::clamp(adapter.textureUnits, 1, 8));
  caps->MaxTextureWidth = caps->MaxTextureHeight = maxTexture;
  caps->MaxTextureRepeat = 8192;
  // As large as the size limit itself, so a strip one texel high may have the full width.
  caps->MaxTextureAspectRatio = maxTexture;
  caps->MaxAnisotropy = static_cast<DWORD>(adapter.maxAnisotropy);
  caps->MaxVertexW = 1.0e10f;
  // The low 16 bits hold the number of texture coordinate sets, here 8; the flag lies above them.
  caps->FVFCaps = 8 | D3DFVFCAPS_DONOTSTRIPELEMENTS;
  caps->MaxTextureBlendStages = stages;
  caps->MaxSimultaneousTextures = stages;
  // Unlike the stages, lights may go down to 0.
  caps->MaxActiveLights = static_cast<DWORD>(std::clamp(adapter.maxLights, 0, 8));
  caps->MaxVertexBlendMatrices = 4;
  // Zero says that indexed vertex blending is not offered, so the four matrices above are used
  // without per-vertex indices.
  caps->MaxVertexBlendMatrixIndex = 0;
  caps->MaxPointSize = adapter.maxPointSize;
  caps->MaxPrimitiveCount = 0xFFFFF;
  // A value above 0xFFFF tells applications that 32-bit indices work; CreateIndexBuffer accepts
  // D3DFMT_INDEX32 accordingly.
  caps->MaxVertexIndex = 0xFFFFFF;
  // SetStreamSource refuses every stream but 0.
  caps->MaxStreams = 1;
  caps->MaxStreamStride = 255;
  caps->NumSimultaneousRTs = 1;
}

}  // namespace

// The zeroing must stay first, as it would wipe anything written before it. The shader versions
// stay at zero, which fits SetVertexShader and SetPixelShader accepting only null.
void FillDeviceCaps(const AdapterInfo& adapter, D3DCAPS9* outCaps) {
  *outCaps = D3DCAPS9{};
  outCaps->DeviceType = D3DDEVTYPE_HAL;
  outCaps->AdapterOrdinal = 0;
  outCaps->Caps2 = D3DCAPS2_DYNAMICTEXTURES;
  outCaps->Caps3 = D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD;
  // These are the intervals ValidInterval accepts besides the default one.
  outCaps->PresentationIntervals = D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_IMMEDIATE;
  FillPipelineCaps(adapter, outCaps);
  FillLimits(adapter, outCaps);
  outCaps->NumberOfAdaptersInGroup = 1;
}

}  // namespace d3d9
