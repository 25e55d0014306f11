// The animation controller: registered outputs (frame matrices), registered
// sets and a few tracks. Advancing time moves every enabled track and then
// writes each output's pose, blended over the tracks that animate it by
// their weights; outputs no track animates return to their rest pose.
#include <cstring>
#include <new>

#include <com_object.h>

#include "anim_local.h"

namespace anim {
namespace {

// Ties named outputs to the animations of registered sets through a table in each set, filled from
// both sides so that outputs and sets may be registered in either order. Tracks hold a set's index
// rather than a pointer, which stays valid because sets are only ever appended. The track setters
// just store values; AdvanceTime is what samples the sets and writes the poses.
constexpr int Unbound = -1;

// The four pointers are the caller's memory, written on every AdvanceTime, so they must stay valid
// as long as time is advanced. Any of them may be null.
struct Output {
  std::string name;
  D3DXMATRIX* matrix;
  D3DXVECTOR3* scale;
  D3DXQUATERNION* rotation;
  D3DXVECTOR3* translation;
  Pose rest;
};

struct RegisteredSet {
  // Holds one reference, taken in RegisterAnimationSet and dropped in the destructor.
  SampledSet* set;
  std::vector<int> animationOfOutput;  // per output, the set's animation index or Unbound
};

struct Track {
  int set = Unbound;  // index into the registered sets
  bool enabled = false;
  double position = 0.0;
  float speed = 1.0f;
  float weight = 1.0f;
};

class Controller final : public ComObject<ID3DXAnimationController> {
 public:
  Controller(UINT maxOutputs, UINT maxSets, UINT maxTracks)
      : maxOutputs_(maxOutputs), maxSets_(maxSets), tracks_(maxTracks) {}

  UINT GetMaxNumAnimationOutputs() override { return maxOutputs_; }
  UINT GetMaxNumAnimationSets() override { return maxSets_; }
  UINT GetMaxNumTracks() override { return static_cast<UINT>(tracks_.size()); }

  HRESULT RegisterAnimationOutput(LPCSTR name, D3DXMATRIX* matrix, D3DXVECTOR3* scale, D3DXQUATERNION* rotation,
                                  D3DXVECTOR3* translation) override {
    if (name == nullptr || outputs_.size() >= maxOutputs_) return D3DERR_INVALIDCALL;
    Pose rest;
    // The rest pose is taken from the matrix as it is now; later changes the caller makes to it
    // are overwritten by the next AdvanceTime.
    if (matrix != nullptr) rest = DecomposeMatrix(*matrix);
    outputs_.push_back({name, matrix, scale, rotation, translation, rest});
    // Every set's table must stay as long as outputs_, since WriteOutput indexes it unchecked. Two
    // outputs of the same name both bind to the same animation.
    for (RegisteredSet& registered : sets_) registered.animationOfOutput.push_back(Bind(*registered.set, name));
    return S_OK;
  }

  HRESULT RegisterAnimationSet(LPD3DXANIMATIONSET set) override {
    // Only sets made by D3DXCreateKeyframedAnimationSet can be sampled channel by channel.
    auto* sampled = dynamic_cast<SampledSet*>(set);
    // A null set fails here too, as the cast of null gives null. A set can be registered only
    // once.
    if (sampled == nullptr || sets_.size() >= maxSets_ || FindSet(set) != Unbound) return D3DERR_INVALIDCALL;
    RegisteredSet& registered = sets_.emplace_back();
    registered.set = sampled;
    for (const Output& output : outputs_) registered.animationOfOutput.push_back(Bind(*sampled, output.name.c_str()));
    sampled->AddRef();
    return S_OK;
  }

  UINT GetNumAnimationSets() override { return static_cast<UINT>(sets_.size()); }

  HRESULT GetAnimationSet(UINT index, LPD3DXANIMATIONSET* out) override {
    if (out == nullptr) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (index >= sets_.size()) return D3DERR_INVALIDCALL;
    *out = sets_[index].set;
    (*out)->AddRef();
    return S_OK;
  }

  HRESULT GetAnimationSetByName(LPCSTR name, LPD3DXANIMATIONSET* out) override {
    if (out == nullptr || name == nullptr) return D3DERR_INVALIDCALL;
    // Of several sets with the same name, the one registered first is found.
    for (UINT i = 0; i < sets_.size(); ++i) {
      if (std::strcmp(sets_[i].set->GetName(), name) == 0) return GetAnimationSet(i, out);
    }
    *out = nullptr;
    return D3DERR_NOTFOUND;
  }

  // A delta of 0 moves nothing but still rewrites the outputs, which shows a position just set.
  // Disabled tracks keep their position.
  HRESULT AdvanceTime(double delta, ID3DXAnimationCallbackHandler*) override {
    time_ += delta;
    for (Track& track : tracks_) {
      // The position is not wrapped here; WriteOutput maps it into the period. With delta 0.5 and
      // speed 2 it grows by 1.0.
      if (track.enabled) track.position += delta * track.speed;
    }
    for (std::size_t output = 0; output < outputs_.size(); ++output) WriteOutput(output);
    return S_OK;
  }

  // Resets the controller's clock alone; track positions stay where they are.
  HRESULT ResetTime() override {
    time_ = 0.0;
    return S_OK;
  }

  double GetTime() override { return time_; }

  HRESULT SetTrackAnimationSet(UINT track, LPD3DXANIMATIONSET set) override {
    if (track >= tracks_.size()) return D3DERR_INVALIDCALL;
    // A null set empties the track; a set that was not registered before is refused. The track's
    // position, speed and weight are kept.
    const int index = set != nullptr ? FindSet(set) : Unbound;
    if (set != nullptr && index == Unbound) return D3DERR_INVALIDCALL;
    tracks_[track].set = index;
    return S_OK;
  }

  HRESULT GetTrackAnimationSet(UINT track, LPD3DXANIMATIONSET* out) override {
    if (out == nullptr || track >= tracks_.size()) return D3DERR_INVALIDCALL;
    *out = nullptr;
    // An empty track is no error: the caller gets S_OK and a null set.
    if (tracks_[track].set == Unbound) return S_OK;
    return GetAnimationSet(static_cast<UINT>(tracks_[track].set), out);
  }

  HRESULT SetTrackEnable(UINT track, BOOL enable) override { return SetTrack(track, &Track::enabled, enable != FALSE); }
  HRESULT SetTrackPosition(UINT track, double position) override { return SetTrack(track, &Track::position, position); }
  HRESULT SetTrackSpeed(UINT track, FLOAT speed) override { return SetTrack(track, &Track::speed, speed); }
  HRESULT SetTrackWeight(UINT track, FLOAT weight) override { return SetTrack(track, &Track::weight, weight); }

 protected:
  ~Controller() override {
    for (RegisteredSet& registered : sets_) registered.set->Release();
  }

 private:
  // A name the set does not animate is normal and gives Unbound, which WriteOutput skips.
  static int Bind(SampledSet& set, LPCSTR name) {
    UINT index = 0;
    return SUCCEEDED(set.GetAnimationIndexByName(name, &index)) ? static_cast<int>(index) : Unbound;
  }

  // Compares pointers, not names.
  int FindSet(LPD3DXANIMATIONSET set) const {
    for (std::size_t i = 0; i < sets_.size(); ++i) {
      if (sets_[i].set == set) return static_cast<int>(i);
    }
    return Unbound;
  }

  // Field and Value are deduced separately, so the argument need not have exactly the member's
  // type.
  template <class Field, class Value>
  HRESULT SetTrack(UINT track, Field Track::*field, Value value) {
    if (track >= tracks_.size()) return D3DERR_INVALIDCALL;
    tracks_[track].*field = value;
    return S_OK;
  }

  // Blends the tracks that animate this output; each missing channel keeps the rest pose.
  void WriteOutput(std::size_t index) {
    const Output& output = outputs_[index];
    Pose blended = output.rest;
    float total = 0.0f;
    for (const Track& track : tracks_) {
      // Written as !(weight > 0) so that a NaN weight is skipped as well; this keeps total above
      // zero for the division below.
      if (!track.enabled || track.set == Unbound || !(track.weight > 0)) continue;
      const RegisteredSet& registered = sets_[static_cast<std::size_t>(track.set)];
      const int animation = registered.animationOfOutput[index];
      if (animation == Unbound) continue;
      Pose pose = output.rest;
      registered.set->Sample(registered.set->GetPeriodicPosition(track.position), static_cast<UINT>(animation), pose);
      total += track.weight;
      // Dividing by the running total gives a weighted mean without a second pass. Weights 1, 1, 2
      // give shares 1, 1/2, 1/2, so the tracks end up counting 1/4, 1/4 and 1/2. The total equals
      // the track's own weight on the first contributing track.
      Accumulate(pose, track.weight / total, total == track.weight, blended);
    }
    if (output.matrix != nullptr) *output.matrix = ComposeMatrix(blended);
    if (output.scale != nullptr) *output.scale = blended.scale;
    if (output.rotation != nullptr) *output.rotation = blended.rotation;
    if (output.translation != nullptr) *output.translation = blended.translation;
  }

  // Moves the blend towards pose by share; the first track replaces it.
  static void Accumulate(const Pose& pose, float share, bool first, Pose& blended) {
    if (first) {
      blended = pose;
      return;
    }
    blended.scale += (pose.scale - blended.scale) * share;
    blended.translation += (pose.translation - blended.translation) * share;
    // Rotations are blended pairwise, so with three or more tracks the result can depend on track
    // order.
    D3DXQuaternionSlerp(&blended.rotation, &blended.rotation, &pose.rotation, share);
  }

  UINT maxOutputs_;
  UINT maxSets_;
  std::vector<Track> tracks_;
  std::vector<Output> outputs_;
  std::vector<RegisteredSet> sets_;
  // Only reported by GetTime; sampling uses the track positions.
  double time_ = 0.0;
};

}  // namespace
}  // namespace anim

HRESULT D3DXCreateAnimationController(UINT MaxNumAnimationOutputs, UINT MaxNumAnimationSets, UINT MaxNumTracks, UINT,
                                      LPD3DXANIMATIONCONTROLLER* ppAnimController) {
  // At least one and at most 64 tracks. Limits of 0 outputs or sets are accepted, and then each
  // such registration fails.
  if (ppAnimController == nullptr || MaxNumTracks == 0 || MaxNumTracks > 64) return D3DERR_INVALIDCALL;
  *ppAnimController = new (std::nothrow) anim::Controller(MaxNumAnimationOutputs, MaxNumAnimationSets, MaxNumTracks);
  return *ppAnimController != nullptr ? S_OK : E_OUTOFMEMORY;
}
