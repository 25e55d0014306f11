// Buffer locking, upload and descriptions.
#include "buffer9.h"

#include <algorithm>

namespace d3d9 {

BufferStorage::BufferStorage(Device9* device, GLenum target, UINT size, D3DPOOL pool, DWORD usage)
    : device_(device),
      target_(target),
      bytes_(size),
      usage_((usage & D3DUSAGE_DYNAMIC) != 0 ? GL_STREAM_DRAW : GL_STATIC_DRAW) {
  // Buffers of the other pools stop here with object_ still 0. That zero makes Upload and the
  // destructor skip OpenGL.
  if (pool != D3DPOOL_DEFAULT && pool != D3DPOOL_MANAGED) return;
  device_->MakeCurrent();
  gl.GenBuffers(1, &object_);
  device_->GlState().BindBuffer(target_, object_);
  // This fixes the object's size, which Upload's partial writes rely on.
  gl.BufferData(target_, static_cast<GLsizeiptr>(bytes_.size()), bytes_.data(), usage_);
  if (target_ == GL_ARRAY_BUFFER) gl.GenVertexArrays(1, &vertexArray_);
}

BufferStorage::~BufferStorage() {
  if (object_ == 0) return;
  device_->MakeCurrent();
  if (vertexArray_ != 0) device_->GlState().DeleteVertexArray(vertexArray_);
  device_->GlState().DeleteBuffer(object_);
}

HRESULT BufferStorage::Lock(UINT offset, UINT size, DWORD flags, void** outData) {
  if (outData == nullptr) return D3DERR_INVALIDCALL;
  *outData = nullptr;
  // Subtracting avoids the wrap that offset + size could suffer: in a 100-byte buffer, offset 90
  // with size 0xFFFFFFF0 is refused because only 10 bytes remain.
  if (offset > bytes_.size() || size > bytes_.size() - offset) return D3DERR_INVALIDCALL;
  ++locks_;
  if ((flags & D3DLOCK_READONLY) == 0) {
    // The written range grows to span all writable locks: 0 to 16 and then 32 to 48 become 0 to
    // 48. Read-only locks leave it alone, so they cause no upload.
    const UINT end = size == 0 ? Size() : offset + size;
    const bool none = writtenBegin_ == writtenEnd_;
    writtenBegin_ = none ? offset : std::min(writtenBegin_, offset);
    writtenEnd_ = none ? end : std::max(writtenEnd_, end);
  }
  *outData = bytes_.data() + offset;
  return D3D_OK;
}

HRESULT BufferStorage::Unlock() {
  if (locks_ == 0) return D3DERR_INVALIDCALL;
  // Uploading waits for the outermost unlock, since until then a caller may still be writing
  // through its pointer.
  if (--locks_ == 0) Upload();
  return D3D_OK;
}

// A whole buffer is given new storage, so that OpenGL never waits for draws
// still reading the old contents.
void BufferStorage::Upload() {
  if (object_ != 0 && writtenBegin_ != writtenEnd_) {
    device_->MakeCurrent();
    device_->GlState().BindBuffer(target_, object_);
    if (writtenBegin_ == 0 && writtenEnd_ == Size()) {
      gl.BufferData(target_, static_cast<GLsizeiptr>(bytes_.size()), bytes_.data(), usage_);
    } else {
      gl.BufferSubData(target_, writtenBegin_, writtenEnd_ - writtenBegin_, bytes_.data() + writtenBegin_);
    }
  }
  // Cleared for memory-only buffers too, so the next lock starts a fresh range.
  writtenBegin_ = writtenEnd_ = 0;
}

HRESULT VertexBuffer9::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = {D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, Usage(), Pool(), storage_.Size(), fvf_};
  return D3D_OK;
}

HRESULT IndexBuffer9::GetDesc(D3DINDEXBUFFER_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = {format_, D3DRTYPE_INDEXBUFFER, Usage(), Pool(), storage_.Size()};
  return D3D_OK;
}

}  // namespace d3d9
