// What the templates of an X file mean: frames, meshes with their
// materials and skin weights, and animation sets, read from the object
// tree into plain records before any device object is made.
#pragma once

#include <string>
#include <vector>

#include <d3dx9_math.h>

#include "xfile_document.h"

namespace xfile {

struct MaterialSource {
  D3DMATERIAL9 material{};
  std::string textureFile;  // as written in the file; empty when none
};

// One triangle of a mesh after fan triangulation of its faces.
struct TriangleSource {
  DWORD positions[3];  // indices into MeshSource::positions
  DWORD normals[3];    // indices into MeshSource::normals, when the mesh has them
  DWORD material;      // index into MeshSource::materials (0 when there are none)
};

struct BoneSource {
  std::string frameName;
  std::vector<DWORD> positions;  // indices into MeshSource::positions
  std::vector<float> weights;
  D3DXMATRIX offset;
};

struct MeshSource {
  std::string name;
  std::vector<D3DXVECTOR3> positions;
  std::vector<D3DXVECTOR3> normals;
  std::vector<D3DXVECTOR2> textureCoords;  // one per position, or none
  std::vector<TriangleSource> triangles;
  std::vector<MaterialSource> materials;
  std::vector<BoneSource> bones;
  bool hasNormals = false;
  bool hasSkin = false;  // an XSkinMeshHeader or any SkinWeights
};

struct FrameSource {
  std::string name;
  D3DXMATRIX transform;  // identity unless the file gives a FrameTransformMatrix
  std::vector<MeshSource> meshes;
  std::vector<FrameSource> children;
};

struct VectorKey {
  double ticks;
  D3DXVECTOR3 value;
};

struct RotationKey {
  double ticks;
  D3DXQUATERNION value;
};

struct AnimationSource {
  std::string frameName;
  std::vector<VectorKey> scales;
  std::vector<RotationKey> rotations;
  std::vector<VectorKey> translations;
};

struct AnimationSetSource {
  std::string name;
  std::vector<AnimationSource> animations;
};

struct ModelSource {
  std::vector<FrameSource> frames;  // the top-level frames, in file order
  std::vector<AnimationSetSource> animationSets;
  double ticksPerSecond = 4800.0;
};

// Reads every template the loader understands; other objects are skipped.
HRESULT ReadModel(const Document& document, ModelSource& out);

HRESULT ReadMesh(const DataObject& object, const Document& document, MeshSource& out);
HRESULT ReadAnimationSet(const DataObject& object, AnimationSetSource& out);

}  // namespace xfile
