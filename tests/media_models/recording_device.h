// A test device that keeps vertex and index buffers in memory and records
// the calls a model draw makes, so the draw order can be checked without a
// window. Only the calls models make do anything; the rest answer E_NOTIMPL.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <com_object.h>
#include <d3d9.h>

namespace model_tests {

// A vertex or index buffer backed by memory.
template <class Interface, class Desc>
class MemoryBuffer final : public ComObject<Interface> {
 public:
  // The storage starts zeroed and keeps this size for life, so pointers handed out by Lock stay
  // valid until the buffer is destroyed.
  explicit MemoryBuffer(UINT bytes) : bytes_(bytes) {}
  // The offset is in bytes. The requested size and the flags are ignored, and writes go straight
  // into the storage, which is why Unlock has nothing to do.
  HRESULT Lock(UINT offset, UINT, void** data, DWORD) override {
    *data = bytes_.data() + offset;
    return S_OK;
  }
  HRESULT Unlock() override { return S_OK; }
  HRESULT GetDesc(Desc*) override { return E_NOTIMPL; }
  HRESULT GetDevice(IDirect3DDevice9**) override { return E_NOTIMPL; }
  DWORD SetPriority(DWORD) override { return 0; }
  DWORD GetPriority() override { return 0; }
  void PreLoad() override {}
  D3DRESOURCETYPE GetType() override { return D3DRESOURCETYPE{}; }
  // Lets a test read the contents without going through Lock.
  const BYTE* Data() const { return bytes_.data(); }

 private:
  std::vector<BYTE> bytes_;
};
using MemoryVertexBuffer = MemoryBuffer<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC>;
using MemoryIndexBuffer = MemoryBuffer<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC>;

class RecordingDevice final : public ComObject<IDirect3DDevice9> {
 public:
  // All capabilities start at zero except the blend matrix count, so a model that consults another
  // capability sees it as unsupported.
  RecordingDevice() : caps_{} { caps_.MaxVertexBlendMatrices = 4; }

  // Affects later GetDeviceCaps calls and anyone holding the reference from Caps(). Call it before
  // loading a model whose choice between hardware and software passes should depend on the count.
  void SetBlendMatrices(DWORD count) { caps_.MaxVertexBlendMatrices = count; }
  const D3DCAPS9& Caps() const { return caps_; }
  // One line per recorded call, e.g. "blend 1", "draw sw 0 3 0 1".
  std::vector<std::string> calls;
  // Indexed by transform state. World matrices start at state 256, so the array holds world
  // matrices 0 to 3 in its last four places, enough for the default of four blend matrices.
  D3DMATRIX transforms[260] = {};
  // The last value set for D3DRS_VERTEXBLEND, so a test can check what state a draw leaves behind.
  DWORD vertexBlend = 0;
  // Read by DrawIndexedPrimitive to mark draws made while software processing is on.
  BOOL software = FALSE;
  // Counts vertex and index buffers together; the call log mentions vertex buffers only.
  int buffersMade = 0;

  HRESULT GetDeviceCaps(D3DCAPS9* caps) override {
    *caps = caps_;
    return S_OK;
  }
  // The new buffer is handed to the caller, who must release it as with any COM object. A software
  // processing buffer is logged as "vertex buffer sw", which shows whether a model made a software
  // copy.
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD, D3DPOOL, IDirect3DVertexBuffer9** out, HANDLE*) override {
    *out = new MemoryVertexBuffer(length);
    ++buffersMade;
    calls.push_back(std::string("vertex buffer") + ((usage & D3DUSAGE_SOFTWAREPROCESSING) ? " sw" : ""));
    return S_OK;
  }
  // Index buffers are counted but not logged, so they do not disturb comparisons of the call list.
  HRESULT CreateIndexBuffer(UINT length, DWORD, D3DFORMAT, D3DPOOL, IDirect3DIndexBuffer9** out, HANDLE*) override {
    *out = new MemoryIndexBuffer(length);
    ++buffersMade;
    return S_OK;
  }
  // Texture creation fails and leaves the output pointer untouched, so code under test must cope
  // with having no texture.
  HRESULT CreateTexture(UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DTexture9**, HANDLE*) override {
    return E_NOTIMPL;
  }
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override {
    // A state of 260 or more is logged but its matrix is not kept. State 257, the second world
    // matrix, is both stored and logged as "transform 257".
    if (state < 260) transforms[state] = *matrix;
    calls.push_back("transform " + std::to_string(state));
    return S_OK;
  }
  // Gives back the last matrix stored for the state, or all zeros if none was set, not the
  // identity a real device starts with.
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override {
    *matrix = transforms[state];
    return S_OK;
  }
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
    // Other render states succeed without a trace, so a test cannot see them here and the log
    // holds just the blend changes.
    if (state == D3DRS_VERTEXBLEND) {
      vertexBlend = value;
      calls.push_back("blend " + std::to_string(value));
    }
    return S_OK;
  }
  HRESULT GetRenderState(D3DRENDERSTATETYPE, DWORD*) override { return E_NOTIMPL; }
  HRESULT SetMaterial(const D3DMATERIAL9* material) override {
    char text[64];
    // Only the diffuse colour is logged, rounded to two decimals: opaque red gives "material 1.00
    // 0.00 0.00 1.00". Materials that differ elsewhere look the same in the log.
    std::snprintf(text, sizeof text, "material %.2f %.2f %.2f %.2f", material->Diffuse.r, material->Diffuse.g,
                  material->Diffuse.b, material->Diffuse.a);
    calls.push_back(text);
    return S_OK;
  }
  HRESULT SetTexture(DWORD, IDirect3DBaseTexture9* texture) override {
    // Records just whether a texture was bound. The stage is dropped, and the pointer is neither
    // kept nor given a reference.
    calls.push_back(texture != nullptr ? "texture" : "no texture");
    return S_OK;
  }
  HRESULT SetSoftwareVertexProcessing(BOOL on) override {
    // The flag outlasts the call, so every later draw is marked " sw" until it is switched off.
    software = on;
    calls.push_back(on ? "software on" : "software off");
    return S_OK;
  }
  BOOL GetSoftwareVertexProcessing() override { return software; }
  // This and the two binding calls below succeed silently. They must not fail, since a draw needs
  // them, but logging them would bury the order of the calls that tests compare.
  HRESULT SetFVF(DWORD) override { return S_OK; }
  HRESULT SetStreamSource(UINT, IDirect3DVertexBuffer9*, UINT, UINT) override { return S_OK; }
  HRESULT SetIndices(IDirect3DIndexBuffer9*) override { return S_OK; }
  // The primitive type and base vertex are left out of the log. "draw sw 0 3 0 1" means a software
  // draw of three vertices from vertex 0, with one triangle from index 0.
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE, INT, UINT minVertex, UINT vertices, UINT startIndex,
                               UINT triangles) override {
    calls.push_back(std::string("draw") + (software ? " sw " : " ") + std::to_string(minVertex) + " " +
                    std::to_string(vertices) + " " + std::to_string(startIndex) + " " + std::to_string(triangles));
    return S_OK;
  }

  // From here on nothing is recorded and output parameters are left unwritten. Methods that return
  // an HRESULT report E_NOTIMPL, so a caller that checks results notices when it relies on one of
  // them.
  HRESULT TestCooperativeLevel() override { return E_NOTIMPL; }
  UINT GetAvailableTextureMem() override { return 0; }
  HRESULT EvictManagedResources() override { return E_NOTIMPL; }
  HRESULT GetDirect3D(IDirect3D9**) override { return E_NOTIMPL; }
  HRESULT GetDisplayMode(UINT, D3DDISPLAYMODE*) override { return E_NOTIMPL; }
  HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS*) override { return E_NOTIMPL; }
  void SetCursorPosition(int, int, DWORD) override { return; }
  BOOL ShowCursor(BOOL) override { return FALSE; }
  HRESULT Reset(D3DPRESENT_PARAMETERS*) override { return E_NOTIMPL; }
  HRESULT Present(const RECT*, const RECT*, HWND, const RGNDATA*) override { return E_NOTIMPL; }
  HRESULT GetBackBuffer(UINT, UINT, D3DBACKBUFFER_TYPE, IDirect3DSurface9**) override { return E_NOTIMPL; }
  HRESULT GetRenderTarget(DWORD, IDirect3DSurface9**) override { return E_NOTIMPL; }
  HRESULT BeginScene() override { return E_NOTIMPL; }
  HRESULT EndScene() override { return E_NOTIMPL; }
  HRESULT Clear(DWORD, const D3DRECT*, DWORD, D3DCOLOR, float, DWORD) override { return E_NOTIMPL; }
  HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE, const D3DMATRIX*) override { return E_NOTIMPL; }
  HRESULT SetViewport(const D3DVIEWPORT9*) override { return E_NOTIMPL; }
  HRESULT GetViewport(D3DVIEWPORT9*) override { return E_NOTIMPL; }
  HRESULT GetMaterial(D3DMATERIAL9*) override { return E_NOTIMPL; }
  HRESULT SetLight(DWORD, const D3DLIGHT9*) override { return E_NOTIMPL; }
  HRESULT GetLight(DWORD, D3DLIGHT9*) override { return E_NOTIMPL; }
  HRESULT LightEnable(DWORD, BOOL) override { return E_NOTIMPL; }
  HRESULT GetLightEnable(DWORD, BOOL*) override { return E_NOTIMPL; }
  HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE, IDirect3DStateBlock9**) override { return E_NOTIMPL; }
  HRESULT BeginStateBlock() override { return E_NOTIMPL; }
  HRESULT EndStateBlock(IDirect3DStateBlock9**) override { return E_NOTIMPL; }
  HRESULT GetTexture(DWORD, IDirect3DBaseTexture9**) override { return E_NOTIMPL; }
  HRESULT GetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD*) override { return E_NOTIMPL; }
  HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override { return E_NOTIMPL; }
  HRESULT GetSamplerState(DWORD, D3DSAMPLERSTATETYPE, DWORD*) override { return E_NOTIMPL; }
  HRESULT SetSamplerState(DWORD, D3DSAMPLERSTATETYPE, DWORD) override { return E_NOTIMPL; }
  HRESULT ValidateDevice(DWORD*) override { return E_NOTIMPL; }
  HRESULT SetScissorRect(const RECT*) override { return E_NOTIMPL; }
  HRESULT GetScissorRect(RECT*) override { return E_NOTIMPL; }
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE, UINT, UINT) override { return E_NOTIMPL; }
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE, UINT, const void*, UINT) override { return E_NOTIMPL; }
  HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE, UINT, UINT, UINT, const void*, D3DFORMAT, const void*, UINT) override { return E_NOTIMPL; }
  HRESULT GetFVF(DWORD*) override { return E_NOTIMPL; }
  HRESULT SetVertexShader(IDirect3DVertexShader9*) override { return E_NOTIMPL; }
  HRESULT GetVertexShader(IDirect3DVertexShader9**) override { return E_NOTIMPL; }
  HRESULT SetPixelShader(IDirect3DPixelShader9*) override { return E_NOTIMPL; }
  HRESULT GetPixelShader(IDirect3DPixelShader9**) override { return E_NOTIMPL; }
  HRESULT GetStreamSource(UINT, IDirect3DVertexBuffer9**, UINT*, UINT*) override { return E_NOTIMPL; }
  HRESULT GetIndices(IDirect3DIndexBuffer9**) override { return E_NOTIMPL; }

 private:
  // The single copy of the capabilities behind both Caps() and GetDeviceCaps.
  D3DCAPS9 caps_;
};

}  // namespace model_tests
