// Vertex and index buffers. Their bytes stay in memory, where draws read
// them through OpenGL's client arrays, so every pool locks the same way.
#pragma once

#include <vector>

#include "resource.h"

namespace d3d9 {

// The bytes and lock rules both kinds of buffer share.
class BufferStorage {
 public:
  explicit BufferStorage(UINT size) : bytes_(size) {}
  // SizeToLock 0 locks to the end. Locks nest.
  HRESULT Lock(UINT offset, UINT size, void** outData);
  HRESULT Unlock();
  const BYTE* Data() const { return bytes_.data(); }
  UINT Size() const { return static_cast<UINT>(bytes_.size()); }

 private:
  std::vector<BYTE> bytes_;
  UINT locks_ = 0;
};

class VertexBuffer9 final : public Resource<IDirect3DVertexBuffer9> {
 public:
  VertexBuffer9(Device9* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
      : Resource(device, pool, usage), storage_(length), fvf_(fvf) {}

  D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
  HRESULT Lock(UINT offset, UINT size, void** data, DWORD) override { return storage_.Lock(offset, size, data); }
  HRESULT Unlock() override { return storage_.Unlock(); }
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

  const BufferStorage& Storage() const { return storage_; }

 protected:
  bool ImplementsInterface(REFIID riid) const override {
    return riid == IID_IDirect3DVertexBuffer9 || riid == IID_IDirect3DResource9;
  }

 private:
  ~VertexBuffer9() override { Owner()->ForgetVertexBuffer(this); }

  BufferStorage storage_;
  DWORD fvf_;
};

class IndexBuffer9 final : public Resource<IDirect3DIndexBuffer9> {
 public:
  IndexBuffer9(Device9* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool)
      : Resource(device, pool, usage), storage_(length), format_(format) {}

  D3DRESOURCETYPE GetType() override { return D3DRTYPE_INDEXBUFFER; }
  HRESULT Lock(UINT offset, UINT size, void** data, DWORD) override { return storage_.Lock(offset, size, data); }
  HRESULT Unlock() override { return storage_.Unlock(); }
  HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override;

  const BufferStorage& Storage() const { return storage_; }
  D3DFORMAT Format() const { return format_; }

 protected:
  bool ImplementsInterface(REFIID riid) const override {
    return riid == IID_IDirect3DIndexBuffer9 || riid == IID_IDirect3DResource9;
  }

 private:
  ~IndexBuffer9() override { Owner()->ForgetIndexBuffer(this); }

  BufferStorage storage_;
  D3DFORMAT format_;
};

}  // namespace d3d9
