// The segment rules over the mixer's channels: a primary voice replaces the
// primary that sounds, secondary voices layer, and each segment keeps a few
// voices at most. Every voice fades in and out over a few milliseconds.
#include "dmusic_local.h"

namespace dmusic {
namespace {

constexpr int kBytesPerFrame = 4;  // the mixer runs 16-bit stereo
constexpr int kAttackFrames = 64;
constexpr int kReleaseFrames = 256;
// A sound restarted every frame must not take over all the channels.
constexpr int kVoicesPerSegment = 8;
constexpr int kRampWaitMs = 250;

float RampGain(int done, int length) { return static_cast<float>(done) / static_cast<float>(length); }

}  // namespace

void VoiceTable::Open(int channelCount) {
  Mix_AllocateChannels(channelCount);
  voices_.assign(channelCount, Voice{});
  ramps_ = std::make_unique<Ramp[]>(channelCount);
}

// Runs on the mixer thread, on the channel's own samples before they are mixed.
void VoiceTable::ApplyRamp(int, void* stream, int length, void* data) {
  Ramp& ramp = *static_cast<Ramp*>(data);
  auto* samples = static_cast<Sint16*>(stream);
  const bool releasing = ramp.releasing.load(std::memory_order_acquire);
  const int frames = length / kBytesPerFrame;
  for (int frame = 0; frame < frames; ++frame) {
    float gain = 1.0f;
    if (ramp.attackDone < kAttackFrames) gain = RampGain(ramp.attackDone++, kAttackFrames);
    if (releasing) {
      gain *= 1.0f - RampGain(ramp.releaseDone, kReleaseFrames);
      if (ramp.releaseDone < kReleaseFrames) ++ramp.releaseDone;
    }
    if (gain == 1.0f) continue;
    samples[2 * frame] = static_cast<Sint16>(samples[2 * frame] * gain);
    samples[2 * frame + 1] = static_cast<Sint16>(samples[2 * frame + 1] * gain);
  }
  if (releasing && ramp.releaseDone >= kReleaseFrames) ramp.silent.store(true, std::memory_order_release);
}

HRESULT VoiceTable::Start(const WaveSegment* segment, Mix_Chunk* chunk, const AudioPath* path, bool primary) {
  RetireEndedVoices();
  if (primary) {
    for (size_t channel = 0; channel < voices_.size(); ++channel) {
      if (Live(channel) && voices_[channel].primary) ReleaseChannel(channel);
    }
  }
  ReleaseOldestBeyondCap(segment);
  const int channel = FreeChannel();
  if (channel < 0) return E_OUTOFMEMORY;  // every channel sounds
  Retire(channel);  // its voice may have ended just now
  Ramp& ramp = ramps_[channel];
  ramp.releasing = false;
  ramp.silent = false;
  ramp.attackDone = 0;
  ramp.releaseDone = 0;
  if (Mix_RegisterEffect(channel, ApplyRamp, nullptr, &ramp) == 0) return E_FAIL;
  if (Mix_PlayChannel(channel, chunk, segment->MixerLoops()) < 0) {
    Mix_UnregisterAllEffects(channel);
    return E_FAIL;
  }
  voices_[channel] = Voice{segment, path, primary, nextStartOrder_++};
  return S_OK;
}

void VoiceTable::Release(const WaveSegment* segment) {
  RetireEndedVoices();
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (Live(channel) && (segment == nullptr || voices_[channel].segment == segment)) ReleaseChannel(channel);
  }
}

void VoiceTable::ReleaseOnPath(const AudioPath* path) {
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (Live(channel) && voices_[channel].path == path) ReleaseChannel(channel);
  }
}

bool VoiceTable::IsSounding(const WaveSegment* segment) {
  RetireEndedVoices();
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (Live(channel) && voices_[channel].segment == segment) return true;
  }
  return false;
}

void VoiceTable::WaitForRamps() {
  for (int waited = 0; waited < kRampWaitMs; ++waited) {
    bool ramping = false;
    for (size_t channel = 0; channel < voices_.size(); ++channel) {
      ramping = ramping || (Mix_Playing(channel) != 0 && ramps_[channel].releasing && !ramps_[channel].silent);
    }
    if (!ramping) return;
    SDL_Delay(1);
  }
}

void VoiceTable::Halt(const WaveSegment* segment) {
  Release(segment);
  WaitForRamps();
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (segment == nullptr || voices_[channel].segment == segment) Mix_HaltChannel(channel);
  }
  RetireEndedVoices();
}

void VoiceTable::Close() {
  Halt(nullptr);
  voices_.clear();
  ramps_.reset();
}

bool VoiceTable::Live(int channel) const {
  return voices_[channel].segment != nullptr && Mix_Playing(channel) != 0 && !ramps_[channel].releasing;
}

int VoiceTable::FreeChannel() const {
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (Mix_Playing(channel) == 0) return static_cast<int>(channel);
  }
  return -1;
}

// The voice keeps its channel, no longer live, until its ramp has run out.
void VoiceTable::ReleaseChannel(int channel) { ramps_[channel].releasing.store(true, std::memory_order_release); }

void VoiceTable::ReleaseOldestBeyondCap(const WaveSegment* segment) {
  int oldest = -1;
  int count = 0;
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (!Live(channel) || voices_[channel].segment != segment) continue;
    ++count;
    if (oldest < 0 || voices_[channel].startOrder < voices_[oldest].startOrder) oldest = channel;
  }
  if (count >= kVoicesPerSegment) ReleaseChannel(oldest);
}

// Halts the channels of released voices that have faded out; a voice whose
// channel has stopped, that way or at its end, is gone.
void VoiceTable::RetireEndedVoices() {
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (ramps_[channel].silent && Mix_Playing(channel) != 0) Mix_HaltChannel(channel);
    if (Mix_Playing(channel) == 0) Retire(channel);
  }
}

// Forgets the voice of a channel that no longer plays. Once a segment has no
// voice left, nothing reads its image, and the pages of it that were played
// need not stay in memory.
void VoiceTable::Retire(int channel) {
  const WaveSegment* segment = voices_[channel].segment;
  voices_[channel] = Voice{};
  if (segment == nullptr) return;
  for (const Voice& voice : voices_) {
    if (voice.segment == segment) return;
  }
  segment->Wave().ReleaseResidentPages();
}

}  // namespace dmusic
