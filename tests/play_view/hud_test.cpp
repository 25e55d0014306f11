// The HUD lines and the life icons on the recording device: the values each
// line shows in its places, where the lines stand, and the icons for each
// number of spare lives.
#include <gtest/gtest.h>

#include "tests/play_view/view_scene_fixture.h"

namespace play_view_test {
namespace {

// The tests set fields of the scene and then read the HUD back; each read draws it afresh, so a
// changed value shows at the next LineText.
class HudTest : public ViewSceneTest {
 protected:
  void SetUp() override {
    ViewSceneTest::SetUp();
    MakeScene();
  }
  std::vector<GlyphLine> HudLines() {
    // Drops earlier draws, so the lines read back come from this DrawHud alone.
    Device().Forget();
    EXPECT_EQ(scene->DrawHud(&Device()), 0);
    return Lines();
  }
  // Returns a copy of the text because the found line lives in the local vector. A missing line
  // yields "(none)", which makes the failed comparison readable.
  std::string LineText(float z) {
    const std::vector<GlyphLine> lines = HudLines();
    const GlyphLine* line = LineAt(lines, z);
    return line != nullptr ? line->text : "(none)";
  }
};

TEST_F(HudTest, SixLinesStandAtTheirRowsWithTheirGlyphSizes) {
  struct Placement {
    const char* label;
    float z;
    float width;
    float height;
  };
  const Placement rows[] = {
      {"BEST", -16, 0.7f, 1.6f}, {"SCORE", -14, 0.7f, 1.6f}, {"NEXT", -3, 1.1f, 1.8f},
      {"BOUNUS", -1, 0.9f, 1.8f}, {"DIST", 1, 0.9f, 1.8f},    {"TIME", 3, 1.2f, 1.8f},
  };
  const std::vector<GlyphLine> lines = HudLines();
  // Stops the test on a wrong count, since the loop indexes rows by line.
  ASSERT_EQ(lines.size(), std::size(rows));
  for (size_t i = 0; i < lines.size(); ++i) {
    // rfind with position 0 matches at the start alone, so this checks the label and ignores the
    // digits after it.
    EXPECT_EQ(lines[i].text.rfind(rows[i].label, 0), 0u) << lines[i].text;
    EXPECT_FLOAT_EQ(lines[i].x, -13.0f) << rows[i].label;
    EXPECT_FLOAT_EQ(lines[i].z, rows[i].z) << rows[i].label;
    EXPECT_FLOAT_EQ(lines[i].width, rows[i].width) << rows[i].label;
    EXPECT_FLOAT_EQ(lines[i].height, rows[i].height) << rows[i].label;
  }
}

TEST_F(HudTest, NumbersShowTheirLastDigitsZeroPadded) {
  scene->score = 1234;
  scene->bestEntry.score = 50000;
  scene->extendCountdown = 1234;
  scene->distance = 31234.9f;
  scene->timeLeft = 87.5f;
  scene->bonus = 0.9f;
  // '^' fills the places between label and number. The numbers take nine places for BEST and
  // SCORE, five for BOUNUS and DIST, three for NEXT and TIME; fractions are cut off, so 31234.9
  // shows 31234.
  EXPECT_EQ(LineText(-16), "BEST^^000050000");
  EXPECT_EQ(LineText(-14), "SCORE^000001234");
  EXPECT_EQ(LineText(-3), "NEXT^^234") << "NEXT over 999 keeps its last three digits";
  EXPECT_EQ(LineText(-1), "BOUNUS^00000") << "a bonus of 0.9 truncates to 0";
  EXPECT_EQ(LineText(1), "DIST^^^31234");
  EXPECT_EQ(LineText(3), "TIME^087");

  // Values outside the places: 999999 must fill its five places with nines, and a distance of -12
  // must show zeros rather than 00012.
  scene->bonus = 999999.0f;
  scene->timeLeft = -0.0166f;
  scene->distance = -12.0f;
  EXPECT_EQ(LineText(-1), "BOUNUS^99999");
  EXPECT_EQ(LineText(3), "TIME^000") << "after a time-out";
  EXPECT_EQ(LineText(1), "DIST^^^00000") << "the course scrolled back before the start";
}

TEST_F(HudTest, BestFollowsTheScoreOnceItPassesIt) {
  scene->bestEntry.score = 50000;
  scene->score = 40000;
  EXPECT_EQ(LineText(-16), "BEST^^000050000");
  // One point above the best of 50000 is enough to take it over.
  scene->score = 50001;
  EXPECT_EQ(LineText(-16), "BEST^^000050001");
  // Drawing the HUD itself raises the stored best score, so DrawHud changes the scene as well as
  // showing it.
  EXPECT_EQ(scene->bestEntry.score, 50001u);
  EXPECT_NE(scene->rankingTable[0].score, 50001u) << "the ranking table keeps its own";
}

// The two icons drawn for a number of spare lives: the u of each icon's
// texture half (0 full, 0.5 empty).
struct LifeCase {
  float life;
  // Empty when no icon is drawn.
  std::vector<float> iconHalves;
};

TEST_F(HudTest, LifeIconsShowTheSpareLivesHeld) {
  // Icons fill from the first one: life 1 gives a full and an empty icon. Life 0 still shows two
  // empty icons, -1 shows none, and 3 looks the same as 2.
  const LifeCase cases[] = {
      {2.0f, {0.0f, 0.0f}}, {1.0f, {0.0f, 0.5f}}, {0.0f, {0.5f, 0.5f}}, {-1.0f, {}}, {3.0f, {0.0f, 0.0f}},
  };
  for (const LifeCase& c : cases) {
    scene->State().life = c.life;
    Device().Forget();
    EXPECT_EQ(scene->DrawLives(&Device()), 0);
    const std::vector<RecordedDraw> icons = Device().DrawsOf(D3DPT_TRIANGLESTRIP);
    // Guards the indexing of iconHalves below.
    ASSERT_EQ(icons.size(), c.iconHalves.size()) << "life " << c.life;
    for (size_t i = 0; i < icons.size(); ++i) {
      const RecordedDraw& icon = icons[i];
      EXPECT_EQ(icon.primitives, 2u);
      EXPECT_EQ(icon.fvf, QuadVertexFormat);
      const D3DMATRIX world = icon.Transform(D3DTS_WORLD);
      // Icons run towards -x in steps of 2.7: the first stands at -14, the second at -16.7.
      EXPECT_FLOAT_EQ(world._41, -14.0f - 2.7f * static_cast<float>(i));
      EXPECT_FLOAT_EQ(world._42, -0.1f);
      EXPECT_FLOAT_EQ(world._43, -8.0f);
      const std::span<const QuadVertex> corners = icon.Vertices<QuadVertex>();
      // Corner 1 holds the half's left edge, corner 0 its right edge.
      EXPECT_FLOAT_EQ(corners[1].u, c.iconHalves[i]) << "life " << c.life << " icon " << i;
      EXPECT_FLOAT_EQ(corners[0].u, c.iconHalves[i] + 0.5f);
      EXPECT_FLOAT_EQ(corners[0].x, -0.9f);
      EXPECT_FLOAT_EQ(corners[3].z, -1.5f);
    }
  }
}

TEST_F(HudTest, OverlayDrawsTheResultPanelOnlyWhenTheRunIsOver) {
  DrawFrame();
  // The first frame is the measure: no step runs between the two frames, so the extra draws come
  // from the run being over.
  const size_t playingDraws = Device().draws.size();
  scene->Message(0.0f, MsgRunOver, &world);
  DrawFrame();
  EXPECT_GT(Device().draws.size(), playingDraws) << "the panel comes over the view";
  // The overlay must leave the usual depth comparison behind, or the next draws would inherit
  // another one.
  EXPECT_EQ(Device().RenderState(D3DRS_ZFUNC), static_cast<DWORD>(D3DCMP_LESSEQUAL));
}

}  // namespace
}  // namespace play_view_test
