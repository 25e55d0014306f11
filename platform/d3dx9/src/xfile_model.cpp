// Reads the frame tree, the meshes hanging on it and the file-wide
// animation data from the top-level objects.
#include <d3dx9_mesh.h>

#include "xfile_model.h"
#include "xfile_values.h"

namespace xfile {
namespace {

// Searches the whole document, so a frame may refer to a mesh that comes later in the file. With
// duplicate names the first one wins.
const DataObject* FindTopLevelMesh(const Document& document, const std::string& name) {
  for (const DataObject& object : document.objects) {
    if (object.type == "Mesh" && object.name == name) return &object;
  }
  return nullptr;
}

// Meshes without triangles draw nothing and are left out.
HRESULT AddMesh(const DataObject& object, const Document& document, FrameSource& frame) {
  MeshSource mesh;
  const HRESULT hr = ReadMesh(object, document, mesh);
  if (FAILED(hr)) return hr;
  if (!mesh.triangles.empty()) frame.meshes.push_back(std::move(mesh));
  return S_OK;
}

// Recurses through nested frames, adding to the output in file order. On failure it stops at once
// and leaves what was read so far in place.
HRESULT ReadFrame(const DataObject& object, const Document& document, FrameSource& out) {
  out.name = object.name;
  // Set before the children are read, so that a frame without a matrix keeps the identity.
  D3DXMatrixIdentity(&out.transform);
  for (const DataObject& child : object.children) {
    HRESULT hr = S_OK;
    if (child.isReference) {
      const DataObject* mesh = FindTopLevelMesh(document, child.name);
      // A reference that matches no top-level mesh is passed over without an error. A mesh that
      // several frames refer to is read anew for each, giving every frame its own copy.
      if (mesh != nullptr) hr = AddMesh(*mesh, document, out);
    } else if (child.type == "FrameTransformMatrix") {
      ValueCursor values(child);
      if (!values.ReadMatrix(out.transform)) hr = D3DXFERR_PARSEERROR;
    } else if (child.type == "Frame") {
      // The child is appended first and filled in place, so the recursion writes straight into the
      // tree.
      hr = ReadFrame(child, document, out.children.emplace_back());
    } else if (child.type == "Mesh") {
      hr = AddMesh(child, document, out);
    }
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT ReadTicksPerSecond(const DataObject& object, ModelSource& out) {
  ValueCursor values(object);
  DWORD ticks = 0;
  // A rate of zero is rejected as a parse error. Without this object the default in ModelSource
  // stands.
  if (!values.ReadDword(ticks) || ticks == 0) return D3DXFERR_PARSEERROR;
  out.ticksPerSecond = ticks;
  return S_OK;
}

// A mesh outside every frame hangs on a frame of its own without a name.
HRESULT ReadLooseMesh(const DataObject& object, const Document& document, ModelSource& out) {
  FrameSource frame;
  D3DXMatrixIdentity(&frame.transform);
  const HRESULT hr = AddMesh(object, document, frame);
  // AddMesh succeeds for a mesh without triangles too, so the check for an empty list keeps a bare
  // frame out of the model.
  if (SUCCEEDED(hr) && !frame.meshes.empty()) out.frames.push_back(std::move(frame));
  return hr;
}

// Looks at every depth, so a reference inside a nested frame counts as well.
bool Mentions(const DataObject& object, const std::string& name) {
  for (const DataObject& child : object.children) {
    if ((child.isReference && child.name == name) || Mentions(child, name)) return true;
  }
  return false;
}

// A top-level mesh that a frame refers to is drawn there, not on its own.
bool IsReferencedByFrame(const Document& document, const std::string& name) {
  // An unnamed mesh cannot be the target of a reference, as the parser rejects references without
  // a name.
  if (name.empty()) return false;
  for (const DataObject& object : document.objects) {
    if (object.type == "Frame" && Mentions(object, name)) return true;
  }
  return false;
}

}  // namespace

// Starts from an empty model and takes the top-level objects in file order. The first failure ends
// the read, and the output then holds only part of the model.
HRESULT ReadModel(const Document& document, ModelSource& out) {
  out = ModelSource{};
  for (const DataObject& object : document.objects) {
    HRESULT hr = S_OK;
    if (object.type == "Frame") {
      hr = ReadFrame(object, document, out.frames.emplace_back());
    } else if (object.type == "Mesh" && !IsReferencedByFrame(document, object.name)) {
      hr = ReadLooseMesh(object, document, out);
    } else if (object.type == "AnimTicksPerSecond") {
      hr = ReadTicksPerSecond(object, out);
    } else if (object.type == "AnimationSet") {
      hr = ReadAnimationSet(object, out.animationSets.emplace_back());
    }
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace xfile
