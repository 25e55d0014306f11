// A test device that keeps vertex and index buffers in memory and records
// the calls a model draw makes, so the draw order can be checked without a
// window. Only the calls models make do anything.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/device_double.h"

namespace model_tests {

class RecordingDevice final : public karnoby_test::DeviceDouble {
 public:
  RecordingDevice() : caps_{} { caps_.MaxVertexBlendMatrices = 4; }

  void SetBlendMatrices(DWORD count) { caps_.MaxVertexBlendMatrices = count; }
  const D3DCAPS9& Caps() const { return caps_; }
  // One line per recorded call, e.g. "blend 1", "draw sw 0 3 0 1".
  std::vector<std::string> calls;
  D3DMATRIX transforms[260] = {};
  DWORD vertexBlend = 0;
  BOOL software = FALSE;
  int buffersMade = 0;

  HRESULT GetDeviceCaps(D3DCAPS9* caps) override {
    *caps = caps_;
    return S_OK;
  }
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD, D3DPOOL, IDirect3DVertexBuffer9** out, HANDLE*) override {
    *out = new karnoby_test::MemoryVertexBuffer(length);
    ++buffersMade;
    calls.push_back(std::string("vertex buffer") + ((usage & D3DUSAGE_SOFTWAREPROCESSING) ? " sw" : ""));
    return S_OK;
  }
  // The device keeps no textures: a model's textures fail to load, and it
  // draws untextured, as on a device short of memory.
  HRESULT CreateTexture(UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DTexture9**, HANDLE*) override {
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  HRESULT CreateIndexBuffer(UINT length, DWORD, D3DFORMAT, D3DPOOL, IDirect3DIndexBuffer9** out, HANDLE*) override {
    *out = new karnoby_test::MemoryIndexBuffer(length);
    ++buffersMade;
    return S_OK;
  }
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override {
    if (state < 260) transforms[state] = *matrix;
    calls.push_back("transform " + std::to_string(state));
    return S_OK;
  }
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override {
    *matrix = transforms[state];
    return S_OK;
  }
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
    if (state == D3DRS_VERTEXBLEND) {
      vertexBlend = value;
      calls.push_back("blend " + std::to_string(value));
    }
    return S_OK;
  }
  HRESULT SetMaterial(const D3DMATERIAL9* material) override {
    char text[64];
    std::snprintf(text, sizeof text, "material %.2f %.2f %.2f %.2f", material->Diffuse.r, material->Diffuse.g,
                  material->Diffuse.b, material->Diffuse.a);
    calls.push_back(text);
    return S_OK;
  }
  HRESULT SetTexture(DWORD, IDirect3DBaseTexture9* texture) override {
    calls.push_back(texture != nullptr ? "texture" : "no texture");
    return S_OK;
  }
  HRESULT SetSoftwareVertexProcessing(BOOL on) override {
    software = on;
    calls.push_back(on ? "software on" : "software off");
    return S_OK;
  }
  BOOL GetSoftwareVertexProcessing() override { return software; }
  HRESULT SetFVF(DWORD) override { return S_OK; }
  HRESULT SetStreamSource(UINT, IDirect3DVertexBuffer9*, UINT, UINT) override { return S_OK; }
  HRESULT SetIndices(IDirect3DIndexBuffer9*) override { return S_OK; }
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE, INT, UINT minVertex, UINT vertices, UINT startIndex,
                               UINT triangles) override {
    calls.push_back(std::string("draw") + (software ? " sw " : " ") + std::to_string(minVertex) + " " +
                    std::to_string(vertices) + " " + std::to_string(startIndex) + " " + std::to_string(triangles));
    return S_OK;
  }

 private:
  D3DCAPS9 caps_;
};

}  // namespace model_tests
