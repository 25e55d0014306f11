// Prints how long the device takes for frames like the play view's busiest:
// a 60,000-vertex textured floor batch plus 200 small quads, fogged and lit.
#include <chrono>
#include <cstdio>
#include <vector>

#include "tests/platform_d3d9/scene_helpers.h"
#include "tests/support/test_device.h"

namespace {

// Times 60 frames on a 640x480 device and prints the mean milliseconds per frame. FloorBatch()
// builds one big triangle list; main draws it in a single call, then draws its first quad 200
// times, so a large vertex copy and many small calls both count. QuadVertex must keep its five
// floats in this order, because the vertex format set in main reads them as position and then
// texture coordinates.
struct QuadVertex {
  float x, y, z, u, v;
};

// Lays out 100 rows of 20 cells, each 10 units square, from x -100 to 100 and z 0 to 1000. A
// cell's two triangles are listed five times over, so 2,000 cells of 30 vertices give 60,000.
std::vector<QuadVertex> FloorBatch() {
  std::vector<QuadVertex> vertices;
  for (int row = 0; row < 100; ++row) {
    for (int column = 0; column < 20; ++column) {
      const float x = column * 10.0f - 100.0f, z = row * 10.0f;
      const QuadVertex a{x, 0, z, 0, 0}, b{x + 10, 0, z, 1, 0}, c{x, 0, z + 10, 0, 1}, d{x + 10, 0, z + 10, 1, 1};
      for (const QuadVertex& v :
           {c, d, a, d, b, a, c, d, a, d, b, a, c, d, a, d, b, a, c, d, a, d, b, a, c, d, a, d, b, a}) {
        vertices.push_back(v);
      }
    }
  }
  return vertices;
}

}  // namespace

int main() {
  karnoby_test::TestDevice test({.width = 640, .height = 480});
  if (!test.Ok()) {
    std::printf("no device: %08x\n", static_cast<unsigned>(test.CreateResult()));
    // Reports success, so a machine without a usable device doesn't count as a failed run.
    return 0;
  }
  IDirect3DDevice9* device = test.Device();
  d3d9_test::SetFixedState(device, 640, 480);
  const D3DMATRIX view = d3d9_test::LookAtLH({0, 30, -20}, {0, 0, 200}, {0, 1, 0});
  const D3DMATRIX projection = d3d9_test::PerspectiveFovLH(0.8975979f, 1.0f, 1.0f, 1000.0f);
  device->SetTransform(D3DTS_VIEW, &view);
  device->SetTransform(D3DTS_PROJECTION, &projection);
  device->SetRenderState(D3DRS_FOGENABLE, TRUE);
  const std::vector<QuadVertex> floor = FloorBatch();
  // The first six vertices are the two triangles of the first floor cell.
  const std::vector<QuadVertex> sprites(floor.begin(), floor.begin() + 6);
  constexpr int kFrames = 60;
  // Starts after the device and the vertices are made, so their cost stays out of the result.
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < kFrames; ++frame) {
    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFC8C8FF, 1.0f, 0);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_TEX1);
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(floor.size() / 3), floor.data(), sizeof(QuadVertex));
    for (int quad = 0; quad < 200; ++quad) {
      device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, sprites.data(), sizeof(QuadVertex));
    }
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
  }
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%zu floor vertices + 200 draws of 6: %.2f ms per frame over %d frames\n", floor.size(),
              elapsed.count() / kFrames, kFrames);
  return 0;
}
