// Sound clips without a segment that log their Play calls, and a set of them
// for every slot of the game's sound and music tables, so tests can check
// what the game plays.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "world/media_tables.h"
#include "media/sound_clip.h"

namespace karnoby_test {

// One Play call on a clip: which table and slot, with which flags.
struct PlayedClip {
  bool music;
  int slot;
  DWORD flags;
  bool operator==(const PlayedClip&) const = default;
};

class LoggingClip : public SoundClip {
 public:
  LoggingClip(std::vector<PlayedClip>* log, bool music, int slot)
      : SoundClip(nullptr, nullptr, nullptr), log(log), music(music), slot(slot) {}
  HRESULT Play(DWORD flags, IDirectMusicAudioPath8*) override {
    log->push_back({music, slot, flags});
    return S_OK;
  }

 private:
  std::vector<PlayedClip>* log;
  bool music;
  int slot;
};

// A logging clip for each sound and music slot, all logging to one list.
class LoggingClips {
 public:
  explicit LoggingClips(std::vector<PlayedClip>* log) {
    for (int slot = 0; slot < SoundSlotCount; ++slot) sounds_.push_back(std::make_unique<LoggingClip>(log, false, slot));
    for (int slot = 0; slot < MusicSlotCount; ++slot) music_.push_back(std::make_unique<LoggingClip>(log, true, slot));
  }
  // Puts the clips in the tables; the tables do not own them.
  void Fill(SoundTable* sounds, MusicTable* music) const {
    for (int slot = 0; slot < SoundSlotCount; ++slot) sounds->clips[slot] = sounds_[slot].get();
    for (int slot = 0; slot < MusicSlotCount; ++slot) music->clips[slot] = music_[slot].get();
  }

 private:
  std::vector<std::unique_ptr<LoggingClip>> sounds_;
  std::vector<std::unique_ptr<LoggingClip>> music_;
};

// How often the sound of a slot was played as an effect.
inline int CountSoundEffects(const std::vector<PlayedClip>& played, int slot) {
  return static_cast<int>(std::count(played.begin(), played.end(), PlayedClip{false, slot, DMUS_SEGF_SECONDARY}));
}

}  // namespace karnoby_test
