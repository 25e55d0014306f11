// Texture loading from image files: DDS, PNG, JPEG, BMP and TGA become
// textures on a device, with a mip chain filtered from the top level. A file
// that is no image we can read, or contradicts its own header, gives
// D3DXERR_INVALIDDATA; a missing one the file-not-found code 0x80070002.
#pragma once

#include <d3d9.h>

// "Take it from the file" for sizes, levels and filters.
constexpr UINT D3DX_DEFAULT = 0xFFFFFFFFu;

// Filters: one of the first five in the low byte, the other bits combined with it.
constexpr DWORD D3DX_FILTER_NONE = 0x1;
constexpr DWORD D3DX_FILTER_POINT = 0x2;
constexpr DWORD D3DX_FILTER_LINEAR = 0x3;
constexpr DWORD D3DX_FILTER_TRIANGLE = 0x4;
constexpr DWORD D3DX_FILTER_BOX = 0x5;
constexpr DWORD D3DX_FILTER_MIRROR_U = 0x10000;
constexpr DWORD D3DX_FILTER_MIRROR_V = 0x20000;
constexpr DWORD D3DX_FILTER_MIRROR_W = 0x40000;
constexpr DWORD D3DX_FILTER_MIRROR = D3DX_FILTER_MIRROR_U | D3DX_FILTER_MIRROR_V | D3DX_FILTER_MIRROR_W;
constexpr DWORD D3DX_FILTER_DITHER = 0x80000;

enum D3DXIMAGE_FILEFORMAT : DWORD {
  D3DXIFF_BMP = 0,
  D3DXIFF_JPG = 1,
  D3DXIFF_TGA = 2,
  D3DXIFF_PNG = 3,
  D3DXIFF_DDS = 4,
};

// What a loaded file held, before any conversion.
struct D3DXIMAGE_INFO {
  UINT Width;
  UINT Height;
  UINT Depth;
  UINT MipLevels;
  D3DFORMAT Format;
  D3DRESOURCETYPE ResourceType;
  D3DXIMAGE_FILEFORMAT ImageFileFormat;
};

// Loads the file with every choice left to the file and the default filters.
HRESULT WINAPI D3DXCreateTextureFromFileA(IDirect3DDevice9* device, LPCSTR srcFile, IDirect3DTexture9** outTexture);

// Loads the file into a texture of the asked size, levels, format and pool.
// Width, height and levels of D3DX_DEFAULT (or 0) come from the file, levels
// then making a full chain; D3DFMT_UNKNOWN keeps the file's format. A
// non-zero colorKey turns texels of exactly that A8R8G8B8 value transparent
// black. No palettised formats are made, so palette is never written.
HRESULT WINAPI D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, LPCSTR srcFile, UINT width, UINT height,
                                            UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* outSrcInfo, PALETTEENTRY* palette,
                                            IDirect3DTexture9** outTexture);
