// The rendering device: Direct3D's fixed-function pipeline drawn with
// OpenGL into a back buffer of its own, shown on the window by Present.
#pragma once

#include <SDL.h>
#include <com_object.h>
#include <d3d9.h>

#include <memory>
#include <optional>
#include <vector>

#include "adapter_probe.h"
#include "device_state.h"
#include "dirty_groups.h"
#include "gl_context.h"
#include "gl_pipeline.h"
#include "gl_state_cache.h"
#include "render_target.h"
#include "vertex_format.h"
#include "vertex_stream.h"

namespace d3d9 {

class Direct3D9;
class StateBlock9;
class BackBufferSurface;

class Device9 final : public ComObject<IDirect3DDevice9> {
 public:
  static HRESULT Create(Direct3D9* direct3d, HWND focusWindow, DWORD behaviorFlags, D3DPRESENT_PARAMETERS* parameters,
                        Device9** outDevice);

  // Device and presentation (device9.cpp, device9_frame.cpp, device9_reset.cpp).
  HRESULT TestCooperativeLevel() override;
  UINT GetAvailableTextureMem() override;
  HRESULT EvictManagedResources() override;
  HRESULT GetDirect3D(IDirect3D9** outDirect3d) override;
  HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
  HRESULT GetDisplayMode(UINT swapChain, D3DDISPLAYMODE* mode) override;
  HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* parameters) override;
  void SetCursorPosition(int x, int y, DWORD flags) override;
  BOOL ShowCursor(BOOL show) override;
  HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
  HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow, const RGNDATA* dirty) override;
  HRESULT GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface) override;
  HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) override;

  // Resources (device9_resources.cpp).
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture9** texture, HANDLE* shared) override;
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                             HANDLE* shared) override;
  HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, IDirect3DIndexBuffer9** buffer,
                            HANDLE* shared) override;

  // Scene and clearing (device9_frame.cpp).
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) override;

  // Transforms, viewport, material and lights (device9_transforms.cpp).
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) override;
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) override;
  HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) override;
  HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
  HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
  HRESULT SetMaterial(const D3DMATERIAL9* material) override;
  HRESULT GetMaterial(D3DMATERIAL9* material) override;
  HRESULT SetLight(DWORD index, const D3DLIGHT9* light) override;
  HRESULT GetLight(DWORD index, D3DLIGHT9* light) override;
  HRESULT LightEnable(DWORD index, BOOL enable) override;
  HRESULT GetLightEnable(DWORD index, BOOL* enable) override;

  // States (device9_states.cpp) and state blocks (device9_state_blocks.cpp).
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
  HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE type, IDirect3DStateBlock9** block) override;
  HRESULT BeginStateBlock() override;
  HRESULT EndStateBlock(IDirect3DStateBlock9** block) override;
  HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) override;
  HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
  HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
  HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) override;
  HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
  HRESULT ValidateDevice(DWORD* passes) override;
  HRESULT SetScissorRect(const RECT* rect) override;
  HRESULT GetScissorRect(RECT* rect) override;
  HRESULT SetSoftwareVertexProcessing(BOOL software) override;
  BOOL GetSoftwareVertexProcessing() override;

  // Drawing (device9_draw.cpp) and its inputs (device9_streams.cpp).
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitives) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount, UINT startIndex,
                               UINT primitives) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitives, const void* vertices, UINT stride) override;
  HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT primitives,
                                 const void* indices, D3DFORMAT indexFormat, const void* vertices,
                                 UINT stride) override;
  HRESULT SetFVF(DWORD fvf) override;
  HRESULT GetFVF(DWORD* fvf) override;
  HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
  HRESULT GetVertexShader(IDirect3DVertexShader9** shader) override;
  HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override;
  HRESULT GetPixelShader(IDirect3DPixelShader9** shader) override;
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) override;
  HRESULT GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset, UINT* stride) override;
  HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) override;
  HRESULT GetIndices(IDirect3DIndexBuffer9** buffer) override;

  // For the device's own objects.
  void AttachResource(D3DPOOL pool);
  void DetachResource(D3DPOOL pool);
  void AttachStateBlock() { ++liveStateBlocks_; }
  void DetachStateBlock() { --liveStateBlocks_; }
  // Clears every binding of an object that is going away.
  void ForgetTexture(Texture9* texture);
  void ForgetVertexBuffer(VertexBuffer9* buffer);
  void ForgetIndexBuffer(IndexBuffer9* buffer);
  // Makes the device's context current before any OpenGL call.
  void MakeCurrent() { context_.MakeCurrent(); }
  // Every OpenGL state write of the device and its objects goes through this copy.
  GlStateCache& GlState() { return glState_; }
  const DeviceState& State() const { return state_; }
  const D3DPRESENT_PARAMETERS& PresentParameters() const { return present_; }
  RenderTarget& BackBuffer() { return backBuffer_; }
  const AdapterInfo& Adapter() const;
  // Loss as a display would cause it; see d3d9_simulation.h.
  void SimulateLoss();

 protected:
  bool ImplementsInterface(REFIID riid) const override { return riid == IID_IDirect3DDevice9; }

 private:
  enum class Loss { kNone, kLost, kNotReset };

  Device9(Direct3D9* direct3d, HWND focusWindow, DWORD behaviorFlags);
  ~Device9() override;

  // Creation and Reset (device9_reset.cpp).
  HRESULT ValidatePresentParameters(D3DPRESENT_PARAMETERS* parameters) const;
  HRESULT ApplyPresentParameters(const D3DPRESENT_PARAMETERS& parameters);
  void ApplyDisplayMode(const D3DPRESENT_PARAMETERS& parameters);
  void RestoreDefaultState();
  bool CreateWhiteTexture();
  static void ObserveWindowEvent(const SDL_Event& event, void* device);

  // Drawing (device9_draw.cpp).
  struct DrawSource;
  HRESULT Draw(const DrawSource& source);
  // Sets the groups of OpenGL state marked since the last draw, and the textures.
  void ApplyDirtyStates(const DrawShape& shape);
  // True when the bound stream's buffer holds vertices first to last whole.
  bool StreamHolds(long long firstVertex, long long lastVertex) const;
  // `count` vertices of the bound stream from `firstVertex` on.
  VertexStream::Source StreamVertices(UINT firstVertex, UINT count) const;
  bool Drawable() const { return loss_ == Loss::kNone; }

  // The target of a Set* call: the block being recorded, or the device.
  DeviceState& Target();
  StateSet* Recorded();
  // Marks groups of dirty_groups.h for the next draw, unless the change went into a recorded block.
  void Touch(unsigned groups);

  Direct3D9* direct3d_;
  D3DDEVICE_CREATION_PARAMETERS creation_;
  D3DPRESENT_PARAMETERS present_{};
  SDL_Window* window_ = nullptr;
  GlContext context_;
  RenderTarget backBuffer_;
  std::unique_ptr<BackBufferSurface> backBufferSurface_;
  GlStateCache glState_;
  unsigned dirty_ = kDirtyAll;
  std::optional<ShapeKey> drawnShape_;
  UINT stageSets_[kStageCount] = {};
  UINT activeStages_ = 0;
  VertexStream vertexStream_;
  GLuint whiteTexture_ = 0;
  UINT textureUnits_ = 1;
  int maxLights_ = 0;
  DeviceState state_;
  StateBlock9* recording_ = nullptr;
  Loss loss_ = Loss::kNone;
  bool lossWaitsForFocus_ = false;
  bool inScene_ = false;
  bool softwareVertexProcessing_ = false;
  bool cursorShown_ = false;
  int liveDefaultResources_ = 0;
  int liveStateBlocks_ = 0;
};

}  // namespace d3d9
