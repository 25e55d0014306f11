// The models and texture groups that live as long as the device, loaded from
// the media tables and freed again.
#pragma once

#include <d3d9.h>

#include "world/media_tables.h"
#include "media/texture_bank.h"

// Loads every model and texture group in the tables' load order; one that
// fails to load leaves its slot empty, and the game draws on without it.
// When not one of them loads, the program was started away from its media
// folders: the first such load says so on the standard error.
void LoadDeviceMedia(IDirect3DDevice9* device, const D3DCAPS9& caps, MeshTable* meshes, TextureBank* bank);
// Frees the models and the texture groups; the slots end empty.
void ReleaseDeviceMedia(MeshTable* meshes, TextureBank* bank);
