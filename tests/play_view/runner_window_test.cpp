// The runner drawn on a real device with the generated models in each of its
// six animation sets, reached by playing as a player would: standing where
// it landed, running, striking, jumping and flying on once the jump's cycle
// has ended. The close-ups are
// saved side by side in one picture to look at.
#include <gtest/gtest.h>

#include <functional>

#include "play/player.h"
#include "arithmetic/single_precision.h"
#include "tests/play_view/play_run.h"
#include "tests/support/png_file.h"

namespace play_view_test {
namespace {

constexpr UINT PanelWidth = 213;
constexpr UINT PanelHeight = 240;
constexpr D3DCOLOR Backdrop = D3DCOLOR_ARGB(255, 90, 110, 130);

class RunnerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(run.Problem(), "");
    run.LoadMedia();
    run.StartRun();
  }
  Player& Runner() const { return *static_cast<Player*>(run.world.players); }

  // A displayed frame's steps and the runner's draw, which is where its
  // animation cycles end; the rest of the view does not matter here.
  void PlayFrame() {
    run.StepsForFrame();
    run.Device()->BeginScene();
    Runner().Draw(run.Device(), nullptr);
    run.Device()->EndScene();
  }
  // Plays frames until the runner shows the set, at most `frames` of them.
  bool PlayUntil(RunnerAnim set, int frames, const std::function<bool()>& also = [] { return true; }) {
    for (int i = 0; i < frames; ++i) {
      if (Runner().AnimSet() == set && also()) return true;
      PlayFrame();
    }
    return Runner().AnimSet() == set && also();
  }
  void Tap(int32_t InputState::*button) {
    run.input.*button = 1;
    PlayFrame();
    run.input.*button = 0;
  }

  // The runner alone, seen from behind and to its right, at the top left of
  // the screen; its pixels are kept as the next panel of the picture.
  void DrawCloseUp() {
    IDirect3DDevice9* device = run.Device();
    const D3DVIEWPORT9 panel = {0, 0, PanelWidth, PanelHeight, 0.0f, 1.0f};
    device->SetViewport(&panel);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, Backdrop, 1.0f, 0);
    const D3DXVECTOR3 feet = Runner().State().position;
    const D3DXVECTOR3 eye = feet + D3DXVECTOR3(6.0f, 4.5f, 7.0f), at = feet + D3DXVECTOR3(0.0f, 2.0f, 0.0f);
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    D3DXMATRIX view, projection;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, SinglePi / 4.0f, static_cast<float>(PanelWidth) / PanelHeight, 1.0f,
                               100.0f);
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    device->BeginScene();
    Runner().Draw(device, nullptr);
    device->EndScene();
    const std::vector<std::uint32_t> screen = run.context.ReadBackBuffer();
    std::vector<std::uint32_t> pixels;
    for (UINT y = 0; y < PanelHeight; ++y) {
      for (UINT x = 0; x < PanelWidth; ++x) pixels.push_back(screen[y * run.Width() + x] & 0x00FFFFFFu);
    }
    panels.push_back(pixels);
  }

  // The panels three by two in one picture.
  bool SavePanels(const std::string& name) const {
    std::vector<std::uint32_t> sheet(3 * PanelWidth * 2 * PanelHeight);
    for (size_t i = 0; i < panels.size(); ++i) {
      for (UINT y = 0; y < PanelHeight; ++y) {
        for (UINT x = 0; x < PanelWidth; ++x) {
          const size_t row = (i / 3) * PanelHeight + y, column = (i % 3) * PanelWidth + x;
          sheet[row * 3 * PanelWidth + column] = panels[i][y * PanelWidth + x];
        }
      }
    }
    return karnoby_test::WritePng(run.PicturePath(name), 3 * PanelWidth, 2 * PanelHeight, sheet);
  }

  PlayRun run;
  std::vector<std::vector<std::uint32_t>> panels;
};

TEST_F(RunnerWindowTest, EachAnimationSetShowsItsOwnPose) {
  struct Shot {
    RunnerAnim set;
    const char* name;
  };
  std::vector<Shot> shots;
  const auto closeUp = [&](RunnerAnim set, const char* name, int framesInto = 6) {
    // A little into the set's cycle, then the picture.
    for (int i = 0; i < framesInto; ++i) PlayFrame();
    ASSERT_EQ(Runner().AnimSet(), set) << name;
    DrawCloseUp();
    shots.push_back({set, name});
  };
  // Fallen in from above and landed, standing still.
  ASSERT_TRUE(PlayUntil(AnimStand, 600, [&] { return Runner().State().onGround != 0; }));
  for (int i = 0; i < 30; ++i) PlayFrame();
  closeUp(AnimStand, "stand");
  run.input.upDown = 1;
  // Starting to move from the stand carries the stand's time over, so the
  // first run set lasts a frame; the later ones a whole cycle.
  ASSERT_TRUE(PlayUntil(AnimRun2, 120));
  ASSERT_TRUE(PlayUntil(AnimRun1, 120));
  closeUp(AnimRun1, "run 1");
  ASSERT_TRUE(PlayUntil(AnimRun2, 120));
  closeUp(AnimRun2, "run 2");
  Tap(&InputState::shot);
  closeUp(AnimStrike, "strike");
  // Once the strike's cycle is over the runner is running again; then it jumps.
  ASSERT_TRUE(PlayUntil(AnimRun1, 120) || Runner().AnimSet() == AnimRun2);
  Tap(&InputState::jump);
  closeUp(AnimJump, "jump");
  // The jump's cycle is shorter than the flight, so a cycle ends in the air.
  ASSERT_TRUE(PlayUntil(AnimAirborne, 60));
  closeUp(AnimAirborne, "airborne");
  ASSERT_EQ(shots.size(), 6u);
  ASSERT_TRUE(SavePanels("runner_animation_sets"));

  for (int i = 0; i < 6; ++i) {
    int runnerPixels = 0;
    for (std::uint32_t pixel : panels[i]) runnerPixels += pixel != (Backdrop & 0x00FFFFFFu);
    EXPECT_GT(runnerPixels, 2000) << shots[i].name << ": the runner fills part of its panel";
  }
  // Every pose differs from every other somewhere.
  for (int a = 0; a < 6; ++a) {
    for (int b = a + 1; b < 6; ++b) {
      int differing = 0;
      for (size_t p = 0; p < panels[a].size(); ++p) differing += panels[a][p] != panels[b][p];
      EXPECT_GT(differing, 100) << shots[a].name << " and " << shots[b].name;
    }
  }
}

}  // namespace
}  // namespace play_view_test
