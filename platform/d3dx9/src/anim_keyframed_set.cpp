// A keyframed animation set: per animation, sorted scale, rotation and
// translation keys in ticks. Scale and translation interpolate linearly,
// rotation along the shorter arc; outside the keys the nearest key holds.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include <com_object.h>

#include "anim_local.h"

namespace anim {
namespace {

// Keys come in through RegisterAnimationSRTKeys, which copies and sorts them per channel and
// stretches the period shared by the whole set. They are read back through Sample, which finds the
// surrounding pair with Bracket and interpolates between them. Key times are ticks while positions
// are seconds, so Sample multiplies by the tick rate and GetPeriod divides by it.
// GetPeriodicPosition folds a running time into one period; Sample and GetSRT expect that folded
// value and do not fold it themselves. Animations are only appended, so an index stays fixed once
// given out.
struct Animation {
  std::string name;
  std::vector<D3DXKEY_VECTOR3> scales;
  std::vector<D3DXKEY_QUATERNION> rotations;
  std::vector<D3DXKEY_VECTOR3> translations;
};

// The pair of keys around `ticks` and how far between them it lies.
template <class Key>
std::size_t Bracket(const std::vector<Key>& keys, double ticks, float& t) {
  // This finds the first key strictly later than ticks, so among keys with equal times the last
  // one becomes the lower key. With keys at 0, 10 and 20 and ticks at 15, the result is index 1
  // and t is 0.5.
  const auto after = std::upper_bound(keys.begin(), keys.end(), ticks,
                                      [](double value, const Key& key) { return value < key.Time; });
  t = 0.0f;
  // An empty list also ends here with index 0, so the samplers may be called only when the channel
  // has keys; Sample checks that.
  if (after == keys.begin()) return 0;
  const std::size_t before = static_cast<std::size_t>(after - keys.begin()) - 1;
  if (after == keys.end()) return before;
  const double span = after->Time - keys[before].Time;
  t = span > 0 ? static_cast<float>((ticks - keys[before].Time) / span) : 0.0f;
  return before;
}

D3DXVECTOR3 SampleVector(const std::vector<D3DXKEY_VECTOR3>& keys, double ticks) {
  float t = 0;
  const std::size_t k = Bracket(keys, ticks, t);
  // Bracket leaves t at zero past the last key, where k + 1 does not exist, so this return keeps
  // the read below in range.
  if (t == 0.0f) return keys[k].Value;
  return keys[k].Value + (keys[k + 1].Value - keys[k].Value) * t;
}

D3DXQUATERNION SampleRotation(const std::vector<D3DXKEY_QUATERNION>& keys, double ticks) {
  float t = 0;
  const std::size_t k = Bracket(keys, ticks, t);
  D3DXQUATERNION out = keys[k].Value;
  if (t != 0.0f) D3DXQuaternionSlerp(&out, &keys[k].Value, &keys[k + 1].Value, t);
  // Keys are stored as registered, not normalised, so even an exact hit on a key has to be brought
  // to unit length.
  return *D3DXQuaternionNormalize(&out, &out);
}

template <class Key>
std::vector<Key> SortedCopy(const Key* keys, UINT count) {
  // A null array counts as no keys whatever its count says, and the channel is then reported as
  // missing.
  std::vector<Key> out(keys, keys + (keys != nullptr ? count : 0));
  // Bracket's binary search needs this order. Stability keeps keys of equal time as given, so such
  // a pair acts as a jump from the first to the last.
  std::stable_sort(out.begin(), out.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
  return out;
}

class KeyframedSet final : public ComObject<SampledSet> {
 public:
  KeyframedSet(LPCSTR name, double ticksPerSecond, D3DXPLAYBACK_TYPE playback, UINT capacity)
      : name_(name != nullptr ? name : ""), ticksPerSecond_(ticksPerSecond), playback_(playback), capacity_(capacity) {
    // GetAnimationNameByIndex hands out pointers into these elements. Registration stops at the
    // capacity, so the vector never reallocates and the pointers hold.
    animations_.reserve(capacity);
  }

  LPCSTR GetName() override { return name_.c_str(); }
  double GetPeriod() override { return period_ / ticksPerSecond_; }

  double GetPeriodicPosition(double position) override {
    const double period = GetPeriod();
    // A set whose keys are absent or all at tick 0 has no length, and fmod by zero would give NaN.
    if (!(period > 0)) return 0.0;
    if (playback_ == D3DXPLAY_ONCE) return std::clamp(position, 0.0, period);
    if (playback_ == D3DXPLAY_PINGPONG) {
      // A full cycle is there and back, two periods. With a period of 2, position 3 gives 1 on the
      // way back, and position -1 becomes 3 and also gives 1.
      const double twice = std::fmod(position, 2 * period) + (position < 0 ? 2 * period : 0);
      return twice > period ? 2 * period - twice : twice;
    }
    // fmod keeps the sign of the position, so with a period of 2, -0.5 is lifted to 1.5. A
    // position exactly at the period wraps to 0.
    const double looped = std::fmod(position, period);
    return looped < 0 ? looped + period : looped;
  }

  UINT GetNumAnimations() override { return static_cast<UINT>(animations_.size()); }

  HRESULT GetAnimationNameByIndex(UINT index, LPCSTR* name) override {
    if (name == nullptr || index >= animations_.size()) return D3DERR_INVALIDCALL;
    *name = animations_[index].name.c_str();
    return S_OK;
  }

  HRESULT GetAnimationIndexByName(LPCSTR name, UINT* index) override {
    if (name == nullptr || index == nullptr) return D3DERR_INVALIDCALL;
    for (UINT i = 0; i < animations_.size(); ++i) {
      if (animations_[i].name == name) {
        *index = i;
        return S_OK;
      }
    }
    return D3DERR_NOTFOUND;
  }

  HRESULT GetSRT(double periodicPosition, UINT animation, D3DXVECTOR3* scale, D3DXQUATERNION* rotation,
                 D3DXVECTOR3* translation) override {
    if (animation >= animations_.size()) return D3DERR_INVALIDCALL;
    // A channel without keys returns what Pose starts with, which for scale is 1 on each axis.
    Pose pose;
    Sample(periodicPosition, animation, pose);
    if (scale != nullptr) *scale = pose.scale;
    if (rotation != nullptr) *rotation = pose.rotation;
    if (translation != nullptr) *translation = pose.translation;
    return S_OK;
  }

  Channels Sample(double periodicPosition, UINT index, Pose& out) override {
    // The index is not checked here; GetSRT does so first, and direct callers must do the same.
    const Animation& animation = animations_[index];
    const double ticks = periodicPosition * ticksPerSecond_;
    // Parts without keys are left untouched in out, so a caller can fill in a rest pose
    // beforehand.
    Channels channels{!animation.scales.empty(), !animation.rotations.empty(), !animation.translations.empty()};
    if (channels.scale) out.scale = SampleVector(animation.scales, ticks);
    if (channels.rotation) out.rotation = SampleRotation(animation.rotations, ticks);
    if (channels.translation) out.translation = SampleVector(animation.translations, ticks);
    return channels;
  }

  D3DXPLAYBACK_TYPE GetPlaybackType() override { return playback_; }
  double GetSourceTicksPerSecond() override { return ticksPerSecond_; }

  HRESULT RegisterAnimationSRTKeys(LPCSTR name, UINT scaleCount, UINT rotationCount, UINT translationCount,
                                   const D3DXKEY_VECTOR3* scales, const D3DXKEY_QUATERNION* rotations,
                                   const D3DXKEY_VECTOR3* translations, DWORD* index) override {
    if (name == nullptr || animations_.size() >= capacity_) return D3DERR_INVALIDCALL;
    Animation& animation = animations_.emplace_back();
    animation.name = name;
    animation.scales = SortedCopy(scales, scaleCount);
    animation.rotations = SortedCopy(rotations, rotationCount);
    animation.translations = SortedCopy(translations, translationCount);
    // The lists are sorted, so back is the latest key. The period only grows, and a shorter
    // animation holds its last key until the longest one ends.
    for (const auto* keys : {&animation.scales, &animation.translations}) {
      if (!keys->empty()) period_ = std::max(period_, double(keys->back().Time));
    }
    if (!animation.rotations.empty()) period_ = std::max(period_, double(animation.rotations.back().Time));
    if (index != nullptr) *index = static_cast<DWORD>(animations_.size() - 1);
    return S_OK;
  }

 private:
  std::string name_;
  double ticksPerSecond_;
  D3DXPLAYBACK_TYPE playback_;
  UINT capacity_;
  double period_ = 0.0;  // in ticks
  std::vector<Animation> animations_;
};

}  // namespace
}  // namespace anim

HRESULT D3DXCreateKeyframedAnimationSet(LPCSTR pName, double TicksPerSecond, D3DXPLAYBACK_TYPE Playback,
                                        UINT NumAnimations, UINT, const void*,
                                        LPD3DXKEYFRAMEDANIMATIONSET* ppAnimationSet) {
  // The negated test refuses NaN as well as zero and negative rates, which GetPeriod would
  // otherwise divide by.
  if (ppAnimationSet == nullptr || !(TicksPerSecond > 0) || Playback > D3DXPLAY_PINGPONG) return D3DERR_INVALIDCALL;
  *ppAnimationSet = new (std::nothrow) anim::KeyframedSet(pName, TicksPerSecond, Playback, NumAnimations);
  return *ppAnimationSet != nullptr ? S_OK : E_OUTOFMEMORY;
}
