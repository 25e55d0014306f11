// The scene changes of the title and the key configuration, and the end of a
// real run: START, REPLAY, CONFIG, END, QUIT, the button capture, and leaving
// a run from the pause or from the result screen.
#include <memory>

#include "game/display_settings.h"
#include "game/key_config_scene.h"
#include "game/title_scene.h"
#include "play/play_scene.h"
#include "tests/game/scene_test_fixture.h"
#include "tests/support/virtual_controller.h"

namespace scene_test {
namespace {

// Returning DIENUM_STOP ends the enumeration at the first device, so the caller's GUID is written
// at most once.
BOOL TakeFirst(LPCDIDEVICEINSTANCEA device, LPVOID out) {
  *static_cast<GUID*>(out) = device->guidInstance;
  return DIENUM_STOP;
}

class SceneChangeTest : public SceneTest {
 protected:
  // Moves the menu cursor down from its current row and confirms with SHOT.
  void Choose(int rowsDown) {
    // Each Tap is two frames, keys down and then up, so every row gets a press of its own. The
    // second frame of the last Tap already belongs to the chosen scene, which has therefore run
    // one step when this returns.
    for (int i = 0; i < rowsDown; ++i) Tap({DIK_DOWN});
    Tap({DIK_Z});
  }
  // Null while the current scene is not a run. The scene slot owns the pointer, so fetch it again
  // after a scene change.
  PlayScene* Run() const { return dynamic_cast<PlayScene*>(app->world.scene); }

  // The controller as the game sets it up, except that no window is needed.
  void AttachController() {
    // The pad has to exist before the enumeration, which lists attached devices only.
    pad = std::make_unique<VirtualController>(2, 128, 0);
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                 reinterpret_cast<void**>(&app->directInput), nullptr),
              DI_OK);
    GUID instance{};
    ASSERT_EQ(app->directInput->EnumDevices(DI8DEVCLASS_GAMECTRL, TakeFirst, &instance, DIEDFL_ATTACHEDONLY), DI_OK);
    ASSERT_EQ(app->directInput->CreateDevice(instance, &app->controller, nullptr), DI_OK);
    ASSERT_EQ(app->controller->SetDataFormat(&c_dfDIJoystick2), DI_OK);
    ASSERT_EQ(app->controller->SetCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_BACKGROUND), DI_OK);
    // DIPH_DEVICE applies the range to all axes at once. Format and range are set before Acquire
    // because DirectInput refuses them on an acquired device.
    DIPROPRANGE range{{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, -1000, 1000};
    ASSERT_EQ(app->controller->SetProperty(DIPROP_RANGE, &range.diph), DI_OK);
    ASSERT_EQ(app->controller->Acquire(), DI_OK);
    pad->SetAxis(0, 0);
    pad->SetAxis(1, 0);
  }
  // The application closes its controller first, and only then does the virtual pad go away. Tests
  // that never attached one reset a null pointer, which does nothing.
  void TearDown() override {
    SceneTest::TearDown();
    pad.reset();
  }

  std::unique_ptr<VirtualController> pad;
};

TEST_F(SceneChangeTest, StartMakesARunAndPreparesTheRecording) {
  Choose(0);
  EXPECT_EQ(app->sceneMode, ScenePlay);
  ASSERT_NE(Run(), nullptr);
  EXPECT_EQ(CountPlayed(SoundOharai), 1);
  // The frame after START already ran the run's first step.
  EXPECT_EQ(app->replayIndex, 1u);
  // Only record 0 has been overwritten by the one step so far, so the pre-fill still shows here:
  // 20 and 49980 are multiples of 20, 21 is not.
  EXPECT_EQ(app->replayBuffer[20].buttons, ReplayShotBit);
  EXPECT_EQ(app->replayBuffer[21].buttons, 0);
  EXPECT_EQ(app->replayBuffer[49980].buttons, ReplayShotBit);
}

// The scratch folder holds no replay file, so loading fails and the title stays, though the
// confirming sound is still played.
TEST_F(SceneChangeTest, ReplayWithoutAFileStaysOnTheTitle) {
  Choose(1);
  EXPECT_EQ(app->sceneMode, SceneTitle);
  EXPECT_NE(dynamic_cast<TitleScene*>(app->world.scene), nullptr);
  EXPECT_EQ(CountPlayed(SoundOharai), 1);
}

TEST_F(SceneChangeTest, ReplayWithAFileStartsThePlayback) {
  ReplayBuffer recorded;
  PrepareReplayRecording(recorded);
  ASSERT_TRUE(WriteReplayFile(ReplayFileName, recorded));
  Choose(1);
  EXPECT_EQ(app->sceneMode, SceneReplay);
  ASSERT_NE(Run(), nullptr);
  EXPECT_EQ(app->replayIndex, 1u);
}

TEST_F(SceneChangeTest, ConfigCarriesTheBackdropSpinBothWays) {
  for (int i = 0; i < 30; ++i) Frame({}, 0.1f);
  Tap({DIK_DOWN});
  Tap({DIK_DOWN});
  const float spin = app->world.scene->State().roll;
  // A single Frame rather than a Tap, so exactly one 0.1 second step at 0.1 per second, 0.01 in
  // all, separates the two rolls.
  Frame({DIK_Z}, 0.1f);
  ASSERT_EQ(app->sceneMode, SceneKeyConfig);
  auto* config = dynamic_cast<KeyConfigScene*>(app->world.scene);
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(dynamic_cast<TitleScene*>(config), nullptr);
  EXPECT_FLOAT_EQ(config->State().roll, spin + 0.1f * 0.1f);
  EXPECT_EQ(config->cursor, KeyConfigScene::RowQuit);

  Frame();
  // Worked out before the change, while config is still the current scene; the next frame adds one
  // default step of 0.0166 seconds.
  const float configSpin = config->State().roll + 0.1f * 0.0166f;
  Frame({DIK_Z});
  ASSERT_EQ(app->sceneMode, SceneTitle);
  EXPECT_FLOAT_EQ(app->world.scene->State().roll, configSpin);
}

TEST_F(SceneChangeTest, EndAsksTheShellToQuit) {
  Choose(3);
  EXPECT_TRUE(app->quitRequested);
  EXPECT_EQ(app->sceneMode, SceneTitle);
}

TEST_F(SceneChangeTest, QuitWithShotOrPoseWritesTheButtonsAndReturnsToTheTitle) {
  for (BYTE key : {DIK_Z, DIK_P}) {
    Choose(2);
    ASSERT_EQ(app->sceneMode, SceneKeyConfig);
    // The pose number differs in each pass, so a file left by the first pass cannot satisfy the
    // second. The screen opens on QUIT, so one press leaves it.
    app->buttonMap = {7, 8, key};
    played.clear();
    Tap({key});
    EXPECT_EQ(app->sceneMode, SceneTitle) << int{key};
    EXPECT_EQ(CountPlayed(SoundOharai), 1);
    DisplaySettings file = DefaultDisplaySettings();
    ASSERT_TRUE(ReadDisplaySettings(DisplaySettingsFileName, file));
    EXPECT_EQ(file.buttons.shot, 7);
    EXPECT_EQ(file.buttons.pose, key);
  }
}

TEST_F(SceneChangeTest, SettingsKeyOutsideTheKeyConfigurationDoesNothing) {
  const LONG pauses = PauseCount;
  Frame({DIK_F2});
  EXPECT_EQ(PauseCount, pauses);
  EXPECT_EQ(app->inputState.settingsRequest, 1);
  EXPECT_EQ(app->sceneMode, SceneTitle);
}

TEST_F(SceneChangeTest, HeldButtonOnTheJumpRowTakesShotsNumberAndSwapsThem) {
  AttachController();
  Choose(2);
  // From QUIT, two rows up pass POSE and land on JUMP, row 1.
  Tap({DIK_UP});
  Tap({DIK_UP});
  ASSERT_EQ(app->world.scene->Message(0.0f, MsgCursorQuery, &app->world), 1.0f);  // JUMP
  played.clear();
  pad->SetButton(0, true);  // SHOT's button
  // The first frame turns shot 0, jump 1 into shot 1, jump 0. The two later frames must not swap
  // them back, although the sound repeats.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(app->buttonMap.jump, 0);
  EXPECT_EQ(app->buttonMap.shot, 1);
  EXPECT_EQ(app->buttonMap.pose, 2);
  EXPECT_EQ(CountPlayed(SoundShot), 3);  // once for every frame it is held
  pad->SetButton(0, false);
  Frame();
  EXPECT_EQ(CountPlayed(SoundShot), 3);
}

TEST_F(SceneChangeTest, NoButtonIsCapturedOnTheQuitRow) {
  AttachController();
  Choose(2);
  // Button 9 is mapped to no action, so it cannot confirm QUIT and leave the screen instead.
  pad->SetButton(9, true);
  Frame();
  EXPECT_EQ(app->buttonMap.shot, 0);
  EXPECT_EQ(app->buttonMap.jump, 1);
  EXPECT_EQ(app->buttonMap.pose, 2);
}

TEST_F(SceneChangeTest, RunLeftFromThePauseWritesNoReplay) {
  Choose(0);
  for (int i = 0; i < 10; ++i) Frame();
  Tap({DIK_P});
  ASSERT_EQ(Run()->GetPlayState(), PlayStatePaused);
  played.clear();
  Tap({DIK_X});
  EXPECT_EQ(app->sceneMode, SceneTitle);
  EXPECT_NE(dynamic_cast<TitleScene*>(app->world.scene), nullptr);
  EXPECT_FALSE(std::filesystem::exists(folder / ReplayFileName));
  EXPECT_EQ(played.back(), (PlayedClip{true, MusicTitle, DMUS_SEGF_SECONDARY}));
}

TEST_F(SceneChangeTest, RunLeftFromTheResultScreenWritesTheReplay) {
  Choose(0);
  for (int i = 0; i < 10; ++i) Frame();
  Run()->Message(0.0f, MsgRunOver, &app->world);
  // Set after the message, this skips the stages of the result screen so that the next SHOT leaves
  // it.
  Run()->resultStage = ResultStageDone;
  Tap({DIK_Z});
  EXPECT_EQ(app->sceneMode, SceneTitle);
  // The file has its full size after only about a dozen steps, since the unused records are
  // written too.
  EXPECT_EQ(FileBytes(ReplayFileName).size(), ReplayFileBytes);
}

}  // namespace
}  // namespace scene_test
