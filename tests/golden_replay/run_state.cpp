// The finished run's state as text.
#include "tests/golden_replay/run_state.h"

#include <cstdio>
#include <sstream>

#include "world/world.h"
#include "play/eye_boss.h"
#include "play/play_scene.h"

namespace golden_replay {
namespace {

// Goes through double only because variadic arguments do; the digits are those of the float.
std::string Digits(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string Point(const D3DXVECTOR3& p) { return Digits(p.x) + ' ' + Digits(p.y) + ' ' + Digits(p.z); }

// How many objects the list holds and the sum of their positions, which
// moves with every object's arithmetic.
std::string ListSummary(const Actor* head) {
  // The float sum is taken in list order, so a changed order can alter its last digits even when
  // the objects are the same. An empty list gives "0 at 0 0 0".
  int count = 0;
  D3DXVECTOR3 sum(0.0f, 0.0f, 0.0f);
  for (const Actor* actor = head; actor != nullptr; actor = actor->Next()) {
    ++count;
    sum += actor->State().position;
  }
  return std::to_string(count) + " at " + Point(sum);
}

// The enemy list holds other kinds of actor as well, so the boss is told by its dynamic type. The
// first one found is reported, null when there is none.
const EyeBoss* FindBoss(const World& world) {
  for (const Actor* enemy = world.enemies; enemy != nullptr; enemy = enemy->Next()) {
    if (const auto* boss = dynamic_cast<const EyeBoss*>(enemy)) return boss;
  }
  return nullptr;
}

}  // namespace

// Each line has to start with a key of its own followed by a space, because StateLines splits
// there and the test compares key by key. Renaming a key or adding a line makes a kept state file
// differ.
std::string RunStateText(const PlayScene& run, const World& world) {
  std::ostringstream text;
  text << "score " << run.score << '\n'
       << "bonus " << Digits(run.bonus) << '\n'
       << "max_bonus " << Digits(run.maxBonus) << '\n'
       << "distance " << Digits(run.distance) << '\n'
       << "time_left " << Digits(run.timeLeft) << '\n'
       << "all_time " << Digits(run.allTime) << '\n'
       << "lives " << Digits(run.State().life) << '\n'
       << "extend_countdown " << run.extendCountdown << '\n'
       << "next_boss_distance " << Digits(run.nextBossDistance) << '\n'
       << "boss_active " << run.bossActive << '\n';
  // Without a runner there is no velocity line, so a kept state that has one reports that key as
  // missing besides the changed position.
  if (const Actor* runner = world.players) {
    text << "runner_position " << Point(runner->State().position) << '\n'
         << "runner_velocity " << Point(runner->State().velocity) << '\n';
  } else {
    text << "runner_position none\n";
  }
  // The scene's own position serves as the camera, and its z is written as the scroll.
  const D3DXVECTOR3& camera = run.State().position;
  text << "camera " << Digits(camera.x) << ' ' << Digits(camera.y) << " scroll " << Digits(camera.z) << " look_at_z "
       << Digits(run.lookAtZ) << '\n';
  if (const EyeBoss* boss = FindBoss(world)) {
    text << "boss_phase " << boss->Phase() << " life " << Digits(boss->State().life) << '\n';
  } else {
    text << "boss_phase none\n";
  }
  text << "players " << ListSummary(world.players) << '\n'
       << "player_shots " << ListSummary(world.playerShots) << '\n'
       << "enemies " << ListSummary(world.enemies) << '\n'
       << "effects " << ListSummary(world.effects) << '\n'
       << "enemy_shots " << ListSummary(world.enemyShots) << '\n'
       << "pickup_items " << ListSummary(world.pickupItems) << '\n';
  return text.str();
}

std::map<std::string, std::string> StateLines(const std::string& text) {
  // A key that comes twice keeps its last value. The map sorts the keys, so the order of lines in
  // the file plays no part in the comparison.
  std::map<std::string, std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    // Only the first space separates: "camera 1 2 scroll 3" becomes the key "camera" with the
    // value "1 2 scroll 3".
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) {
      lines[line] = "";
    } else {
      lines[line.substr(0, space)] = line.substr(space + 1);
    }
  }
  return lines;
}

}  // namespace golden_replay
