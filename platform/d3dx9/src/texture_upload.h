// Creates a texture on a device from a prepared surface.
#pragma once

#include "texture_image.h"

namespace d3dx {

// One texture of the surface's size, format and levels; nothing is kept on failure.
HRESULT UploadSurface(IDirect3DDevice9* device, const SurfaceImage& image, DWORD usage, D3DPOOL pool,
                      IDirect3DTexture9** outTexture);

}  // namespace d3dx
