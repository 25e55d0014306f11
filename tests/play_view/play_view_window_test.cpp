// The play view and the overlay of a real run on a real device with the
// generated media: the square view beside the dark red strip, the HUD lines
// and life icons where they belong, the pause texts over the view, and
// pictures of the start of a run, the pause, a fight on the course, a boss
// fight and the result panel saved for people to look at.
#include <gtest/gtest.h>

#include "overlay/overlay_camera.h"
#include "play/player.h"
#include "arithmetic/single_precision.h"
#include "tests/support/texture_fixtures.h"
#include "tests/play_view/play_run.h"
#include "tests/support/screen_point.h"

namespace play_view_test {
namespace {

constexpr std::uint32_t StripColour = 0x0A0000u;
constexpr UINT CellSide = 32;
constexpr std::uint32_t FullLife = 0x00C800u;
constexpr std::uint32_t LostLife = 0x0000C8u;

// Each glyph cell of a frame has a colour of its own; the two frames differ in blue.
std::uint32_t CellColour(int frame, int glyph) {
  const auto column = static_cast<std::uint32_t>(glyph % 10), row = static_cast<std::uint32_t>(glyph / 10);
  return (20 + column * 23) << 16 | (20 + row * 29) << 8 | (frame == 0 ? 0x80u : 0x40u);
}

texture_fixtures::Bytes Picture(UINT width, UINT height, std::uint32_t (*colour)(UINT x, UINT y, int frame),
                                int frame) {
  d3dx::ArgbImage image{width, height, std::vector<DWORD>(width * height)};
  for (UINT y = 0; y < height; ++y) {
    for (UINT x = 0; x < width; ++x) image.pixels[y * width + x] = 0xFF000000u | colour(x, y, frame);
  }
  return texture_fixtures::Dds(D3DFMT_A8R8G8B8, width, height, {d3dx::EncodeLevel(D3DFMT_A8R8G8B8, image)});
}

std::uint32_t GlyphTexel(UINT x, UINT y, int frame) {
  return CellColour(frame, static_cast<int>((y / CellSide) * 10 + x / CellSide));
}

std::uint32_t LifeTexel(UINT x, UINT, int) { return x < 32 ? FullLife : LostLife; }

// The colour of the glyph of one character of the coding.
std::uint32_t GlyphOf(int frame, char character) { return CellColour(frame, character - 55); }

class PlayViewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(run.Problem(), "");
  }
  // The glyph grids and the life icon replaced by pictures whose every part
  // has a colour of its own, so that a pixel tells which glyph it shows.
  void UseMarkedPictures() {
    ASSERT_TRUE(run.ReplaceTexture("number000.dds", Picture(10 * CellSide, 8 * CellSide, GlyphTexel, 0)));
    ASSERT_TRUE(run.ReplaceTexture("number001.dds", Picture(10 * CellSide, 8 * CellSide, GlyphTexel, 1)));
    ASSERT_TRUE(run.ReplaceTexture("field004.dds", Picture(64, 32, LifeTexel, 0)));
  }
  // The logic runs headless up to the frame a test looks at, which alone is drawn.
  void StartRunning(int frames) {
    run.LoadMedia();
    run.StartRun();
    run.input.upDown = 1;
    for (int i = 0; i < frames; ++i) run.StepsForFrame();
    run.DrawFrame();
  }

  // The pixel under the point (x, 0, z) seen by the overlay camera through a
  // projection, in a viewport of side x side or of the whole screen.
  std::uint32_t PixelAt(float x, float z, float fieldOfView, UINT width, UINT height) const {
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, fieldOfView, static_cast<float>(width) / static_cast<float>(height), 1,
                               200);
    const POINT at = karnoby_test::ScreenPoint(D3DXVECTOR3(x, 0, z), OverlayCamera(), projection, width, height);
    return run.Pixel(at.x, at.y);
  }
  std::uint32_t OverlayPixel(float x, float z) const { return PixelAt(x, z, SinglePi / 4, 640, 480); }
  std::uint32_t ViewTextPixel(float x, float z) const { return PixelAt(x, z, 0.8975979f, 480, 480); }

  PlayRun run;
};

TEST_F(PlayViewWindowTest, SquareViewAtTheLeftAndTheDarkRedStripBesideIt) {
  StartRunning(120);
  ASSERT_TRUE(run.Save("start_of_run"));
  // Rows 300 and below hold no HUD line.
  for (UINT y : {300u, 400u, 479u}) {
    for (UINT x = 480; x < 640; x += 8) EXPECT_EQ(run.Pixel(x, y), StripColour) << x << ", " << y;
    EXPECT_EQ(run.Pixel(639, y), StripColour);
    EXPECT_NE(run.Pixel(479, y), StripColour) << "the view ends at 480";
  }
  // The view shows the sky at the top corners and the course below.
  const std::vector<std::uint32_t> screen = run.context.ReadBackBuffer();
  int strip = 0;
  for (UINT y = 0; y < 480; ++y) {
    for (UINT x = 0; x < 480; ++x) strip += (screen[y * 640 + x] & 0x00FFFFFFu) == StripColour;
  }
  EXPECT_EQ(strip, 0);

  run.input.pose = 1;
  run.PlayFrame();
  ASSERT_EQ(run.scene->GetPlayState(), PlayStatePaused);
  ASSERT_TRUE(run.Save("paused"));
}

TEST_F(PlayViewWindowTest, HudLinesAndLifeIconsStandWhereTheyBelong) {
  UseMarkedPictures();
  StartRunning(30);
  run.scene->score = 1234;
  run.scene->bestEntry.score = 98765;
  run.scene->extendCountdown = 42;
  run.DrawFrame();
  ASSERT_TRUE(run.Save("hud_marked"));
  struct Line {
    float z;
    float width;
    const char* text;
  };
  const Line lines[] = {
      {-16, 0.7f, "BEST^^"}, {-14, 0.7f, "SCORE^"}, {-3, 1.1f, "NEXT^^"},
      {-1, 0.9f, "BOUNUS^"}, {1, 0.9f, "DIST^^^"},  {3, 1.2f, "TIME^"},
  };
  for (const Line& line : lines) {
    for (int i = 0; line.text[i] != '\0'; ++i) {
      EXPECT_EQ(OverlayPixel(-13.0f - static_cast<float>(i) * line.width, line.z), GlyphOf(0, line.text[i]))
          << line.text << " character " << i;
    }
  }
  // SCORE 1,234 in nine places and NEXT 42 in three.
  EXPECT_EQ(OverlayPixel(-13.0f - 11 * 0.7f, -14), GlyphOf(0, 55 + 1));
  EXPECT_EQ(OverlayPixel(-13.0f - 14 * 0.7f, -14), GlyphOf(0, 55 + 4));
  EXPECT_EQ(OverlayPixel(-13.0f - 6 * 1.1f, -3), GlyphOf(0, 55 + 0));
  EXPECT_EQ(OverlayPixel(-13.0f - 8 * 1.1f, -3), GlyphOf(0, 55 + 2));
  EXPECT_EQ(OverlayPixel(-13.0f - 10 * 0.7f, -16), GlyphOf(0, 55 + 9)) << "BEST 98,765";

  EXPECT_EQ(OverlayPixel(-14.0f, -8.0f), FullLife);
  EXPECT_EQ(OverlayPixel(-16.7f, -8.0f), FullLife);
  run.world.players->State().life = 1.0f;
  run.Steps(1);
  run.DrawFrame();
  EXPECT_EQ(OverlayPixel(-14.0f, -8.0f), FullLife);
  EXPECT_EQ(OverlayPixel(-16.7f, -8.0f), LostLife);
}

TEST_F(PlayViewWindowTest, PauseTextsStandCentredOverTheView) {
  UseMarkedPictures();
  StartRunning(30);
  const std::uint32_t before = ViewTextPixel(1.0f, -4.0f);
  run.input.pose = 1;
  run.Steps(1);
  run.input.pose = 0;
  ASSERT_EQ(run.scene->GetPlayState(), PlayStatePaused);
  run.DrawFrame();
  ASSERT_TRUE(run.Save("paused_marked"));
  const char* pose = "POSE";
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ViewTextPixel(3.0f - 2.0f * static_cast<float>(i), -4.0f), GlyphOf(1, pose[i])) << i;
  }
  const char* keys = "RESUME}Z^^TITLE}X";
  for (int i = 0; keys[i] != '\0'; ++i) {
    EXPECT_EQ(ViewTextPixel(12.0f - 1.5f * static_cast<float>(i), 0.0f), GlyphOf(1, keys[i])) << i;
  }
  EXPECT_NE(before, GlyphOf(1, 'O')) << "the text was not there before the pause";
}

// Running down the course striking and firing until enemies, both sides'
// shots and sparks or items are all there at once.
TEST_F(PlayViewWindowTest, PictureOfAFightOnTheCourse) {
  StartRunning(0);
  const auto busy = [this] {
    return run.world.enemies != nullptr && run.world.enemyShots != nullptr && run.world.playerShots != nullptr &&
           (run.world.effects != nullptr || run.world.pickupItems != nullptr);
  };
  for (int frame = 0; frame < 3000 && !(frame > 300 && busy()); ++frame) {
    run.input.jump = frame % 40 < 3 ? 1 : 0;
    // Held past the strike's half second, SHOT fires volleys.
    run.input.shot = frame % 100 < 80 ? 1 : 0;
    run.PlayFrame();
  }
  ASSERT_TRUE(busy());
  ASSERT_TRUE(run.Save("course_fight"));
}

TEST_F(PlayViewWindowTest, PicturesOfABossFightAndTheResultPanel) {
  StartRunning(60);
  run.scene->distance = 9995.0f;  // the first boss comes once 10,000 is passed
  for (int i = 0; i < 240; ++i) run.StepsForFrame();
  ASSERT_NE(run.scene->bossActive, 0u);
  run.DrawFrame();
  ASSERT_TRUE(run.Save("boss_fight"));

  run.scene->Message(0.0f, MsgRunOver, &run.world);
  run.input = InputState{};
  for (int i = 0; i < 600 && run.scene->resultStage < ResultStageNameEntry; ++i) run.StepsForFrame();
  EXPECT_GE(run.scene->resultStage, ResultStageLastLine);
  run.DrawFrame();
  ASSERT_TRUE(run.Save("result_panel"));
  // The panel darkens the view behind it; the strip stays as it was.
  EXPECT_EQ(run.Pixel(630, 470), StripColour);
}

}  // namespace
}  // namespace play_view_test
