// Frame hierarchies loaded from X files, keyframed animation sets and the
// animation controller that poses a hierarchy from them.
#pragma once

#include <d3d9.h>

#include "d3dx9_math.h"
#include "d3dx9_mesh.h"

struct ID3DXAnimationSet;
struct ID3DXKeyframedAnimationSet;
struct ID3DXAnimationController;
struct ID3DXAnimationCallbackHandler;
struct ID3DXLoadUserData;
using LPD3DXANIMATIONSET = ID3DXAnimationSet*;
using LPD3DXKEYFRAMEDANIMATIONSET = ID3DXKeyframedAnimationSet*;
using LPD3DXANIMATIONCONTROLLER = ID3DXAnimationController*;

enum D3DXMESHDATATYPE : DWORD {
  D3DXMESHTYPE_MESH = 1,
  D3DXMESHTYPE_PMESH = 2,
  D3DXMESHTYPE_PATCHMESH = 3,
};

struct D3DXMESHDATA {
  D3DXMESHDATATYPE Type;
  ID3DXMesh* pMesh;
};

// Effect instances of a file are not loaded; the record exists for the
// allocator's signature.
struct D3DXEFFECTINSTANCE {
  LPSTR pEffectFilename;
  DWORD NumDefaults;
  void* pDefaults;
};

struct D3DXMESHCONTAINER {
  LPSTR Name;
  D3DXMESHDATA MeshData;
  D3DXMATERIAL* pMaterials;
  D3DXEFFECTINSTANCE* pEffects;
  DWORD NumMaterials;
  DWORD* pAdjacency;
  ID3DXSkinInfo* pSkinInfo;
  D3DXMESHCONTAINER* pNextMeshContainer;
};
using LPD3DXMESHCONTAINER = D3DXMESHCONTAINER*;

struct D3DXFRAME {
  LPSTR Name;
  D3DXMATRIX TransformationMatrix;
  D3DXMESHCONTAINER* pMeshContainer;
  D3DXFRAME* pFrameSibling;
  D3DXFRAME* pFrameFirstChild;
};
using LPD3DXFRAME = D3DXFRAME*;

// Implemented by the application: makes and frees the frames and mesh
// containers of a hierarchy. CreateFrame comes first; the loader then fills
// in the frame's matrix and links. The loader holds its own references on
// the mesh and skin only for the duration of CreateMeshContainer.
struct ID3DXAllocateHierarchy {
  virtual HRESULT CreateFrame(LPCSTR Name, LPD3DXFRAME* ppNewFrame) = 0;
  virtual HRESULT CreateMeshContainer(LPCSTR Name, const D3DXMESHDATA* pMeshData, const D3DXMATERIAL* pMaterials,
                                      const D3DXEFFECTINSTANCE* pEffectInstances, DWORD NumMaterials,
                                      const DWORD* pAdjacency, LPD3DXSKININFO pSkinInfo,
                                      LPD3DXMESHCONTAINER* ppNewMeshContainer) = 0;
  virtual HRESULT DestroyFrame(LPD3DXFRAME pFrameToFree) = 0;
  virtual HRESULT DestroyMeshContainer(LPD3DXMESHCONTAINER pMeshContainerToFree) = 0;

 protected:
  ~ID3DXAllocateHierarchy() = default;
};
using LPD3DXALLOCATEHIERARCHY = ID3DXAllocateHierarchy*;

enum D3DXPLAYBACK_TYPE : DWORD {
  D3DXPLAY_LOOP = 0,
  D3DXPLAY_ONCE = 1,
  D3DXPLAY_PINGPONG = 2,
};

struct D3DXKEY_VECTOR3 {
  FLOAT Time;  // in ticks of the set
  D3DXVECTOR3 Value;
};

struct D3DXKEY_QUATERNION {
  FLOAT Time;
  D3DXQUATERNION Value;
};

// A set of animations, each the scale, rotation and translation of one
// named output over time. Positions are in seconds.
struct ID3DXAnimationSet : IUnknown {
  virtual LPCSTR GetName() = 0;
  // Seconds from the first tick to the last key of any animation.
  virtual double GetPeriod() = 0;
  // The position within one period that a track position maps to.
  virtual double GetPeriodicPosition(double Position) = 0;
  virtual UINT GetNumAnimations() = 0;
  virtual HRESULT GetAnimationNameByIndex(UINT Index, LPCSTR* ppName) = 0;
  virtual HRESULT GetAnimationIndexByName(LPCSTR pName, UINT* pIndex) = 0;
  // Scale and translation interpolate linearly, rotation spherically.
  virtual HRESULT GetSRT(double PeriodicPosition, UINT Animation, D3DXVECTOR3* pScale, D3DXQUATERNION* pRotation,
                         D3DXVECTOR3* pTranslation) = 0;
};

struct ID3DXKeyframedAnimationSet : ID3DXAnimationSet {
  virtual D3DXPLAYBACK_TYPE GetPlaybackType() = 0;
  virtual double GetSourceTicksPerSecond() = 0;
  // Keys are copied; each list is sorted by time. pIndex may be null.
  virtual HRESULT RegisterAnimationSRTKeys(LPCSTR pName, UINT NumScaleKeys, UINT NumRotationKeys,
                                           UINT NumTranslationKeys, const D3DXKEY_VECTOR3* pScaleKeys,
                                           const D3DXKEY_QUATERNION* pRotationKeys,
                                           const D3DXKEY_VECTOR3* pTranslationKeys, DWORD* pIndex) = 0;
};

// Plays animation sets on tracks and writes the blended pose of every
// registered output. A track's position advances with AdvanceTime; an
// output that no enabled track animates gets back the matrix it had when
// it was registered, so a pose never depends on earlier calls.
struct ID3DXAnimationController : IUnknown {
  virtual UINT GetMaxNumAnimationOutputs() = 0;
  virtual UINT GetMaxNumAnimationSets() = 0;
  virtual UINT GetMaxNumTracks() = 0;
  virtual HRESULT RegisterAnimationOutput(LPCSTR pName, D3DXMATRIX* pMatrix, D3DXVECTOR3* pScale,
                                          D3DXQUATERNION* pRotation, D3DXVECTOR3* pTranslation) = 0;
  virtual HRESULT RegisterAnimationSet(LPD3DXANIMATIONSET pAnimSet) = 0;
  virtual UINT GetNumAnimationSets() = 0;
  // Sets are numbered in the order they were registered; adds a reference.
  virtual HRESULT GetAnimationSet(UINT Index, LPD3DXANIMATIONSET* ppAnimationSet) = 0;
  virtual HRESULT GetAnimationSetByName(LPCSTR szName, LPD3DXANIMATIONSET* ppAnimationSet) = 0;
  virtual HRESULT AdvanceTime(double TimeDelta, ID3DXAnimationCallbackHandler* pCallbackHandler) = 0;
  virtual HRESULT ResetTime() = 0;
  virtual double GetTime() = 0;
  virtual HRESULT SetTrackAnimationSet(UINT Track, LPD3DXANIMATIONSET pAnimSet) = 0;
  // Adds a reference to the returned set.
  virtual HRESULT GetTrackAnimationSet(UINT Track, LPD3DXANIMATIONSET* ppAnimSet) = 0;
  virtual HRESULT SetTrackEnable(UINT Track, BOOL Enable) = 0;
  virtual HRESULT SetTrackPosition(UINT Track, double Position) = 0;
  virtual HRESULT SetTrackSpeed(UINT Track, FLOAT Speed) = 0;
  virtual HRESULT SetTrackWeight(UINT Track, FLOAT Weight) = 0;
};

HRESULT D3DXCreateKeyframedAnimationSet(LPCSTR pName, double TicksPerSecond, D3DXPLAYBACK_TYPE Playback,
                                        UINT NumAnimations, UINT NumCallbackKeys, const void* pCallbackKeys,
                                        LPD3DXKEYFRAMEDANIMATIONSET* ppAnimationSet);
HRESULT D3DXCreateAnimationController(UINT MaxNumAnimationOutputs, UINT MaxNumAnimationSets, UINT MaxNumTracks,
                                      UINT MaxNumEvents, LPD3DXANIMATIONCONTROLLER* ppAnimController);

// Loads the frames, meshes, skins and animation sets of an X file (text,
// binary or compressed). The controller is null when the file has no
// animation. On failure everything built so far is destroyed through the
// allocator and both outputs are null.
HRESULT D3DXLoadMeshHierarchyFromXA(LPCSTR Filename, DWORD MeshOptions, IDirect3DDevice9* pD3DDevice,
                                    LPD3DXALLOCATEHIERARCHY pAlloc, ID3DXLoadUserData* pUserDataLoader,
                                    LPD3DXFRAME* ppFrameHierarchy, LPD3DXANIMATIONCONTROLLER* ppAnimController);
// Destroys every mesh container and frame of the tree through the allocator.
HRESULT D3DXFrameDestroy(LPD3DXFRAME pFrameRoot, LPD3DXALLOCATEHIERARCHY pAlloc);
// The frame of that exact name in the whole tree, or null.
LPD3DXFRAME D3DXFrameFind(const D3DXFRAME* pFrameRoot, LPCSTR Name);
