// The golden run: a recorded run through the first boss fight, turned back
// into "replay.dat" and played from the title at one and at two fixed steps
// per displayed frame, must leave the state kept beside the recording. Any
// change to the game's rules or arithmetic shows as a difference in it.
#include <gtest/gtest.h>

#include <string>

#include "tests/golden_replay/headless_game.h"
#include "tests/golden_replay/recording_text.h"
#include "tests/golden_replay/run_state.h"
#include "tests/support/scratch_folder.h"

namespace {

using golden_replay::ReadRecordingText;

class GoldenReplayTest : public ::testing::TestWithParam<int> {};

TEST_P(GoldenReplayTest, PlaybackLeavesTheKeptState) {
  karnoby_test::ScratchFolder scratch{"golden_replay", karnoby_test::ScratchFolder::Enter::Yes};
  ASSERT_TRUE(scratch.Ok());
  ASSERT_TRUE(golden_replay::WriteReplayOfRecording(GOLDEN_REPLAY_DIR "/recording.txt"));
  const std::string keptState = golden_replay::ReadWholeFile(GOLDEN_REPLAY_DIR "/final_state.txt");
  ASSERT_FALSE(keptState.empty());

  std::string failure;
  const std::string state = golden_replay::PlayBack(GetParam(), &failure);
  ASSERT_FALSE(state.empty()) << failure;
  const auto expected = golden_replay::StateLines(keptState);
  const auto actual = golden_replay::StateLines(state);
  for (const auto& [key, kept] : expected) {
    const auto found = actual.find(key);
    const std::string played = found == actual.end() ? "(missing)" : found->second;
    EXPECT_EQ(played, kept) << key;
  }
  for (const auto& [key, value] : actual) EXPECT_TRUE(expected.contains(key)) << "new line: " << key << ' ' << value;
  if (HasFailure()) {
    ADD_FAILURE() << "the playback left:\n"
                  << state << "(tests/README.md tells how to record the run and its state anew)";
  }
}

INSTANTIATE_TEST_SUITE_P(GoldenRun, GoldenReplayTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 1 ? std::string("OneStepPerFrame") : std::string("TwoStepsPerFrame");
                         });

TEST(GoldenRecordingText, LinesThatAreNotRunsOfRecordsAreRefused) {
  const char* const refused[] = {
      "0 1 0 0",               // an empty run
      "3 256 0 0",             // buttons beyond a byte
      "3 1 left 0",            // an axis that is no number
      "3 1 0",                 // a field short
      "3 1 0 0 9",             // a field too many
      "49999 1 0 0\n2 0 0 0",  // more records than the buffer holds
  };
  for (const char* text : refused) {
    ReplayBuffer buffer;
    EXPECT_FALSE(ReadRecordingText(text, buffer)) << text;
  }
  ReplayBuffer buffer;
  ASSERT_TRUE(ReadRecordingText("# a comment\n2 5 -1 1\n\n1 0 0.5 0\n", buffer));
  EXPECT_EQ(buffer[1].buttons, 5);
  EXPECT_EQ(buffer[1].leftRight, -1.0f);
  EXPECT_EQ(buffer[2].leftRight, 0.5f);
  EXPECT_EQ(buffer[20].buttons, ReplayShotBit) << "the pre-fill follows the recorded steps";
}

}  // namespace
