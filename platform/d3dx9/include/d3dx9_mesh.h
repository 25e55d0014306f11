// Meshes, skin information and blended meshes, plus the result codes of the
// X-file loader. Meshes keep their vertices and indices in device buffers
// and their face attributes in memory.
#pragma once

#include <d3d9.h>

#include "d3dx9_math.h"

struct ID3DXBuffer;
struct ID3DXMesh;
struct ID3DXSkinInfo;
using LPD3DXBUFFER = ID3DXBuffer*;
using LPD3DXMESH = ID3DXMesh*;
using LPD3DXSKININFO = ID3DXSkinInfo*;

// Result codes of the X-file loader and the mesh functions.
#define MAKE_D3DXHRESULT(code) MAKE_HRESULT(1, 0x876, code)
constexpr HRESULT D3DXERR_INVALIDMESH = MAKE_D3DXHRESULT(2901);
constexpr HRESULT D3DXERR_SKINNINGNOTSUPPORTED = MAKE_D3DXHRESULT(2903);
constexpr HRESULT D3DXERR_INVALIDDATA = MAKE_D3DXHRESULT(2905);
constexpr HRESULT D3DXFERR_BADFILETYPE = MAKE_D3DXHRESULT(851);
constexpr HRESULT D3DXFERR_BADFILEVERSION = MAKE_D3DXHRESULT(852);
constexpr HRESULT D3DXFERR_BADFILEFLOATSIZE = MAKE_D3DXHRESULT(853);
constexpr HRESULT D3DXFERR_BADFILE = MAKE_D3DXHRESULT(854);
constexpr HRESULT D3DXFERR_PARSEERROR = MAKE_D3DXHRESULT(855);
constexpr HRESULT D3DXFERR_BADFILECOMPRESSION = MAKE_D3DXHRESULT(856);
constexpr HRESULT D3DXFERR_FILENOTFOUND = MAKE_D3DXHRESULT(857);

// Mesh options: buffer pools, index size, processing and optimisation.
constexpr DWORD D3DXMESH_32BIT = 0x001;
constexpr DWORD D3DXMESH_VB_SYSTEMMEM = 0x010;
constexpr DWORD D3DXMESH_VB_MANAGED = 0x020;
constexpr DWORD D3DXMESH_IB_SYSTEMMEM = 0x100;
constexpr DWORD D3DXMESH_IB_MANAGED = 0x200;
constexpr DWORD D3DXMESH_SYSTEMMEM = D3DXMESH_VB_SYSTEMMEM | D3DXMESH_IB_SYSTEMMEM;
constexpr DWORD D3DXMESH_MANAGED = D3DXMESH_VB_MANAGED | D3DXMESH_IB_MANAGED;
constexpr DWORD D3DXMESH_SOFTWAREPROCESSING = 0x18000;
constexpr DWORD D3DXMESHOPT_ATTRSORT = 0x02000000;
constexpr DWORD D3DXMESHOPT_VERTEXCACHE = 0x04000000;
static_assert(D3DXMESH_MANAGED == 0x220 && (D3DXMESH_MANAGED | D3DXMESHOPT_VERTEXCACHE) == 0x4000220);

// The faces of one attribute that lie together in the index buffer.
struct D3DXATTRIBUTERANGE {
  DWORD AttribId;
  DWORD FaceStart;
  DWORD FaceCount;
  DWORD VertexStart;
  DWORD VertexCount;
};

// One group of a blended mesh: the faces of subset g, drawn with the
// world matrices of the bones in BoneId (UINT_MAX marks an empty slot).
struct D3DXBONECOMBINATION {
  DWORD AttribId;
  DWORD FaceStart;
  DWORD FaceCount;
  DWORD VertexStart;
  DWORD VertexCount;
  DWORD* BoneId;
};

struct D3DXMATERIAL {
  D3DMATERIAL9 MatD3D;
  LPSTR pTextureFilename;
};

// A block of memory handed out by D3DX: bone combinations, vertex remaps.
struct ID3DXBuffer : IUnknown {
  virtual LPVOID GetBufferPointer() = 0;
  virtual DWORD GetBufferSize() = 0;
};

struct ID3DXBaseMesh : IUnknown {
  // Draws the faces whose attribute is AttribId, setting the mesh's vertex
  // format, stream and indices on its device (they stay set).
  virtual HRESULT DrawSubset(DWORD AttribId) = 0;
  virtual DWORD GetNumFaces() = 0;
  virtual DWORD GetNumVertices() = 0;
  virtual DWORD GetFVF() = 0;
  virtual DWORD GetNumBytesPerVertex() = 0;
  virtual DWORD GetOptions() = 0;
  // Adds a reference to the device.
  virtual HRESULT GetDevice(IDirect3DDevice9** ppDevice) = 0;
  // A copy in another vertex format: components both formats have are
  // copied, new ones start at zero.
  virtual HRESULT CloneMeshFVF(DWORD Options, DWORD FVF, IDirect3DDevice9* pD3DDevice, ID3DXMesh** ppCloneMesh) = 0;
  // Adds a reference to the buffer.
  virtual HRESULT GetVertexBuffer(IDirect3DVertexBuffer9** ppVB) = 0;
  virtual HRESULT GetIndexBuffer(IDirect3DIndexBuffer9** ppIB) = 0;
  virtual HRESULT LockVertexBuffer(DWORD Flags, LPVOID* ppData) = 0;
  virtual HRESULT UnlockVertexBuffer() = 0;
  virtual HRESULT LockIndexBuffer(DWORD Flags, LPVOID* ppData) = 0;
  virtual HRESULT UnlockIndexBuffer() = 0;
  // pAttribTable null asks only for the number of ranges.
  virtual HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* pAttribTable, DWORD* pAttribTableSize) = 0;
  // Three entries per face: the face across each edge, or 0xFFFFFFFF.
  virtual HRESULT GenerateAdjacency(FLOAT Epsilon, DWORD* pAdjacency) = 0;
};

struct ID3DXMesh : ID3DXBaseMesh {
  // One attribute per face; the attribute table is rebuilt on unlock.
  virtual HRESULT LockAttributeBuffer(DWORD Flags, DWORD** ppData) = 0;
  virtual HRESULT UnlockAttributeBuffer() = 0;
};

struct ID3DXSkinInfo : IUnknown {
  virtual DWORD GetNumBones() = 0;
  virtual HRESULT SetBoneName(DWORD Bone, LPCSTR pName) = 0;
  virtual LPCSTR GetBoneName(DWORD Bone) = 0;
  virtual HRESULT SetBoneOffsetMatrix(DWORD Bone, const D3DXMATRIX* pBoneTransform) = 0;
  virtual D3DXMATRIX* GetBoneOffsetMatrix(DWORD Bone) = 0;
  virtual HRESULT SetBoneInfluence(DWORD Bone, DWORD numInfluences, const DWORD* vertices, const FLOAT* weights) = 0;
  virtual DWORD GetNumBoneInfluences(DWORD Bone) = 0;
  virtual HRESULT GetBoneInfluence(DWORD Bone, DWORD* vertices, FLOAT* weights) = 0;
  virtual HRESULT GetMaxVertexInfluences(DWORD* maxVertexInfluences) = 0;
  virtual DWORD GetFVF() = 0;
  // Splits pMesh into bone groups for non-indexed vertex blending: group g
  // is subset g of the new mesh, its vertices carry one weight per slot but
  // the last, and no group uses more than *pMaxFaceInfl bones. The optional
  // outputs (adjacency, face and vertex remaps) may be null.
  virtual HRESULT ConvertToBlendedMesh(ID3DXMesh* pMesh, DWORD Options, const DWORD* pAdjacencyIn,
                                       LPDWORD pAdjacencyOut, DWORD* pFaceRemap, LPD3DXBUFFER* ppVertexRemap,
                                       DWORD* pMaxFaceInfl, DWORD* pNumBoneCombinations,
                                       LPD3DXBUFFER* ppBoneCombinationTable, LPD3DXMESH* ppMesh) = 0;
};

HRESULT D3DXCreateBuffer(DWORD NumBytes, LPD3DXBUFFER* ppBuffer);
// Fails with D3DXERR_INVALIDMESH for no faces, or for more than 65535
// vertices without D3DXMESH_32BIT.
HRESULT D3DXCreateMeshFVF(DWORD NumFaces, DWORD NumVertices, DWORD Options, DWORD FVF, IDirect3DDevice9* pD3DDevice,
                          LPD3DXMESH* ppMesh);
// Vertex normals from the faces around each vertex; adjacency is unused.
HRESULT D3DXComputeNormals(ID3DXBaseMesh* pMesh, const DWORD* pAdjacency);
UINT D3DXGetFVFVertexSize(DWORD FVF);
HRESULT D3DXCreateSkinInfoFVF(DWORD NumVertices, DWORD FVF, DWORD NumBones, LPD3DXSKININFO* ppSkinInfo);
