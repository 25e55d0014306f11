// Frames and motion of the runner: stand, two running strides, strike,
// airborne and jump, in the order the game plays them by number.
#include "tools/mediagen/models/runner_skeleton.h"

#include <cmath>

namespace mediagen {
namespace {

// Joint angles of one moment, radians; positive thigh angles swing forward.
struct RunnerPose {
  // Everything starts at zero, the rest pose, so a set names just the joints it moves.
  float thighL = 0, thighR = 0, shinL = 0, shinR = 0;
  float armL = 0, armR = 0, forearmL = 0, forearmR = 0, armSpread = 0;
  float spineBend = 0, spineTwist = 0, headNod = 0, tailSwing = 0, tailLift = 0, hipsRise = 0;
};

// Phase counts whole turns: 0.25 gives 1, 0.75 gives -1, and 0 and 1 give the same value, which
// lets looping sets close.
float Wave(float phase) { return std::sin(2 * Pi * phase); }

// A full two-step running cycle at c (0 to 1); each running set plays half of it.
RunnerPose RunCycle(float c) {
  RunnerPose p;
  p.thighL = 0.75f * Wave(c);
  // The legs mirror each other: at c 0.25 the left thigh is 0.75 forward and the right as far
  // back.
  p.thighR = -p.thighL;
  // The knee folds while the wave is negative, for c from 0.4 to 0.9, and folds most at 0.65 with
  // -1.1. The constant -0.2 keeps it slightly bent for the rest of the cycle. The right shin does
  // the same half a cycle later.
  p.shinL = -0.9f * std::max(0.0f, -Wave(c + 0.1f)) - 0.2f;
  p.shinR = -0.9f * std::max(0.0f, Wave(c + 0.1f)) - 0.2f;
  // Each arm swings against the leg of its own side.
  p.armL = -0.6f * Wave(c);
  p.armR = -p.armL;
  p.forearmL = p.forearmR = 0.9f;
  p.spineBend = 0.25f;
  // The absolute value lifts the hips twice per cycle, once for each step, at c 0.25 and 0.75.
  p.hipsRise = 0.12f * std::fabs(Wave(c));
  p.tailSwing = 0.3f * Wave(c);
  p.tailLift = 0.4f;
  return p;
}

// Phase runs from 0 to 1 over the set's period, and set is the index into the model's sets, so the
// cases must stay in the order of that list.
RunnerPose SetPose(int set, float phase) {
  RunnerPose p;
  switch (set) {
    case 0:  // stand: breathing and a swaying tail; rest pose at time 0
      p.spineBend = 0.04f * Wave(phase);
      p.armSpread = 0.05f * Wave(phase);
      p.tailSwing = 0.35f * Wave(phase);
      p.headNod = -0.05f * Wave(phase);
      return p;
    // The first stride covers c 0 to 0.5 and the second 0.5 to 1. Each starts in the pose where
    // the other ends, so they can alternate without a jump.
    case 1: return RunCycle(phase * 0.5f);
    case 2: return RunCycle(0.5f + phase * 0.5f);
    case 3: {  // strike: wind up, swing through, recover
      // The pieces meet at their borders: 0 at the start, -1 at phase 0.3, 1.5 at 0.6 and back to
      // 0 at 1. Changing one limit or peak means adjusting the neighbouring piece as well.
      const float swing = phase < 0.3f ? -phase / 0.3f : phase < 0.6f ? -1 + 2.5f * (phase - 0.3f) / 0.3f : 1.5f * (1 - phase) / 0.4f;
      p.spineTwist = 0.9f * swing;
      // Half a sine wave rises from zero and returns to it, peaking in the middle of the strike.
      p.armR = 1.4f * std::sin(Pi * phase);
      p.armSpread = 0.8f * std::sin(Pi * phase);
      p.forearmR = 0.3f;
      p.thighL = 0.4f * std::sin(Pi * phase);
      p.shinL = -0.3f * std::sin(Pi * phase);
      p.spineBend = 0.2f * std::sin(Pi * phase);
      return p;
    }
    case 4:  // airborne: tucked legs, arms out, a slow flutter that loops
      p.thighL = 0.9f + 0.1f * Wave(phase);
      p.thighR = 0.6f - 0.1f * Wave(phase);
      p.shinL = -1.3f;
      p.shinR = -1.0f;
      p.armL = p.armR = 0.4f;
      p.armSpread = 0.9f + 0.1f * Wave(phase);
      p.tailLift = 0.8f;
      return p;
    default: {  // jump: from a crouch to full stretch
      // The stretch is complete at phase 1 / 1.4, about 0.71, and is then held.
      const float s = std::min(phase * 1.4f, 1.0f);
      // The thighs go from 0.6 in the crouch to -0.15 at full stretch; halfway, at s 0.5, they are
      // at 0.225.
      p.thighL = p.thighR = 0.6f * (1 - s) - 0.15f * s;
      p.shinL = p.shinR = -1.1f * (1 - s);
      p.armL = p.armR = 1.8f * s;
      p.armSpread = 0.3f * s;
      p.spineBend = 0.3f * (1 - s);
      p.hipsRise = -0.4f * (1 - s);
      p.tailLift = 0.6f * s;
      return p;
    }
  }
}

}  // namespace

// Each offset is relative to the parent joint, so heights add up down the tree: the foot lies at
// 1.8 - 0.15 - 1.15 - 1.1 = -0.6. Frame names are used by the pose function here and by the mesh
// code, so a renamed frame must be changed there too.
Model RunnerSkeleton() {
  Model model;
  const int root = model.AddFrame("Root", -1, Identity());
  model.AddFrame("Body", root, Identity());
  const int hips = model.AddFrame("Hips", root, Translation({0, 1.8f, 0}));
  for (const char* side : {"L", "R"}) {
    // Left is on the positive x side.
    const float x = side[0] == 'L' ? 0.45f : -0.45f;
    const int thigh = model.AddFrame(std::string("Thigh") + side, hips, Translation({x, -0.15f, 0}));
    const int shin = model.AddFrame(std::string("Shin") + side, thigh, Translation({0, -1.15f, 0}));
    model.AddFrame(std::string("Foot") + side, shin, Translation({0, -1.1f, 0}));
  }
  const int tail = model.AddFrame("Tail", hips, Translation({0, 0.05f, 0.45f}));
  model.AddFrame("TailTip", tail, Translation({0, 0.35f, 0.65f}));
  const int spine = model.AddFrame("Spine", hips, Translation({0, 0.3f, 0}));
  const int chest = model.AddFrame("Chest", spine, Translation({0, 0.6f, 0}));
  const int neck = model.AddFrame("Neck", chest, Translation({0, 0.7f, 0}));
  model.AddFrame("Head", neck, Translation({0, 0.2f, 0}));
  for (const char* side : {"L", "R"}) {
    const float x = side[0] == 'L' ? 0.7f : -0.7f;
    const int arm = model.AddFrame(std::string("Arm") + side, chest, Translation({x, 0.45f, 0}));
    model.AddFrame(std::string("Forearm") + side, arm, Translation({0, -0.75f, 0}));
  }
  // Index 2 is Hips. Root and Body come first and are left out, so a frame added before Hips would
  // shift this start.
  for (size_t f = 2; f < model.frames.size(); ++f) model.animatedFrames.push_back(static_cast<int>(f));
  // Nine keys make eight equal steps, 0.15 seconds each for Stand. The two running sets together
  // take 0.8 seconds for a full cycle.
  model.sets = {{"Stand", 1.2f, 9}, {"Run1", 0.4f, 9}, {"Run2", 0.4f, 9},
                {"Strike", 0.45f, 9}, {"Airborne", 0.5f, 9}, {"Jump", 0.3f, 9}};
  std::vector<Mat4> rest;
  for (const Frame& frame : model.frames) rest.push_back(frame.local);
  std::vector<std::string> names;
  for (const Frame& frame : model.frames) names.push_back(frame.name);
  const std::vector<AnimationSet> sets = model.sets;
  // The captures are copies, because the function outlives these local variables and travels with
  // the returned model.
  model.pose = [rest, names, sets](int frame, int set, float seconds) {
    const RunnerPose p = SetPose(set, seconds / sets[static_cast<size_t>(set)].period);
    const std::string& name = names[static_cast<size_t>(frame)];
    mediagen::Pose out;
    // The pose replaces the frame's local matrix, so it must carry the rest offset. The rest
    // matrices are pure translations, which leaves no rest rotation to keep.
    out.position = {rest[frame].m[3][0], rest[frame].m[3][1], rest[frame].m[3][2]};
    // The sign mirrors the arm spread. For names without a side letter it comes out as -1, but
    // just the two arms use it.
    const float side = name.back() == 'L' ? 1.0f : -1.0f;
    if (name == "Hips") out.position.y += p.hipsRise;
    if (name == "ThighL") out.rotation = RotationX(p.thighL);
    if (name == "ThighR") out.rotation = RotationX(p.thighR);
    if (name == "ShinL") out.rotation = RotationX(p.shinL);
    if (name == "ShinR") out.rotation = RotationX(p.shinR);
    if (name == "ArmL") out.rotation = RotationX(p.armL) * RotationZ(p.armSpread * side);
    if (name == "ArmR") out.rotation = RotationX(p.armR) * RotationZ(p.armSpread * side);
    if (name == "ForearmL") out.rotation = RotationX(p.forearmL);
    if (name == "ForearmR") out.rotation = RotationX(p.forearmR);
    if (name == "Spine") out.rotation = RotationX(p.spineBend) * RotationY(p.spineTwist);
    // The head turns back by 0.8 of the spine's bend to keep looking ahead: a running bend of 0.25
    // is countered by -0.2.
    if (name == "Head") out.rotation = RotationX(p.headNod - p.spineBend * 0.8f);
    if (name == "Tail") out.rotation = RotationX(-p.tailLift) * RotationY(p.tailSwing);
    // The tip's turn adds to the one it inherits from the tail, so the tail curls as it swings.
    if (name == "TailTip") out.rotation = RotationY(p.tailSwing * 0.8f);
    return out;
  };
  return model;
}

}  // namespace mediagen
