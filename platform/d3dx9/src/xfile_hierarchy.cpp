// Loading a frame hierarchy from an X file: read and parse the file, then
// hand every frame and mesh to the application's allocator, linking each
// into the tree as soon as it exists so that a failure part-way can
// destroy exactly what was built.
#include <algorithm>
#include <fstream>

#include "xfile_controller_builder.h"
#include "xfile_mesh_builder.h"

namespace xfile {
namespace {

// Reads the file into memory, parses it into a document, reads a model from that and builds the
// frame tree, then the controller if there are animation sets. HierarchyBuilder creates frames and
// mesh containers through the caller's allocator and hooks each into the tree at once. The public
// entry point can therefore undo a failure by destroying whatever hangs from the root.
constexpr std::size_t MaxFileBytes = 256u << 20;

HRESULT ReadWholeFile(LPCSTR path, std::vector<BYTE>& out) {
  std::string name(path);
  // Lets paths written with backslashes open where only a forward slash separates folders.
  std::replace(name.begin(), name.end(), '\\', '/');
  std::ifstream file(name, std::ios::binary | std::ios::ate);
  if (!file) return D3DXFERR_FILENOTFOUND;
  const std::streamoff size = file.tellg();
  // The stream was opened at its end, so the position is the file size; it is checked before any
  // memory is taken for it.
  if (size < 0 || static_cast<unsigned long long>(size) > MaxFileBytes) return D3DXFERR_BADFILE;
  out.resize(static_cast<std::size_t>(size));
  file.seekg(0);
  return file.read(reinterpret_cast<char*>(out.data()), size) ? S_OK : D3DXFERR_BADFILE;
}

LPCSTR NameOrNone(const std::string& name) { return name.empty() ? nullptr : name.c_str(); }

class HierarchyBuilder {
 public:
  HierarchyBuilder(IDirect3DDevice9* device, DWORD options, ID3DXAllocateHierarchy& allocator)
      : device_(device), options_(options), allocator_(allocator) {}

  // The link is the address of the pointer that the next frame goes into. For siblings A and B it
  // starts at the root or the parent's first-child pointer, receives A, then moves to A's sibling
  // pointer and receives B.
  HRESULT BuildChain(const std::vector<FrameSource>& frames, LPD3DXFRAME* link) {
    for (const FrameSource& source : frames) {
      LPD3DXFRAME frame = nullptr;
      HRESULT hr = allocator_.CreateFrame(NameOrNone(source.name), &frame);
      if (FAILED(hr)) return hr;
      if (frame == nullptr) return E_FAIL;
      frame->TransformationMatrix = source.transform;
      // The links are cleared before the frame joins the tree, because destruction after a later
      // failure follows them.
      frame->pMeshContainer = nullptr;
      frame->pFrameSibling = nullptr;
      frame->pFrameFirstChild = nullptr;
      *link = frame;
      if (FAILED(hr = BuildContainers(source.meshes, &frame->pMeshContainer))) return hr;
      if (FAILED(hr = BuildChain(source.children, &frame->pFrameFirstChild))) return hr;
      link = &frame->pFrameSibling;
    }
    return S_OK;
  }

 private:
  HRESULT BuildContainers(const std::vector<MeshSource>& meshes, LPD3DXMESHCONTAINER* link) {
    for (const MeshSource& source : meshes) {
      BuiltMesh built;
      HRESULT hr = BuildMesh(source, device_, options_, built);
      if (FAILED(hr)) return hr;
      const D3DXMESHDATA data{D3DXMESHTYPE_MESH, built.mesh};
      LPD3DXMESHCONTAINER container = nullptr;
      hr = allocator_.CreateMeshContainer(NameOrNone(source.name), &data,
                                          built.materials.empty() ? nullptr : built.materials.data(), nullptr,
                                          static_cast<DWORD>(built.materials.size()), built.adjacency.data(),
                                          built.skin, &container);
      if (FAILED(hr)) return hr;
      // An allocator may decline a mesh by succeeding without a container; the chain then carries
      // on from the same link. A missing frame is an error instead, since meshes and children need
      // it.
      if (container == nullptr) continue;
      container->pNextMeshContainer = nullptr;
      *link = container;
      link = &container->pNextMeshContainer;
    }
    return S_OK;
  }

  IDirect3DDevice9* device_;
  DWORD options_;
  ID3DXAllocateHierarchy& allocator_;
};

HRESULT Load(LPCSTR path, DWORD options, IDirect3DDevice9* device, ID3DXAllocateHierarchy& allocator,
             LPD3DXFRAME* root, LPD3DXANIMATIONCONTROLLER* controller) {
  std::vector<BYTE> bytes;
  HRESULT hr = ReadWholeFile(path, bytes);
  Document document;
  if (SUCCEEDED(hr)) hr = ParseDocument(bytes.data(), bytes.size(), document);
  ModelSource model;
  if (SUCCEEDED(hr)) hr = ReadModel(document, model);
  if (FAILED(hr)) return hr;
  if (model.frames.empty()) return D3DXERR_INVALIDDATA;
  // The tree comes first because the controller looks up its frames by name and writes to their
  // matrices. A file without animation sets succeeds with a null controller.
  if (SUCCEEDED(hr = HierarchyBuilder(device, options, allocator).BuildChain(model.frames, root)) &&
      !model.animationSets.empty()) {
    hr = BuildController(model, *root, controller);
  }
  return hr;
}

}  // namespace
}  // namespace xfile

HRESULT D3DXLoadMeshHierarchyFromXA(LPCSTR Filename, DWORD MeshOptions, IDirect3DDevice9* pD3DDevice,
                                    LPD3DXALLOCATEHIERARCHY pAlloc, ID3DXLoadUserData*,
                                    LPD3DXFRAME* ppFrameHierarchy, LPD3DXANIMATIONCONTROLLER* ppAnimController) {
  // Refused arguments return before either output is written.
  if (Filename == nullptr || pAlloc == nullptr || ppFrameHierarchy == nullptr) return D3DERR_INVALIDCALL;
  *ppFrameHierarchy = nullptr;
  LPD3DXANIMATIONCONTROLLER controller = nullptr;
  const HRESULT hr = xfile::Load(Filename, MeshOptions, pD3DDevice, *pAlloc, ppFrameHierarchy, &controller);
  if (FAILED(hr)) {
    // The root may hold part of a tree, or null if nothing was built, which the destroy loop
    // accepts. No controller needs releasing here, as BuildController leaves null on failure.
    D3DXFrameDestroy(*ppFrameHierarchy, pAlloc);
    *ppFrameHierarchy = nullptr;
  }
  if (ppAnimController != nullptr) {
    *ppAnimController = controller;
  } else if (controller != nullptr) {
    // The controller is built even if the caller passed no place for it, so it has to be released
    // here.
    controller->Release();
  }
  return hr;
}
