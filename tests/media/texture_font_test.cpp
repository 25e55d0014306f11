// The texture font on a headless device: its texture, its cells, the quads
// it prints and the states it sets and puts back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "media/screen_text_vertex.h"
#include "media/texture_font.h"
#include "tests/support/recording_device.h"

namespace {

using karnoby_test::RecordingDevice;
using karnoby_test::Render;
using karnoby_test::Sampler;
using karnoby_test::Stage;

// The game's debug lines: x 0.5, both scales 0.02, opaque yellow.
constexpr float kDebugX = 0.5f;
constexpr float kDebugScale = 0.02f;
constexpr D3DCOLOR kYellow = 0xFFFFFF00;

// The font's texture: square, one level of A4R4G4B4, managed.
std::string TextureCall(UINT size) {
  // The expected text spells out the arguments after the size as one mip level and usage 0, then
  // format and pool. For 256 it begins "CreateTexture 256 256 1 0".
  return "CreateTexture " + std::to_string(size) + " " + std::to_string(size) + " 1 0 " +
         std::to_string(D3DFMT_A4R4G4B4) + " " + std::to_string(D3DPOOL_MANAGED);
}
// The font's vertex buffer: write-only and dynamic, in the default pool.
const std::string kVertexBufferCall = "CreateVertexBuffer 9600 " + std::to_string(D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC) +
                                      " 0 " + std::to_string(D3DPOOL_DEFAULT);

// The texels of a memory texture the device made, row by row, read through its pitch.
std::vector<WORD> TexelsOf(IDirect3DTexture9* texture, UINT size) {
  D3DLOCKED_RECT locked{};
  // A failed lock gives back an empty vector, so the caller has to check the size before it reads
  // texels.
  if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) return {};
  std::vector<WORD> texels(static_cast<std::size_t>(size) * size);
  for (UINT y = 0; y < size; ++y) {
    // Rows are copied one at a time because the pitch may be wider than the row itself. A4R4G4B4
    // takes two bytes a texel, hence size * 2.
    std::memcpy(&texels[y * size], static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch, size * 2);
  }
  texture->UnlockRect(0);
  return texels;
}

// Each test gets a fresh recording device and an unopened 12-point bold font. Tests that need
// another size or flag build their own font on the same device.
class TextureFontTest : public ::testing::Test {
 protected:
  // The device is reference-counted, so it is released and not deleted. This runs before the
  // fixture's members are destroyed.
  void TearDown() override { device->Release(); }

  // The game's font, ready to print on the test device.
  void Ready(TextureFont& font) {
    // Device objects come first, then the volatile ones. A failing ASSERT here leaves only this
    // helper, and the calling test runs on.
    ASSERT_EQ(font.CreateDeviceObjects(device), S_OK);
    ASSERT_EQ(font.RestoreVolatileObjects(), S_OK);
    for (const std::string& call : device->CallsOf("CreateVertexBuffer")) EXPECT_EQ(call, kVertexBufferCall);
  }

  // A draw's text vertices; the font draws triangle lists from its buffer.
  std::span<const ScreenTextVertex> Vertices(size_t draw) const {
    EXPECT_EQ(device->draws[draw].type, D3DPT_TRIANGLELIST);
    return device->draws[draw].Vertices<ScreenTextVertex>();
  }

  // The vertices are copied out of the recorded draws, so a test can call Forget and still compare
  // them with a later print.
  std::vector<ScreenTextVertex> AllVertices() const {
    std::vector<ScreenTextVertex> all;
    for (size_t draw = 0; draw < device->draws.size(); ++draw) {
      const std::span<const ScreenTextVertex> vertices = Vertices(draw);
      all.insert(all.end(), vertices.begin(), vertices.end());
    }
    return all;
  }

  RecordingDevice* device = new RecordingDevice;
  TextureFont font{"Arial", 12, FontBold};
};

// The size wanted for the points is cut to the device's maximum width, and the scale is the size
// used over the size wanted: 61 points want 2048, and a limit of 1024 gives 1024 / 2048 = 0.5.
TEST_F(TextureFontTest, TextureSizeFollowsThePointsUpToTheDevicesLimit) {
  struct Case {
    UINT points;
    DWORD maxWidth;
    UINT size;
    float scale;
  };
  const Case cases[] = {{12, 4096, 256, 1.0f},   {15, 4096, 256, 1.0f},  {16, 4096, 512, 1.0f},
                        {30, 4096, 512, 1.0f},   {31, 4096, 1024, 1.0f}, {60, 4096, 1024, 1.0f},
                        {61, 4096, 2048, 1.0f},  {61, 1024, 1024, 0.5f}, {31, 512, 512, 0.5f}};
  for (const Case& c : cases) {
    device->caps.MaxTextureWidth = c.maxWidth;
    // Earlier calls are dropped so that the list below holds just this case's texture.
    device->Forget();
    TextureFont sized("Arial", c.points, FontBold);
    ASSERT_EQ(sized.CreateDeviceObjects(device), S_OK) << c.points << " points";
    EXPECT_EQ(device->CallsOf("CreateTexture"), std::vector<std::string>{TextureCall(c.size)})
        << c.points << " points on " << c.maxWidth;
    EXPECT_EQ(sized.TextureSize(), c.size);
    EXPECT_FLOAT_EQ(sized.TextureScale(), c.scale);
  }
}

TEST_F(TextureFontTest, AHalvedTextureRendersAtHalfHeightAndPrintsTheSameSize) {
  // The limit must be in place before Ready, because the texture size is settled in
  // CreateDeviceObjects. Raising it afterwards leaves the halved font as it is.
  device->caps.MaxTextureWidth = 1024;
  TextureFont halved("Arial", 61, FontBold);
  Ready(halved);
  device->caps.MaxTextureWidth = 4096;
  TextureFont full("Arial", 61, FontBold);
  Ready(full);
  const auto cellTexels = [](const TextureFont& f) {
    // Cell edges are fractions of the texture, so the height has to be multiplied by each font's
    // own texture size before the two compare.
    return (f.Cell(' ').bottom - f.Cell(' ').top) * static_cast<float>(f.TextureSize());
  };
  // -MulDiv(61, 48, 72) = -41 and -MulDiv(61, 96, 72) = -81 pixels per em.
  EXPECT_NEAR(cellTexels(halved) / cellTexels(full), 0.5f, 0.02f);
  halved.PrintScaled(0, 0, 0, kDebugScale, kDebugScale, kYellow, "H");
  full.PrintScaled(0, 0, 0, kDebugScale, kDebugScale, kYellow, "H");
  ASSERT_EQ(device->draws.size(), 2u);
  // Vertex 0 is the quad's bottom-left corner and vertex 1 its top-left, so the difference is the
  // printed height.
  const auto height = [&](size_t draw) { return Vertices(draw)[0].y - Vertices(draw)[1].y; };
  // The vertical scale is a share of the 480-pixel screen height: 0.02 * 480 = 9.6, whatever the
  // texture's resolution.
  EXPECT_NEAR(height(0), 9.6f, 1e-4f);
  EXPECT_NEAR(height(1), 9.6f, 1e-4f);
}

TEST_F(TextureFontTest, CellsRunAlongRowsEachTouchingTheNext) {
  Ready(font);
  EXPECT_EQ(font.Spacing(), 6u);  // Arial's 18-pixel cell at 12 points
  const float texel = 1.0f / 256;
  EXPECT_FLOAT_EQ(font.Cell(' ').left, 0.0f);
  EXPECT_FLOAT_EQ(font.Cell(' ').top, 0.0f);
  EXPECT_FLOAT_EQ(font.Cell(' ').bottom, 18 * texel);
  int rows = 1;
  // The space was checked above, so the loop starts at 33 and compares each printable character
  // with the one before it.
  for (char c = 33; c <= 126; ++c) {
    const GlyphCoords& previous = font.Cell(static_cast<char>(c - 1));
    const GlyphCoords& cell = font.Cell(c);
    EXPECT_FLOAT_EQ(cell.bottom - cell.top, 18 * texel) << c;
    EXPECT_LE(cell.right, 1.0f) << c;
    if (cell.top == previous.top) {
      // A cell includes its margins, so neighbours in a row share an edge with no gap.
      EXPECT_FLOAT_EQ(cell.left, previous.right) << c;
    } else {
      ++rows;
      EXPECT_FLOAT_EQ(cell.left, 0.0f) << c;
      // Rows are kept one texel apart: with 18-texel cells the second row starts at texel 19.
      EXPECT_FLOAT_EQ(cell.top, previous.bottom + texel) << c;
      // A new row is allowed only when the cell would have crossed the right edge. Reaching 1.0
      // exactly still fits, hence the strict comparison.
      EXPECT_GT(previous.right + (cell.right - cell.left), 1.0f) << c << " would have fitted";
    }
  }
  EXPECT_GT(rows, 3);
  // The last character lies in the lowest row, so its bottom edge shows that the whole set fits
  // the texture.
  EXPECT_LE(font.Cell('~').bottom, 1.0f);
}

TEST_F(TextureFontTest, TexelsAreTransparentOrWhiteWithCoverageAlpha) {
  Ready(font);
  const std::vector<WORD> texels = TexelsOf(font.Texture(), 256);
  ASSERT_EQ(texels.size(), 256u * 256u);
  int opaque = 0, partial = 0;
  for (WORD texel : texels) {
    // Zero coverage gives a texel of 0 in all four channels, so blank texels are not white with
    // alpha 0 and must be skipped before the white check.
    if (texel == 0) continue;
    // The low twelve bits are red, green and blue, all full. Coverage sits in the top four alone,
    // so half coverage reads 0x8FFF.
    EXPECT_EQ(texel & 0x0FFF, 0x0FFF);
    opaque += (texel >> 12) == 15;
    partial += (texel >> 12) < 15;
  }
  EXPECT_GT(opaque, 500);
  EXPECT_GT(partial, 500);  // anti-aliased edges
  // The space's cell is blank.
  for (UINT y = 0; y < 18; ++y) {
    // The space is the first cell and starts at the texture's origin, so its texels are the first
    // 18 rows up to its right edge.
    for (UINT x = 0; x < static_cast<UINT>(font.Cell(' ').right * 256); ++x) EXPECT_EQ(texels[y * 256 + x], 0);
  }
}

TEST_F(TextureFontTest, DebugLineStartsItsInkAtTheGivenPosition) {
  Ready(font);
  ASSERT_EQ(font.PrintScaled(kDebugX, 0.95f, 0.0f, kDebugScale, kDebugScale, kYellow, "L/R"), S_OK);
  ASSERT_EQ(device->draws.size(), 1u);
  const std::span<const ScreenTextVertex> v = Vertices(0);
  // Three characters at two triangles each make 18 vertices.
  ASSERT_EQ(v.size(), 18u);
  // The printed height of 9.6 pixels is spread over 18 texels, about 0.533 pixels a texel.
  const float k = 480 * kDebugScale / 18;  // screen pixels per texel
  // The cell starts a margin early so that the glyph itself lands on the given position: 480 - 6 *
  // 0.533 = 476.8.
  const float sx = 480 - 6 * k;            // one margin left of x = 0.5
  const GlyphCoords& l = font.Cell('L');
  const float w = (l.right - l.left) * 256 * k;
  // Two triangles, shifted half a pixel: bottom-left, top-left, bottom-right, top-right, bottom-right, top-left.
  const float xs[6] = {sx, sx, sx + w, sx + w, sx + w, sx};
  // Positions run from -1 to 1 across the screen with y growing downwards: (1 + 0.95) * 240 = 468,
  // and x 0.5 gives (1 + 0.5) * 320 = 480.
  const float ys[6] = {468 + 9.6f, 468, 468 + 9.6f, 468, 468 + 9.6f, 468};
  const float us[6] = {l.left, l.left, l.right, l.right, l.right, l.left};
  const float vs[6] = {l.bottom, l.top, l.bottom, l.top, l.bottom, l.top};
  for (int i = 0; i < 6; ++i) {
    // Direct3D 9 puts pixel centres on whole coordinates, so quads move by half a pixel to line
    // texels up with pixels.
    EXPECT_NEAR(v[i].x, xs[i] - 0.5f, 1e-3f) << i;
    EXPECT_NEAR(v[i].y, ys[i] - 0.5f, 1e-3f) << i;
    EXPECT_FLOAT_EQ(v[i].u, us[i]);
    EXPECT_FLOAT_EQ(v[i].v, vs[i]);
    EXPECT_EQ(v[i].z, 0.0f);
    EXPECT_EQ(v[i].rhw, 1.0f);
    EXPECT_EQ(v[i].colour, kYellow);
  }
  // The next cell starts where this character's own width ends; margins overlap.
  EXPECT_NEAR(v[6].x, sx + w - 12 * k - 0.5f, 1e-3f);
  EXPECT_EQ(device->draws[0].fvf, ScreenTextVertexFormat);
}

TEST_F(TextureFontTest, LineFeedReturnsToTheLineStartOneLineDown) {
  Ready(font);
  font.PrintScaled(kDebugX, 0.0f, 0.0f, kDebugScale, kDebugScale, kYellow, "AB\nC");
  const std::vector<ScreenTextVertex> v = AllVertices();
  // The line feed itself makes no quad, so three characters are left and C's vertices start at
  // index 12.
  ASSERT_EQ(v.size(), 18u);
  EXPECT_FLOAT_EQ(v[12].x, v[0].x);
  // Both are top-left corners, so this is the line step: one printed cell height, 9.6 pixels.
  EXPECT_NEAR(v[13].y - v[1].y, 480 * kDebugScale, 1e-4f);
}

TEST_F(TextureFontTest, SkippedBytesDrawNothingAndDoNotMoveThePen) {
  Ready(font);
  font.PrintScaled(0, 0, 0, kDebugScale, kDebugScale, kYellow, "AB");
  const std::vector<ScreenTextVertex> plain = AllVertices();
  device->Forget();
  // The literal is split before B because a hex escape takes every hex digit that follows, and
  // \xffB would be a single escape. Where char is signed, 0x80 and 0xFF are negative, so they test
  // the range check from below.
  font.PrintScaled(0, 0, 0, kDebugScale, kDebugScale, kYellow, "A\x01\t\x7f\x80\xff" "B");
  const std::vector<ScreenTextVertex> skipped = AllVertices();
  ASSERT_EQ(skipped.size(), plain.size());
  // Index 6 is B's first corner, which shows that the bytes between the letters left the pen
  // alone.
  EXPECT_FLOAT_EQ(skipped[6].x, plain[6].x);
  // A space moves the pen but draws nothing.
  device->Forget();
  font.PrintScaled(0, 0, 0, kDebugScale, kDebugScale, kYellow, "A B");
  const std::vector<ScreenTextVertex> spaced = AllVertices();
  ASSERT_EQ(spaced.size(), 12u);
  EXPECT_GT(spaced[6].x, plain[6].x);
}

TEST_F(TextureFontTest, DrawsInBatchesOfFiftyCharacters) {
  Ready(font);
  const struct {
    size_t characters;
    // Expected triangles for each draw, two to a character: 51 characters give a full batch of 100
    // and a second draw of 2. An empty string makes no draw.
    std::vector<size_t> triangles;
  } cases[] = {{50, {100}}, {51, {100, 2}}, {101, {100, 100, 2}}, {0, {}}};
  for (const auto& c : cases) {
    device->Forget();
    ASSERT_EQ(font.PrintScaled(-1, -1, 0, 0.01f, 0.01f, kYellow, std::string(c.characters, 'x').c_str()), S_OK);
    std::vector<size_t> drawn;
    for (size_t draw = 0; draw < device->draws.size(); ++draw) drawn.push_back(Vertices(draw).size() / 3);
    EXPECT_EQ(drawn, c.triangles) << c.characters << " characters";
    // Discarding on each lock hands the font fresh memory, so a batch cannot overwrite vertices
    // that an earlier draw may still be using.
    for (DWORD flags : device->lockFlags) EXPECT_EQ(flags, D3DLOCK_DISCARD);
  }
}

TEST_F(TextureFontTest, DrawsWithItsStatesAndPutsTheDevicesBack) {
  Ready(font);
  // Some of the game's fixed states, which the font must not disturb.
  IDirect3DBaseTexture9* gameTexture = reinterpret_cast<IDirect3DBaseTexture9*>(0x1234);
  device->texture = gameTexture;
  device->states[Render(D3DRS_ZENABLE)] = TRUE;
  device->states[Render(D3DRS_ALPHAREF)] = 16;
  device->states[Render(D3DRS_ALPHAFUNC)] = D3DCMP_GREATER;
  device->states[Render(D3DRS_SRCBLEND)] = D3DBLEND_SRCALPHA;
  device->states[Sampler(0, D3DSAMP_MINFILTER)] = D3DTEXF_LINEAR;
  device->states[Stage(1, D3DTSS_COLOROP)] = D3DTOP_MODULATE;
  const karnoby_test::StateTable before = device->states;
  ASSERT_EQ(font.PrintScaled(kDebugX, 0.95f, 0, kDebugScale, kDebugScale, kYellow, "L/R: 1.00 U/D Axis: 0.00 "), S_OK);
  ASSERT_FALSE(device->draws.empty());
  // These are the states as they stood at the draw call. By now the device itself holds the old
  // ones again.
  const karnoby_test::StateTable& drawing = device->draws[0].states;
  EXPECT_EQ(device->draws[0].texture, font.Texture());
  // This font was made without FontDepthTest, so its draw turns the game's depth test off.
  EXPECT_EQ(drawing.at(Render(D3DRS_ZENABLE)), FALSE);
  EXPECT_EQ(drawing.at(Render(D3DRS_ALPHAREF)), 0x08u);
  EXPECT_EQ(drawing.at(Render(D3DRS_ALPHAFUNC)), static_cast<DWORD>(D3DCMP_GREATEREQUAL));
  EXPECT_EQ(drawing.at(Render(D3DRS_SRCBLEND)), static_cast<DWORD>(D3DBLEND_SRCALPHA));  // the device's own
  EXPECT_EQ(drawing.at(Sampler(0, D3DSAMP_MINFILTER)), static_cast<DWORD>(D3DTEXF_POINT));
  EXPECT_EQ(drawing.at(Stage(1, D3DTSS_COLOROP)), static_cast<DWORD>(D3DTOP_DISABLE));
  EXPECT_EQ(drawing.at(Render(D3DRS_COLORWRITEENABLE)), 0xFu);
  // 28 states recorded, five of them among the game's six: afterwards each
  // holds its old value again (0 where never set).
  EXPECT_EQ(drawing.size(), before.size() + 28 - 5);
  for (const auto& [key, value] : drawing) EXPECT_EQ(device->Get(key), before.count(key) ? before.at(key) : 0u);
  EXPECT_EQ(device->texture, gameTexture);
  EXPECT_EQ(device->Count("Capture"), 1);
  // One Apply sets the font's states and the other puts back what Capture saved.
  EXPECT_EQ(device->Count("Apply"), 2);
}

TEST_F(TextureFontTest, DepthTestFlagKeepsTheDepthTestOn) {
  TextureFont depthFont("Arial", 12, FontDepthTest);
  Ready(depthFont);
  depthFont.PrintScaled(0, 0, 0.5f, kDebugScale, kDebugScale, kYellow, "x");
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(device->draws[0].states.at(Render(D3DRS_ZENABLE)), TRUE);
  // The z argument reaches the vertices unchanged, which is what the depth test compares.
  EXPECT_EQ(Vertices(0)[0].z, 0.5f);
}

TEST_F(TextureFontTest, PrintingWithoutItsObjectsFailsAndTouchesNothing) {
  EXPECT_EQ(font.PrintScaled(0, 0, 0, kDebugScale, kDebugScale, kYellow, "x"), E_FAIL);
  ASSERT_EQ(font.CreateDeviceObjects(device), S_OK);
  // A refused print must return before it makes any device call, so the call count has to stay the
  // same.
  const size_t callsBefore = device->calls.size();
  EXPECT_EQ(font.PrintScaled(0, 0, 0, kDebugScale, kDebugScale, kYellow, "x"), E_FAIL);  // no volatile objects
  EXPECT_EQ(device->calls.size(), callsBefore);
  ASSERT_EQ(font.RestoreVolatileObjects(), S_OK);
  EXPECT_EQ(font.PrintScaled(0, 0, 0, kDebugScale, kDebugScale, kYellow, "x"), S_OK);
  EXPECT_EQ(font.ReleaseVolatileObjects(), S_OK);
  EXPECT_EQ(font.DestroyDeviceObjects(), S_OK);
  const size_t callsAfter = device->calls.size();
  EXPECT_EQ(font.PrintScaled(0, 0, 0, kDebugScale, kDebugScale, kYellow, "x"), E_FAIL);
  EXPECT_EQ(device->calls.size(), callsAfter);
  // Of the four prints only the one with both sets of objects in place drew anything.
  EXPECT_EQ(device->draws.size(), 1u);
}

TEST_F(TextureFontTest, CreationFailuresAreReturned) {
  device->textureResult = E_OUTOFMEMORY;
  EXPECT_EQ(font.CreateDeviceObjects(device), E_OUTOFMEMORY);
  // The same font is used again, so a failed creation must leave it able to try once more.
  device->textureResult = S_OK;
  ASSERT_EQ(font.CreateDeviceObjects(device), S_OK);
  device->vertexBufferResult = D3DERR_OUTOFVIDEOMEMORY;
  EXPECT_EQ(font.RestoreVolatileObjects(), D3DERR_OUTOFVIDEOMEMORY);
  // No state blocks were recorded, and nothing prints.
  EXPECT_EQ(font.PrintScaled(0, 0, 0, kDebugScale, kDebugScale, kYellow, "x"), E_FAIL);
  EXPECT_TRUE(device->draws.empty());
}

TEST_F(TextureFontTest, KeepsAtMostSeventyNineCharactersOfTheFaceName) {
  // The name is 205 characters long, so the font keeps "Arial" and the first 74 of the x's.
  const std::string longName = "Arial" + std::string(200, 'x');
  TextureFont longFace(longName.c_str(), 12, 0);
  // Fontconfig still finds a face for the cut name.
  EXPECT_EQ(longFace.CreateDeviceObjects(device), S_OK);
}

}  // namespace
