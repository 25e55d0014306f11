// Reads a Mesh object and its children (normals, texture coordinates,
// material list, skin header and weights). Faces are polygons; each is
// split into a fan of triangles that keep the face's material and the
// normals of its corners.
#include <d3dx9_mesh.h>

#include "xfile_model.h"
#include "xfile_values.h"

namespace xfile {
namespace {

constexpr HRESULT BadValue = D3DXFERR_PARSEERROR;

// The corners of one face, as read.
using Face = std::vector<DWORD>;

// Serves both position faces and normal faces; the limit is the size of the list that the indices
// point into. Checking each index here lets later code use them without further tests.
bool ReadFaces(ValueCursor& values, std::size_t indexLimit, std::vector<Face>& out) {
  DWORD count = 0;
  if (!values.ReadCount(count, 4)) return false;
  out.resize(count);
  for (Face& face : out) {
    DWORD corners = 0;
    // Fewer than three corners make no triangle, so such a face fails the whole read.
    if (!values.ReadCount(corners, 1) || corners < 3) return false;
    face.resize(corners);
    for (DWORD& index : face) {
      if (!values.ReadDword(index) || index >= indexLimit) return false;
    }
  }
  return true;
}

bool ReadVectors(ValueCursor& values, std::vector<D3DXVECTOR3>& out) {
  DWORD count = 0;
  if (!values.ReadCount(count, 3)) return false;
  out.resize(count);
  for (D3DXVECTOR3& v : out) {
    if (!values.ReadVector(v)) return false;
  }
  return true;
}

// A face with n corners gives n - 2 triangles, all sharing its first corner: {4, 5, 6, 7} becomes
// (4, 5, 6) and (4, 6, 7). Normals and material start at 0 and are filled in when the child
// objects are read.
void Triangulate(const std::vector<Face>& faces, MeshSource& mesh) {
  for (const Face& face : faces) {
    for (std::size_t i = 1; i + 1 < face.size(); ++i) {
      mesh.triangles.push_back({{face[0], face[i], face[i + 1]}, {0, 0, 0}, 0});
    }
  }
}

// Walks the triangles face by face, as Triangulate made them.
template <class Visit>
void ForEachFaceTriangle(const std::vector<Face>& faces, Visit visit) {
  std::size_t triangle = 0;
  for (std::size_t f = 0; f < faces.size(); ++f) {
    for (std::size_t i = 1; i + 1 < faces[f].size(); ++i) visit(f, i, triangle++);
  }
}

// Normals have faces of their own, which must match the position faces in number and in corners
// per face, since the fan of the one is applied to the other.
HRESULT ReadNormals(const DataObject& object, const std::vector<Face>& faces, MeshSource& mesh) {
  ValueCursor values(object);
  std::vector<Face> normalFaces;
  if (!ReadVectors(values, mesh.normals) || !ReadFaces(values, mesh.normals.size(), normalFaces)) return BadValue;
  if (normalFaces.size() != faces.size()) return BadValue;
  for (std::size_t f = 0; f < faces.size(); ++f) {
    // Without this check, a normal face with fewer corners than its position face would be read
    // past its end below.
    if (normalFaces[f].size() != faces[f].size()) return BadValue;
  }
  ForEachFaceTriangle(faces, [&](std::size_t f, std::size_t i, std::size_t t) {
    const Face& corners = normalFaces[f];
    mesh.triangles[t].normals[0] = corners[0];
    mesh.triangles[t].normals[1] = corners[i];
    mesh.triangles[t].normals[2] = corners[i + 1];
  });
  // Set only after every triangle has its normals, as the mesh builder reads them once this flag
  // is on.
  mesh.hasNormals = true;
  return S_OK;
}

HRESULT ReadTextureCoords(const DataObject& object, MeshSource& mesh) {
  ValueCursor values(object);
  DWORD count = 0;
  // There must be at least one pair per position. Surplus pairs are ignored, so the list ends up
  // exactly as long as the positions and can share their indices.
  if (!values.ReadCount(count, 2) || count < mesh.positions.size()) return BadValue;
  mesh.textureCoords.resize(mesh.positions.size());
  for (D3DXVECTOR2& uv : mesh.textureCoords) {
    if (!values.ReadFloat(uv.x) || !values.ReadFloat(uv.y)) return BadValue;
  }
  return S_OK;
}

HRESULT ReadMaterial(const DataObject& object, MaterialSource& out) {
  ValueCursor values(object);
  D3DMATERIAL9& m = out.material;
  // The values have no labels, so the reads must keep this order: diffuse, power, specular,
  // emissive. Ambient is not read and stays zero.
  if (!values.ReadColor(m.Diffuse, true) || !values.ReadFloat(m.Power) || !values.ReadColor(m.Specular, false) ||
      !values.ReadColor(m.Emissive, false)) {
    return BadValue;
  }
  for (const DataObject& child : object.children) {
    // Both spellings are accepted; if several are present, the last one gives the name.
    if (child.type == "TextureFilename" || child.type == "TextureFileName") {
      ValueCursor name(child);
      if (!name.ReadString(out.textureFile)) return BadValue;
    }
  }
  return S_OK;
}

const DataObject* FindTopLevel(const Document& document, const std::string& type, const std::string& name) {
  for (const DataObject& object : document.objects) {
    if (object.type == type && object.name == name) return &object;
  }
  return nullptr;
}

// Runs in two steps: the values assign a material index to each face, then the child objects
// supply the materials those indices mean.
HRESULT ReadMaterialList(const DataObject& object, const Document& document, const std::vector<Face>& faces,
                         MeshSource& mesh) {
  ValueCursor values(object);
  DWORD materialCount = 0;
  DWORD indexCount = 0;
  if (!values.ReadDword(materialCount) || !values.ReadCount(indexCount, 1)) return BadValue;
  std::vector<DWORD> faceMaterials(indexCount);
  for (DWORD& index : faceMaterials) {
    // With a material count of zero no index can pass, so only an empty index list is accepted
    // then.
    if (!values.ReadDword(index) || index >= materialCount) return BadValue;
  }
  // A short list repeats its last entry (a single entry covers every face).
  const DWORD last = faceMaterials.empty() ? 0 : faceMaterials.back();
  // For five faces the list {0, 2} becomes {0, 2, 2, 2, 2}. An empty list gives 0 throughout, and
  // one that is too long is cut.
  faceMaterials.resize(faces.size(), last);
  ForEachFaceTriangle(faces, [&](std::size_t f, std::size_t, std::size_t t) { mesh.triangles[t].material = faceMaterials[f]; });

  for (const DataObject& child : object.children) {
    // Materials beyond the declared count are ignored; too few of them fail at the end.
    if (mesh.materials.size() == materialCount) break;
    // A material is either written inline or referred to by name. A reference that finds no
    // top-level material is an error, whereas inline children of other types are skipped.
    const DataObject* material = child.isReference ? FindTopLevel(document, "Material", child.name) : &child;
    if (material == nullptr) return BadValue;
    if (material->type != "Material") continue;
    HRESULT hr = ReadMaterial(*material, mesh.materials.emplace_back());
    if (FAILED(hr)) return hr;
  }
  return mesh.materials.size() == materialCount ? S_OK : BadValue;
}

// The values come in blocks: the frame name, the count, all position indices, all weights, and
// last the offset matrix. Index i and weight i belong together.
HRESULT ReadSkinWeights(const DataObject& object, MeshSource& mesh) {
  ValueCursor values(object);
  BoneSource& bone = mesh.bones.emplace_back();
  DWORD count = 0;
  if (!values.ReadString(bone.frameName) || !values.ReadCount(count, 2)) return BadValue;
  bone.positions.resize(count);
  bone.weights.resize(count);
  for (DWORD& index : bone.positions) {
    if (!values.ReadDword(index) || index >= mesh.positions.size()) return BadValue;
  }
  for (float& weight : bone.weights) {
    if (!values.ReadFloat(weight)) return BadValue;
  }
  mesh.hasSkin = true;
  return values.ReadMatrix(bone.offset) ? S_OK : BadValue;
}

// Sends each child to its reader. Types not listed here succeed without effect, so they do not
// stop the mesh from loading.
HRESULT ReadMeshChild(const DataObject& child, const Document& document, const std::vector<Face>& faces,
                      MeshSource& mesh) {
  if (child.type == "MeshNormals") return ReadNormals(child, faces, mesh);
  if (child.type == "MeshTextureCoords") return ReadTextureCoords(child, mesh);
  if (child.type == "MeshMaterialList") return ReadMaterialList(child, document, faces, mesh);
  if (child.type == "SkinWeights") return ReadSkinWeights(child, mesh);
  // Only the header's presence matters here; its values are not read.
  if (child.type == "XSkinMeshHeader") mesh.hasSkin = true;
  return S_OK;
}

}  // namespace

HRESULT ReadMesh(const DataObject& object, const Document& document, MeshSource& out) {
  out = MeshSource{};
  out.name = object.name;
  ValueCursor values(object);
  std::vector<Face> faces;
  if (!ReadVectors(values, out.positions) || !ReadFaces(values, out.positions.size(), faces)) return BadValue;
  // Must come before the children, because the normals and the material list write into the
  // triangles made here.
  Triangulate(faces, out);
  for (const DataObject& child : object.children) {
    const HRESULT hr = ReadMeshChild(child, document, faces, out);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace xfile
