// Creating textures and buffers.
#include "buffer9.h"
#include "device9.h"
#include "texture9.h"

namespace d3d9 {

namespace {

// Creates textures, vertex buffers and index buffers. Each method sets the caller's pointer to
// null before checking the other arguments, so a refused call leaves null there and not a stale
// pointer. Textures go through Texture9::Create, whose result is passed on; the buffers are
// constructed here once their checks have passed.
bool ValidPool(D3DPOOL pool) {
  return pool == D3DPOOL_DEFAULT || pool == D3DPOOL_MANAGED || pool == D3DPOOL_SYSTEMMEM || pool == D3DPOOL_SCRATCH;
}

// The usage bits both buffer methods accept; one bit outside this set fails the call.
constexpr DWORD kBufferUsages =
    D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC | D3DUSAGE_SOFTWAREPROCESSING | D3DUSAGE_DONOTCLIP | D3DUSAGE_POINTS;

}  // namespace

HRESULT Device9::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                               IDirect3DTexture9** texture, HANDLE* shared) {
  if (texture == nullptr) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  // Dynamic textures belong in the default pool; sharing between devices does not exist here.
  if (!ValidPool(pool) || shared != nullptr) return D3DERR_INVALIDCALL;
  // Only the managed pool is refused: a dynamic texture in system memory or scratch goes on to
  // Texture9::Create.
  if ((usage & D3DUSAGE_DYNAMIC) != 0 && pool == D3DPOOL_MANAGED) return D3DERR_INVALIDCALL;
  Texture9* created = nullptr;
  const HRESULT result = Texture9::Create(this, width, height, levels, usage, format, pool, &created);
  if (SUCCEEDED(result)) *texture = created;
  return result;
}

HRESULT Device9::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                                    HANDLE* shared) {
  if (buffer == nullptr) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  VertexLayout layout;
  if (length == 0 || !ValidPool(pool) || shared != nullptr || (usage & ~kBufferUsages) != 0) {
    return D3DERR_INVALIDCALL;
  }
  // An fvf of 0 declares no format and skips the test. Otherwise the code must decode and one
  // whole vertex must fit: position with diffuse colour takes 12 + 4 = 16 bytes, so a length of 15
  // fails.
  if (fvf != 0 && (!DecodeFvf(fvf, &layout) || length < layout.size)) return D3DERR_INVALIDCALL;
  *buffer = new VertexBuffer9(this, length, usage, fvf, pool);
  return D3D_OK;
}

HRESULT Device9::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                   IDirect3DIndexBuffer9** buffer, HANDLE* shared) {
  if (buffer == nullptr) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  if (length == 0 || !ValidPool(pool) || shared != nullptr || (usage & ~kBufferUsages) != 0) {
    return D3DERR_INVALIDCALL;
  }
  if (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32) return D3DERR_INVALIDCALL;
  *buffer = new IndexBuffer9(this, length, usage, format, pool);
  return D3D_OK;
}

}  // namespace d3d9
