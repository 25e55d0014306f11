// Texture groups and their quad batches.
#include "media/texture_bank.h"

#include <d3dx9.h>

#include <cstdio>

// Keeps numbered groups of texture frames, each with a list of vertices waiting to be drawn.
// InitGroups sizes the parallel arrays, LoadGroup fills one group, AddQuad collects quads and
// FlushGroup draws them in one call with the chosen frame.
TextureBank::TextureBank() : device(nullptr), groupCount(0) {}

// Frees the arrays but not the textures, which are plain pointers; ReleaseGroups has to run first.
TextureBank::~TextureBank() = default;

HRESULT TextureBank::InitGroups(int count, IDirect3DDevice9* newDevice) {
  ReleaseGroups();
  device = newDevice;
  groupCount = count;
  textures.resize(count);
  frameCounts.assign(count, 0);
  batches.resize(count);
  batchCapacity.assign(count, 0);
  return 0;
}

HRESULT TextureBank::LoadGroup(int group, UINT frameCount, UINT quadCapacity, const char* basePath) {
  if (!HasGroup(group)) return E_INVALIDARG;
  // Has to come before the assign below, which overwrites the old texture pointers.
  ReleaseFrames(group);
  frameCounts[group] = frameCount;
  // Frames start as null, so if loading stops part-way ReleaseFrames skips those never reached.
  textures[group].assign(frameCount, nullptr);
  // A quad is stored as two triangles of 3 vertices, so 100 quads need 600.
  batchCapacity[group] = quadCapacity * 6;
  // Reserved, not filled: only the part a frame has ever used takes memory.
  batches[group] = {};
  batches[group].reserve(batchCapacity[group]);
  for (UINT frame = 0; frame < frameCount; ++frame) {
    char fileName[MAX_PATH];
    // The frame number is padded to three digits: base "smoke" and frame 7 give "smoke007.dds".
    const int length = std::snprintf(fileName, sizeof fileName, "%s%.3u.dds", basePath, frame);
    // A name cut short by the buffer would be some other file.
    if (length < 0 || length >= static_cast<int>(sizeof fileName)) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    const HRESULT result = D3DXCreateTextureFromFileExA(
        device, fileName, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
        D3DX_FILTER_TRIANGLE | D3DX_FILTER_MIRROR, D3DX_FILTER_TRIANGLE | D3DX_FILTER_MIRROR, 0, nullptr, nullptr,
        &textures[group][frame]);
    if (FAILED(result)) return result;
  }
  return 0;
}

IDirect3DTexture9* TextureBank::FrameTexture(int group, int frame) const {
  // A group without frames has no texture to wrap around to.
  if (!HasGroup(group) || frameCounts[group] == 0) return nullptr;
  // The unsigned remainder stays in range even for a negative frame: with 4 frames, 9 gives 1 and
  // -1 gives 3.
  return textures[group][static_cast<UINT>(frame) % frameCounts[group]];
}

HRESULT TextureBank::AddQuad(int group, const QuadVertex& c0, const QuadVertex& c1, const QuadVertex& c2,
                             const QuadVertex& c3) {
  // Size and capacity are both multiples of 6, so a quad fits whole or not at all. A quad for a
  // full or unknown group is dropped and 0 is still returned.
  if (!HasGroup(group) || batches[group].size() >= batchCapacity[group]) return 0;
  // Triangles c0-c1-c2 and c1-c3-c2: both keep the strip's winding.
  batches[group].insert(batches[group].end(), {c0, c1, c2, c1, c3, c2});
  return 0;
}

HRESULT TextureBank::FlushGroup(int group, int frame) {
  if (!HasGroup(group)) return 0;
  const UINT triangles = BatchUsed(group) / 3;
  if (triangles == 0) return 0;
  device->SetTexture(0, FrameTexture(group, frame));
  device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, triangles, batches[group].data(), sizeof(QuadVertex));
  // DrawPrimitiveUP has finished with the vertices when it returns. Clearing keeps the reserved
  // memory for the next batch.
  batches[group].clear();
  return 0;
}

HRESULT TextureBank::ReleaseGroups() {
  // Has to run while groupCount and the texture lists are intact, as clearing them first would
  // lose the pointers.
  for (int group = 0; group < groupCount; ++group) ReleaseFrames(group);
  textures.clear();
  frameCounts.clear();
  batches.clear();
  batchCapacity.clear();
  groupCount = 0;
  return 0;
}

UINT TextureBank::BatchUsed(int group) const {
  return HasGroup(group) ? static_cast<UINT>(batches[group].size()) : 0;
}

bool TextureBank::HasGroup(int group) const { return group >= 0 && group < groupCount; }

void TextureBank::ReleaseFrames(int group) {
  // Does not check the group itself; callers pass only valid ones. Nulling each entry makes a
  // second call harmless.
  for (IDirect3DTexture9*& texture : textures[group]) {
    if (texture != nullptr) texture->Release();
    texture = nullptr;
  }
}
