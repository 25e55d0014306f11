// Replays: the recording's pre-fill, "replay.dat" as written and as read back
// from whole, empty, short and damaged files, and a run played back through
// the same steps.
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "play/play_scene.h"
#include "tests/game/scene_test_fixture.h"

namespace scene_test {
namespace {

float FloatAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
  return std::bit_cast<float>(bits);
}

std::vector<std::uint8_t> Record(std::uint8_t buttons, float leftRight, float upDown) {
  std::vector<std::uint8_t> bytes{buttons};
  for (float value : {leftRight, upDown}) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  bytes.insert(bytes.end(), 4, 0xAB);  // reserved bytes are ignored
  return bytes;
}

TEST(ReplayBuffer, RecordingPressesShotInEveryTwentiethRecord) {
  ReplayBuffer buffer;
  PrepareReplayRecording(buffer);
  ASSERT_EQ(buffer.size(), ReplayLength);
  for (std::uint32_t i : {0u, 1u, 19u, 20u, 21u, 49980u, 49999u}) {
    EXPECT_EQ(buffer[i].buttons, i % 20 == 0 ? ReplayShotBit : 0) << i;
    EXPECT_EQ(buffer[i].upDown, 0.0f);
  }
  EXPECT_EQ(NextReplayIndex(49998), 49999u);
  EXPECT_EQ(NextReplayIndex(49999), 49999u);
}

TEST(ReplayBuffer, RecordsTurnBackIntoInputWithSaneAxes) {
  const float infinity = std::numeric_limits<float>::infinity();
  const struct {
    ReplayFrame frame;
    float upDown, leftRight;
    int shot, jump;
  } cases[] = {
      {{1.0f, -0.5f, ReplayShotBit}, 1.0f, -0.5f, 1, 0},
      {{-2.0f, 2.0f, ReplayJumpBit}, -2.0f, 2.0f, 0, 1},
      {{std::nanf(""), infinity, ReplayShotBit | ReplayJumpBit}, 0.0f, 0.0f, 1, 1},
      {{1e30f, -1e30f, 0x02}, 2.0f, -2.0f, 0, 0},
  };
  for (const auto& each : cases) {
    InputState input{};
    input.pose = 1;
    ApplyReplayFrame(each.frame, &input);
    EXPECT_EQ(input.upDown, each.upDown);
    EXPECT_EQ(input.leftRight, each.leftRight);
    EXPECT_EQ(input.shot, each.shot);
    EXPECT_EQ(input.jump, each.jump);
    EXPECT_EQ(input.pose, 1);
  }
  InputState held{};
  held.upDown = -1.0f;
  held.leftRight = 0.25f;
  held.jump = 7;
  const ReplayFrame frame = RecordOfInput(held);
  EXPECT_EQ(frame.upDown, -1.0f);
  EXPECT_EQ(frame.leftRight, 0.25f);
  EXPECT_EQ(frame.buttons, ReplayJumpBit);
}

class ReplayFileTest : public SceneTest {};

TEST_F(ReplayFileTest, ThousandRecordedStepsGiveTheWholeFileWithThePrefillAfterThem) {
  Tap({DIK_Z});  // START; the second frame is the run's first step
  const std::vector<BYTE> pattern[] = {{}, {DIK_LEFT}, {DIK_RIGHT, DIK_Z}, {DIK_X}};
  while (app->replayIndex < 1000) Frame(pattern[app->replayIndex % 4]);
  auto* run = dynamic_cast<PlayScene*>(app->world.scene);
  ASSERT_NE(run, nullptr);
  run->Message(0.0f, MsgRunOver, &app->world);
  run->resultStage = ResultStageDone;
  Tap({DIK_Z});
  ASSERT_EQ(app->sceneMode, SceneTitle);

  const std::vector<std::uint8_t> file = FileBytes(ReplayFileName);
  ASSERT_EQ(file.size(), 650001u);
  EXPECT_EQ(file.back(), 0xFF);
  // Record 0 was the frame after START, with nothing held.
  EXPECT_EQ(file[0], 0);
  EXPECT_EQ(file[13 * 1], 0);  // LEFT
  EXPECT_EQ(FloatAt(file, 13 * 1 + 1), 1.0f);
  EXPECT_EQ(file[13 * 2], ReplayShotBit);  // RIGHT and Z
  EXPECT_EQ(FloatAt(file, 13 * 2 + 1), -1.0f);
  EXPECT_EQ(file[13 * 3], ReplayJumpBit);
  EXPECT_EQ(FloatAt(file, 13 * 3 + 5), 0.0f);
  for (std::size_t record : {1000u, 1001u, 1019u, 1020u, 49980u, 49999u}) {
    EXPECT_EQ(file[13 * record], record % 20 == 0 ? ReplayShotBit : 0) << record;
    EXPECT_EQ(std::memcmp(&file[13 * record + 1], "\0\0\0\0\0\0\0\0\0\0\0\0", 12), 0) << record;
  }
}

// Every record a file does not hold presses SHOT in every twentieth step,
// as the unused records of a recording do.
void ExpectPrefillFrom(const ReplayBuffer& buffer, std::uint32_t first) {
  ASSERT_EQ(buffer.size(), ReplayLength);
  for (std::uint32_t i = first; i < ReplayLength; ++i) {
    ASSERT_EQ(buffer[i].buttons, i % 20 == 0 ? ReplayShotBit : 0) << i;
    ASSERT_EQ(buffer[i].leftRight, 0.0f) << i;
    ASSERT_EQ(buffer[i].upDown, 0.0f) << i;
  }
}

TEST_F(ReplayFileTest, FilesThatHoldNoRecordLoadAsAPrefilledRecording) {
  const std::vector<std::uint8_t> files[] = {{}, {0xFF, 0x05, 0x00}, {ReplayShotBit, 0x00}};
  for (const auto& bytes : files) {
    WriteBytes(ReplayFileName, bytes);
    ClearReplay(app->replayBuffer);
    app->replayBuffer[1].buttons = ReplayJumpBit;
    app->replayIndex = 7;
    EXPECT_EQ(app->LoadReplay(), 1);
    EXPECT_EQ(app->replayIndex, 0u);
    ExpectPrefillFrom(app->replayBuffer, 0);
  }
}

TEST_F(ReplayFileTest, ShortFileFillsWhatItHoldsAndPrefillsTheRest) {
  std::vector<std::uint8_t> bytes = Record(ReplayJumpBit, 1.0f, -1.0f);
  const std::vector<std::uint8_t> second = Record(ReplayJumpBit | 0x80, -0.5f, 0.5f);
  bytes.insert(bytes.end(), second.begin(), second.end());
  bytes.insert(bytes.end(), {ReplayJumpBit, 0x00, 0x00, 0x80});  // a third record cut inside its first axis
  WriteBytes(ReplayFileName, bytes);
  ClearReplay(app->replayBuffer);
  ASSERT_EQ(app->LoadReplay(), 1);
  const ReplayBuffer& buffer = app->replayBuffer;
  EXPECT_EQ(buffer[0].buttons, ReplayJumpBit);
  EXPECT_EQ(buffer[0].leftRight, 1.0f);
  EXPECT_EQ(buffer[0].upDown, -1.0f);
  EXPECT_EQ(buffer[1].buttons, ReplayJumpBit);  // only the two bits the game knows
  EXPECT_EQ(buffer[1].upDown, 0.5f);
  ExpectPrefillFrom(buffer, 2);
}

TEST_F(ReplayFileTest, MissingFileDoesNotLoad) { EXPECT_EQ(app->LoadReplay(), 0); }

TEST_F(ReplayFileTest, WriteThatCannotFinishLeavesTheOldFile) {
  WriteBytes(ReplayFileName, {1, 2, 3});
  std::filesystem::create_directory(folder / "replay.dat.new");  // the new file cannot be made
  app->SaveReplay();
  EXPECT_EQ(FileBytes(ReplayFileName), (std::vector<std::uint8_t>{1, 2, 3}));
}

// However little a file holds, its playback runs into the result screen,
// walks through it and comes back to the title by itself before the records
// run out.
TEST_F(ReplayFileTest, PlaybackOfAnEmptyOrCutFileReturnsToTheTitle) {
  std::vector<std::uint8_t> cut;
  for (int step = 0; step < 300; ++step) {
    const std::vector<std::uint8_t> up = Record(step % 2 == 0 ? ReplayShotBit : 0, 0.0f, 1.0f);
    cut.insert(cut.end(), up.begin(), up.end());
  }
  cut.resize(cut.size() + 6, 0);
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } files[] = {{"empty", {}}, {"cut", cut}};
  for (const auto& file : files) {
    WriteBytes(ReplayFileName, file.bytes);
    Tap({DIK_DOWN});
    Tap({DIK_Z});  // REPLAY
    ASSERT_EQ(app->sceneMode, SceneReplay) << file.name;
    std::uint32_t steps = 0;
    for (; steps < ReplayLength && app->sceneMode == SceneReplay; ++steps) Frame();
    EXPECT_EQ(app->sceneMode, SceneTitle) << file.name << " after " << steps << " steps";
  }
}

// A run whose input changes only between steps (one step per frame) is
// played back step for step: the same score and the same course distance.
TEST_F(ReplayFileTest, PlaybackOfARunReachesTheSameScore) {
  constexpr std::uint32_t Steps = 2400;
  const auto keysOfStep = [](std::uint32_t step) {
    std::vector<BYTE> keys;
    if (step < 30) return keys;
    keys.push_back(DIK_UP);
    if (step % 2 == 0) keys.push_back(DIK_Z);  // a strike every other step
    if (step / 150 % 3 != 0) keys.push_back(step / 150 % 3 == 1 ? DIK_LEFT : DIK_RIGHT);
    if (step % 97 == 0) keys.push_back(DIK_X);
    return keys;
  };
  Tap({DIK_Z});
  while (app->replayIndex < Steps) Frame(keysOfStep(app->replayIndex));
  auto* run = dynamic_cast<PlayScene*>(app->world.scene);
  ASSERT_NE(run, nullptr);
  const std::uint32_t score = run->score;
  const float distance = run->distance;
  run->Message(0.0f, MsgRunOver, &app->world);
  run->resultStage = ResultStageDone;
  Tap({DIK_Z});
  ASSERT_EQ(app->sceneMode, SceneTitle);

  Tap({DIK_DOWN});
  Tap({DIK_Z});  // REPLAY; the second frame is the playback's first step
  ASSERT_EQ(app->sceneMode, SceneReplay);
  while (app->replayIndex < Steps) Frame();
  auto* playback = dynamic_cast<PlayScene*>(app->world.scene);
  ASSERT_NE(playback, nullptr);
  EXPECT_GT(score, 0u);
  EXPECT_EQ(playback->score, score);
  EXPECT_EQ(playback->distance, distance);
}

}  // namespace
}  // namespace scene_test
