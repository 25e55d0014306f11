// Records the golden run and its final state. An autopilot plays one run
// through the game's own recording path: it holds SHOT from the START press
// on (so the runner fires volleys and never strikes), runs, steers along the
// path's centre and jumps over the enemy shots in its lane. The game writes
// "replay.dat" when the run's result screen ends; the tool keeps the recorded
// steps as text and plays them back for the state the test compares with.
//
//   record_golden_replay FOLDER          records anew and writes both files
//   record_golden_replay --state FOLDER  plays the kept recording, writes the state
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "world/world.h"
#include "play/course_builder.h"
#include "play/eye_boss.h"
#include "play/play_scene.h"
#include "tests/golden_replay/headless_game.h"
#include "tests/golden_replay/recording_text.h"

namespace {

using golden_replay::HeadlessGame;

// How far ahead of the runner, in course units, a shot in its lane makes it jump.
constexpr float JumpReach = 20.0f;
constexpr float LaneHalfWidth = 8.0f;
// How many rows ahead of the runner it steers for.
constexpr int SteerAhead = 3;

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// The column the course's path is centred on in a row.
int PathCentre(int row) {
  if (row < 1000) return WindingPathCentre(row, 3.0f);
  if (row >= 2500 && row < 3000) return WindingPathCentre(row, 4.0f);
  return 10;
}

class Autopilot {
 public:
  // The keys for the next frame of play.
  std::vector<BYTE> Keys(const PlayScene& run, const World& world) {
    std::vector<BYTE> keys{DIK_Z, DIK_UP};
    const Actor* runner = world.players;
    if (runner == nullptr) return keys;
    const ActorState& s = runner->State();
    const int row = static_cast<int>((run.distance - s.position.z) / CourseCellSize + 2.5f) + SteerAhead;
    const float offPath = CourseCellSize * static_cast<float>(PathCentre(row)) - 95.0f - s.position.x;
    if (offPath > 1.0f) keys.push_back(DIK_LEFT);  // left is towards +x
    if (offPath < -1.0f) keys.push_back(DIK_RIGHT);
    // Released between jumps, so that each one is a new press.
    const bool jump = !jumpHeld && s.onGround && ShotAhead(s.position, world);
    if (jump) keys.push_back(DIK_X);
    jumpHeld = jump;
    return keys;
  }

 private:
  static bool ShotAhead(const D3DXVECTOR3& p, const World& world) {
    for (const Actor* shot = world.enemyShots; shot != nullptr; shot = shot->Next()) {
      const D3DXVECTOR3& q = shot->State().position;
      if (q.z < p.z + 2.0f && q.z > p.z - JumpReach && std::fabs(q.x - p.x) < LaneHalfWidth && q.y - p.y < 6.0f)
        return true;
    }
    return false;
  }

  bool jumpHeld = false;
};

// Tells the maintainer how the boss fights go.
class BossLog {
 public:
  void Follow(const PlayScene& run, const World& world) {
    const EyeBoss* boss = nullptr;
    for (const Actor* enemy = world.enemies; enemy != nullptr && boss == nullptr; enemy = enemy->Next())
      boss = dynamic_cast<const EyeBoss*>(enemy);
    if (boss != current) {
      std::printf(
          boss != nullptr ? "boss comes at distance %.1f, %.1f s left\n" : "boss gone at distance %.1f, %.1f s left\n",
          run.distance, run.timeLeft);
      phase = -1;
    }
    current = boss;
    if (boss != nullptr && boss->Phase() != phase) {
      phase = boss->Phase();
      std::printf("  phase %d at life %.1f\n", phase, boss->State().life);
    }
  }

 private:
  const EyeBoss* current = nullptr;
  int phase = -1;
};

// Plays one run from START to the end of its result screen; the game then
// writes "replay.dat" in the working directory. The number of recorded
// steps, 0 when the run did not end.
std::uint32_t RecordRun() {
  HeadlessGame game;
  Autopilot autopilot;
  BossLog bosses;
  game.Frame({DIK_Z}, LogicStep);  // START; SHOT stays held from here on
  bool resultPress = false;
  std::uint32_t recorded = 0;
  for (std::uint32_t frame = 0; frame < ReplayLength && game.Mode() == ScenePlay; ++frame) {
    const PlayScene& run = *game.Run();
    if (run.GetPlayState() == PlayStateOver) {
      // SHOT pressed every other frame walks through the result screen.
      resultPress = !resultPress;
      game.Frame(resultPress ? std::vector<BYTE>{DIK_Z} : std::vector<BYTE>{}, LogicStep);
      continue;
    }
    game.Frame(autopilot.Keys(run, game.GameWorld()), LogicStep);
    recorded = game.ReplayIndex();
    const PlayScene* after = game.Run();
    if (after == nullptr) break;
    bosses.Follow(*after, game.GameWorld());
    if (after->GetPlayState() == PlayStateOver)
      std::printf("run over after %u steps at distance %.1f\n", recorded, after->distance);
  }
  return game.Mode() == SceneTitle ? recorded : 0;
}

// The game's "replay.dat" as recording text, checked to give the file back byte for byte.
bool KeepRecording(std::uint32_t steps, const std::filesystem::path& target) {
  ReplayBuffer recorded;
  if (!ReadReplayFile(ReplayFileName, recorded)) return false;
  const std::string text = golden_replay::RecordingText(recorded, steps);
  ReplayBuffer expanded;
  constexpr char ExpandedName[] = "expanded.dat";
  if (!golden_replay::ReadRecordingText(text, expanded) || !WriteReplayFile(ExpandedName, expanded)) return false;
  return golden_replay::ReadWholeFile(ExpandedName) == golden_replay::ReadWholeFile(ReplayFileName) &&
         WriteText(target, text);
}

// Records anew unless stateOnly, then plays the recording in the working
// directory and writes the state it leaves; the exit code.
int Record(bool stateOnly, const std::filesystem::path& folder) {
  const std::filesystem::path recordingPath = folder / "recording.txt";
  if (!stateOnly && !KeepRecording(RecordRun(), recordingPath)) {
    std::fprintf(stderr, "the run did not end with a replay.dat that the text gives back\n");
    return 1;
  }
  if (!golden_replay::WriteReplayOfRecording(recordingPath)) {
    std::fprintf(stderr, "%s is not a recording\n", recordingPath.c_str());
    return 1;
  }
  std::string failure;
  const std::string state = golden_replay::PlayBack(1, &failure);
  if (state.empty() || !WriteText(folder / "final_state.txt", state)) {
    std::fprintf(stderr, "playback: %s\n", failure.empty() ? "the state cannot be written" : failure.c_str());
    return 1;
  }
  std::printf("%s", state.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool stateOnly = argc == 3 && std::strcmp(argv[1], "--state") == 0;
  if (argc != 2 && !stateOnly) {
    std::fprintf(stderr, "usage: %s [--state] FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::absolute(argv[argc - 1]);
  // The game reads and writes its files in the working directory: a fresh one of the tool's own.
  std::string scratch = (std::filesystem::temp_directory_path() / "golden_replay_XXXXXX").string();
  if (mkdtemp(scratch.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  std::filesystem::current_path(scratch);
  const int result = Record(stateOnly, folder);
  std::filesystem::current_path(folder);
  std::filesystem::remove_all(scratch);
  return result;
}
