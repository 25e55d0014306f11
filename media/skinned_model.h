// One model loaded from an X file: its frame tree, meshes, skins and
// animation controller. It keeps no pose between draws, so every object
// that shows it draws it at its own set and time.
#pragma once

#include <d3dx9.h>

#include "media/model_frame.h"

class SkinnedModel {
 public:
  SkinnedModel();
  // Releases nothing: ReleaseHierarchy does, while the device lives.
  ~SkinnedModel() = default;
  SkinnedModel(const SkinnedModel&) = delete;
  SkinnedModel& operator=(const SkinnedModel&) = delete;

  // Finds the file with the media search and loads it; 0 or the first
  // failure. A failed load leaves the model empty.
  HRESULT LoadFromFile(IDirect3DDevice9* device, D3DCAPS9 caps, const char* fileName);
  // Draws the model posed at time seconds of the set; returns the time less
  // one period once it has passed the period, else the time. An empty model
  // or a set the model lacks draws nothing and returns the time unchanged.
  float DrawAnimated(const D3DXMATRIX* world, float time, DWORD setIndex);
  // Destroys the frame tree and releases the controller; always 0.
  HRESULT ReleaseHierarchy();

  // Replaces a container's blended mesh, moving groups beyond the device's
  // blend matrices to software processing.
  HRESULT BuildSkin(ModelMeshContainer* container);

  const D3DCAPS9& Caps() const { return caps; }
  IDirect3DDevice9* Device() const { return device; }
  const ModelFrame* Root() const { return root; }

 private:
  HRESULT LinkAllBoneMatrices(ModelFrame* frame);
  HRESULT LinkBoneMatrices(ModelMeshContainer* container);
  void ComputeCombinedMatrices(ModelFrame* frame, const D3DXMATRIX* parent);
  void DrawFrameTree(const ModelFrame* frame);
  void DrawContainer(const ModelMeshContainer* container, const ModelFrame* frame);
  void DrawSkinnedContainer(const ModelMeshContainer* container);
  void DrawGroup(const ModelMeshContainer* container, DWORD group, DWORD& lastMaterial);

  D3DCAPS9 caps;                        // only MaxVertexBlendMatrices is consulted
  IDirect3DDevice9* device;             // borrowed
  ModelFrame* root;                     // none while empty
  ID3DXAnimationController* controller;  // none when the file does not animate
};
