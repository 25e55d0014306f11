// Texture levels, locking and upload.
#include "texture9.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "direct3d9.h"
#include "surface9.h"

namespace d3d9 {

// Keeps a texture's contents in an OpenGL texture and lends them to the CPU for the length of a
// lock. Create sizes, uploads and drops each level; LockRect reads a level back, and UnlockRect
// uploads it unless the lock was read-only, then drops the bytes again. Formats with unstored bits
// skip the reading back and the dropping, so their memory copy stays the master. Uploads and reads
// need the device's context current and this texture bound first. Bind is the drawing side and
// resends sampler parameters only when they changed.
HRESULT Texture9::Create(Device9* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                         D3DPOOL pool, Texture9** outTexture) {
  const TextureFormatInfo* info = FindTextureFormat(format);
  const AdapterInfo& adapter = device->Adapter();
  if (info == nullptr || (info->needsS3tc && !adapter.s3tc)) return D3DERR_INVALIDCALL;
  const auto maxSize = static_cast<UINT>(adapter.maxTextureSize);
  if (width == 0 || height == 0 || width > maxSize || height > maxSize) return D3DERR_INVALIDCALL;
  // Any other usage, such as a render target, is refused.
  if ((usage & ~(D3DUSAGE_DYNAMIC | D3DUSAGE_SOFTWAREPROCESSING)) != 0) return D3DERR_INVALIDCALL;
  const UINT fullChain = FullChainLevels(width, height);
  // Zero asks for the full chain, and a larger count is cut to it, so there is at least one level
  // from here on.
  if (levels == 0 || levels > fullChain) levels = fullChain;
  auto* texture = new Texture9(device, *info, pool, usage);
  for (UINT level = 0; level < levels; ++level) {
    const UINT w = LevelExtent(width, level);
    const UINT h = LevelExtent(height, level);
    // The vector starts zero-filled, so the first upload gives the level defined contents.
    texture->levels_.push_back({w, h, std::vector<BYTE>(ImageSize(*info, w, h)), false, false, nullptr});
  }
  device->MakeCurrent();
  glGenTextures(1, &texture->texture_);
  device->GlState().BindTextureForUpload(texture->texture_);
  // OpenGL's default maximum is far higher, and a chain that stops early would count as incomplete
  // under mipmap filtering. Three levels set it to 2.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
  for (UINT level = 0; level < levels; ++level) {
    texture->Upload(level);
    texture->DropTexels(level);
  }
  *outTexture = texture;
  return D3D_OK;
}

Texture9::Texture9(Device9* device, const TextureFormatInfo& format, D3DPOOL pool, DWORD usage)
    : Resource(device, pool, usage), format_(format) {}

Texture9::~Texture9() {
  // The device forgets the texture before its OpenGL name goes. The base destructor, which
  // detaches the resource, runs after this body, so the owner is still usable here.
  Owner()->ForgetTexture(this);
  Owner()->MakeCurrent();
  Owner()->GlState().DeleteTexture(texture_);
}

bool Texture9::ImplementsInterface(REFIID riid) const {
  return riid == IID_IDirect3DTexture9 || riid == IID_IDirect3DBaseTexture9 || riid == IID_IDirect3DResource9;
}

DWORD Texture9::SetLOD(DWORD lod) {
  // Only managed textures have a level of detail to choose.
  if (Pool() != D3DPOOL_MANAGED) return 0;
  // Clamped to the last level, so asking for 9 on a five-level texture stores 4. The old value is
  // returned, and the next Bind notices the change.
  return std::exchange(lod_, std::min<DWORD>(lod, GetLevelCount() - 1));
}

HRESULT Texture9::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
  if (level >= levels_.size() || desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = {format_.format,       D3DRTYPE_SURFACE,     Usage(), Pool(), D3DMULTISAMPLE_NONE, 0,
           levels_[level].width, levels_[level].height};
  return D3D_OK;
}

HRESULT Texture9::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) {
  if (level >= levels_.size() || surface == nullptr) return D3DERR_INVALIDCALL;
  std::unique_ptr<LevelSurface>& slot = levels_[level].surface;
  // Made on first request and kept, so later calls return the same surface. It holds no counted
  // reference to the texture, which avoids a cycle.
  if (!slot) slot = std::make_unique<LevelSurface>(this, level);
  slot->AddRef();
  *surface = slot.get();
  return D3D_OK;
}

bool Texture9::Lockable() const { return Pool() != D3DPOOL_DEFAULT || (Usage() & D3DUSAGE_DYNAMIC) != 0; }

HRESULT Texture9::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  if (level >= levels_.size() || locked == nullptr || !Lockable()) return D3DERR_INVALIDCALL;
  Level& image = levels_[level];
  if (image.locked) return D3DERR_INVALIDCALL;
  const RECT whole = {0, 0, static_cast<LONG>(image.width), static_cast<LONG>(image.height)};
  const RECT area = rect != nullptr ? *rect : whole;
  if (area.left < 0 || area.top < 0 || area.left >= area.right || area.top >= area.bottom || area.right > whole.right ||
      area.bottom > whole.bottom) {
    return D3DERR_INVALIDCALL;
  }
  // The pitch spans the whole level even for a partial rectangle, because the caller gets a
  // pointer into the full image.
  const UINT pitch = RowPitch(format_, image.width);
  size_t offset;
  if (IsBlockCompressed(format_)) {
    // Compressed levels lock whole 4x4 blocks.
    if (area.left % 4 != 0 || area.top % 4 != 0) return D3DERR_INVALIDCALL;
    // With a pitch of 128 and 8 bytes per block, left 8 and top 4 give 1 * 128 + 2 * 8 = 144.
    offset = static_cast<size_t>(area.top / 4) * pitch + static_cast<size_t>(area.left / 4) * format_.bytesPerBlock;
  } else {
    offset = static_cast<size_t>(area.top) * pitch + static_cast<size_t>(area.left) * format_.bytesPerPixel;
  }
  image.locked = true;
  image.lockedReadOnly = (flags & D3DLOCK_READONLY) != 0;
  // Needed even for a small rectangle: unlocking uploads the whole level, so the bytes outside the
  // rectangle must be the current ones. It may also reallocate the texels, so the pointer below is
  // taken afterwards.
  ReadBack(level);
  locked->Pitch = static_cast<INT>(pitch);
  locked->pBits = image.texels.data() + offset;
  return D3D_OK;
}

HRESULT Texture9::UnlockRect(UINT level) {
  if (level >= levels_.size() || !levels_[level].locked) return D3DERR_INVALIDCALL;
  levels_[level].locked = false;
  if (!levels_[level].lockedReadOnly) {
    Owner()->MakeCurrent();
    Owner()->GlState().BindTextureForUpload(texture_);
    Upload(level);
  }
  // Comes after the upload, which reads these bytes. For formats that drop them, the pointer given
  // out by LockRect ends here.
  DropTexels(level);
  return D3D_OK;
}

// The OpenGL texture keeps the contents, through Reset too, so a level's
// bytes live in memory only while it is locked, unless OpenGL would lose
// some of their bits.
void Texture9::ReadBack(UINT level) {
  Level& image = levels_[level];
  // The memory copy has been kept since Create; reading back would overwrite the bits OpenGL does
  // not store.
  if (HasUnstoredBits(format_)) return;
  image.texels.resize(ImageSize(format_, image.width, image.height));
  Owner()->MakeCurrent();
  Owner()->GlState().BindTextureForUpload(texture_);
  if (IsBlockCompressed(format_)) {
    gl.GetCompressedTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), image.texels.data());
    return;
  }
  // From here on this name hides the outer gl used above for the compressed call.
  GlStateCache& gl = Owner()->GlState();
  // OpenGL's default alignment of 4 would pad rows: three pixels of 2 bytes take 6 bytes but would
  // be written 8 apart.
  gl.PixelStore(GL_PACK_ALIGNMENT, 1);
  gl.PixelStore(GL_PACK_ROW_LENGTH, 0);
  glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), format_.pixelFormat, format_.pixelType,
                image.texels.data());
}

void Texture9::DropTexels(UINT level) {
  // Swapping with an empty vector frees the storage, where clear would keep the capacity.
  if (!HasUnstoredBits(format_)) std::vector<BYTE>().swap(levels_[level].texels);
}

// Expects the texture bound; levels are tightly packed in memory, top row first,
// which is also OpenGL's first row (v = 0 and t = 0 both address memory row 0).
void Texture9::Upload(UINT level) {
  const Level& image = levels_[level];
  const auto width = static_cast<GLsizei>(image.width);
  const auto height = static_cast<GLsizei>(image.height);
  if (IsBlockCompressed(format_)) {
    gl.CompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), format_.internalFormat, width, height, 0,
                            static_cast<GLsizei>(image.texels.size()), image.texels.data());
    return;
  }
  GlStateCache& gl = Owner()->GlState();
  gl.PixelStore(GL_UNPACK_ALIGNMENT, 1);
  gl.PixelStore(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(format_.internalFormat), width, height, 0,
               format_.pixelFormat, format_.pixelType, image.texels.data());
}

void Texture9::Bind(GlStateCache& gl, GLuint unit, const DWORD* samplerStates) {
  gl.BindTexture(unit, texture_);
  // samplerApplied_ forces the first call through even if the states equal the zeroed record. The
  // comparison reads D3DSAMP_STATE_COUNT values, so the caller must pass a full set.
  const bool unchanged = samplerApplied_ && appliedLod_ == lod_ &&
                         std::memcmp(appliedSampler_, samplerStates, sizeof appliedSampler_) == 0;
  if (unchanged) return;
  // Sampler states are the texture's own parameters, set on the unit it is bound to.
  gl.ActiveTexture(unit);
  ApplySampler(samplerStates);
  std::memcpy(appliedSampler_, samplerStates, sizeof appliedSampler_);
  appliedLod_ = lod_;
  samplerApplied_ = true;
}

}  // namespace d3d9
