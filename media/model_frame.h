// The records a skinned model's frame tree is made of: the D3DX frame and
// mesh container, each extended with what drawing needs.
#pragma once

#include <d3dx9.h>

// A frame with its matrix in world space for the draw under way.
struct ModelFrame : D3DXFRAME {
  D3DXMATRIX combined;  // TransformationMatrix times the parent's combined matrix
};

// A mesh container with its textures and, when skinned, the blended mesh's
// bone groups and the matrices that move each bone.
struct ModelMeshContainer : D3DXMESHCONTAINER {
  IDirect3DTexture9** textures;  // NumMaterials entries, parallel to pMaterials; none draws untextured
  ID3DXMesh* sourceMesh;         // the mesh as loaded; kept only when skinned
  DWORD groupCount;              // bone-combination groups of the blended mesh
  DWORD maxFaceInfluences;       // also the length of every group's BoneId
  ID3DXBuffer* boneCombinations;  // groupCount D3DXBONECOMBINATION records
  D3DXMATRIX** boneMatrixLinks;  // per bone, the combined matrix of the frame of its name
  D3DXMATRIX* boneOffsets;       // per bone, a copy of its offset matrix
  DWORD firstSoftwareGroup;      // first group needing more blend matrices than the device has
};
