// Keyframed sets, the animation controller, and a file's pose at a chosen
// time compared with bone matrices worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <d3dx9.h>

namespace {

// Checks animation at three stages: keyframed sets sampled directly, a controller that writes
// poses into registered matrices, and a text .x file loaded into frames that its controller then
// moves. MakeArmSet supplies the set for the first two, and BendFile, written to a temporary file,
// supplies the third. A pose is made by putting a set on a track, enabling and rewinding the
// track, then calling AdvanceTime, which updates the output matrices. CountingAllocator keeps
// count of live frames, so the loading tests can tell whether all of them were destroyed.
constexpr float Tolerance = 1e-4f;

// EXPECT rather than ASSERT lets one failure report all the wrong elements. Index i maps to row i
// / 4 and column i % 4.
void ExpectMatrixNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i / 4][i % 4], expected.m[i / 4][i % 4], Tolerance) << "element " << i;
}

// D3DX functions return their output pointer, so dereferencing it copies the local matrix out
// before it goes away.
D3DXMATRIX Translation(float x, float y, float z) {
  D3DXMATRIX m;
  return *D3DXMatrixTranslation(&m, x, y, z);
}
D3DXMATRIX RotationZ(float angle) {
  D3DXMATRIX m;
  return *D3DXMatrixRotationZ(&m, angle);
}
D3DXMATRIX Scaling(float s) {
  D3DXMATRIX m;
  return *D3DXMatrixScaling(&m, s, s, s);
}

// One animation "Arm" over 200 ticks at 100 ticks per second: scale 1 to 3,
// a quarter turn about z, and a move from x 0 to x 4.
ID3DXKeyframedAnimationSet* MakeArmSet(const char* name = "Swing", D3DXPLAYBACK_TYPE playback = D3DXPLAY_LOOP) {
  // The caller owns the returned set and must release it.
  ID3DXKeyframedAnimationSet* set = nullptr;
  EXPECT_EQ(D3DXCreateKeyframedAnimationSet(name, 100.0, playback, 1, 0, nullptr, &set), S_OK);
  // A quaternion holds the half angle, so a quarter turn needs the sine and cosine of 45 degrees,
  // both sqrt(0.5).
  const float s = std::sqrt(0.5f);
  const D3DXKEY_VECTOR3 scales[] = {{200, D3DXVECTOR3(3, 3, 3)}, {0, D3DXVECTOR3(1, 1, 1)}};  // sorted on entry
  const D3DXKEY_QUATERNION rotations[] = {{0, D3DXQUATERNION(0, 0, 0, 1)}, {200, D3DXQUATERNION(0, 0, s, s)}};
  const D3DXKEY_VECTOR3 moves[] = {{0, D3DXVECTOR3(0, 0, 0)}, {200, D3DXVECTOR3(4, 0, 0)}};
  EXPECT_EQ(set->RegisterAnimationSRTKeys("Arm", 2, 2, 2, scales, rotations, moves, nullptr), S_OK);
  return set;
}

TEST(AnimationSet, InterpolatesScaleAndPositionLinearlyAndRotationSpherically) {
  ID3DXKeyframedAnimationSet* set = MakeArmSet();
  // At 0.5 s the set is at tick 50 of 200, a quarter of the way: scale 1 + 2 * 0.25 = 1.5, angle
  // pi / 8, x 4 * 0.25 = 1. GetSRT does not wrap its time even though this set loops, so 5.0 holds
  // the last key.
  const struct {
    double seconds;
    float scale, angle, x;
  } cases[] = {
      {0.0, 1.0f, 0.0f, 0.0f},
      {0.5, 1.5f, D3DX_PI / 8, 1.0f},
      {1.0, 2.0f, D3DX_PI / 4, 2.0f},
      {2.0, 3.0f, D3DX_PI / 2, 4.0f},
      {5.0, 3.0f, D3DX_PI / 2, 4.0f},  // past the last key, it holds
      {-1.0, 1.0f, 0.0f, 0.0f},        // before the first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    D3DXVECTOR3 scale, translation;
    D3DXQUATERNION rotation;
    ASSERT_EQ(set->GetSRT(c.seconds, 0, &scale, &rotation, &translation), S_OK);
    EXPECT_NEAR(scale.x, c.scale, Tolerance);
    EXPECT_NEAR(translation.x, c.x, Tolerance);
    EXPECT_NEAR(rotation.z, std::sin(c.angle / 2), Tolerance);
    EXPECT_NEAR(rotation.w, std::cos(c.angle / 2), Tolerance);
  }
  // The set has one animation, so index 1 is out of range.
  EXPECT_EQ(set->GetSRT(0.0, 1, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
  set->Release();
}

TEST(AnimationSet, PeriodAndPeriodicPosition) {
  ID3DXKeyframedAnimationSet* loop = MakeArmSet();
  ID3DXKeyframedAnimationSet* once = MakeArmSet("Once", D3DXPLAY_ONCE);
  EXPECT_DOUBLE_EQ(loop->GetPeriod(), 2.0);
  // The period is 200 ticks at 100 per second, 2 s. Looping wraps into the range from 0 up to but
  // not including 2, so 2.0 becomes 0 and -0.5 becomes 1.5; playing once clamps to 0 and 2
  // instead.
  const struct {
    double position, looped, clamped;
  } cases[] = {{1.5, 1.5, 1.5}, {2.0, 0.0, 2.0}, {2.25, 0.25, 2.0}, {4.5, 0.5, 2.0}, {-0.5, 1.5, 0.0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(loop->GetPeriodicPosition(c.position), c.looped, 1e-9) << c.position;
    EXPECT_NEAR(once->GetPeriodicPosition(c.position), c.clamped, 1e-9) << c.position;
  }
  loop->Release();
  once->Release();
}

struct ControllerFixture : ::testing::Test {
  void SetUp() override {
    // Room for two outputs, two sets, two tracks and no events.
    ASSERT_EQ(D3DXCreateAnimationController(2, 2, 2, 0, &controller), S_OK);
    rest = Translation(0, 7, 0);
    // Must be set before registration, since the tests expect an output that a set does not
    // animate to go back to the matrix it held when registered.
    arm = rest;
    D3DXMatrixIdentity(&other);
    // The controller writes through this pointer on AdvanceTime, so the matrix has to live as long
    // as the controller uses it. That is why it is a fixture member.
    ASSERT_EQ(controller->RegisterAnimationOutput("Arm", &arm, nullptr, nullptr, nullptr), S_OK);
    ASSERT_EQ(controller->RegisterAnimationOutput("Other", &other, nullptr, nullptr, nullptr), S_OK);
    ID3DXKeyframedAnimationSet* swing = MakeArmSet();
    ID3DXKeyframedAnimationSet* idle = nullptr;
    ASSERT_EQ(D3DXCreateKeyframedAnimationSet("Idle", 100.0, D3DXPLAY_LOOP, 1, 0, nullptr, &idle), S_OK);
    // Position keys only: y goes from 1 to 3 over 100 ticks, which is one second.
    const D3DXKEY_VECTOR3 lift[] = {{0, D3DXVECTOR3(0, 1, 0)}, {100, D3DXVECTOR3(0, 3, 0)}};
    ASSERT_EQ(idle->RegisterAnimationSRTKeys("Other", 0, 0, 2, nullptr, nullptr, lift, nullptr), S_OK);
    ASSERT_EQ(controller->RegisterAnimationSet(swing), S_OK);
    ASSERT_EQ(controller->RegisterAnimationSet(idle), S_OK);
    // The controller keeps its own references to registered sets, so the local ones can go.
    swing->Release();
    idle->Release();
  }
  void TearDown() override { controller->Release(); }

  // Rewinding the track before advancing makes the seconds an absolute position in the set,
  // whatever was played before. A failed ASSERT leaves only this helper, not the calling test.
  void Play(UINT set, double seconds) {
    ID3DXAnimationSet* chosen = nullptr;
    ASSERT_EQ(controller->GetAnimationSet(set, &chosen), S_OK);
    controller->SetTrackAnimationSet(0, chosen);
    controller->SetTrackEnable(0, TRUE);
    controller->SetTrackPosition(0, 0.0);
    controller->AdvanceTime(seconds, nullptr);
    // GetAnimationSet hands out a new reference.
    chosen->Release();
  }

  ID3DXAnimationController* controller = nullptr;
  D3DXMATRIX rest, arm, other;
};

TEST_F(ControllerFixture, SetsFollowRegistrationOrder) {
  ID3DXAnimationSet* set = nullptr;
  ASSERT_EQ(controller->GetNumAnimationSets(), 2u);
  ASSERT_EQ(controller->GetAnimationSet(1, &set), S_OK);
  EXPECT_STREQ(set->GetName(), "Idle");
  set->Release();
  EXPECT_EQ(controller->GetAnimationSet(2, &set), D3DERR_INVALIDCALL);
  // The pointer still held the released set before the failed call, so this shows that a refused
  // index clears it.
  EXPECT_EQ(set, nullptr);
}

TEST_F(ControllerFixture, PosesAtTheTrackPositionAndLoops) {
  // 3.0 wraps to 1.0 in the 2 s period, halfway through: scale 2, angle pi / 4, x 2. The matrices
  // multiply in the order scale, rotation, translation because D3DX uses row vectors.
  Play(0, 3.0);  // one second into the second loop
  ExpectMatrixNear(arm, Scaling(2.0f) * RotationZ(D3DX_PI / 4) * Translation(2, 0, 0));
  Play(0, 1.0);  // the same pose: nothing is carried over
  ExpectMatrixNear(arm, Scaling(2.0f) * RotationZ(D3DX_PI / 4) * Translation(2, 0, 0));
}

TEST_F(ControllerFixture, OutputsTheSetDoesNotAnimateReturnToRest) {
  // Tick 50 of 100 lifts y to 1 + 2 * 0.5 = 2. This set has no animation for "Arm", which must
  // show its rest matrix at y 7.
  Play(1, 0.5);
  ExpectMatrixNear(other, Translation(0, 2, 0));
  ExpectMatrixNear(arm, rest);
  Play(0, 0.5);
  D3DXMATRIX identity;
  ExpectMatrixNear(other, *D3DXMatrixIdentity(&identity));
}

TEST_F(ControllerFixture, BlendsTracksByWeight) {
  ID3DXAnimationSet* swing = nullptr;
  controller->GetAnimationSet(0, &swing);
  // Both tracks play the same set, each with its own position.
  for (UINT track : {0u, 1u}) {
    controller->SetTrackAnimationSet(track, swing);
    controller->SetTrackEnable(track, TRUE);
  }
  controller->SetTrackPosition(0, 0.0);
  controller->SetTrackPosition(1, 1.0);
  // At 0.5 s the pose is scale 1.5, angle pi / 8, x 1, and at 1.5 s it is scale 2.5, angle 3 pi /
  // 8, x 3. The tracks keep their equal default weights, so the blend is scale 2, angle pi / 4, x
  // 2.
  controller->AdvanceTime(0.5, nullptr);  // tracks at 0.5 s and 1.5 s, halfway between them
  ExpectMatrixNear(arm, Scaling(2.0f) * RotationZ(D3DX_PI / 4) * Translation(2, 0, 0));
  swing->Release();
  EXPECT_EQ(controller->SetTrackEnable(2, TRUE), D3DERR_INVALIDCALL);
}

// A test allocator: plain frames, counted so leaks and double frees show.
struct CountingAllocator : ID3DXAllocateHierarchy {
  HRESULT CreateFrame(LPCSTR name, LPD3DXFRAME* out) override {
    *out = nullptr;
    // Compares against live frames, which equals the number created so far as long as none has
    // been destroyed. With a limit of 1 the first frame succeeds and the second fails.
    if (failAfter >= 0 && live == failAfter) return E_OUTOFMEMORY;
    // The braces zero the struct, so the sibling and child links and the name start as null.
    auto* frame = new D3DXFRAME{};
    if (name != nullptr) frame->Name = strdup(name);
    // A frame with no FrameTransformMatrix in the file, such as Root, keeps this identity.
    D3DXMatrixIdentity(&frame->TransformationMatrix);
    ++live;
    *out = frame;
    return S_OK;
  }
  HRESULT CreateMeshContainer(LPCSTR, const D3DXMESHDATA*, const D3DXMATERIAL*, const D3DXEFFECTINSTANCE*, DWORD,
                              const DWORD*, LPD3DXSKININFO, LPD3DXMESHCONTAINER* out) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT DestroyFrame(LPD3DXFRAME frame) override {
    // Pairs with strdup in CreateFrame; freeing a null name is harmless.
    std::free(frame->Name);
    delete frame;
    --live;
    return S_OK;
  }
  HRESULT DestroyMeshContainer(LPD3DXMESHCONTAINER) override { return S_OK; }

  int live = 0;
  // Negative means that creation does not fail.
  int failAfter = -1;
};

// Root > Hip (rest at y 1) > Knee (rest at y 2). Set 0 "Bend" turns the knee a
// quarter about z over one second and grows the hip from 1 to 2 over two
// (matrix keys); set 1 "Still" moves only the hip.
const char* const BendFile = R"(xof 0303txt 0032
AnimTicksPerSecond { 100; }
Frame Root {
  Frame Hip {
    FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,1,0,1;; }
    Frame Knee { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,2,0,1;; } }
  }
}
AnimationSet Bend {
  Animation { { Knee }
    AnimationKey { 0; 2; 0;4;1,0,0,0;;, 100;4;0.7071068,0,0,0.7071068;;; }
    AnimationKey { 2; 2; 0;3;0,2,0;;, 100;3;0,2,0;;; } }
  Animation { { Hip }
    AnimationKey { 4; 2; 0;16;1,0,0,0,0,1,0,0,0,0,1,0,0,1,0,1;;, 200;16;2,0,0,0,0,2,0,0,0,0,2,0,0,1,0,1;;; } }
}
AnimationSet Still {
  Animation Hip { AnimationKey { 2; 2; 0;3;0,5,0;;, 50;3;0,5,0;;; } }
}
)";

struct LoadedBend : ::testing::Test {
  void SetUp() override {
    path = ::testing::TempDir() + "bend.x";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(path, std::ios::binary) << BendFile;
    ASSERT_EQ(D3DXLoadMeshHierarchyFromXA(path.c_str(), D3DXMESH_MANAGED, nullptr, &allocator, nullptr, &root,
                                          &controller),
              S_OK);
    ASSERT_NE(controller, nullptr);
  }
  void TearDown() override {
    // Frees the frames through the allocator, so the count below can only be zero after this call.
    D3DXFrameDestroy(root, &allocator);
    controller->Release();
    EXPECT_EQ(allocator.live, 0);
    std::remove(path.c_str());
  }

  // The frame's matrix times those of its parents (Knee under Hip under Root).
  D3DXMATRIX Combined(const char* name) {
    // Listed from child to parent, the order in which row-vector matrices multiply.
    const char* chain[] = {"Knee", "Hip", "Root"};
    D3DXMATRIX combined;
    D3DXMatrixIdentity(&combined);
    bool started = false;
    for (const char* link : chain) {
      // Links below the named frame are skipped: "Hip" gives Hip * Root, while "Knee" takes all
      // three.
      started = started || std::strcmp(link, name) == 0;
      if (started) combined *= D3DXFrameFind(root, link)->TransformationMatrix;
    }
    return combined;
  }

  // Starts the set from zero on track 0 and advances it; the period is written only when asked
  // for.
  void Pose(UINT setIndex, double seconds, double* period = nullptr) {
    ID3DXAnimationSet* set = nullptr;
    ASSERT_EQ(controller->GetAnimationSet(setIndex, &set), S_OK);
    controller->SetTrackAnimationSet(0, set);
    controller->SetTrackEnable(0, TRUE);
    controller->SetTrackPosition(0, 0.0);
    controller->AdvanceTime(seconds, nullptr);
    if (period != nullptr) *period = set->GetPeriod();
    set->Release();
  }

  std::string path;
  CountingAllocator allocator;
  LPD3DXFRAME root = nullptr;
  LPD3DXANIMATIONCONTROLLER controller = nullptr;
};

TEST_F(LoadedBend, SetsKeepFileOrderAndPeriods) {
  double period = 0;
  Pose(0, 0.0, &period);
  // The last key of any animation in the set decides the period. The knee ends at tick 100 but the
  // hip at 200, giving 2 s.
  EXPECT_DOUBLE_EQ(period, 2.0);
  Pose(1, 0.0, &period);
  EXPECT_DOUBLE_EQ(period, 0.5);
  ID3DXAnimationSet* set = nullptr;
  controller->GetAnimationSet(1, &set);
  EXPECT_STREQ(set->GetName(), "Still");
  set->Release();
}

TEST_F(LoadedBend, PoseAtTimeZeroIsTheRestPose) {
  Pose(0, 0.0);
  ExpectMatrixNear(D3DXFrameFind(root, "Hip")->TransformationMatrix, Translation(0, 1, 0));
  ExpectMatrixNear(D3DXFrameFind(root, "Knee")->TransformationMatrix, Translation(0, 2, 0));
}

TEST_F(LoadedBend, PoseAtAChosenTimeMatchesHandComputedBoneMatrices) {
  // Tick 50 is halfway through the knee's 100 ticks, hence 45 degrees, but only a quarter of the
  // hip's 200, hence 1 + 0.25.
  Pose(0, 0.5);
  // Knee: 45 degrees about z at y 2; hip: scale 1.25 at y 1.
  const D3DXMATRIX hip = Scaling(1.25f) * Translation(0, 1, 0);
  const D3DXMATRIX knee = RotationZ(D3DX_PI / 4) * Translation(0, 2, 0) * hip;
  ExpectMatrixNear(Combined("Hip"), hip);
  ExpectMatrixNear(Combined("Knee"), knee);
  // By hand: the knee turns the tip to (0.7071, 0.7071) and lifts it to y 2.7071. The hip scales
  // that by 1.25 to (0.8839, 3.3839) and adds 1 to y.
  D3DXVECTOR3 tip(1, 0, 0), moved;
  D3DXVec3TransformCoord(&moved, &tip, &knee);
  EXPECT_NEAR(moved.x, 0.8839f, Tolerance);
  EXPECT_NEAR(moved.y, 4.3839f, Tolerance);
}

TEST_F(LoadedBend, ChangingSetsCarriesNoPoseOver) {
  Pose(0, 1.0);
  // Still has no knee animation, so the quarter turn reached at 1.0 s must give way to the knee's
  // rest matrix, and the hip must lose its scale of 1.5.
  Pose(1, 0.25);
  ExpectMatrixNear(D3DXFrameFind(root, "Hip")->TransformationMatrix, Translation(0, 5, 0));
  ExpectMatrixNear(D3DXFrameFind(root, "Knee")->TransformationMatrix, Translation(0, 2, 0));
}

TEST(HierarchyLoad, FailuresDestroyWhatWasBuilt) {
  const std::string path = ::testing::TempDir() + "bend_fail.x";
  std::ofstream(path, std::ios::binary) << BendFile;
  // The file has three frames, so these limits make each creation fail in turn.
  for (int failAfter : {0, 1, 2}) {
    CountingAllocator allocator;
    allocator.failAfter = failAfter;
    // Any non-null address will do. It is not dereferenced, and it lets the checks below show that
    // a failed load sets both outputs to null.
    LPD3DXFRAME root = reinterpret_cast<LPD3DXFRAME>(&allocator);
    LPD3DXANIMATIONCONTROLLER controller = reinterpret_cast<LPD3DXANIMATIONCONTROLLER>(&allocator);
    EXPECT_EQ(D3DXLoadMeshHierarchyFromXA(path.c_str(), 0, nullptr, &allocator, nullptr, &root, &controller),
              E_OUTOFMEMORY);
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(controller, nullptr);
    EXPECT_EQ(allocator.live, 0);
  }
  std::remove(path.c_str());
}

TEST(HierarchyLoad, MissingAndDamagedFilesFailWithACode) {
  CountingAllocator allocator;
  LPD3DXFRAME root = nullptr;
  LPD3DXANIMATIONCONTROLLER controller = nullptr;
  EXPECT_EQ(D3DXLoadMeshHierarchyFromXA("no/such/file.x", 0, nullptr, &allocator, nullptr, &root, &controller),
            D3DXFERR_FILENOTFOUND);
  const std::string path = ::testing::TempDir() + "damaged.x";
  // The first 200 characters end inside the knee's matrix, with all three frames still open.
  std::ofstream(path, std::ios::binary) << std::string(BendFile).substr(0, 200);
  EXPECT_EQ(D3DXLoadMeshHierarchyFromXA(path.c_str(), 0, nullptr, &allocator, nullptr, &root, &controller),
            D3DXFERR_PARSEERROR);
  // Opening the stream again truncates the damaged text. This file parses but holds no frame,
  // which gives a different error code.
  std::ofstream(path, std::ios::binary) << "xof 0303txt 0032\nHeader { 1; 0; 1; }\n";
  EXPECT_EQ(D3DXLoadMeshHierarchyFromXA(path.c_str(), 0, nullptr, &allocator, nullptr, &root, &controller),
            D3DXERR_INVALIDDATA);
  EXPECT_EQ(allocator.live, 0);
  std::remove(path.c_str());
}

}  // namespace
