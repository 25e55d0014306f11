// The scene test fixture.
#include "tests/game/scene_test_fixture.h"

#include <fstream>
#include <iterator>

namespace scene_test {

void SceneTest::SetUp() {
  ASSERT_TRUE(scratch.Ok());
  StartApplication();
}

void SceneTest::TearDown() {
  StopApplication();
}

void SceneTest::StartApplication() {
  app = new TestApplication();
  clips.Fill(&app->soundTable, &app->musicTable);
  keyboard = new FakeKeyboard();
  app->keyboard = keyboard;
  app->LoadDisplaySettings();
  // The application opens on the title once it is constructed with its media.
  if (app->world.scene == nullptr) app->EnterTitle(0.0f);
}

void SceneTest::StopApplication() {
  if (app == nullptr) return;
  // The clips are the test's own; the rest goes as when the window closes.
  app->soundTable = SoundTable{};
  app->musicTable = MusicTable{};
  app->ShutdownOnce();
  app->CloseInputDevices();  // already closed when the shut-down closes them itself
  delete app;
  app = nullptr;
}

void SceneTest::Frame(const std::vector<BYTE>& keys, float seconds) {
  keyboard->ReleaseAll();
  for (BYTE key : keys) keyboard->Press(key);
  app->frameSeconds = seconds;
  app->AdvanceFrame();
}

void SceneTest::Tap(const std::vector<BYTE>& keys) {
  Frame(keys);
  Frame();
}

int SceneTest::CountPlayed(int slot) const { return karnoby_test::CountSoundEffects(played, slot); }

std::vector<std::uint8_t> SceneTest::FileBytes(const char* name) const {
  std::ifstream in(folder / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SceneTest::WriteBytes(const char* name, const std::vector<std::uint8_t>& bytes) const {
  std::ofstream out(folder / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace scene_test
