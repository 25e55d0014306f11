// Acquisition shared by every device: a foreground device holds its input
// only while its window is the active one, and an exclusive device only while
// no other device object holds the same device exclusively.
#include <set>

#include "dinput_local.h"

namespace dinput8 {
namespace {

std::set<long long>& ExclusiveHolds() {
  static std::set<long long> holds;
  return holds;
}

bool OneOf(DWORD flags, DWORD first, DWORD second) { return ((flags & first) != 0) != ((flags & second) != 0); }

}  // namespace

Device::Device(DirectInput* owner, const DIDATAFORMAT* format, long long exclusiveKey)
    : owner_(owner), format_(format), exclusiveKey_(exclusiveKey) {
  owner_->AddRef();
}

Device::~Device() {
  DropAcquisition();
  owner_->Release();
}

HRESULT Device::Acquire() {
  if (!formatSet_) return DIERR_INVALIDPARAM;
  if (acquired_) return DI_NOEFFECT;
  if (!Present()) return DIERR_NOTFOUND;
  // Never DIERR_INPUTLOST here: callers acquire again for as long as they get that.
  if ((cooperation_ & DISCL_FOREGROUND) != 0 && !InForeground()) return DIERR_OTHERAPPHASPRIO;
  if ((cooperation_ & DISCL_EXCLUSIVE) != 0 && !ExclusiveHolds().insert(exclusiveKey_).second) {
    return DIERR_OTHERAPPHASPRIO;
  }
  acquired_ = true;
  return DI_OK;
}

HRESULT Device::Unacquire() {
  if (!acquired_) return DI_NOEFFECT;
  DropAcquisition();
  return DI_OK;
}

HRESULT Device::SetDataFormat(LPCDIDATAFORMAT format) {
  if (format == nullptr) return E_POINTER;
  if (acquired_) return DIERR_ACQUIRED;
  if (format != format_) return DIERR_INVALIDPARAM;
  formatSet_ = true;
  return DI_OK;
}

HRESULT Device::SetCooperativeLevel(HWND window, DWORD flags) {
  if (acquired_) return DIERR_ACQUIRED;
  if (!OneOf(flags, DISCL_EXCLUSIVE, DISCL_NONEXCLUSIVE) || !OneOf(flags, DISCL_FOREGROUND, DISCL_BACKGROUND)) {
    return DIERR_INVALIDPARAM;
  }
  if ((flags & DISCL_FOREGROUND) != 0 && (window == nullptr || IsWindow(window) == FALSE)) return DIERR_INVALIDPARAM;
  window_ = window;
  cooperation_ = flags;
  return DI_OK;
}

HRESULT Device::CheckReadable() {
  if (acquired_ && (!Present() || ((cooperation_ & DISCL_FOREGROUND) != 0 && !InForeground()))) {
    DropAcquisition();
    return DIERR_INPUTLOST;
  }
  return acquired_ ? DI_OK : DIERR_NOTACQUIRED;
}

bool Device::InForeground() const { return window_ != nullptr && GetActiveWindow() == window_; }

void Device::DropAcquisition() {
  if (acquired_ && (cooperation_ & DISCL_EXCLUSIVE) != 0) ExclusiveHolds().erase(exclusiveKey_);
  acquired_ = false;
}

}  // namespace dinput8
