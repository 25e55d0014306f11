// The state a finished run leaves, as a few lines of "key value" text: the
// counters, the runner, how many objects each list holds and the boss fight.
// Floats carry all nine significant digits, so any change to the game's
// arithmetic shows in them.
#pragma once

#include <map>
#include <string>

struct World;
class PlayScene;

namespace golden_replay {

std::string RunStateText(const PlayScene& run, const World& world);

// The lines of a state text by key; lines without a value are kept with an
// empty one, so nothing of a damaged file goes unnoticed.
std::map<std::string, std::string> StateLines(const std::string& text);

}  // namespace golden_replay
