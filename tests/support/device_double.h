// A headless Direct3D device on which every call fails the test that made
// it, and memory-backed buffers: the base of the test doubles that record
// what the game asks of a device. A double overrides only the calls the code
// under test makes, so a call it did not expect is a test failure, whether
// or not the caller looks at what it answers.
#pragma once

#include <com_object.h>
#include <d3d9.h>
#include <gtest/gtest.h>

#include <vector>

namespace karnoby_test {

// Fails the running test for a call the double was not written for; the
// caller is answered with a plain failure, as the test has already failed.
inline HRESULT UnexpectedCall(const char* call) {
  // ADD_FAILURE records a failure without stopping the test, so the function goes on to return
  // E_FAIL and the caller's own error path still runs. The text ends with the method's name, for
  // example "unexpected device call: BeginScene".
  ADD_FAILURE() << "unexpected device call: " << call;
  return E_FAIL;
}

// Each method passes its own __func__, so the report names the exact call; moving the bodies into
// one shared helper would lose that name. A derived double such as RecordingDevice replaces single
// methods with working ones and leaves the rest failing. The answers write nothing through the
// caller's pointers, so out parameters keep whatever they held before the call.
class DeviceDouble : public ComObject<IDirect3DDevice9> {
 public:
  HRESULT TestCooperativeLevel() override { return UnexpectedCall(__func__); }
  // The return type has no room for an error code, so the recorded failure is the only sign and
  // the caller simply sees no free texture memory.
  UINT GetAvailableTextureMem() override {
    UnexpectedCall(__func__);
    return 0;
  }
  HRESULT EvictManagedResources() override { return UnexpectedCall(__func__); }
  // The interface pointer is not set on failure. A caller may use it only after checking the
  // result, here and in the other getters that hand out an interface.
  HRESULT GetDirect3D(IDirect3D9**) override { return UnexpectedCall(__func__); }
  HRESULT GetDeviceCaps(D3DCAPS9*) override { return UnexpectedCall(__func__); }
  HRESULT GetDisplayMode(UINT, D3DDISPLAYMODE*) override { return UnexpectedCall(__func__); }
  HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS*) override { return UnexpectedCall(__func__); }
  // With nothing to return, the failed test is the only trace of this call.
  void SetCursorPosition(int, int, DWORD) override { UnexpectedCall(__func__); }
  // The real call answers with the cursor's previous visibility, so FALSE reads as a cursor that
  // was hidden.
  BOOL ShowCursor(BOOL) override {
    UnexpectedCall(__func__);
    return FALSE;
  }
  HRESULT Reset(D3DPRESENT_PARAMETERS*) override { return UnexpectedCall(__func__); }
  HRESULT Present(const RECT*, const RECT*, HWND, const RGNDATA*) override { return UnexpectedCall(__func__); }
  HRESULT GetBackBuffer(UINT, UINT, D3DBACKBUFFER_TYPE, IDirect3DSurface9**) override { return UnexpectedCall(__func__); }
  HRESULT GetRenderTarget(DWORD, IDirect3DSurface9**) override { return UnexpectedCall(__func__); }

  // Neither the texture pointer nor the shared handle is written. A double for code that loads
  // textures must override this even if it only wants to refuse them, as RecordingDevice does by
  // answering D3DERR_OUTOFVIDEOMEMORY, because this answer also fails the test.
  HRESULT CreateTexture(UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DTexture9**, HANDLE*) override {
    return UnexpectedCall(__func__);
  }
  // A double that lets buffers be made can return a MemoryVertexBuffer from its override, which
  // gives the code under test real memory to lock and fill.
  HRESULT CreateVertexBuffer(UINT, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer9**, HANDLE*) override {
    return UnexpectedCall(__func__);
  }
  HRESULT CreateIndexBuffer(UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DIndexBuffer9**, HANDLE*) override {
    return UnexpectedCall(__func__);
  }

  HRESULT BeginScene() override { return UnexpectedCall(__func__); }
  HRESULT EndScene() override { return UnexpectedCall(__func__); }
  HRESULT Clear(DWORD, const D3DRECT*, DWORD, D3DCOLOR, float, DWORD) override { return UnexpectedCall(__func__); }

  HRESULT SetTransform(D3DTRANSFORMSTATETYPE, const D3DMATRIX*) override { return UnexpectedCall(__func__); }
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE, D3DMATRIX*) override { return UnexpectedCall(__func__); }
  HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE, const D3DMATRIX*) override { return UnexpectedCall(__func__); }
  HRESULT SetViewport(const D3DVIEWPORT9*) override { return UnexpectedCall(__func__); }
  HRESULT GetViewport(D3DVIEWPORT9*) override { return UnexpectedCall(__func__); }
  HRESULT SetMaterial(const D3DMATERIAL9*) override { return UnexpectedCall(__func__); }
  HRESULT GetMaterial(D3DMATERIAL9*) override { return UnexpectedCall(__func__); }
  HRESULT SetLight(DWORD, const D3DLIGHT9*) override { return UnexpectedCall(__func__); }
  HRESULT GetLight(DWORD, D3DLIGHT9*) override { return UnexpectedCall(__func__); }
  HRESULT LightEnable(DWORD, BOOL) override { return UnexpectedCall(__func__); }
  HRESULT GetLightEnable(DWORD, BOOL*) override { return UnexpectedCall(__func__); }

  // Render states are not stored here. An override that accepts a state must keep the value itself
  // if the test is to check it later.
  HRESULT SetRenderState(D3DRENDERSTATETYPE, DWORD) override { return UnexpectedCall(__func__); }
  HRESULT GetRenderState(D3DRENDERSTATETYPE, DWORD*) override { return UnexpectedCall(__func__); }
  HRESULT CreateStateBlock(D3DSTATEBLOCKTYPE, IDirect3DStateBlock9**) override { return UnexpectedCall(__func__); }
  HRESULT BeginStateBlock() override { return UnexpectedCall(__func__); }
  HRESULT EndStateBlock(IDirect3DStateBlock9**) override { return UnexpectedCall(__func__); }
  HRESULT GetTexture(DWORD, IDirect3DBaseTexture9**) override { return UnexpectedCall(__func__); }
  HRESULT SetTexture(DWORD, IDirect3DBaseTexture9*) override { return UnexpectedCall(__func__); }
  HRESULT GetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD*) override { return UnexpectedCall(__func__); }
  HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override { return UnexpectedCall(__func__); }
  HRESULT GetSamplerState(DWORD, D3DSAMPLERSTATETYPE, DWORD*) override { return UnexpectedCall(__func__); }
  HRESULT SetSamplerState(DWORD, D3DSAMPLERSTATETYPE, DWORD) override { return UnexpectedCall(__func__); }
  HRESULT ValidateDevice(DWORD*) override { return UnexpectedCall(__func__); }
  HRESULT SetScissorRect(const RECT*) override { return UnexpectedCall(__func__); }
  HRESULT GetScissorRect(RECT*) override { return UnexpectedCall(__func__); }
  HRESULT SetSoftwareVertexProcessing(BOOL) override { return UnexpectedCall(__func__); }
  // FALSE stands for hardware vertex processing. Code that saves the mode, changes it and restores
  // it needs a double that overrides this getter together with the setter, both working on one
  // stored value.
  BOOL GetSoftwareVertexProcessing() override {
    UnexpectedCall(__func__);
    return FALSE;
  }

  HRESULT DrawPrimitive(D3DPRIMITIVETYPE, UINT, UINT) override { return UnexpectedCall(__func__); }
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE, INT, UINT, UINT, UINT, UINT) override { return UnexpectedCall(__func__); }
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE, UINT, const void*, UINT) override { return UnexpectedCall(__func__); }
  // The vertices and indices come straight from the caller's memory in this call, so a double that
  // wants to check them has to copy them before it returns.
  HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE, UINT, UINT, UINT, const void*, D3DFORMAT, const void*,
                                 UINT) override {
    return UnexpectedCall(__func__);
  }
  HRESULT SetFVF(DWORD) override { return UnexpectedCall(__func__); }
  HRESULT GetFVF(DWORD*) override { return UnexpectedCall(__func__); }
  HRESULT SetVertexShader(IDirect3DVertexShader9*) override { return UnexpectedCall(__func__); }
  HRESULT GetVertexShader(IDirect3DVertexShader9**) override { return UnexpectedCall(__func__); }
  HRESULT SetPixelShader(IDirect3DPixelShader9*) override { return UnexpectedCall(__func__); }
  HRESULT GetPixelShader(IDirect3DPixelShader9**) override { return UnexpectedCall(__func__); }
  // A double that overrides this takes no reference on the buffer unless it calls AddRef itself.
  HRESULT SetStreamSource(UINT, IDirect3DVertexBuffer9*, UINT, UINT) override { return UnexpectedCall(__func__); }
  HRESULT GetStreamSource(UINT, IDirect3DVertexBuffer9**, UINT*, UINT*) override { return UnexpectedCall(__func__); }
  HRESULT SetIndices(IDirect3DIndexBuffer9*) override { return UnexpectedCall(__func__); }
  HRESULT GetIndices(IDirect3DIndexBuffer9**) override { return UnexpectedCall(__func__); }
};

// The resource calls no test double is asked.
template <class Interface, D3DRESOURCETYPE Type>
class MemoryResource : public ComObject<Interface> {
 public:
  HRESULT GetDevice(IDirect3DDevice9**) override { return UnexpectedCall(__func__); }
  // The real call returns the previous priority, and 0 is the default one.
  DWORD SetPriority(DWORD) override {
    UnexpectedCall(__func__);
    return 0;
  }
  DWORD GetPriority() override {
    UnexpectedCall(__func__);
    return 0;
  }
  void PreLoad() override { UnexpectedCall(__func__); }
  // The one call here that is answered without failing the test: the type is fixed by the template
  // argument, so it cannot disagree with the buffer's alias.
  D3DRESOURCETYPE GetType() override { return Type; }
};

// A vertex or index buffer backed by memory; each lock's flags go to
// lockFlags when one is given.
template <class Interface, class Desc, D3DRESOURCETYPE Type>
class MemoryBuffer final : public MemoryResource<Interface, Type> {
 public:
  // The parentheses in bytes_(bytes) make a vector of that many zero bytes, so unwritten parts
  // read as 0. The vector is not resized afterwards, which keeps pointers from Lock and Data valid
  // for as long as the buffer lives.
  explicit MemoryBuffer(UINT bytes, std::vector<DWORD>* lockFlags = nullptr) : bytes_(bytes), lockFlags_(lockFlags) {}
  // The size argument is ignored: the pointer gives access from offset to the end of the buffer.
  // On a 96-byte buffer, offset 32 yields a pointer with 64 bytes behind it. The offset must lie
  // within the buffer. Flags are recorded but not acted on, so a lock with D3DLOCK_DISCARD still
  // shows the old contents.
  HRESULT Lock(UINT offset, UINT, void** data, DWORD flags) override {
    if (lockFlags_ != nullptr) lockFlags_->push_back(flags);
    *data = bytes_.data() + offset;
    return S_OK;
  }
  // Writes through the locked pointer land directly in bytes_, so there is nothing to copy back,
  // and locks and unlocks are not matched up.
  HRESULT Unlock() override { return S_OK; }
  HRESULT GetDesc(Desc*) override { return UnexpectedCall(__func__); }
  const BYTE* Data() const { return bytes_.data(); }

 private:
  std::vector<BYTE> bytes_;
  // Borrowed from the test, which must keep the list alive while the buffer can still be locked;
  // null turns the recording off.
  std::vector<DWORD>* lockFlags_;
};
using MemoryVertexBuffer = MemoryBuffer<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC, D3DRTYPE_VERTEXBUFFER>;
using MemoryIndexBuffer = MemoryBuffer<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC, D3DRTYPE_INDEXBUFFER>;

}  // namespace karnoby_test
