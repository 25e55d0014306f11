// The mesh object: vertices and indices in device buffers, one attribute
// per face in memory, and a table of the runs of faces that share an
// attribute, rebuilt whenever the attributes change, so a draw allocates
// nothing.
#include <algorithm>
#include <cmath>
#include <new>

#include <com_object.h>

#include "mesh_local.h"

namespace mesh {
namespace {

// Creates, draws, clones and analyses indexed triangle meshes. D3DXCreateMeshFVF checks its
// arguments and constructs the object, then CreateBuffers makes the device buffers, and a failure
// there releases the half-built mesh. Contents arrive through lock and unlock pairs; unlocking the
// indices or the attributes rebuilds the table that DrawSubset walks. Cloning and adjacency work
// on a copy fetched with ReadMeshData, so they can rewrite it without changing this mesh.
D3DPOOL PoolOf(DWORD options, DWORD managed, DWORD system) {
  // The managed flag wins when both are set, and neither means the default pool.
  if (options & managed) return D3DPOOL_MANAGED;
  if (options & system) return D3DPOOL_SYSTEMMEM;
  return D3DPOOL_DEFAULT;
}

constexpr DWORD VertexSoftwareProcessing = 0x8000;
constexpr DWORD IndexSoftwareProcessing = 0x10000;

class Mesh final : public ComObject<ID3DXMesh> {
 public:
  // The format must already have a valid layout, since the stride is taken from it unchecked. All
  // attributes start at 0, so a new mesh is a single subset.
  Mesh(IDirect3DDevice9* device, DWORD options, DWORD fvf, DWORD faces, DWORD vertices)
      : device_(device), options_(options), fvf_(fvf), stride_(LayoutOf(fvf).stride), faces_(faces),
        vertices_(vertices), attributes_(faces, 0) {
    // The destructor gives this reference back, also when CreateBuffers fails, so it is taken
    // before anything can go wrong.
    device_->AddRef();
  }

  HRESULT CreateBuffers() {
    const DWORD vertexUsage = (options_ & VertexSoftwareProcessing) ? D3DUSAGE_SOFTWAREPROCESSING : 0;
    const DWORD indexUsage = (options_ & IndexSoftwareProcessing) ? D3DUSAGE_SOFTWAREPROCESSING : 0;
    HRESULT hr = device_->CreateVertexBuffer(vertices_ * stride_, vertexUsage, fvf_,
                                             PoolOf(options_, D3DXMESH_VB_MANAGED, D3DXMESH_VB_SYSTEMMEM),
                                             &vertexBuffer_, nullptr);
    if (FAILED(hr)) return hr;
    const UINT indexBytes = (options_ & D3DXMESH_32BIT) ? 4 : 2;
    hr = device_->CreateIndexBuffer(faces_ * 3 * indexBytes, indexUsage,
                                    indexBytes == 4 ? D3DFMT_INDEX32 : D3DFMT_INDEX16,
                                    PoolOf(options_, D3DXMESH_IB_MANAGED, D3DXMESH_IB_SYSTEMMEM), &indexBuffer_,
                                    nullptr);
    if (FAILED(hr)) return hr;
    RebuildAttributeTable();
    return S_OK;
  }

  HRESULT DrawSubset(DWORD attribute) override {
    // An attribute may own several runs, so the loop does not stop at the first match. Face
    // attributes 0, 0, 1, 0 make three ranges, and subset 0 takes two draw calls. An attribute
    // with no faces draws nothing and still succeeds.
    for (const D3DXATTRIBUTERANGE& range : table_) {
      if (range.AttribId != attribute || range.FaceCount == 0) continue;
      device_->SetFVF(fvf_);
      device_->SetStreamSource(0, vertexBuffer_, 0, stride_);
      device_->SetIndices(indexBuffer_);
      // FaceStart counts triangles while the device wants a first index, hence the factor of 3.
      const HRESULT hr = device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, range.VertexStart, range.VertexCount,
                                                       range.FaceStart * 3, range.FaceCount);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }

  DWORD GetNumFaces() override { return faces_; }
  DWORD GetNumVertices() override { return vertices_; }
  DWORD GetFVF() override { return fvf_; }
  DWORD GetNumBytesPerVertex() override { return stride_; }
  DWORD GetOptions() override { return options_; }

  HRESULT GetDevice(IDirect3DDevice9** device) override {
    if (device == nullptr) return D3DERR_INVALIDCALL;
    *device = device_;
    device_->AddRef();
    return S_OK;
  }

  HRESULT CloneMeshFVF(DWORD options, DWORD fvf, IDirect3DDevice9* device, ID3DXMesh** clone) override;

  HRESULT GetVertexBuffer(IDirect3DVertexBuffer9** buffer) override { return HandOut(vertexBuffer_, buffer); }
  HRESULT GetIndexBuffer(IDirect3DIndexBuffer9** buffer) override { return HandOut(indexBuffer_, buffer); }

  HRESULT LockVertexBuffer(DWORD flags, LPVOID* data) override {
    // A zero offset and size lock the whole buffer.
    return data != nullptr ? vertexBuffer_->Lock(0, 0, data, flags) : D3DERR_INVALIDCALL;
  }
  HRESULT UnlockVertexBuffer() override { return vertexBuffer_->Unlock(); }
  HRESULT LockIndexBuffer(DWORD flags, LPVOID* data) override {
    return data != nullptr ? indexBuffer_->Lock(0, 0, data, flags) : D3DERR_INVALIDCALL;
  }
  // The vertex spans of the attribute table follow the indices.
  HRESULT UnlockIndexBuffer() override {
    // The unlock comes first because the rebuild reads the indices back. Only the unlock's result
    // is returned; a failed rebuild shows as an empty table.
    const HRESULT hr = indexBuffer_->Unlock();
    RebuildAttributeTable();
    return hr;
  }

  HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* table, DWORD* size) override {
    if (size == nullptr) return D3DERR_INVALIDCALL;
    // At most *size entries are copied, but *size then receives the full count. A call with a null
    // table therefore tells the caller how much room to provide.
    if (table != nullptr) std::copy(table_.begin(), table_.begin() + std::min<std::size_t>(*size, table_.size()), table);
    *size = static_cast<DWORD>(table_.size());
    return S_OK;
  }

  HRESULT GenerateAdjacency(FLOAT epsilon, DWORD* adjacency) override;

  // The caller writes directly into the attribute vector, which is never resized, so the pointer
  // stays valid as long as the mesh. Draws follow the new values only after UnlockAttributeBuffer
  // has rebuilt the table.
  HRESULT LockAttributeBuffer(DWORD, DWORD** data) override {
    if (data == nullptr) return D3DERR_INVALIDCALL;
    *data = attributes_.data();
    return S_OK;
  }

  HRESULT UnlockAttributeBuffer() override {
    RebuildAttributeTable();
    return S_OK;
  }

 protected:
  ~Mesh() override {
    SafeRelease(indexBuffer_);
    SafeRelease(vertexBuffer_);
    device_->Release();
  }

 private:
  template <class Buffer>
  static HRESULT HandOut(Buffer* buffer, Buffer** out) {
    // The caller gets a reference of its own and has to release it.
    if (out == nullptr) return D3DERR_INVALIDCALL;
    *out = buffer;
    buffer->AddRef();
    return S_OK;
  }

  // One range per run of faces with the same attribute, with the span of
  // vertices its faces use.
  void RebuildAttributeTable();

  IDirect3DDevice9* device_;
  DWORD options_;
  DWORD fvf_;
  UINT stride_;
  DWORD faces_;
  DWORD vertices_;
  IDirect3DVertexBuffer9* vertexBuffer_ = nullptr;
  IDirect3DIndexBuffer9* indexBuffer_ = nullptr;
  std::vector<DWORD> attributes_;
  std::vector<D3DXATTRIBUTERANGE> table_;
};

void Mesh::RebuildAttributeTable() {
  // Clearing before the read means a failure leaves no ranges, and DrawSubset then draws nothing
  // instead of using stale spans.
  table_.clear();
  MeshData data;
  if (FAILED(ReadMeshData(this, data))) return;
  for (DWORD face = 0; face < faces_; ++face) {
    if (table_.empty() || table_.back().AttribId != attributes_[face]) {
      // VertexStart begins at the vertex count, above every valid index, so the first corner
      // always lowers it. A VertexCount of 0 marks a span that is still empty.
      table_.push_back({attributes_[face], face, 0, vertices_, 0});
    }
    D3DXATTRIBUTERANGE& range = table_.back();
    ++range.FaceCount;
    for (int corner = 0; corner < 3; ++corner) {
      const DWORD v = data.indices[face * 3 + corner];
      // The end must be worked out before VertexStart moves, because it depends on the old start.
      // For corners 5, 3 and 9 the span goes from 5 with count 1, to 3 with count 3, to 3 with
      // count 7.
      const DWORD end = range.VertexCount == 0 ? v + 1 : std::max(range.VertexStart + range.VertexCount, v + 1);
      range.VertexStart = std::min(range.VertexStart, v);
      range.VertexCount = end - range.VertexStart;
    }
  }
}

HRESULT Mesh::CloneMeshFVF(DWORD options, DWORD fvf, IDirect3DDevice9* device, ID3DXMesh** clone) {
  if (clone == nullptr) return D3DERR_INVALIDCALL;
  *clone = nullptr;
  const VertexLayout to = LayoutOf(fvf);
  if (!to.valid) return D3DERR_INVALIDCALL;
  MeshData data;
  HRESULT hr = ReadMeshData(this, data);
  if (FAILED(hr)) return hr;
  std::vector<BYTE> converted(std::size_t(vertices_) * to.stride);
  const VertexLayout from = LayoutOf(fvf_);
  for (DWORD v = 0; v < vertices_; ++v) {
    ConvertVertex(data.vertices.data() + std::size_t(v) * stride_, from, converted.data() + std::size_t(v) * to.stride, to);
  }
  data.vertices = std::move(converted);
  ID3DXMesh* made = nullptr;
  // Without a device of its own the clone is made on this mesh's device. The new options and
  // format go through the same checks as for a fresh mesh.
  hr = D3DXCreateMeshFVF(faces_, vertices_, options, fvf, device != nullptr ? device : device_, &made);
  if (FAILED(hr)) return hr;
  hr = WriteMeshData(made, data);
  // The clone is handed over only once it is filled, so after a failure here the caller still sees
  // null.
  if (FAILED(hr)) {
    made->Release();
    return hr;
  }
  *clone = made;
  return S_OK;
}

HRESULT Mesh::GenerateAdjacency(FLOAT epsilon, DWORD* adjacency) {
  if (adjacency == nullptr) return D3DERR_INVALIDCALL;
  MeshData data;
  const HRESULT hr = ReadMeshData(this, data);
  if (FAILED(hr)) return hr;
  // Vertices within epsilon of each other count as one point.
  std::vector<DWORD> point(vertices_);
  // This relies on each vertex starting with its position as three floats.
  const auto position = [&](DWORD v) { return reinterpret_cast<const float*>(data.vertices.data() + std::size_t(v) * stride_); };
  for (DWORD v = 0; v < vertices_; ++v) {
    point[v] = v;
    // Every vertex is compared with all earlier ones, so the cost can grow with the square of the
    // vertex count.
    for (DWORD earlier = 0; earlier < v; ++earlier) {
      const float* a = position(v);
      const float* b = position(earlier);
      // The test is per axis, a box rather than a sphere.
      if (std::abs(a[0] - b[0]) <= epsilon && std::abs(a[1] - b[1]) <= epsilon && std::abs(a[2] - b[2]) <= epsilon) {
        // Taking over the earlier vertex's point lets matches chain. With epsilon 1 and vertices
        // at 0, 0.9 and 1.8 along x, the third matches only the second but still becomes point 0.
        point[v] = point[earlier];
        break;
      }
    }
  }
  // Faces that meet at split vertices now share indices, which lets their common edges be matched.
  // Only the local copy changes.
  for (DWORD& index : data.indices) index = point[index];
  ComputeAdjacency(data.indices.data(), faces_, adjacency);
  return S_OK;
}

}  // namespace
}  // namespace mesh

HRESULT D3DXCreateMeshFVF(DWORD NumFaces, DWORD NumVertices, DWORD Options, DWORD FVF, IDirect3DDevice9* pD3DDevice,
                          LPD3DXMESH* ppMesh) {
  if (ppMesh == nullptr || pD3DDevice == nullptr) return D3DERR_INVALIDCALL;
  *ppMesh = nullptr;
  if (!mesh::LayoutOf(FVF).valid) return D3DERR_INVALIDCALL;
  if (NumFaces == 0 || NumVertices == 0) return D3DXERR_INVALIDMESH;
  // 16-bit indices limit the mesh: 65535 vertices pass and 65536 need D3DXMESH_32BIT.
  if (!(Options & D3DXMESH_32BIT) && NumVertices > 0xFFFF) return D3DXERR_INVALIDMESH;
  auto* made = new (std::nothrow) mesh::Mesh(pD3DDevice, Options, FVF, NumFaces, NumVertices);
  if (made == nullptr) return E_OUTOFMEMORY;
  const HRESULT hr = made->CreateBuffers();
  if (FAILED(hr)) {
    // Releasing also frees a vertex buffer that was made before the index buffer failed.
    made->Release();
    return hr;
  }
  *ppMesh = made;
  return S_OK;
}
