// The game's flat pictures: groups of numbered texture frames, each with a
// batch of at most a fixed number of quads that the game fills during a frame and
// draws with one call and one frame's texture.
#pragma once

#include <d3d9.h>

#include <vector>

#include "media/quad_vertex.h"

class TextureBank {
 public:
  TextureBank();
  // Releases nothing: ReleaseGroups does, before the device goes.
  ~TextureBank();
  TextureBank(const TextureBank&) = delete;
  TextureBank& operator=(const TextureBank&) = delete;

  // Keeps the device and makes groupCount empty groups.
  HRESULT InitGroups(int groupCount, IDirect3DDevice9* device);
  // Loads frames "<basePath>000.dds" onwards until the first that fails, whose
  // failure is returned, and makes a batch of quadCapacity quads.
  HRESULT LoadGroup(int group, UINT frameCount, UINT quadCapacity, const char* basePath);
  // The texture of frame (frame mod the frame count), null while not loaded; no reference is added.
  IDirect3DTexture9* FrameTexture(int group, int frame) const;
  // Appends one quad given in triangle-strip order; a full batch drops it.
  HRESULT AddQuad(int group, const QuadVertex& c0, const QuadVertex& c1, const QuadVertex& c2, const QuadVertex& c3);
  // Draws the group's batch with that frame's texture and empties it; the
  // world transform, vertex format and states are the caller's.
  HRESULT FlushGroup(int group, int frame);
  // Releases every texture and frees every group.
  HRESULT ReleaseGroups();

  // Vertices waiting in the group's batch.
  UINT BatchUsed(int group) const;

 private:
  bool HasGroup(int group) const;
  void ReleaseFrames(int group);

  IDirect3DDevice9* device;                             // borrowed
  std::vector<std::vector<IDirect3DTexture9*>> textures;  // per group, one reference per loaded frame
  std::vector<UINT> frameCounts;
  int groupCount;
  std::vector<std::vector<QuadVertex>> batches;  // the vertices waiting, six per quad
  std::vector<UINT> batchCapacity;               // in vertices
};
