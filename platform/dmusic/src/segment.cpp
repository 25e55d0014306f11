// A segment made from one WAVE image: its repeat count and the download of its
// waves to the performance that will play them.
#include <climits>

#include "dmusic_local.h"

namespace dmusic {
namespace {

// Download targets are a performance or one of its audio paths.
Performance* TargetPerformance(IUnknown* target) {
  if (auto* performance = dynamic_cast<Performance*>(target)) return performance;
  if (auto* path = dynamic_cast<AudioPath*>(target)) return path->Owner();
  return nullptr;
}

}  // namespace

WaveSegment::~WaveSegment() {
  if (downloadedTo_ != nullptr) downloadedTo_->ForgetSegment(this);
}

HRESULT WaveSegment::SetRepeats(DWORD repeats) {
  repeats_ = repeats;
  return S_OK;
}

HRESULT WaveSegment::GetRepeats(DWORD* repeats) {
  if (repeats == nullptr) return E_POINTER;
  *repeats = repeats_;
  return S_OK;
}

HRESULT WaveSegment::GetAudioPathConfig(IUnknown** config) {
  if (config == nullptr) return E_POINTER;
  *config = nullptr;
  return DMUS_E_NO_AUDIOPATH_CONFIG;  // a WAVE image carries no path of its own
}

HRESULT WaveSegment::Download(IUnknown* target) {
  if (target == nullptr) return E_POINTER;
  Performance* performance = TargetPerformance(target);
  if (performance == nullptr) return E_INVALIDARG;
  if (downloadedTo_ != nullptr && downloadedTo_ != performance) return DMUS_E_WRONG_PERFORMANCE;
  return performance->DownloadSegment(this);
}

HRESULT WaveSegment::Unload(IUnknown* target) {
  if (target == nullptr) return E_POINTER;
  Performance* performance = TargetPerformance(target);
  if (performance == nullptr) return E_INVALIDARG;
  return performance->UnloadSegment(this);
}

int WaveSegment::MixerLoops() const {
  if (repeats_ == DMUS_SEG_REPEAT_INFINITE) return -1;
  return repeats_ > static_cast<DWORD>(INT_MAX) ? INT_MAX : static_cast<int>(repeats_);
}

AudioPath::AudioPath(Performance* performance, bool active) : performance_(performance), active_(active) {
  performance_->AddRef();
}

AudioPath::~AudioPath() {
  performance_->SilencePath(this);
  performance_->Release();
}

HRESULT AudioPath::Activate(BOOL activate) {
  active_ = activate != FALSE;
  if (!active_) performance_->SilencePath(this);
  return S_OK;
}

}  // namespace dmusic
