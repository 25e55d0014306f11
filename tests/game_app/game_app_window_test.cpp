// The game application over the real window, device, input and sound: what
// its construction sets up, the order in which the shell drives it from
// start to close, the loading text, every media table loaded and the fixed
// device state.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/display_settings.h"
#include "game/title_scene.h"
#include "media/skinned_model.h"
#include "media/texture_bank.h"
#include "tests/game_app/recording_game.h"
#include "tests/game_app/run_folder.h"
#include "tests/game_app/screen_capture.h"

namespace game_app_test {
namespace {

using Operations = std::vector<std::string>;

// A windowed start with buttons 3, 4 and 5, so the file's values are seen to arrive.
void WriteWindowedSettings() {
  // The eight values are one full-screen flag, three buttons and a four-part mode, in the order in
  // which the file is read back below. A failed ASSERT leaves just this helper, so the calling
  // test would run on.
  ASSERT_TRUE(WriteDisplaySettings(DisplaySettingsFileName, {false, {3, 4, 5}, {640, 480, 60, D3DFMT_R5G6B5}}));
}

// Reads one 32-bit field, counted from 0: index 4 takes bytes 16 to 19, the width. There is no
// range check, so bytes must hold at least 4 * (index + 1) characters. The memcpy keeps the read
// free of alignment rules.
std::uint32_t FileField(const std::string& bytes, int index) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + 4 * index, sizeof value);
  return value;
}

// The destructor's body runs before the members go, so the window is closed while the folder is
// still in place.
class GameAppWindowTest : public ::testing::Test {
 protected:
  // A derived fixture can pass another Media value. The folder has to be built before here, which
  // takes its path.
  explicit GameAppWindowTest(Media media = Media::Linked) : folder(media), here(folder.Path()) {}

  // Started windowed in the test's own folder.
  void Start() {
    // The settings come before the game object, because its constructor already takes the buttons
    // and the window mode from them.
    WriteWindowedSettings();
    game = std::make_unique<RecordingGame>();
    InitCommonControls();
    ASSERT_EQ(game->Start(GetModuleHandle(nullptr)), S_OK);
  }

  ~GameAppWindowTest() override {
    // A test may have reset game already, or have failed before a window was made; both cases skip
    // the close. SendMessage returns once the window has handled WM_CLOSE.
    if (game != nullptr && game->window != nullptr) SendMessage(game->window, WM_CLOSE, 0, 0);
    // The next test's loop must not meet this one's WM_QUIT.
    MSG leftover{};
    // PeekMessage returns true for WM_QUIT as well, unlike GetMessage, so the loop goes on until
    // the queue is empty.
    while (PeekMessage(&leftover, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  RunFolder folder;
  WorkingFolder here;
  FreshProcessState fresh;
  // Declared last, so it is destroyed first, while the fresh state and both folders still exist.
  std::unique_ptr<RecordingGame> game;
};

TEST_F(GameAppWindowTest, ConstructionPreparesEverythingBeforeTheWindow) {
  WriteWindowedSettings();
  // Constructed but never started, so what follows is the constructor's work alone.
  RecordingGame made;
  // The game begins with one pause held; the shell test below sees SetPaused(false) in the
  // start-up sequence.
  EXPECT_EQ(PauseCount, 1);
  EXPECT_FALSE(made.active);
  EXPECT_EQ(made.window, nullptr);
  EXPECT_STREQ(made.title, "Dravel Karnoby");
  EXPECT_EQ(made.createWidth, 640u);
  EXPECT_EQ(made.createHeight, 480u);
  EXPECT_TRUE(made.catalog.wantsDepthBuffer);
  EXPECT_FALSE(made.startFullscreen);
  EXPECT_EQ(made.buttonMap.shot, 3);
  EXPECT_EQ(made.buttonMap.jump, 4);
  EXPECT_EQ(made.buttonMap.pose, 5);
  EXPECT_EQ(made.savedFullscreenMode.Format, D3DFMT_R5G6B5);
  EXPECT_EQ(made.loading, 1u);
  ASSERT_NE(made.font, nullptr);
  EXPECT_EQ(made.sceneMode, SceneTitle);
  EXPECT_NE(dynamic_cast<TitleScene*>(made.world.scene), nullptr);
  EXPECT_EQ(made.audioEngine, nullptr);
  EXPECT_EQ(made.keyboard, nullptr);
  for (SkinnedModel* model : made.meshTable.models) EXPECT_EQ(model, nullptr);
}

TEST_F(GameAppWindowTest, TheShellDrivesTheGameInItsStartAndCloseOrder) {
  Start();
  EXPECT_EQ(game->RunMessageLoop(), 0);
  // The list covers Start and the message loop together, so it can be compared only after the loop
  // has returned.
  EXPECT_EQ(game->Lifecycle(),
            (Operations{"InitOnce", "PaintLoading", "CreateDeviceObjects", "RestoreVolatileObjects", "SetPaused(false)",
                        "AdvanceFrame", "DrawFrame", "ReleaseVolatileObjects", "DestroyDeviceObjects",
                        "ShutdownOnce"}));

  // Find gives the recorded call, and holding tells what the game had at that moment, not what it
  // has now. A call that was never made gives null, hence the check before each use.
  const Call* init = game->Find("InitOnce");
  ASSERT_NE(init, nullptr);
  EXPECT_TRUE(init->holding.window && init->holding.loading && !init->holding.device);
  // The text is up before input and sound are opened, and only then.
  const Call* paint = game->Find("PaintLoading");
  ASSERT_NE(paint, nullptr);
  EXPECT_FALSE(paint->holding.keyboard || paint->holding.audioEngine);
  const Call* create = game->Find("CreateDeviceObjects");
  ASSERT_NE(create, nullptr);
  // The loading flag was still set in InitOnce and must be down again by the time the device
  // objects are made.
  EXPECT_FALSE(create->holding.loading);
  EXPECT_TRUE(create->holding.keyboard && create->holding.audioEngine && create->holding.titleVoice &&
              create->holding.device && create->holding.font);
  const Call* resume = game->Find("SetPaused(false)");
  ASSERT_NE(resume, nullptr);
  EXPECT_FALSE(resume->holding.active) << "the start-up pause ends last";
  // The shell lets go of the device and Direct3D before the game shuts down.
  const Call* shutdown = game->Find("ShutdownOnce");
  ASSERT_NE(shutdown, nullptr);
  EXPECT_FALSE(shutdown->holding.device || shutdown->holding.direct3d);
  EXPECT_TRUE(shutdown->holding.font && shutdown->holding.keyboard && shutdown->holding.audioEngine);

  // The game object still exists here, so these nulls show that closing released the members, not
  // that the destructor did.
  EXPECT_EQ(game->font, nullptr);
  EXPECT_EQ(game->keyboard, nullptr);
  EXPECT_EQ(game->directInput, nullptr);
  EXPECT_EQ(game->audioEngine, nullptr);
  for (SoundClip* clip : game->soundTable.clips) EXPECT_EQ(clip, nullptr);
  for (SoundClip* clip : game->musicTable.clips) EXPECT_EQ(clip, nullptr);
  for (SkinnedModel* model : game->meshTable.models) EXPECT_EQ(model, nullptr);

  // The file is read after the game object is gone, so a write made as late as its destruction
  // still counts.
  game.reset();
  const std::string written = ReadWholeFile(folder / DisplaySettingsFileName);
  // Eight fields of 4 bytes make 32; a shorter file must stop here, because FileField would read
  // past its end.
  ASSERT_EQ(written.size(), 32u);
  const std::vector<std::uint32_t> expected = {0, 3, 4, 5, 640, 480, 60, D3DFMT_R5G6B5};
  for (int field = 0; field < 8; ++field) EXPECT_EQ(FileField(written, field), expected[field]) << "field " << field;
}

TEST_F(GameAppWindowTest, TheLoadingTextStandsInTheMiddleOfTheWindow) {
  Screen painted;
  POINT centre{};
  WriteWindowedSettings();
  game = std::make_unique<RecordingGame>();
  // The hook has to be in place before Start, since the loading text is painted during it; the
  // fixture's own Start leaves no room for that.
  game->afterCall = [&](const std::string& operation) {
    // The first usable screenshot is kept. An empty one leaves painted empty, so a later
    // PaintLoading would try again.
    if (operation != "PaintLoading" || !painted.Empty()) return;
    RECT client{};
    GetClientRect(game->window, &client);
    centre = {client.right / 2, client.bottom / 2};
    // The capture is of the whole screen, so the client centre, 320 by 240 for a 640 by 480 client
    // area, is moved by the window's position.
    ClientToScreen(game->window, &centre);
    painted = CaptureScreen();
  };
  ASSERT_EQ(game->Start(GetModuleHandle(nullptr)), S_OK);
  ASSERT_FALSE(painted.Empty()) << "no screenshot while loading";
  painted.Save(std::string(KARNOBY_TEST_OUTPUT_DIR) + "/loading_text.png");
  // A box reaching 150 pixels to the sides and 30 up and down: a centre at 320, 240 gives 170 to
  // 470 across and 210 to 270 down.
  const Box area{static_cast<int>(centre.x) - 150, static_cast<int>(centre.y) - 30, static_cast<int>(centre.x) + 150,
                 static_cast<int>(centre.y) + 30};
  const Box ink = DarkTextOnWhite(painted, area);
  ASSERT_FALSE(ink.Empty()) << "no dark text on white around the window's centre";
  EXPECT_NEAR(ink.CentreX(), centre.x, 3.0);
  EXPECT_NEAR(ink.CentreY(), centre.y, 3.0);
  EXPECT_GT(ink.Width(), 100) << "a line of about twenty characters";
  EXPECT_LT(ink.Height(), 30) << "a single line";
}

TEST_F(GameAppWindowTest, EveryTableIsLoadedFromTheMediaAndTheResources) {
  Start();
  for (int slot = 0; slot < MeshSlotCount; ++slot) {
    ASSERT_NE(game->meshTable.models[slot], nullptr) << MeshFiles[slot];
    // A model object alone proves little: without media the slots are filled too, but their Root
    // is null.
    EXPECT_NE(game->meshTable.models[slot]->Root(), nullptr) << MeshFiles[slot];
  }
  for (int group = 0; group < TextureGroupCount; ++group) {
    for (int frame = 0; frame < TextureGroups[group].frameCount; ++frame) {
      EXPECT_NE(game->textureBank.FrameTexture(group, frame), nullptr) << TextureGroups[group].basePath << frame;
    }
  }
  for (int slot = 0; slot < SoundSlotCount; ++slot) EXPECT_NE(game->soundTable.clips[slot], nullptr) << SoundResourceNames[slot];
  for (int slot = 0; slot < MusicSlotCount; ++slot) EXPECT_NE(game->musicTable.clips[slot], nullptr) << MusicFiles[slot];
}

TEST_F(GameAppWindowTest, EveryDeviceHoldsTheFixedState) {
  Start();
  IDirect3DDevice9* device = game->device;
  ASSERT_NE(device, nullptr);
  struct StateCase {
    D3DRENDERSTATETYPE state;
    DWORD value;
  };
  // The fog distances are floats passed as their raw bits: 0x43FA0000 is 500.0 and 0x44480000 is
  // 800.0. With a reference of 16 and GREATER, a pixel of alpha 16 is dropped and one of 17 is
  // drawn.
  const StateCase renderStates[] = {
      {D3DRS_DITHERENABLE, FALSE},      {D3DRS_SPECULARENABLE, FALSE},        {D3DRS_COLORVERTEX, FALSE},
      {D3DRS_ZENABLE, TRUE},            {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},      {D3DRS_ALPHABLENDENABLE, TRUE},
      {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}, {D3DRS_ALPHATESTENABLE, TRUE},
      {D3DRS_ALPHAREF, 16},             {D3DRS_ALPHAFUNC, D3DCMP_GREATER},    {D3DRS_POINTSPRITEENABLE, FALSE},
      {D3DRS_POINTSCALEENABLE, FALSE},  {D3DRS_AMBIENT, 0xFFFFFFFF},          {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
      {D3DRS_FOGCOLOR, 0xFF2F3737},     {D3DRS_FOGTABLEMODE, D3DFOG_LINEAR},  {D3DRS_FOGSTART, 0x43FA0000},
      {D3DRS_FOGEND, 0x44480000},       {D3DRS_LIGHTING, TRUE},
  };
  for (const StateCase& c : renderStates) {
    // A start value that no row expects, so a call that wrote nothing cannot pass for FALSE.
    DWORD value = 0xDEADBEEF;
    EXPECT_EQ(device->GetRenderState(c.state, &value), D3D_OK);
    EXPECT_EQ(value, c.value) << "render state " << c.state;
  }
  // Stage 0 multiplies the texture by the diffuse colour, for colour and alpha alike.
  const std::pair<D3DTEXTURESTAGESTATETYPE, DWORD> stageStates[] = {
      {D3DTSS_COLOROP, D3DTOP_MODULATE}, {D3DTSS_COLORARG1, D3DTA_TEXTURE}, {D3DTSS_COLORARG2, D3DTA_DIFFUSE},
      {D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {D3DTSS_ALPHAARG2, D3DTA_DIFFUSE}};
  for (const auto& [state, expected] : stageStates) {
    DWORD value = 0;
    device->GetTextureStageState(0, state, &value);
    EXPECT_EQ(value, expected) << "stage state " << state;
  }
  for (D3DSAMPLERSTATETYPE filter : {D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER}) {
    DWORD value = 0;
    device->GetSamplerState(0, filter, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DTEXF_LINEAR));
  }
  D3DMATERIAL9 material{};
  device->GetMaterial(&material);
  EXPECT_EQ(material.Diffuse.r, 1.0f);
  EXPECT_EQ(material.Diffuse.g, 0.0f);
  EXPECT_EQ(material.Ambient.r, 1.0f);
  EXPECT_EQ(material.Ambient.a, 1.0f);
  EXPECT_EQ(material.Power, 0.0f);
  D3DLIGHT9 light{};
  device->GetLight(0, &light);
  EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
  // Down and towards negative z at 45 degrees: 0.7071 squared twice adds up to 1, so these two
  // parts already make a unit vector.
  EXPECT_FLOAT_EQ(light.Direction.y, -0.70710678f);
  EXPECT_FLOAT_EQ(light.Direction.z, -0.70710678f);
  EXPECT_EQ(light.Diffuse.r, 1.0f);
  BOOL enabled = FALSE;
  device->GetLightEnable(0, &enabled);
  EXPECT_TRUE(enabled);
  D3DVIEWPORT9 viewport{};
  device->GetViewport(&viewport);
  EXPECT_EQ(viewport.X, 0u);
  // Compared with the real back buffer instead of 640 by 480, so the check holds for whatever size
  // the device got.
  EXPECT_EQ(viewport.Width, game->backBufferDesc.Width);
  EXPECT_EQ(viewport.Height, game->backBufferDesc.Height);
  EXPECT_EQ(viewport.MaxZ, 1.0f);
  D3DMATRIX world{};
  device->GetTransform(D3DTS_WORLD, &world);
  // The world transform must be the identity: 1 on the diagonal and 0 elsewhere.
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) EXPECT_EQ(world.m[row][column], row == column ? 1.0f : 0.0f);
  }
}

TEST_F(GameAppWindowTest, SwitchingToFullScreenKeepsTheModelsAndIsWrittenAtTheEnd) {
  Start();
  // The addresses are copied before the switch; finding the same ones afterwards shows that the
  // models were not loaded anew.
  const std::vector<SkinnedModel*> models(std::begin(game->meshTable.models), std::end(game->meshTable.models));
  // Marks where the calls of the start end, so that just those caused by the switch are looked at.
  const size_t before = game->calls.size();
  constexpr WPARAM kToggleWindowed = 40003;  // Alt+Enter's command
  SendMessage(game->window, WM_COMMAND, kToggleWindowed, 0);
  ASSERT_FALSE(game->windowed);
  std::vector<std::string> lifecycle;
  for (size_t i = before; i < game->calls.size(); ++i) {
    const std::string& operation = game->calls[i].operation;
    // The four create, restore, release and destroy operations have "Objects" in their names;
    // frame and pause calls do not and are left out.
    if (operation.find("Objects") != std::string::npos) lifecycle.push_back(operation);
  }
  // Only a reset: the volatile objects go and come back, the models stay.
  EXPECT_EQ(lifecycle, (Operations{"ReleaseVolatileObjects", "RestoreVolatileObjects"}));
  EXPECT_EQ(std::vector<SkinnedModel*>(std::begin(game->meshTable.models), std::end(game->meshTable.models)), models);
  EXPECT_EQ(game->RunMessageLoop(), 0);
  game.reset();
  // Field 0 is the full-screen flag: written as 0 before the start, it must come back as 1.
  EXPECT_EQ(FileField(ReadWholeFile(folder / DisplaySettingsFileName), 0), 1u) << "the next start is in full screen";
}

// TEST_F builds its fixture with the default constructor, so the choice of no media needs a class
// of its own.
class GameAppWithoutMediaTest : public GameAppWindowTest {
 protected:
  GameAppWithoutMediaTest() : GameAppWindowTest(Media::None) {}
};

TEST_F(GameAppWithoutMediaTest, StartsRunsAndClosesWithEmptyModelsAndGroups) {
  Start();
  for (SkinnedModel* model : game->meshTable.models) {
    ASSERT_NE(model, nullptr);
    // A missing file leaves an empty model instead of a null slot, while missing textures and
    // music below do give null.
    EXPECT_EQ(model->Root(), nullptr);
  }
  for (int group = 0; group < TextureGroupCount; ++group) EXPECT_EQ(game->textureBank.FrameTexture(group, 0), nullptr);
  for (SoundClip* clip : game->musicTable.clips) EXPECT_EQ(clip, nullptr);
  // The sounds are the program's own, so they come all the same.
  EXPECT_NE(game->soundTable.clips[SoundTitle], nullptr);
  EXPECT_EQ(game->RunMessageLoop(), 0);
  // Ten is the length of the sequence in the shell test; more entries are accepted here.
  EXPECT_GE(game->Lifecycle().size(), 10u);
  EXPECT_NE(game->Find("DrawFrame"), nullptr);
}

}  // namespace
}  // namespace game_app_test
