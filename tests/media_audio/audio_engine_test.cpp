// The audio engine over the real sound stand-in: opening, search folder,
// music clips from files, and the machine without a sound device.
#include "media/audio_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "media/sound_clip.h"
#include "tests/support/mix_capture.h"
#include "tests/support/wave_builder.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr DWORD kChannels = 128;
// ToneLevel must be above kHeard for a playing tone and below kSilent for a stopped one. A level
// between the two fails either check.
constexpr double kHeard = 0.15;
constexpr double kSilent = 0.03;

// A marker that is neither null nor a real clip, so a failed load that writes anything to the slot
// shows up. It must not be dereferenced or deleted.
SoundClip* const kUntouched = reinterpret_cast<SoundClip*>(0x1234);

// True while COM is initialised on this thread (creation then gets past its first check).
bool ComInitializedHere() {
  IUnknown* object = nullptr;
  // Only this one error counts. Any other result, failures included, means that COM is up.
  return CoCreateInstance(IID_IUnknown, nullptr, CLSCTX_INPROC, IID_IUnknown, reinterpret_cast<void**>(&object)) !=
         CO_E_NOTINITIALIZED;
}

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.Ok());
    ASSERT_EQ(system(("mkdir -p " + folder + "/bgm").c_str()), 0);
    // The two files differ in pitch so that a capture can tell which one is playing.
    WriteFile(folder + "/bgm/stage.wav", MakeWave({22050, 1, 16}, 441, 0.4, 0.05));
    WriteFile(folder + "/bgm/boss.wav", MakeWave({22050, 1, 16}, 1000, 0.4, 0.05));
  }

  karnoby_test::ScratchFolder scratch{"audio-engine"};
  // Members are initialised in the order they are declared, so this must stay below scratch.
  const std::string folder = scratch.Path().string();
};

TEST_F(AudioEngineTest, SearchFolderNeedsTheLoaderAndAFolder) {
  AudioEngine engine;
  // The loader exists only once OpenAudio has succeeded, so even a good folder is refused before
  // that.
  EXPECT_EQ(engine.SetSearchFolder(folder.c_str()), E_UNEXPECTED);
  ASSERT_EQ(engine.OpenAudio(nullptr, kChannels, DMUS_APATH_DYNAMIC_STEREO), S_OK);
  EXPECT_EQ(engine.SetSearchFolder(nullptr), E_INVALIDARG);
  EXPECT_EQ(engine.SetSearchFolder(folder.c_str()), S_OK);
}

TEST_F(AudioEngineTest, EndlessMusicPlaysUntilStoppedOrReplacedAsPrimary) {
  AudioEngine engine;
  ASSERT_EQ(engine.OpenAudio(nullptr, kChannels, DMUS_APATH_DYNAMIC_STEREO), S_OK);
  ASSERT_EQ(engine.SetSearchFolder(folder.c_str()), S_OK);
  SoundClip* stage = nullptr;
  SoundClip* boss = nullptr;
  ASSERT_EQ(engine.LoadClipFromFile(&stage, "./bgm/stage.wav"), S_OK);
  ASSERT_EQ(engine.LoadClipFromFile(&boss, "./bgm/boss.wav"), S_OK);
  // As a DWORD, -1 is 0xFFFFFFFF, DirectMusic's value for endless repeats.
  ASSERT_EQ(stage->SetRepeatCount(static_cast<DWORD>(-1)), S_OK);
  ASSERT_EQ(boss->SetRepeatCount(static_cast<DWORD>(-1)), S_OK);
  MixCapture capture;

  ASSERT_EQ(stage->Play(0, nullptr), S_OK);
  // The file's 0.05 seconds make 2205 frames at 44100 a second, so this waits for one second of
  // output. A clip that did not repeat would be long over.
  ASSERT_TRUE(capture.WaitFor(capture.Frames() + 20 * 2205));  // twenty times the file's length
  EXPECT_GT(ToneLevel(capture.Next(4096), 441), kHeard);
  // Flags of 0 play a clip as the primary segment. There is one primary at a time, so this start
  // must silence the stage music without a Stop.
  ASSERT_EQ(boss->Play(0, nullptr), S_OK);
  auto heard = capture.Next(4096);
  EXPECT_LT(ToneLevel(heard, 441), kSilent);
  EXPECT_GT(ToneLevel(heard, 1000), kHeard);
  ASSERT_EQ(boss->Stop(0), S_OK);
  heard = capture.Next(4096);
  EXPECT_LT(ToneLevel(heard, 1000), kSilent);
  // The clips are deleted while the engine that loaded them is still alive.
  delete stage;
  delete boss;
}

// Names reach the file system as the bytes the game holds: UTF-8 letters, and
// bytes of another encoding that are no UTF-8 at all.
TEST_F(AudioEngineTest, FoldersAndMusicFilesWithNonAsciiNamesLoad) {
  const std::string accented = folder + "/caf\xC3\xA9";
  ASSERT_EQ(system(("mkdir -p '" + accented + "/bgm'").c_str()), 0);
  const char* const names[] = {"./bgm/m\xC3\xBAsica.wav", "./bgm/\xE6\x9B\xB2.wav", "./bgm/\xE9t\xE9.wav"};
  for (const char* name : names) WriteFile(accented + "/" + name, MakeWave({22050, 1, 16}, 441, 0.4, 0.05));
  AudioEngine engine;
  ASSERT_EQ(engine.OpenAudio(nullptr, kChannels, DMUS_APATH_DYNAMIC_STEREO), S_OK);
  ASSERT_EQ(engine.SetSearchFolder(accented.c_str()), S_OK);
  // The checks in this loop are EXPECTs, so one name that fails does not hide the others. Deleting
  // a slot that stayed null does nothing.
  for (const char* name : names) {
    SCOPED_TRACE(name);
    SoundClip* clip = nullptr;
    EXPECT_EQ(engine.LoadClipFromFile(&clip, name), S_OK);
    EXPECT_NE(clip, nullptr);
    delete clip;
  }
}

TEST_F(AudioEngineTest, FileThatCannotLoadLeavesTheSlotAsItWas) {
  AudioEngine engine;
  ASSERT_EQ(engine.OpenAudio(nullptr, kChannels, DMUS_APATH_DYNAMIC_STEREO), S_OK);
  ASSERT_EQ(engine.SetSearchFolder(folder.c_str()), S_OK);
  SoundClip* slot = kUntouched;
  // The loader's own error comes back to the caller, and the slot is written only on success.
  EXPECT_EQ(engine.LoadClipFromFile(&slot, "./bgm/missing.wav"), DMUS_E_LOADER_FAILEDOPEN);
  EXPECT_EQ(slot, kUntouched);
}

TEST_F(AudioEngineTest, WithoutASoundDeviceOpeningFailsAndTheGameGoesOnSilently) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = driver != nullptr ? driver : "";
  // The driver name has to be set before OpenAudio, which is where the device gets opened. The
  // inner block ends the engine before the variable is put back.
  setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  {
    AudioEngine engine;
    EXPECT_EQ(engine.OpenAudio(nullptr, kChannels, DMUS_APATH_DYNAMIC_STEREO), DMUS_E_NO_AUDIO_DEVICE);
    // No clip is made; the tables' empty slots are passed over.
    EXPECT_EQ(PlayClip(nullptr, DMUS_SEGF_SECONDARY), S_FALSE);
    EXPECT_EQ(StopClip(nullptr, 0), S_FALSE);
  }
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

TEST_F(AudioEngineTest, EngineBalancesComAndLeavesNothingPlaying) {
  // This must hold at the start, or the last check could not show that the engine undid its own
  // initialisation.
  ASSERT_FALSE(ComInitializedHere());
  {
    AudioEngine engine;
    // The constructor already starts COM, before OpenAudio is called.
    EXPECT_TRUE(ComInitializedHere());
    ASSERT_EQ(engine.OpenAudio(nullptr, kChannels, DMUS_APATH_DYNAMIC_STEREO), S_OK);
    ASSERT_EQ(engine.SetSearchFolder(folder.c_str()), S_OK);
    SoundClip* stage = nullptr;
    ASSERT_EQ(engine.LoadClipFromFile(&stage, "./bgm/stage.wav"), S_OK);
    ASSERT_EQ(stage->SetRepeatCount(static_cast<DWORD>(-1)), S_OK);
    ASSERT_EQ(stage->Play(DMUS_SEGF_SECONDARY, nullptr), S_OK);
    // The clip is deleted while it still loops, with no Stop first.
    delete stage;
  }
  EXPECT_FALSE(ComInitializedHere());
  // The output is closed again: a new engine can open it.
  AudioEngine next;
  EXPECT_EQ(next.OpenAudio(nullptr, kChannels, DMUS_APATH_DYNAMIC_STEREO), S_OK);
}

}  // namespace
