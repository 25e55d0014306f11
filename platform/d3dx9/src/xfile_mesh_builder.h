// Turns a mesh read from an X file into what the allocator receives: the
// device mesh, its skin information, materials and adjacency.
#pragma once

#include <vector>

#include <d3dx9_anim.h>

#include "xfile_model.h"

namespace xfile {

struct BuiltMesh {
  BuiltMesh() = default;
  BuiltMesh(const BuiltMesh&) = delete;
  BuiltMesh& operator=(const BuiltMesh&) = delete;
  ~BuiltMesh();

  ID3DXMesh* mesh = nullptr;
  ID3DXSkinInfo* skin = nullptr;                 // none for an unskinned mesh
  std::vector<D3DXMATERIAL> materials;          // texture names point into the source
  std::vector<DWORD> adjacency;                 // three per face
};

// Vertices are split where a position has several normals; texture
// coordinates and skin weights follow their position.
HRESULT BuildMesh(const MeshSource& source, IDirect3DDevice9* device, DWORD options, BuiltMesh& out);

}  // namespace xfile
