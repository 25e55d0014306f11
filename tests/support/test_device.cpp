// Test window and device.
#include "tests/support/test_device.h"

#include <windows.h>

#include <cstring>

#include "tests/support/png_file.h"

namespace karnoby_test {

namespace {

constexpr char kWindowClass[] = "KarnobyTestDeviceWindow";

void RegisterWindowClass() {
  // A class name can be registered only once per process, so the flag is shared by all devices; a
  // failed attempt leaves it false and the next device tries again.
  static bool registered = false;
  if (registered) return;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.lpszClassName = kWindowClass;
  registered = RegisterClassA(&windowClass) != 0;
}

// Reads a locked back buffer's row in its own format as 0xAARRGGBB.
std::uint32_t ExpandPixel(D3DFORMAT format, const BYTE* at) {
  if (format == D3DFMT_R5G6B5) {
    std::uint16_t texel;
    // Copying the bytes avoids reading through a pointer that may not be aligned for the wider
    // type.
    std::memcpy(&texel, at, 2);
    const std::uint32_t r = (texel >> 11) & 31, g = (texel >> 5) & 63, b = texel & 31;
    // The top bits are repeated at the bottom so that the full range is reached: a red of 31 gives
    // 248 | 7 = 255, and 16 gives 128 | 4 = 132.
    return 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
  }
  std::uint32_t texel;
  std::memcpy(&texel, at, 4);
  // The X byte carries no defined value, so it is forced to opaque.
  return format == D3DFMT_X8R8G8B8 ? texel | 0xFF000000u : texel;
}

}  // namespace

TestDevice::TestDevice(const TestDeviceOptions& options) {
  RegisterWindowClass();
  window_ =
      CreateWindowExA(0, kWindowClass, "Karnoby test", WS_POPUP | WS_VISIBLE, 0, 0, static_cast<int>(options.width),
                      static_cast<int>(options.height), nullptr, nullptr, nullptr, nullptr);
  direct3d_ = Direct3DCreate9(D3D_SDK_VERSION);
  // CreateResult() then stays E_FAIL and Ok() false, while the destructor still frees whichever of
  // the two exists.
  if (window_ == nullptr || direct3d_ == nullptr) return;
  present_.BackBufferWidth = options.width;
  present_.BackBufferHeight = options.height;
  present_.BackBufferFormat = options.backBufferFormat;
  present_.BackBufferCount = 1;
  present_.SwapEffect = D3DSWAPEFFECT_DISCARD;
  present_.hDeviceWindow = window_;
  present_.Windowed = TRUE;
  present_.EnableAutoDepthStencil = options.depthBuffer ? TRUE : FALSE;
  present_.AutoDepthStencilFormat = options.depthFormat;
  // ReadBackBuffer depends on this flag: a back buffer made without it cannot be locked.
  present_.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  present_.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  createResult_ =
      direct3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, options.behaviorFlags, &present_, &device_);
}

TestDevice::~TestDevice() {
  // The device goes first, as it was made from the Direct3D object and draws into the window.
  ReleaseDevice();
  if (direct3d_ != nullptr) direct3d_->Release();
  if (window_ != nullptr) DestroyWindow(window_);
}

ULONG TestDevice::ReleaseDevice() {
  if (device_ == nullptr) return 0;
  const ULONG left = device_->Release();
  // Cleared so that the destructor does not release the device a second time.
  device_ = nullptr;
  return left;
}

// With the discard swap effect the contents are undefined after Present, so read before
// presenting.
std::vector<std::uint32_t> TestDevice::ReadBackBuffer() const {
  std::vector<std::uint32_t> pixels;
  IDirect3DSurface9* surface = nullptr;
  if (device_ == nullptr || FAILED(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface))) return pixels;
  D3DSURFACE_DESC desc{};
  D3DLOCKED_RECT locked{};
  if (SUCCEEDED(surface->GetDesc(&desc)) && SUCCEEDED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
    const UINT bytesPerPixel = desc.Format == D3DFMT_R5G6B5 ? 2 : 4;
    pixels.resize(static_cast<size_t>(desc.Width) * desc.Height);
    for (UINT y = 0; y < desc.Height; ++y) {
      // Rows are stepped by the pitch, which may exceed width times pixel size.
      const BYTE* row = static_cast<const BYTE*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch;
      for (UINT x = 0; x < desc.Width; ++x)
        pixels[y * desc.Width + x] = ExpandPixel(desc.Format, row + x * bytesPerPixel);
    }
    surface->UnlockRect();
  }
  // GetBackBuffer added a reference; keeping it would leave the surface held after the read.
  surface->Release();
  return pixels;
}

std::uint32_t TestDevice::Pixel(UINT x, UINT y) const {
  // Each call locks and converts the whole picture, so a test that checks many pixels does better
  // with one ReadBackBuffer.
  const std::vector<std::uint32_t> pixels = ReadBackBuffer();
  const size_t index = static_cast<size_t>(y) * Width() + x;
  // Only the index is checked, so x must be below Width(): at a width of 64, (64, 0) reads the
  // pixel (0, 1).
  return index < pixels.size() ? pixels[index] : 0;
}

bool TestDevice::SavePng(const std::string& path) const { return WritePng(path, Width(), Height(), ReadBackBuffer()); }

}  // namespace karnoby_test
