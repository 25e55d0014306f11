// Vertex and index buffers: locking, descriptions, and drawing from streams.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/platform_d3d9/scene_helpers.h"
#include "tests/support/test_device.h"

namespace {

using d3d9_test::ColourVertex;
using d3d9_test::ScreenVertex;
using karnoby_test::TestDevice;

// Checks buffers by the result codes of locks and draws and by pixels read back from a 32 by 32
// target. The fixture gives each test a fresh device, cleared to black, with a camera along z.
// Tests typically create a buffer, fill it under a lock, bind it with a matching vertex format and
// stride, draw, and read a pixel. Those that bind their own buffers usually unbind them before the
// final Release, since the device holds a reference to what is bound.
class BufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test_.Ok());
    device_ = test_.Device();
    // Without lighting the vertex colours reach the target unchanged, so pixels can be compared
    // exactly.
    device_->SetRenderState(D3DRS_LIGHTING, FALSE);
    d3d9_test::LookDownZ(device_);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  }

  // Locks with offset and size 0, meaning the whole buffer, so bytes must not exceed the buffer's
  // size. A failed ASSERT returns from Fill only, not from the test.
  template <class T>
  void Fill(IDirect3DVertexBuffer9* buffer, const T* data, UINT bytes, DWORD flags = 0) {
    void* at = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &at, flags), D3D_OK);
    std::memcpy(at, data, bytes);
    ASSERT_EQ(buffer->Unlock(), D3D_OK);
  }

  TestDevice test_{{.width = 32, .height = 32}};
  IDirect3DDevice9* device_ = nullptr;
};

TEST_F(BufferTest, LocksStayInsideTheBuffer) {
  IDirect3DVertexBuffer9* buffer = nullptr;
  ASSERT_EQ(device_->CreateVertexBuffer(100, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &buffer, nullptr), D3D_OK);
  void* data = nullptr;
  // 90 + 10 ends exactly at the buffer's 100 bytes and is allowed; one byte more is refused, and
  // so is an offset past the end even with size 0.
  EXPECT_EQ(buffer->Lock(90, 10, &data, 0), D3D_OK);
  EXPECT_EQ(buffer->Unlock(), D3D_OK);
  EXPECT_EQ(buffer->Lock(90, 11, &data, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(buffer->Lock(101, 0, &data, 0), D3DERR_INVALIDCALL);
  // The one successful lock is already released and the refused ones left nothing open, so there
  // is nothing to unlock.
  EXPECT_EQ(buffer->Unlock(), D3DERR_INVALIDCALL);
  D3DVERTEXBUFFER_DESC desc{};
  ASSERT_EQ(buffer->GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Size, 100u);
  EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
  EXPECT_EQ(desc.Type, D3DRTYPE_VERTEXBUFFER);
  buffer->Release();
  // A buffer of zero length cannot be created.
  EXPECT_EQ(device_->CreateVertexBuffer(0, 0, 0, D3DPOOL_MANAGED, &buffer, nullptr), D3DERR_INVALIDCALL);
}

TEST_F(BufferTest, ScreenTextDrawsFromADynamicStream) {
  IDirect3DVertexBuffer9* buffer = nullptr;
  ASSERT_EQ(
      device_->CreateVertexBuffer(9600, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT, &buffer, nullptr),
      D3D_OK);
  // Positions are already in pixels. Direct3D 9 puts pixel centres on whole coordinates, so edges
  // at 3.5 and 11.5 cover pixels 4 to 11 and leave 3 and 12 black.
  const ScreenVertex quad[6] = {{3.5f, 3.5f, 0, 1, 0xFFFF8000, 0, 0},   {11.5f, 3.5f, 0, 1, 0xFFFF8000, 0, 0},
                                {3.5f, 11.5f, 0, 1, 0xFFFF8000, 0, 0},  {11.5f, 3.5f, 0, 1, 0xFFFF8000, 0, 0},
                                {11.5f, 11.5f, 0, 1, 0xFFFF8000, 0, 0}, {3.5f, 11.5f, 0, 1, 0xFFFF8000, 0, 0}};
  Fill(buffer, quad, sizeof quad, D3DLOCK_DISCARD);
  device_->SetPixelShader(nullptr);
  device_->SetFVF(d3d9_test::kScreenFvf);
  ASSERT_EQ(device_->SetStreamSource(0, buffer, 0, sizeof(ScreenVertex)), D3D_OK);
  ASSERT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
  EXPECT_EQ(test_.Pixel(4, 4), 0xFFFF8000u);
  EXPECT_EQ(test_.Pixel(11, 11), 0xFFFF8000u);
  EXPECT_EQ(test_.Pixel(3, 4), 0xFF000000u);
  EXPECT_EQ(test_.Pixel(12, 4), 0xFF000000u);
  // 200 triangles need 600 vertices, which would leave 16 bytes each in 9600, less than the seven
  // fields of a ScreenVertex take.
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 200), D3DERR_INVALIDCALL) << "past the buffer's end";
  // Unbinding drops the device's reference, so the Release that follows is the last one.
  device_->SetStreamSource(0, nullptr, 0, 0);
  buffer->Release();
}

TEST_F(BufferTest, IndexedDrawsUseTheBaseVertex) {
  IDirect3DVertexBuffer9* vertices = nullptr;
  IDirect3DIndexBuffer9* indices = nullptr;
  ASSERT_EQ(device_->CreateVertexBuffer(8 * sizeof(ColourVertex), 0, d3d9_test::kColourFvf, D3DPOOL_MANAGED, &vertices,
                                        nullptr),
            D3D_OK);
  ASSERT_EQ(device_->CreateIndexBuffer(6 * sizeof(WORD), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices, nullptr),
            D3D_OK);
  // Four unused vertices, then a green quad.
  ColourVertex data[8] = {};
  const ColourVertex quad[4] = {
      {-20, 20, 10, 0xFF00FF00}, {20, 20, 10, 0xFF00FF00}, {-20, -20, 10, 0xFF00FF00}, {20, -20, 10, 0xFF00FF00}};
  std::memcpy(data + 4, quad, sizeof quad);
  Fill(vertices, data, sizeof data);
  // The two triangles share the edge between vertices 1 and 2. The indices count from the quad's
  // own first vertex; the draw adds the base.
  const WORD list[6] = {0, 1, 2, 1, 3, 2};
  void* at = nullptr;
  ASSERT_EQ(indices->Lock(0, 0, &at, 0), D3D_OK);
  std::memcpy(at, list, sizeof list);
  indices->Unlock();
  device_->SetFVF(d3d9_test::kColourFvf);
  device_->SetStreamSource(0, vertices, 0, sizeof(ColourVertex));
  device_->SetIndices(indices);
  // Base vertex 4 turns indices 0 to 3 into vertices 4 to 7, the green quad. Ignoring the base
  // would draw the four zeroed vertices and leave the centre black.
  ASSERT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 4, 0, 4, 0, 2), D3D_OK);
  EXPECT_EQ(test_.Pixel(16, 16), 0xFF00FF00u);
  // Index 3 plus base 5 is vertex 8, and the last one is 7.
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 5, 0, 4, 0, 2), D3DERR_INVALIDCALL)
      << "index 3 would reach past the vertices";
  // Two triangles from index 3 read indices 3 to 8, but the buffer holds only 0 to 5.
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 3, 2), D3DERR_INVALIDCALL) << "past the indices";
  indices->Release();
  vertices->Release();
}

// Where a buffer lives and how wide its indices are must not change what it draws,
// nor must writing it in pieces, or writing it again after a draw.
struct PoolCase {
  // Becomes part of the test's name, so it must be unique and contain only letters, digits and
  // underscores.
  const char* name;
  D3DPOOL pool;
  D3DFORMAT indexFormat;
  // Applied to the vertex buffer and the index buffer alike.
  DWORD usage;
};

// Adds only the parameter interface, because BufferTest already brings in the Test base and a
// second one would be ambiguous.
class BufferPoolTest : public BufferTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(BufferPoolTest, DrawsWhatThePiecewiseLocksWrote) {
  const PoolCase& c = GetParam();
  IDirect3DVertexBuffer9* vertices = nullptr;
  IDirect3DIndexBuffer9* indices = nullptr;
  ASSERT_EQ(
      device_->CreateVertexBuffer(6 * sizeof(ColourVertex), c.usage, d3d9_test::kColourFvf, c.pool, &vertices, nullptr),
      D3D_OK);
  const UINT indexSize = c.indexFormat == D3DFMT_INDEX32 ? 4 : 2;
  ASSERT_EQ(device_->CreateIndexBuffer(6 * indexSize, c.usage, c.indexFormat, c.pool, &indices, nullptr), D3D_OK);
  // Two unused vertices, then the quad, written in two locks that overlap the way a mesh update would.
  const ColourVertex quad[6] = {{},
                                {},
                                {-20, 20, 10, 0xFF00FF00},
                                {20, 20, 10, 0xFF00FF00},
                                {-20, -20, 10, 0xFF00FF00},
                                {20, -20, 10, 0xFF00FF00}};
  void* at = nullptr;
  ASSERT_EQ(vertices->Lock(0, 4 * sizeof(ColourVertex), &at, 0), D3D_OK);
  std::memcpy(at, quad, 4 * sizeof(ColourVertex));
  void* rest = nullptr;
  // This lock opens while the first is still held. Size 0 stands for the rest of the buffer, here
  // vertices 4 and 5, and the two Unlocks below match the two locks.
  ASSERT_EQ(vertices->Lock(4 * sizeof(ColourVertex), 0, &rest, 0), D3D_OK);
  std::memcpy(rest, quad + 4, 2 * sizeof(ColourVertex));
  ASSERT_EQ(vertices->Unlock(), D3D_OK);
  ASSERT_EQ(vertices->Unlock(), D3D_OK);
  const DWORD list[6] = {2, 3, 4, 3, 5, 4};
  ASSERT_EQ(indices->Lock(0, 0, &at, 0), D3D_OK);
  // Copies the low bytes of each DWORD, which on a little-endian machine are the value itself: 2
  // bytes for 16-bit indices, 4 for 32-bit.
  for (int i = 0; i < 6; ++i) std::memcpy(static_cast<BYTE*>(at) + i * indexSize, &list[i], indexSize);
  ASSERT_EQ(indices->Unlock(), D3D_OK);
  device_->SetFVF(d3d9_test::kColourFvf);
  device_->SetStreamSource(0, vertices, 0, sizeof(ColourVertex));
  device_->SetIndices(indices);
  // The indices are absolute here: the base is 0, and the range starting at 2 with 4 vertices
  // covers exactly the 2 to 5 that the list uses.
  ASSERT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 2, 4, 0, 2), D3D_OK);
  EXPECT_EQ(test_.Pixel(16, 16), 0xFF00FF00u);
  // Rewriting the quad's vertices alone, behind the unused ones, turns it blue.
  ASSERT_EQ(vertices->Lock(2 * sizeof(ColourVertex), 4 * sizeof(ColourVertex), &at, 0), D3D_OK);
  for (int i = 0; i < 4; ++i) static_cast<ColourVertex*>(at)[i].colour = 0xFF0000FF;
  ASSERT_EQ(vertices->Unlock(), D3D_OK);
  // The buffers are still bound from the first draw, so this shows that a later lock reaches a
  // stream already in use.
  ASSERT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 2, 4, 0, 2), D3D_OK);
  EXPECT_EQ(test_.Pixel(16, 16), 0xFF0000FFu);
  // Only colour is cleared. With depth testing on, the strip at the same depth is visible because
  // equal depths pass by default in Direct3D 9.
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  // A strip of two triangles reads four vertices from number 2 on, giving 2, 3, 4 and 3, 4, 5: the
  // same quad without the indices.
  ASSERT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 2, 2), D3D_OK);
  EXPECT_EQ(test_.Pixel(16, 16), 0xFF0000FFu);
  device_->SetStreamSource(0, nullptr, 0, 0);
  device_->SetIndices(nullptr);
  indices->Release();
  vertices->Release();
}

// The cases vary the pool, index width and usage while the expected pixels stay the same.
INSTANTIATE_TEST_SUITE_P(Buffer, BufferPoolTest,
                         ::testing::Values(PoolCase{"managed_16", D3DPOOL_MANAGED, D3DFMT_INDEX16, 0},
                                           PoolCase{"managed_32", D3DPOOL_MANAGED, D3DFMT_INDEX32, 0},
                                           PoolCase{"default_dynamic", D3DPOOL_DEFAULT, D3DFMT_INDEX16,
                                                    D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY},
                                           PoolCase{"system_memory", D3DPOOL_SYSTEMMEM, D3DFMT_INDEX32, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last vertex drawn must fit whole: with a stride shorter than the vertex format,
// vertices overlap, and the last one reaches a format's size past its start.
TEST_F(BufferTest, DrawsKeepTheLastVertexInsideTheBuffer) {
  constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;  // 32 bytes
  // Counting three whole strides gives only 36 bytes, which would fit at either offset below. Only
  // a check that includes the last vertex's full 32 bytes tells the two apart.
  constexpr UINT kStride = 12;
  IDirect3DVertexBuffer9* vertices = nullptr;
  IDirect3DIndexBuffer9* indices = nullptr;
  // The contents are left unwritten, since this test looks only at the result codes.
  ASSERT_EQ(device_->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &vertices, nullptr), D3D_OK);
  ASSERT_EQ(device_->CreateIndexBuffer(3 * sizeof(WORD), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices, nullptr),
            D3D_OK);
  const WORD list[3] = {0, 1, 2};
  void* at = nullptr;
  ASSERT_EQ(indices->Lock(0, 0, &at, 0), D3D_OK);
  std::memcpy(at, list, sizeof list);
  indices->Unlock();
  device_->SetFVF(kFvf);
  device_->SetIndices(indices);
  // Three vertices 12 bytes apart end at 2 * 12 + 32 = 56 bytes.
  device_->SetStreamSource(0, vertices, 8, kStride);
  // From offset 8 the last vertex ends at 8 + 56 = 64, exactly the buffer's size.
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1), D3D_OK);
  // One byte further the end is 65, so both kinds of draw must be refused.
  device_->SetStreamSource(0, vertices, 9, kStride);
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1), D3DERR_INVALIDCALL);
  device_->SetStreamSource(0, nullptr, 0, 0);
  device_->SetIndices(nullptr);
  indices->Release();
  vertices->Release();
}

TEST_F(BufferTest, DrawingFromMemoryUnbindsTheStream) {
  IDirect3DVertexBuffer9* buffer = nullptr;
  ASSERT_EQ(device_->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &buffer, nullptr), D3D_OK);
  device_->SetStreamSource(0, buffer, 0, 16);
  d3d9_test::DrawColourQuad(device_, 20, 10, 0xFFFFFFFF);
  // The outputs start non-null and non-zero, so a null stream afterwards must have been written by
  // GetStreamSource.
  IDirect3DVertexBuffer9* bound = buffer;
  UINT offset = 1, stride = 1;
  ASSERT_EQ(device_->GetStreamSource(0, &bound, &offset, &stride), D3D_OK);
  EXPECT_EQ(bound, nullptr);
  // With no stream bound there is nothing to read vertices from, so the draw is refused.
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
  buffer->Release();
}

TEST_F(BufferTest, IndexedDrawsFromMemory) {
  const ColourVertex quad[4] = {
      {-20, 20, 10, 0xFF0000FF}, {20, 20, 10, 0xFF0000FF}, {-20, -20, 10, 0xFF0000FF}, {20, -20, 10, 0xFF0000FF}};
  const DWORD list[6] = {0, 1, 2, 1, 3, 2};
  device_->SetFVF(d3d9_test::kColourFvf);
  ASSERT_EQ(
      device_->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, list, D3DFMT_INDEX32, quad, sizeof(ColourVertex)),
      D3D_OK);
  EXPECT_EQ(test_.Pixel(16, 16), 0xFF0000FFu);
  // A count of 3 from minimum index 0 promises indices 0 to 2. The list uses 3, so the call is
  // refused even though the array does hold a fourth vertex.
  EXPECT_EQ(
      device_->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 2, list, D3DFMT_INDEX32, quad, sizeof(ColourVertex)),
      D3DERR_INVALIDCALL)
      << "index 3 lies outside the promised range";
}

TEST_F(BufferTest, OnlyTheDevicesOwnObjectsBind) {
  EXPECT_EQ(device_->SetStreamSource(1, nullptr, 0, 0), D3DERR_INVALIDCALL) << "one stream only";
  // A second device supplies a valid buffer with the wrong owner. It is released before this
  // device leaves scope.
  TestDevice other({.width = 8, .height = 8});
  ASSERT_TRUE(other.Ok());
  IDirect3DVertexBuffer9* foreign = nullptr;
  ASSERT_EQ(other.Device()->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &foreign, nullptr), D3D_OK);
  EXPECT_EQ(device_->SetStreamSource(0, foreign, 0, 16), D3DERR_INVALIDCALL);
  foreign->Release();
}

}  // namespace
