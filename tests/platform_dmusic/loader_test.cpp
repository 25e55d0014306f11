// The loader: which WAVE layouts become segments, from memory and from files
// under the search directory, and what it remembers.

#include <cstdlib>
#include <string>

#include "tests/platform_dmusic/sound_test_context.h"
#include "tests/support/scratch_folder.h"

namespace {

using DirectMusicLoaderTest = SoundTestContext;

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

HRESULT GetSegment(IDirectMusicLoader8* loader, DMUS_OBJECTDESC* desc, IDirectMusicSegment8** segment) {
  return loader->GetObject(desc, IID_IDirectMusicSegment8, reinterpret_cast<void**>(segment));
}


class DirectMusicLayoutTest : public SoundTestContext, public ::testing::WithParamInterface<WaveLayout> {};

TEST_P(DirectMusicLayoutTest, PlaysAtItsOwnPitch) {
  OpenOutput();
  IDirectMusicSegment8* tone = Load(MakeWave(GetParam(), 441, 0.4, 0.2), DMUS_SEG_REPEAT_INFINITE);
  ASSERT_NE(tone, nullptr);
  ASSERT_EQ(performance->PlaySegmentEx(tone, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr), S_OK);
  const auto heard = capture->Next(4096);
  EXPECT_GT(ToneLevel(heard, 441), 0.15);
  EXPECT_LT(ToneLevel(heard, 882), 0.03);
}

std::string LayoutName(const ::testing::TestParamInfo<WaveLayout>& info) {
  const WaveLayout& layout = info.param;
  return std::to_string(layout.rate) + (layout.channels == 1 ? "Mono" : "Stereo") + std::to_string(layout.bits) + "Bit";
}

INSTANTIATE_TEST_SUITE_P(PcmLayouts, DirectMusicLayoutTest,
                         ::testing::Values(WaveLayout{11025, 1, 8}, WaveLayout{22050, 1, 16}, WaveLayout{22050, 2, 8},
                                           WaveLayout{44100, 2, 16}, WaveLayout{48000, 1, 16}),
                         LayoutName);

TEST_F(DirectMusicLoaderTest, RejectsWhatIsNotPlayablePcm) {
  const auto whole = MakeWave({}, 441, 0.4, 0.05);
  const std::vector<std::vector<std::uint8_t>> rejected = {
      MakeWaveWithFormat(3, 1, 22050, 32),  // floating point
      MakeWaveWithFormat(1, 1, 22050, 24),
      MakeWaveWithFormat(1, 3, 22050, 16),
      MakeWaveWithFormat(1, 1, 1000, 16),
      std::vector<std::uint8_t>(64, 'x'),
      std::vector<std::uint8_t>(whole.begin(), whole.begin() + 40),  // cut inside the data chunk's header
  };
  for (const auto& wave : rejected) {
    DMUS_OBJECTDESC desc = MemoryDescription(wave);
    IDirectMusicSegment8* segment = nullptr;
    EXPECT_EQ(GetSegment(loader, &desc, &segment), DMUS_E_UNSUPPORTED_STREAM);
    EXPECT_EQ(segment, nullptr);
  }
}

TEST_F(DirectMusicLoaderTest, ChecksTheDescription) {
  const auto wave = MakeWave({}, 441, 0.4, 0.05);
  const struct {
    const char* fault;
    void (*spoil)(DMUS_OBJECTDESC& desc);
    HRESULT expected;
  } cases[] = {
      {"wrong size", [](DMUS_OBJECTDESC& desc) { desc.dwSize = 100; }, E_INVALIDARG},
      {"no class", [](DMUS_OBJECTDESC& desc) { desc.dwValidData = DMUS_OBJ_MEMORY; }, DMUS_E_LOADER_NOCLASSID},
      {"unknown class", [](DMUS_OBJECTDESC& desc) { desc.guidClass = IID_IUnknown; }, REGDB_E_CLASSNOTREG},
      {"no memory", [](DMUS_OBJECTDESC& desc) { desc.pbMemData = nullptr; }, E_INVALIDARG},
      {"no source", [](DMUS_OBJECTDESC& desc) { desc.dwValidData = DMUS_OBJ_CLASS; }, DMUS_E_LOADER_NOFILENAME},
  };
  IDirectMusicSegment8* segment = nullptr;
  for (const auto& c : cases) {
    DMUS_OBJECTDESC desc = MemoryDescription(wave);
    c.spoil(desc);
    EXPECT_EQ(GetSegment(loader, &desc, &segment), c.expected) << c.fault;
  }
  DMUS_OBJECTDESC desc = MemoryDescription(wave);
  EXPECT_EQ(loader->GetObject(&desc, IID_IDirectMusicLoader8, reinterpret_cast<void**>(&segment)), E_NOINTERFACE);
  EXPECT_EQ(segment, nullptr);
}

TEST_F(DirectMusicLoaderTest, WaveSegmentsHaveNoAudioPathOfTheirOwnAndKeepTheirRepeats) {
  OpenOutput();
  IDirectMusicSegment8* segment = Load(MakeWave({}, 441, 0.4, 0.05));
  IUnknown* config = reinterpret_cast<IUnknown*>(&config);
  EXPECT_EQ(segment->GetAudioPathConfig(&config), DMUS_E_NO_AUDIOPATH_CONFIG);
  EXPECT_EQ(config, nullptr);
  DWORD repeats = 7;
  EXPECT_EQ(segment->GetRepeats(&repeats), S_OK);
  EXPECT_EQ(repeats, 0u);
  EXPECT_EQ(segment->SetRepeats(DMUS_SEG_REPEAT_INFINITE), S_OK);
  EXPECT_EQ(segment->GetRepeats(&repeats), S_OK);
  EXPECT_EQ(repeats, DMUS_SEG_REPEAT_INFINITE);
}

class DirectMusicLoaderFileTest : public SoundTestContext {
 protected:
  void SetUp() override {
    SoundTestContext::SetUp();
    ASSERT_TRUE(scratch.Ok());
    ASSERT_EQ(system(("mkdir -p " + folder + "/bgm").c_str()), 0);
    WriteFile(folder + "/bgm/loop.wav", MakeWave({}, 441, 0.4, 0.05));
  }
  HRESULT LoadFile(const std::string& name, IDirectMusicSegment8** segment) {
    return loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, Wide(name).c_str(),
                                      reinterpret_cast<void**>(segment));
  }
  karnoby_test::ScratchFolder scratch{"dmusic-loader"};
  const std::string folder = scratch.Path().string();
};

TEST_F(DirectMusicLoaderFileTest, LoadsRelativeToTheSearchDirectoryAndRemembersTheFile) {
  ASSERT_EQ(loader->SetSearchDirectory(GUID_DirectMusicAllTypes, Wide(folder).c_str(), FALSE), S_OK);
  IDirectMusicSegment8* first = nullptr;
  IDirectMusicSegment8* again = nullptr;
  ASSERT_EQ(LoadFile("./bgm/loop.wav", &first), S_OK);
  ASSERT_EQ(LoadFile(".\\bgm\\loop.wav", &again), S_OK);
  EXPECT_EQ(first, again);
  EXPECT_EQ(loader->ReleaseObjectByUnknown(first), S_OK);
  EXPECT_EQ(loader->ReleaseObjectByUnknown(first), S_FALSE);
  first->Release();
  again->Release();
}

TEST_F(DirectMusicLoaderFileTest, ReportsMissingFilesAndFolders) {
  IDirectMusicSegment8* segment = nullptr;
  EXPECT_EQ(loader->SetSearchDirectory(GUID_DirectMusicAllTypes, Wide(folder + "/none").c_str(), FALSE),
            DMUS_E_LOADER_BADPATH);
  ASSERT_EQ(loader->SetSearchDirectory(GUID_DirectMusicAllTypes, Wide(folder).c_str(), FALSE), S_OK);
  EXPECT_EQ(LoadFile("./bgm/missing.wav", &segment), DMUS_E_LOADER_FAILEDOPEN);
  EXPECT_EQ(segment, nullptr);
  WriteFile(folder + "/bgm/garbled.wav", std::vector<std::uint8_t>(300, 7));
  EXPECT_EQ(LoadFile("./bgm/garbled.wav", &segment), DMUS_E_UNSUPPORTED_STREAM);
}

}  // namespace
