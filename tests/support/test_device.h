// A window of the win32 stand-in with a hardware Direct3D device on it,
// for tests that draw and read back what they drew.
#pragma once

#include <d3d9.h>

#include <cstdint>
#include <string>
#include <vector>

namespace karnoby_test {

struct TestDeviceOptions {
  UINT width = 64;
  UINT height = 64;
  D3DFORMAT backBufferFormat = D3DFMT_X8R8G8B8;
  bool depthBuffer = true;
  D3DFORMAT depthFormat = D3DFMT_D24S8;
  DWORD behaviorFlags = D3DCREATE_HARDWARE_VERTEXPROCESSING;
};

class TestDevice {
 public:
  // Opens the window and the device; check Ok() (or CreateResult()) before use.
  explicit TestDevice(const TestDeviceOptions& options = {});
  TestDevice(const TestDevice&) = delete;
  TestDevice& operator=(const TestDevice&) = delete;
  ~TestDevice();

  bool Ok() const { return device_ != nullptr; }
  HRESULT CreateResult() const { return createResult_; }
  IDirect3D9* Direct3D() const { return direct3d_; }
  IDirect3DDevice9* Device() const { return device_; }
  HWND Window() const { return window_; }
  // The parameters the device was made with (its back buffer is lockable).
  D3DPRESENT_PARAMETERS& PresentParameters() { return present_; }
  UINT Width() const { return present_.BackBufferWidth; }
  UINT Height() const { return present_.BackBufferHeight; }

  // The back buffer as 0xAARRGGBB, top row first; empty when it cannot be read.
  std::vector<std::uint32_t> ReadBackBuffer() const;
  std::uint32_t Pixel(UINT x, UINT y) const;
  // Saves the back buffer as a PNG (opaque).
  bool SavePng(const std::string& path) const;

  // Releases the device and returns what its Release returned (0 when nothing else holds it).
  ULONG ReleaseDevice();

 private:
  IDirect3D9* direct3d_ = nullptr;
  IDirect3DDevice9* device_ = nullptr;
  HWND window_ = nullptr;
  D3DPRESENT_PARAMETERS present_{};
  HRESULT createResult_ = E_FAIL;
};

inline int Red(std::uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }
inline int Green(std::uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }
inline int Blue(std::uint32_t argb) { return static_cast<int>(argb & 0xFF); }
inline int Alpha(std::uint32_t argb) { return static_cast<int>(argb >> 24); }

}  // namespace karnoby_test
