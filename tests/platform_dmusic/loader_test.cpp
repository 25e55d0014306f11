// The loader: which WAVE layouts become segments, from memory and from files
// under the search directory, and what it remembers.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>

#include "tests/platform_dmusic/sound_test_context.h"
#include "tests/support/scratch_folder.h"

namespace {

using DirectMusicLoaderTest = SoundTestContext;

// Turns each byte into one UTF-16 unit without decoding, so it fits ASCII names and paths.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

HRESULT GetSegment(IDirectMusicLoader8* loader, DMUS_OBJECTDESC* desc, IDirectMusicSegment8** segment) {
  return loader->GetObject(desc, IID_IDirectMusicSegment8, reinterpret_cast<void**>(segment));
}


// Runs once per pair of wave layout and source, so each layout is tried from memory and from a
// file.
class DirectMusicLayoutTest : public SoundTestContext,
                              public ::testing::WithParamInterface<std::tuple<WaveLayout, WaveSource>> {};

TEST_P(DirectMusicLayoutTest, PlaysAtItsOwnPitch) {
  OpenOutput();
  const auto [layout, source] = GetParam();
  // The tone lasts 0.2 seconds and repeats without end, so it does not run out while output is
  // captured.
  IDirectMusicSegment8* tone = Load(MakeWave(layout, 441, 0.4, 0.2), DMUS_SEG_REPEAT_INFINITE, source);
  ASSERT_NE(tone, nullptr);
  ASSERT_EQ(performance->PlaySegmentEx(tone, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr), S_OK);
  const auto heard = capture->Next(4096);
  EXPECT_GT(ToneLevel(heard, 441), 0.15);
  // 882 is one octave up, where the tone would land if the rate were misread: 22050 Hz data played
  // at 44100 Hz doubles 441 to 882.
  EXPECT_LT(ToneLevel(heard, 882), 0.03);
}

// Builds names such as 11025Mono8BitFromMemory. GoogleTest needs them unique and made of letters
// and digits, so every parameter goes into the name.
std::string LayoutName(const ::testing::TestParamInfo<std::tuple<WaveLayout, WaveSource>>& info) {
  const auto [layout, source] = info.param;
  return std::to_string(layout.rate) + (layout.channels == 1 ? "Mono" : "Stereo") + std::to_string(layout.bits) +
         "Bit" + (source == WaveSource::Memory ? "FromMemory" : "FromFile");
}

// Five layouts times two sources make ten tests.
INSTANTIATE_TEST_SUITE_P(PcmLayouts, DirectMusicLayoutTest,
                         ::testing::Combine(::testing::Values(WaveLayout{11025, 1, 8}, WaveLayout{22050, 1, 16},
                                                              WaveLayout{22050, 2, 8}, WaveLayout{44100, 2, 16},
                                                              WaveLayout{48000, 1, 16}),
                                            ::testing::Values(WaveSource::Memory, WaveSource::File)),
                         LayoutName);

TEST_F(DirectMusicLoaderTest, RejectsWhatIsNotPlayablePcm) {
  const auto whole = MakeWave({}, 441, 0.4, 0.05);
  // The format cases each depart from playable PCM in one respect: encoding, sample width, channel
  // count or rate. The last entry ends at byte 40, so it still has the data chunk's tag but not
  // the size behind it.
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
    // A refused wave must not leave a pointer that a caller might release.
    EXPECT_EQ(segment, nullptr);
  }
}

TEST_F(DirectMusicLoaderTest, ChecksTheDescription) {
  const auto wave = MakeWave({}, 441, 0.4, 0.05);
  // Each case starts from a valid description and spoils one field, so the code returned can be
  // traced to that field. The lambdas capture nothing, which lets them convert to plain function
  // pointers.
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
    // Built anew for each case, or the damage would add up.
    DMUS_OBJECTDESC desc = MemoryDescription(wave);
    c.spoil(desc);
    EXPECT_EQ(GetSegment(loader, &desc, &segment), c.expected) << c.fault;
  }
  DMUS_OBJECTDESC desc = MemoryDescription(wave);
  // The description is valid here; a segment is just not available through the loader's interface.
  EXPECT_EQ(loader->GetObject(&desc, IID_IDirectMusicLoader8, reinterpret_cast<void**>(&segment)), E_NOINTERFACE);
  // The pointer was shared by all the calls above, so this shows that none of the failures wrote
  // to it.
  EXPECT_EQ(segment, nullptr);
}

TEST_F(DirectMusicLoaderTest, WaveSegmentsHaveNoAudioPathOfTheirOwnAndKeepTheirRepeats) {
  OpenOutput();
  IDirectMusicSegment8* segment = Load(MakeWave({}, 441, 0.4, 0.05));
  // Starts as a meaningless address that is not null, so that the null found afterwards proves the
  // call cleared it.
  IUnknown* config = reinterpret_cast<IUnknown*>(&config);
  EXPECT_EQ(segment->GetAudioPathConfig(&config), DMUS_E_NO_AUDIOPATH_CONFIG);
  EXPECT_EQ(config, nullptr);
  // Starts at 7 so that the 0 read below must have been written by the call.
  DWORD repeats = 7;
  EXPECT_EQ(segment->GetRepeats(&repeats), S_OK);
  EXPECT_EQ(repeats, 0u);
  EXPECT_EQ(segment->SetRepeats(DMUS_SEG_REPEAT_INFINITE), S_OK);
  EXPECT_EQ(segment->GetRepeats(&repeats), S_OK);
  EXPECT_EQ(repeats, DMUS_SEG_REPEAT_INFINITE);
}

// Adds a scratch folder with one good wave in its bgm subfolder. No search directory is set, so
// each test that loads by relative name has to do that first.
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
  // Has to be declared ahead of `folder`, whose initialiser reads its path: members are
  // initialised in the order of their declaration.
  karnoby_test::ScratchFolder scratch{"dmusic-loader"};
  const std::string folder = scratch.Path().string();
};

TEST_F(DirectMusicLoaderFileTest, LoadsRelativeToTheSearchDirectoryAndRemembersTheFile) {
  ASSERT_EQ(loader->SetSearchDirectory(GUID_DirectMusicAllTypes, Wide(folder).c_str(), FALSE), S_OK);
  IDirectMusicSegment8* first = nullptr;
  IDirectMusicSegment8* again = nullptr;
  ASSERT_EQ(LoadFile("./bgm/loop.wav", &first), S_OK);
  // Same file with backslashes, which must lead to the same entry in what the loader remembers.
  ASSERT_EQ(LoadFile(".\\bgm\\loop.wav", &again), S_OK);
  EXPECT_EQ(first, again);
  EXPECT_EQ(loader->ReleaseObjectByUnknown(first), S_OK);
  // The first call made the loader forget the segment, so there is nothing left to release; that
  // is S_FALSE, not an error.
  EXPECT_EQ(loader->ReleaseObjectByUnknown(first), S_FALSE);
  // Each load handed out a reference of its own, even though both pointers are equal, and
  // forgetting the segment did not take those away.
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
  // The file opens but holds no wave, so the code differs from the one for a missing file.
  EXPECT_EQ(LoadFile("./bgm/garbled.wav", &segment), DMUS_E_UNSUPPORTED_STREAM);
}

// Writes bytes into the named pipe at path from a child process, once a reader
// has opened it.
pid_t FeedPipe(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // A separate process is needed because opening a pipe for writing blocks until somebody opens it
  // for reading, and the reader is the loader in the parent. The caller has to check for a failed
  // fork and wait for the child.
  const pid_t child = fork();
  if (child == 0) {
    const int pipe = open(path.c_str(), O_WRONLY);
    const bool written = pipe >= 0 && write(pipe, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // _exit ends the child at once, without running the exit handlers and destructors it inherited
    // from the test program.
    _exit(written ? 0 : 1);
  }
  return child;
}

TEST_F(DirectMusicLoaderFileTest, ReadsWhatIsNotARegularFileAndRefusesFolders) {
  OpenOutput();
  const std::string pipe = folder + "/bgm/pipe.wav";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Started before the load, because the loader would otherwise wait for a writer that is not
  // there.
  const pid_t feeder = FeedPipe(pipe, MakeWave({}, 441, 0.4, 0.05));
  ASSERT_GT(feeder, 0);
  IDirectMusicSegment8* fromPipe = LoadFrom(FileDescription(pipe), DMUS_SEG_REPEAT_INFINITE);
  if (fromPipe == nullptr) kill(feeder, SIGKILL);  // it may wait for a reader that never came
  int status = 0;
  // Collects the child, so that no process is left behind whichever way the load went.
  ASSERT_EQ(waitpid(feeder, &status, 0), feeder);
  ASSERT_NE(fromPipe, nullptr);
  ASSERT_EQ(Play(fromPipe, 0), S_OK);
  // Hearing the tone shows that the samples came through the pipe, not just that a segment was
  // made.
  EXPECT_GT(ToneLevel(capture->Next(4096), 441), 0.15);

  DMUS_OBJECTDESC aFolder = FileDescription(folder + "/bgm");
  IDirectMusicSegment8* segment = nullptr;
  EXPECT_EQ(GetSegment(loader, &aFolder, &segment), DMUS_E_LOADER_FAILEDOPEN);
  EXPECT_EQ(segment, nullptr);
}

// The address space the process holds now, from the kernel's own count.
rlim_t AddressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The kernel gives the figure in kB. The seven characters of the tag are skipped and the parse
    // stops at the unit, so "VmSize: 5000 kB" gives 5120000 bytes.
    if (line.rfind("VmSize:", 0) == 0) return static_cast<rlim_t>(std::stoull(line.substr(7))) * 1024;
  }
  return 0;
}

// Runs load in a child process that may grow by no more than 256 MB of
// address space, so that a loader that believes a header and allocates what
// it claims fails there; the child's exit code is load's result.
int UnderAddressSpaceLimit(const std::function<int()>& load) {
  // The limit cannot be tried in the test process itself, where it would also hold for every test
  // that follows.
  const pid_t child = fork();
  if (child == 0) {
    // The limit covers the whole address space, including what the child inherited, so the 256 MB,
    // or 268435456 bytes, are added to what is in use already.
    const rlimit limit{AddressSpaceInUse() + (rlim_t{256} << 20), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(100);
    // Set before the attempt, so that it remains the result if load throws.
    int result = 101;  // an allocation that failed, and with it the load
    try {
      result = load();
    } catch (...) {
    }
    _exit(result);
  }
  int status = 0;
  // -1 stands for a child that could not be started or waited for, which keeps it apart from the
  // exit codes.
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  // A child ended by a signal gives 200 plus its number, so a segmentation fault, signal 11 on
  // Linux, shows as 211.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + WTERMSIG(status);
}

// A wave whose data chunk claims `claimed` bytes.
std::vector<std::uint8_t> ClaimingDataBytes(std::vector<std::uint8_t> wave, std::uint32_t claimed) {
  // The size of the data chunk is at bytes 40 to 43 of a plain 44-byte header, low byte first:
  // 0xFFFFFFF0 becomes F0 FF FF FF. The wave must have at least those 44 bytes.
  for (int i = 0; i < 4; ++i) wave[40 + i] = static_cast<std::uint8_t>(claimed >> (8 * i));
  return wave;
}

TEST_F(DirectMusicLoaderFileTest, RefusesSoundsThatClaimMoreThanTheyHoldWithoutAllocatingIt) {
  // One sample of sound whose data chunk claims nearly 4 GB.
  const std::vector<std::uint8_t> claims = ClaimingDataBytes(MakeWave({22050, 1, 16}, 0, 0.5, 1.0 / 22050), 0xFFFFFFF0u);
  // 44 bytes of header and one 16-bit sample. Any other size would mean that the claim was written
  // to the wrong place.
  ASSERT_EQ(claims.size(), 46u);
  WriteFile(folder + "/bgm/claims.wav", claims);
  // A well-formed header over 100 MB of silence: no sound of a game is that large.
  constexpr std::uint32_t HugeBytes = 100u << 20;
  const std::vector<std::uint8_t> huge = ClaimingDataBytes(MakeWave({44100, 2, 16}, 0, 0.0, 0.0), HugeBytes);
  WriteFile(folder + "/bgm/huge.wav", huge);
  // Extends the file to the size its header claims, so this one is refused for being large and not
  // for a false header.
  std::filesystem::resize_file(folder + "/bgm/huge.wav", huge.size() + HugeBytes);  // sparse: no disk is used
  DMUS_OBJECTDESC saidToBeLarge = MemoryDescription(claims);
  // 2600 MB is more than a signed 32-bit number can hold, so the shift needs the ll suffix. It
  // also exceeds the limit of the child by far, should the loader try to copy it.
  saidToBeLarge.llMemLength = 2600ll << 20;  // must not be read: the memory is not there

  const struct {
    const char* name;
    DMUS_OBJECTDESC desc;
  } cases[] = {
      {"in memory", MemoryDescription(claims)},
      {"memory said to be 2.6 GB", saidToBeLarge},
      {"in a file", FileDescription(folder + "/bgm/claims.wav")},
      {"a file of 100 MB", FileDescription(folder + "/bgm/huge.wav")},
      {"a file without end", FileDescription("/dev/zero")},
  };
  // Copied because the loader takes a description it may write to, while the table is const.
  for (auto c : cases) {
    // 0: refused; 1: made but not downloaded; 2: even downloaded.
    const int outcome = UnderAddressSpaceLimit([&] {
      IDirectMusicSegment8* segment = nullptr;
      // 3 marks a failure that still set the pointer, which counts as wrong here.
      if (FAILED(GetSegment(loader, &c.desc, &segment))) return segment == nullptr ? 0 : 3;
      // Reached just when a segment was made. The output is opened in the child, so the parent has
      // none open.
      OpenOutput();
      return SUCCEEDED(segment->Download(performance)) ? 2 : 1;
    });
    // Values above 3 come from the helper: 100 if the limit could not be set, 101 if the load
    // threw, for instance on a failed allocation, and 200 or more for a signal.
    EXPECT_EQ(outcome, 0) << c.name;
  }
}

}  // namespace
