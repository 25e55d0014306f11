// The title and key-configuration screens drawn by the game application on a
// real device: with a glyph grid and a title picture of known colours made
// here, every text and the picture are found where the overlay units put
// them; with the generated media, screenshots are saved to look at. Also the
// debug lines, which only the play screens show.
#include <gtest/gtest.h>

#include <d3dx9.h>

#include <filesystem>
#include <string>

#include "game/fixed_device_state.h"
#include "game/title_scene.h"
#include "media/glyph_text.h"
#include "media/skinned_model.h"
#include "media/texture_font.h"
#include "overlay/digit_string.h"
#include "overlay/overlay_camera.h"
#include "arithmetic/single_precision.h"
#include "tests/game/scene_test_fixture.h"
#include "tests/support/texture_fixtures.h"
#include "tests/support/screen_point.h"
#include "tests/support/test_device.h"

namespace scene_test {
namespace {

constexpr UINT Width = 640;
constexpr UINT Height = 480;
constexpr DWORD ClearColour = 0x006464FF;  // ARGB (255, 100, 100, 255)
constexpr UINT CellSide = 16;
const std::string MediaFolder = MENU_MEDIA_DIR;

DWORD CellColour(UINT column, UINT row) { return (20 + column * 23) << 16 | (20 + row * 29) << 8 | 0x80; }

DWORD GlyphColour(char character) { return CellColour(GlyphIndex(character) % 10, GlyphIndex(character) / 10); }

// Each channel of the colour scaled, as a tinted material lights it.
DWORD Tinted(DWORD colour, float red, float green, float blue) {
  const auto scale = [&](int shift, float factor) {
    return static_cast<DWORD>(static_cast<float>((colour >> shift) & 0xFF) * factor + 0.5f) << shift;
  };
  return scale(16, red) | scale(8, green) | scale(0, blue);
}

bool Near(DWORD actual, DWORD expected) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
    if (a - e > 3 || e - a > 3) return false;
  }
  return true;
}

texture_fixtures::Bytes ArgbDds(const d3dx::ArgbImage& image) {
  return texture_fixtures::Dds(D3DFMT_A8R8G8B8, image.width, image.height,
                               {d3dx::EncodeLevel(D3DFMT_A8R8G8B8, image)});
}

// A 10 by 8 glyph grid whose cells each have their own opaque colour.
d3dx::ArgbImage GlyphGrid() {
  d3dx::ArgbImage grid{10 * CellSide, 8 * CellSide, std::vector<DWORD>(80 * CellSide * CellSide)};
  for (UINT y = 0; y < grid.height; ++y) {
    for (UINT x = 0; x < grid.width; ++x) grid.pixels[y * grid.width + x] = 0xFF000000u | CellColour(x / CellSide, y / CellSide);
  }
  return grid;
}

// The title picture: a quarter of its own colour in each corner.
constexpr DWORD PictureQuarters[2][2] = {{0x00C00000, 0x0000C000}, {0x000000C0, 0x00C0C000}};  // [top][left]

d3dx::ArgbImage TitlePicture() {
  constexpr UINT Side = 64;
  d3dx::ArgbImage picture{Side, Side, std::vector<DWORD>(Side * Side)};
  for (UINT y = 0; y < Side; ++y) {
    for (UINT x = 0; x < Side; ++x) picture.pixels[y * Side + x] = 0xFF000000u | PictureQuarters[y / 32][x / 32];
  }
  return picture;
}

class MenuWindowTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_TRUE(context.Ok()) << context.CreateResult();
    device = context.Device();
    app->device = device;
    app->backBufferDesc.Width = Width;
    app->backBufferDesc.Height = Height;
    ASSERT_EQ(app->textureBank.InitGroups(TextureGroupCount, device), 0);
    SetFixedDeviceState(device, Width, Height);
  }
  void TearDown() override {
    model.ReleaseHierarchy();
    app->textureBank.ReleaseGroups();
    app->device = nullptr;
    SceneTest::TearDown();
  }

  // The glyph grid and the title picture of known colours, made here.
  void LoadTestMedia() {
    const std::string number = (folder / "number").string(), field = (folder / "field").string();
    for (const char* frame : {"000.dds", "001.dds"}) {
      ASSERT_TRUE(texture_fixtures::WriteFile((number + frame).c_str(), ArgbDds(GlyphGrid())));
    }
    for (int frame = 0; frame < 7; ++frame) {
      const d3dx::ArgbImage image = frame == 6 ? TitlePicture() : d3dx::ArgbImage{4, 4, std::vector<DWORD>(16, 0xFF808080u)};
      const std::string path = field + "00" + std::to_string(frame) + ".dds";
      ASSERT_TRUE(texture_fixtures::WriteFile(path.c_str(), ArgbDds(image)));
    }
    ASSERT_EQ(app->textureBank.LoadGroup(TexNumber, 2, 1, number.c_str()), 0);
    ASSERT_EQ(app->textureBank.LoadGroup(TexField, 7, 1, field.c_str()), 0);
  }

  // The generated glyphs, title picture and horizon; false without them.
  bool LoadGeneratedMedia() {
    const std::string texture = MediaFolder + "/texture/", horizon = MediaFolder + "/mesh/suiheisen.x";
    if (!std::filesystem::exists(texture + "number001.dds") || !std::filesystem::exists(horizon)) return false;
    EXPECT_EQ(app->textureBank.LoadGroup(TexNumber, 2, 1, (texture + "number").c_str()), 0);
    EXPECT_EQ(app->textureBank.LoadGroup(TexField, 7, 1, (texture + "field").c_str()), 0);
    D3DCAPS9 caps{};
    device->GetDeviceCaps(&caps);
    EXPECT_EQ(model.LoadFromFile(device, caps, horizon.c_str()), 0);
    app->meshTable.models[MeshSuiheisen] = &model;
    return true;
  }

  void DrawScreen(const char* picture) {
    bool present = false;
    ASSERT_EQ(app->DrawFrame(&present), 0);
    EXPECT_TRUE(present);
    ASSERT_TRUE(context.SavePng(texture_fixtures::TestFileFolder() + picture));
  }

  // The colour under overlay point (x, 0, z), as the menus' camera sees it.
  DWORD PixelAt(float x, float z) const {
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, SinglePi / 4, static_cast<float>(Width) / Height, 1, 1000);
    const POINT at = karnoby_test::ScreenPoint(D3DXVECTOR3(x, 0, z), OverlayCamera(), projection, Width, Height);
    return context.Pixel(at.x, at.y) & 0x00FFFFFFu;
  }

  // Every character of a text line is its glyph's colour at its centre.
  void ExpectText(const std::string& text, float x, float z, float size, DWORD (*tint)(DWORD) = nullptr) const {
    for (size_t i = 0; i < text.size(); ++i) {
      const DWORD expected = tint != nullptr ? tint(GlyphColour(text[i])) : GlyphColour(text[i]);
      const DWORD actual = PixelAt(x - static_cast<float>(i) * size, z);
      EXPECT_TRUE(Near(actual, expected)) << "'" << text << "' character " << i << ": " << std::hex << actual
                                          << " instead of " << expected;
    }
  }

  // Opaque yellow pixels, the debug lines' colour, in a rectangle of the screen.
  int CountYellow(UINT left, UINT top, UINT right, UINT bottom) const {
    const std::vector<std::uint32_t> pixels = context.ReadBackBuffer();
    int count = 0;
    for (UINT y = top; y < bottom; ++y) {
      for (UINT x = left; x < right; ++x) {
        const std::uint32_t pixel = pixels[y * Width + x];
        if (karnoby_test::Red(pixel) > 220 && karnoby_test::Green(pixel) > 220 && karnoby_test::Blue(pixel) < 60) ++count;
      }
    }
    return count;
  }

  karnoby_test::TestDevice context{{.width = Width, .height = Height}};
  IDirect3DDevice9* device = nullptr;
  SkinnedModel model;
};

// Lit with emissive and ambient both at (0.3, 0.3, 1.0), the numbers show at 0.6, 0.6, 1.
DWORD BlueTint(DWORD colour) { return Tinted(colour, 0.6f, 0.6f, 1.0f); }

TEST_F(MenuWindowTest, TitleShowsItsMenuTableAndPictureWhereTheOverlayUnitsPutThem) {
  LoadTestMedia();
  DrawScreen("title_screen_test_media.png");
  ExpectText("START", 20, -15, 1.4f);
  ExpectText("REPLAY", 20, -13, 1.4f);
  ExpectText("CONFIG", 20, -11, 1.4f);
  ExpectText("END", 20, -9, 1.4f);
  ExpectText("{", 22, -15, 1.4f);
  ExpectText("Rank^Name^^^^^Score", -4.5f, 5, 0.9f);
  for (int i = 0; i < 10; ++i) {
    ExpectText(DigitString(i + 1, 2) + "^AAAAA^" + DigitString(0, 9), -7, 6.2f + i, 0.9f);
  }
  // The picture fills the 36 by 36 middle square, upright, and nothing else.
  EXPECT_TRUE(Near(PixelAt(10, -3), PictureQuarters[0][0]));
  EXPECT_TRUE(Near(PixelAt(-10, -3), PictureQuarters[0][1]));
  EXPECT_TRUE(Near(PixelAt(10, 14), PictureQuarters[1][0]));
  EXPECT_TRUE(Near(PixelAt(-16, 17), PictureQuarters[1][1]));
  EXPECT_TRUE(Near(PixelAt(20, 5), ClearColour));
  EXPECT_TRUE(Near(PixelAt(-19, 0), ClearColour));
}

TEST_F(MenuWindowTest, TitleCursorFollowsTheRow) {
  LoadTestMedia();
  Tap({DIK_DOWN});
  Tap({DIK_DOWN});
  DrawScreen("title_screen_config_row.png");
  ExpectText("{", 22, -11, 1.4f);
  EXPECT_TRUE(Near(PixelAt(22, -15), ClearColour));  // START has no cursor now
}

TEST_F(MenuWindowTest, KeyConfigurationShowsItsRowsAndTheBlueButtonNumbers) {
  LoadTestMedia();
  Tap({DIK_DOWN});
  Tap({DIK_DOWN});
  Tap({DIK_Z});
  ASSERT_EQ(app->sceneMode, SceneKeyConfig);
  app->buttonMap = {127, 5, 2};  // shown as they are at draw time
  DrawScreen("key_config_screen_test_media.png");
  ExpectText("KEY^CONFIG", 22, -15, 1.6f);
  ExpectText("SHOT", 20, -12, 1.4f);
  ExpectText("JUMP", 20, -10, 1.4f);
  ExpectText("POSE", 20, -8, 1.4f);
  ExpectText("QUIT", 20, -6, 1.4f);
  ExpectText("{", 22, -6, 1.4f);
  ExpectText(DigitString(127, 3), 10, -12, 1.4f, BlueTint);
  ExpectText(DigitString(5, 3), 10, -10, 1.4f, BlueTint);
  ExpectText(DigitString(2, 3), 10, -8, 1.4f, BlueTint);
  EXPECT_TRUE(Near(PixelAt(10, -6), ClearColour));  // QUIT has no number
  EXPECT_TRUE(Near(PixelAt(0, 0), ClearColour));    // no title picture here
}

TEST_F(MenuWindowTest, KeyConfigurationShowsNoNumbersBeforeItsFirstUpdate) {
  LoadTestMedia();
  delete app->world.scene;
  ActorState spawn;
  spawn.textures = &app->textureBank;
  app->world.scene = new KeyConfigScene(nullptr, &app->world.scene, spawn);
  app->sceneMode = SceneKeyConfig;
  DrawScreen("key_config_screen_before_update.png");
  ExpectText("SHOT", 20, -12, 1.4f);
  for (float z : {-12.0f, -10.0f, -8.0f}) EXPECT_TRUE(Near(PixelAt(10, z), ClearColour)) << z;
}

TEST_F(MenuWindowTest, ScreensWithTheGeneratedMedia) {
  if (!LoadGeneratedMedia()) GTEST_SKIP() << "no generated media in " << MediaFolder;
  for (int i = 0; i < 20; ++i) Frame({}, 0.5f);  // the backdrop turns
  DrawScreen("title_screen.png");
  EXPECT_FALSE(Near(PixelAt(0, 0), ClearColour));
  Tap({DIK_DOWN});
  Tap({DIK_DOWN});
  Tap({DIK_Z});
  ASSERT_EQ(app->sceneMode, SceneKeyConfig);
  DrawScreen("key_config_screen.png");
}

TEST_F(MenuWindowTest, DebugLinesShowOnThePlayScreenOnly) {
  LoadTestMedia();
  TextureFont font("Arial", 12, FontBold);
  ASSERT_EQ(font.CreateDeviceObjects(device), 0);
  ASSERT_EQ(font.RestoreVolatileObjects(), 0);
  app->font = &font;
  DrawScreen("title_screen_with_font.png");
  EXPECT_EQ(CountYellow(0, 0, Width, Height), 0);
  Tap({DIK_Z});
  ASSERT_EQ(app->sceneMode, ScenePlay);
  Frame({DIK_LEFT});
  DrawScreen("play_screen_debug_lines.png");
  // Both lines start at three quarters of the width, near the bottom.
  EXPECT_GT(CountYellow(Width * 3 / 4, Height * 9 / 10, Width, Height), 40);
  EXPECT_EQ(CountYellow(0, 0, Width * 3 / 4 - 2, Height), 0);
  app->font = nullptr;
}

}  // namespace
}  // namespace scene_test
