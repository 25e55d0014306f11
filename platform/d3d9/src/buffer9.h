// Vertex and index buffers. Their bytes stay in memory, where Lock hands
// them out and where the CPU reads them (bounds, pre-transformed and blended
// vertices). Default and managed buffers also keep an OpenGL buffer object,
// brought up to date when the last lock ends, which draws read.
#pragma once

#include <vector>

#include "resource.h"

namespace d3d9 {

// The bytes and lock rules both kinds of buffer share.
class BufferStorage {
 public:
  // `target` is GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER.
  BufferStorage(Device9* device, GLenum target, UINT size, D3DPOOL pool, DWORD usage);
  ~BufferStorage();
  BufferStorage(const BufferStorage&) = delete;
  BufferStorage& operator=(const BufferStorage&) = delete;

  // SizeToLock 0 locks to the end. Locks nest; the last unlock uploads what the writable ones covered.
  HRESULT Lock(UINT offset, UINT size, DWORD flags, void** outData);
  HRESULT Unlock();
  const BYTE* Data() const { return bytes_.data(); }
  UINT Size() const { return static_cast<UINT>(bytes_.size()); }
  // The buffer object draws read, 0 for buffers kept in memory only, and
  // for vertex buffers the vertex array object holding the arrays pointed into it.
  GLuint Object() const { return object_; }
  GLuint VertexArray() const { return vertexArray_; }

 private:
  void Upload();

  Device9* device_;
  GLenum target_;
  std::vector<BYTE> bytes_;
  UINT locks_ = 0;
  GLuint object_ = 0;
  GLuint vertexArray_ = 0;
  GLenum usage_;
  // The bytes written under the locks since the last upload; begin == end when none.
  UINT writtenBegin_ = 0;
  UINT writtenEnd_ = 0;
};

class VertexBuffer9 final : public Resource<IDirect3DVertexBuffer9> {
 public:
  VertexBuffer9(Device9* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
      : Resource(device, pool, usage), storage_(device, GL_ARRAY_BUFFER, length, pool, usage), fvf_(fvf) {}

  D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
  HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override {
    return storage_.Lock(offset, size, flags, data);
  }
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
      : Resource(device, pool, usage),
        storage_(device, GL_ELEMENT_ARRAY_BUFFER, length, pool, usage),
        format_(format) {}

  D3DRESOURCETYPE GetType() override { return D3DRTYPE_INDEXBUFFER; }
  HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override {
    return storage_.Lock(offset, size, flags, data);
  }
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
