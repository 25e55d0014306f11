// The texture font on a real device: the game's debug lines printed on a
// 640 by 480 back buffer, read back, with the device's states put back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "media/texture_font.h"
#include "tests/support/png_file.h"
#include "tests/support/test_device.h"

namespace {

using karnoby_test::Blue;
using karnoby_test::Green;
using karnoby_test::Red;

constexpr D3DCOLOR kYellow = 0xFFFFFF00;

// Part of the game's fixed device state, some of it where the font sets its own.
void SetGameStates(IDirect3DDevice9* device) {
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  device->SetRenderState(D3DRS_ALPHAREF, 16);
  device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
  device->SetRenderState(D3DRS_FOGENABLE, TRUE);
  device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
}

// Every state the font records, read from the device, and the bound texture.
struct FontStates {
  std::vector<DWORD> values;
  IDirect3DBaseTexture9* texture = nullptr;
  bool operator==(const FontStates&) const = default;
};

FontStates ReadFontStates(IDirect3DDevice9* device) {
  const D3DRENDERSTATETYPE renderStates[] = {
      D3DRS_ZENABLE,       D3DRS_ALPHABLENDENABLE,   D3DRS_DESTBLEND,    D3DRS_ALPHATESTENABLE,
      D3DRS_ALPHAREF,      D3DRS_ALPHAFUNC,          D3DRS_FILLMODE,     D3DRS_CULLMODE,
      D3DRS_STENCILENABLE, D3DRS_CLIPPING,           D3DRS_CLIPPLANEENABLE, D3DRS_VERTEXBLEND,
      D3DRS_INDEXEDVERTEXBLENDENABLE, D3DRS_FOGENABLE, D3DRS_COLORWRITEENABLE, D3DRS_SRCBLEND};
  const D3DTEXTURESTAGESTATETYPE stageStates[] = {D3DTSS_COLOROP,       D3DTSS_COLORARG1, D3DTSS_COLORARG2,
                                                  D3DTSS_ALPHAOP,       D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2,
                                                  D3DTSS_TEXCOORDINDEX, D3DTSS_TEXTURETRANSFORMFLAGS};
  const D3DSAMPLERSTATETYPE samplerStates[] = {D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER, D3DSAMP_MIPFILTER};
  FontStates states;
  DWORD value = 0;
  for (auto state : renderStates) {
    device->GetRenderState(state, &value);
    states.values.push_back(value);
  }
  for (DWORD stage = 0; stage < 2; ++stage) {
    for (auto state : stageStates) {
      device->GetTextureStageState(stage, state, &value);
      states.values.push_back(value);
    }
  }
  for (auto state : samplerStates) {
    device->GetSamplerState(0, state, &value);
    states.values.push_back(value);
  }
  device->GetTexture(0, &states.texture);
  if (states.texture != nullptr) states.texture->Release();
  return states;
}

// The text's advance in the game's font as GDI draws it into the glyph sheet.
LONG GdiWidth(const char* text) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontA(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH, "Arial");
  HGDIOBJ previous = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &extent);
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
  return extent.cx;
}

bool IsYellow(std::uint32_t argb) { return Red(argb) > 128 && Green(argb) > 128 && Blue(argb) < 96; }

RECT YellowBounds(const std::vector<std::uint32_t>& pixels, UINT width, UINT height) {
  RECT bounds{static_cast<LONG>(width), static_cast<LONG>(height), 0, 0};
  for (UINT y = 0; y < height; ++y) {
    for (UINT x = 0; x < width; ++x) {
      if (!IsYellow(pixels[y * width + x])) continue;
      bounds.left = std::min<LONG>(bounds.left, x);
      bounds.top = std::min<LONG>(bounds.top, y);
      bounds.right = std::max<LONG>(bounds.right, x + 1);
      bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
    }
  }
  return bounds;
}

class TextureFontWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << std::hex << device_.CreateResult();
    ASSERT_EQ(font_.CreateDeviceObjects(device_.Device()), S_OK);
    ASSERT_EQ(font_.RestoreVolatileObjects(), S_OK);
    SetGameStates(device_.Device());
  }

  // The game's two debug lines on a black frame.
  std::vector<std::uint32_t> DrawDebugLines(const char* firstLine, const char* secondLine) {
    IDirect3DDevice9* device = device_.Device();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    EXPECT_EQ(font_.PrintScaled(0.5f, 0.95f, 0.0f, 0.02f, 0.02f, kYellow, firstLine), S_OK);
    if (secondLine != nullptr) {
      EXPECT_EQ(font_.PrintScaled(0.5f, 0.92f, 0.0f, 0.02f, 0.02f, kYellow, secondLine), S_OK);
    }
    device->EndScene();
    return device_.ReadBackBuffer();
  }

  karnoby_test::TestDevice device_{{640, 480}};
  TextureFont font_{"Arial", 12, FontBold};
};

TEST_F(TextureFontWindowTest, DebugLineInkStartsAtThreeQuartersAcross) {
  const std::vector<std::uint32_t> pixels = DrawDebugLines("L/R: 1.00 U/D Axis: 0.00 ", nullptr);
  ASSERT_EQ(pixels.size(), 640u * 480u);
  device_.SavePng("texture_font_debug_line.png");
  const RECT ink = YellowBounds(pixels, 640, 480);
  // x 0.5 is pixel 480; the "L" stands on its own left bearing, under a pixel here.
  EXPECT_GE(ink.left, 480);
  EXPECT_LE(ink.left, 481);
  // The cells start at y 468 and are 9.6 pixels high.
  EXPECT_GE(ink.top, 468);
  EXPECT_LE(ink.bottom, 478);
  // Each character is its GDI advance times 9.6 / 18 wide.
  EXPECT_NEAR(ink.right, 480 + GdiWidth("L/R: 1.00 U/D Axis: 0.00") * 9.6 / 18, 2.0);
  // Nothing but the text: the rest of the frame stays black.
  for (UINT y = 0; y < 468; ++y) ASSERT_EQ(pixels[y * 640 + 100], 0xFF000000u);
}

TEST_F(TextureFontWindowTest, TwoLinesSitOneAboveTheOther) {
  const std::vector<std::uint32_t> pixels = DrawDebugLines("L/R: 1.00 U/D Axis: 0.00 ", "640x480 (X8R8G8B8)");
  device_.SavePng("texture_font_debug_lines.png");
  const RECT ink = YellowBounds(pixels, 640, 480);
  // The second line's cells start at 460.8: its ink begins above the first line's cells.
  EXPECT_GE(ink.top, 460);
  EXPECT_LT(ink.top, 468);
}

TEST_F(TextureFontWindowTest, PrintPutsBackEveryStateItSets) {
  IDirect3DDevice9* device = device_.Device();
  const FontStates before = ReadFontStates(device);
  DrawDebugLines("L/R: 1.00 U/D Axis: 0.00 ", nullptr);
  EXPECT_TRUE(ReadFontStates(device) == before);
  DWORD fvf = 0;
  device->GetFVF(&fvf);
  EXPECT_EQ(fvf, 0x144u);  // the vertex format stays as the print set it
}

TEST_F(TextureFontWindowTest, TextureOutlivesAResetAndPrintsTheSame) {
  const std::vector<std::uint32_t> first = DrawDebugLines("L/R: -1.00 U/D Axis: 0.50 ", nullptr);
  ASSERT_EQ(font_.ReleaseVolatileObjects(), S_OK);
  ASSERT_EQ(device_.Device()->Reset(&device_.PresentParameters()), S_OK);
  ASSERT_EQ(font_.RestoreVolatileObjects(), S_OK);
  SetGameStates(device_.Device());
  D3DVIEWPORT9 viewport{0, 0, 640, 480, 0.0f, 1.0f};
  device_.Device()->SetViewport(&viewport);
  EXPECT_EQ(DrawDebugLines("L/R: -1.00 U/D Axis: 0.50 ", nullptr), first);
}

}  // namespace
