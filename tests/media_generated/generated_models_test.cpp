// Every generated model loads through the game's model loader, with the
// animation sets the game plays, poses that start at rest, skins within
// the device's blend limits and feet where the floors are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "world/media_tables.h"
#include "generated_media.h"
#include "media/mesh_hierarchy_allocator.h"
#include "media/skinned_model.h"
#include "tests/support/recording_device.h"

namespace {

using karnoby_test::RecordingDevice;

// The tests load mesh files through SkinnedModel onto a recording device, then walk the resulting
// frame tree and read its containers, matrices and vertices. GeneratedModel repeats its tests for
// each mesh slot, while ModelDetails loads chosen models for rules that concern only them. In
// both, the run folder is entered before loading, and hierarchies are released before the device.
// The order of the names below matters, because the animation sets are also picked by index.
const std::vector<std::string> RunnerSets = {"Stand", "Run1", "Run2", "Strike", "Airborne", "Jump"};

struct Loaded {
  LPD3DXFRAME root = nullptr;
  ID3DXAnimationController* controller = nullptr;
};

class GeneratedModel : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    generated_media::EnterRunFolder();
    device->textureResult = D3DERR_OUTOFVIDEOMEMORY;  // the models draw untextured
    ASSERT_EQ(model.LoadFromFile(device, device->caps, File()), S_OK) << File();
  }
  void TearDown() override {
    // The second tree exists only if the test called LoadAgain. Its allocator is built on the
    // model, so it is destroyed before the model's own hierarchy, and the device goes last.
    if (second.root != nullptr) {
      MeshHierarchyAllocator allocator(&model);
      D3DXFrameDestroy(second.root, &allocator);
    }
    if (second.controller != nullptr) second.controller->Release();
    model.ReleaseHierarchy();
    device->Release();
  }
  const char* File() const { return MeshFiles[static_cast<size_t>(GetParam())]; }

  // A second copy of the hierarchy, to read the controller the model keeps to itself.
  const Loaded& LoadAgain() {
    // Call this at most once in a test: another call would overwrite the pointers that TearDown
    // frees. The allocator can be a local because TearDown makes its own to destroy the tree.
    MeshHierarchyAllocator allocator(&model);
    EXPECT_EQ(D3DXLoadMeshHierarchyFromXA(File(), D3DXMESH_MANAGED, device, &allocator, nullptr, &second.root,
                                          &second.controller),
              S_OK);
    return second;
  }

  // Returns the time DrawAnimated hands back. For an animated model a time past the set's end
  // comes back reduced by its period, and for a model without sets it comes back unchanged.
  float Draw(float time, DWORD set) {
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    return model.DrawAnimated(&world, time, set);
  }

  RecordingDevice* device = new RecordingDevice;
  SkinnedModel model;
  Loaded second;
};

std::vector<std::string> SetNames(ID3DXAnimationController* controller) {
  std::vector<std::string> names;
  // A model without animation has no controller and gives an empty list.
  for (UINT i = 0; controller != nullptr && i < controller->GetNumAnimationSets(); ++i) {
    LPD3DXANIMATIONSET set = nullptr;
    controller->GetAnimationSet(i, &set);
    names.emplace_back(set->GetName());
    // GetAnimationSet adds a reference. The name has been copied into a string by now, so
    // releasing the set cannot leave a dangling pointer in the list.
    set->Release();
  }
  return names;
}

// Visits every frame and container of a tree.
template <class Visit>
void EachContainer(const D3DXFRAME* frame, Visit&& visit) {
  // Siblings are followed by the loop and children by recursion, so a null frame simply ends a
  // branch. The same visitor object is passed down, and whatever it captures adds up over the
  // whole tree.
  for (; frame != nullptr; frame = frame->pFrameSibling) {
    for (auto* c = frame->pMeshContainer; c != nullptr; c = c->pNextMeshContainer) {
      visit(static_cast<const ModelMeshContainer*>(c));
    }
    EachContainer(frame->pFrameFirstChild, visit);
  }
}

template <class Visit>
void EachFrame(D3DXFRAME* frame, Visit&& visit) {
  for (; frame != nullptr; frame = frame->pFrameSibling) {
    visit(frame);
    EachFrame(frame->pFrameFirstChild, visit);
  }
}

float LowestPoint(ID3DXMesh* mesh) {
  void* data = nullptr;
  // FLT_MAX leaves a caller's running minimum as it was. If no mesh can be read, the result stays
  // FLT_MAX and the height check fails.
  if (FAILED(mesh->LockVertexBuffer(D3DLOCK_READONLY, &data))) return FLT_MAX;
  float lowest = FLT_MAX;
  const DWORD stride = mesh->GetNumBytesPerVertex();
  for (DWORD i = 0; i < mesh->GetNumVertices(); ++i) {
    // The stride is in bytes, so the step is made on a BYTE pointer. The position comes first in a
    // vertex and float 1 is its y: with a stride of 32, vertex 2 starts at byte 64 and its y is at
    // byte 68.
    lowest = std::min(lowest, reinterpret_cast<const float*>(static_cast<const BYTE*>(data) + i * stride)[1]);
  }
  mesh->UnlockVertexBuffer();
  return lowest;
}

// The lowest and highest heights of a posed model, each frame's meshes
// placed by its combined matrix.
struct Heights {
  // The range starts inside out, so the first point sets both ends.
  float low = FLT_MAX, high = -FLT_MAX;
};

void AddHeights(ID3DXMesh* mesh, const D3DXMATRIX& place, Heights& heights) {
  void* data = nullptr;
  if (FAILED(mesh->LockVertexBuffer(D3DLOCK_READONLY, &data))) return;
  const DWORD stride = mesh->GetNumBytesPerVertex();
  for (DWORD i = 0; i < mesh->GetNumVertices(); ++i) {
    D3DXVECTOR3 point;
    // The whole point is transformed before y is taken, since a turned frame can move x or z into
    // the height.
    D3DXVec3TransformCoord(&point, reinterpret_cast<const D3DXVECTOR3*>(static_cast<const BYTE*>(data) + i * stride),
                           &place);
    heights.low = std::min(heights.low, point.y);
    heights.high = std::max(heights.high, point.y);
  }
  mesh->UnlockVertexBuffer();
}

// The combined matrices are only as current as the last draw, so pose the model with DrawAnimated
// before calling this.
void AddFrameHeights(const D3DXFRAME* frame, Heights& heights) {
  for (; frame != nullptr; frame = frame->pFrameSibling) {
    for (auto* c = static_cast<const ModelMeshContainer*>(frame->pMeshContainer); c != nullptr;
         c = static_cast<const ModelMeshContainer*>(c->pNextMeshContainer)) {
      // A skin's source mesh is already in the model's space.
      if (c->sourceMesh != nullptr) {
        D3DXMATRIX identity;
        AddHeights(c->sourceMesh, *D3DXMatrixIdentity(&identity), heights);
      } else {
        AddHeights(c->MeshData.pMesh, static_cast<const ModelFrame*>(frame)->combined, heights);
      }
    }
    AddFrameHeights(frame->pFrameFirstChild, heights);
  }
}

// Both tests rest on the order of the mesh slots: the runner's parts come first and the creatures
// form one unbroken range. A slot added inside either range is held to that group's animation
// rules.
bool IsRunner(int slot) { return slot <= MeshNekoLeg; }
bool IsCreature(int slot) { return slot >= MeshSasori && slot <= MeshBone; }

TEST_P(GeneratedModel, CarriesTheSetsTheGamePlays) {
  const std::vector<std::string> names = SetNames(LoadAgain().controller);
  if (IsRunner(GetParam())) {
    EXPECT_EQ(names, RunnerSets);
  } else if (IsCreature(GetParam())) {
    EXPECT_EQ(names.size(), 1u);
  } else {
    EXPECT_TRUE(names.empty()) << "course pieces, effects and the horizon stand still";
  }
}

TEST_P(GeneratedModel, EveryMaterialIsOpaqueSoTheAlphaTestKeepsIt) {
  int containers = 0;
  EachContainer(model.Root(), [&](const ModelMeshContainer* c) {
    ++containers;
    // Inside the lambda a failed assertion leaves only this visit, and the remaining containers
    // are still checked.
    ASSERT_GT(c->NumMaterials, 0u) << c->Name;
    for (DWORD m = 0; m < c->NumMaterials; ++m) {
      EXPECT_EQ(c->pMaterials[m].MatD3D.Diffuse.a, 1.0f) << c->Name;
      const D3DCOLORVALUE& e = c->pMaterials[m].MatD3D.Emissive;
      EXPECT_GT(e.r + e.g + e.b, 0.0f) << "sides the light misses keep some colour: " << c->Name;
    }
  });
  // Without this, a tree with no containers would pass, as the checks above would never run.
  EXPECT_GT(containers, 0);
}

TEST_P(GeneratedModel, SetsStartAtTheRestPoseAndWrapAtTheirPeriod) {
  // The matrices are copied before the first draw, because drawing writes the pose into the same
  // frames.
  std::vector<D3DXMATRIX> rest;
  EachFrame(const_cast<ModelFrame*>(model.Root()), [&](D3DXFRAME* f) { rest.push_back(f->TransformationMatrix); });
  const float time = Draw(0, 0);
  EXPECT_EQ(time, 0.0f);
  // Both walks visit the frames in the same order, so the running index pairs each frame with its
  // own saved matrix.
  size_t i = 0;
  EachFrame(const_cast<ModelFrame*>(model.Root()), [&](D3DXFRAME* f) {
    // k / 4 is the row and k % 4 the column, so k = 6 compares m[1][2].
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(f->TransformationMatrix.m[k / 4][k % 4], rest[i].m[k / 4][k % 4], 2e-3f) << f->Name;
    ++i;
  });
  // 20 s lies past the end of the sets, so an animated model returns 20 less its period. A period
  // of 1.5 s gives 18.5, and the lower bound of 16 limits periods to under 4 s.
  const float beyond = Draw(20.0f, 0);
  if (IsRunner(GetParam()) || IsCreature(GetParam())) {
    EXPECT_LT(beyond, 20.0f) << "a cycle ends";
    EXPECT_GT(beyond, 16.0f) << "periods are a few seconds at most";
  } else {
    EXPECT_EQ(beyond, 20.0f);
  }
}

TEST_P(GeneratedModel, SkinsNeedAtMostFourMatricesPerFace) {
  EachContainer(model.Root(), [&](const ModelMeshContainer* c) {
    // Rigid containers carry no skin information and have no blend limit to meet.
    if (c->pSkinInfo != nullptr) {
      EXPECT_LE(c->maxFaceInfluences, 4u) << c->Name;
    }
  });
}

// The end of the range is exclusive, so the slots run from 0 to MeshSlotCount - 1.
INSTANTIATE_TEST_SUITE_P(EverySlot, GeneratedModel, ::testing::Range(0, static_cast<int>(MeshSlotCount)),
                         [](const auto& info) {
                           // Cuts off seven leading characters and the last two, because a test
                           // name may hold only letters, digits and underscores, not the slashes
                           // and dots of a path.
                           std::string name = MeshFiles[static_cast<size_t>(info.param)] + 7;
                           return name.substr(0, name.size() - 2);
                         });

// Only the device is shared here. Each test loads its own models and must release their
// hierarchies before TearDown drops the device.
class ModelDetails : public ::testing::Test {
 protected:
  void SetUp() override {
    generated_media::EnterRunFolder();
    device->textureResult = D3DERR_OUTOFVIDEOMEMORY;  // the models draw untextured
  }
  void TearDown() override { device->Release(); }
  RecordingDevice* device = new RecordingDevice;
};

// The game ends a strike when the legs finish their strike set: it must be
// over within the half second of the strike's cooldown, and the other two
// parts must keep the same periods or they drift apart.
TEST_F(ModelDetails, ThePartsShareEveryPeriodAndTheStrikeEndsWithinHalfASecond) {
  // Indexed by part, then by set, with the parts in the order of the loop: legs, chest, head.
  std::vector<std::vector<float>> periods;
  for (MeshSlot slot : {MeshNekoLeg, MeshNekoMune, MeshNekoHead}) {
    SkinnedModel part;
    ASSERT_EQ(part.LoadFromFile(device, device->caps, MeshFiles[slot]), S_OK);
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    periods.emplace_back();
    // Time 10 is past the end of each set, so the difference is the period: a 0.45 s set returns
    // 9.55, and 10 - 9.55 = 0.45. This holds only while the periods stay below 10 s.
    for (DWORD set = 0; set < 6; ++set) periods.back().push_back(10.0f - part.DrawAnimated(&world, 10.0f, set));
    part.ReleaseHierarchy();
  }
  // Exact comparison of floats works because all three parts go through the same subtraction, so
  // equal periods are rounded alike.
  EXPECT_EQ(periods[1], periods[0]);
  EXPECT_EQ(periods[2], periods[0]);
  // Set 3 is Strike in RunnerSets, and sets 1 and 2 are the two strides, Run1 and Run2.
  EXPECT_GT(periods[0][3], 0.3f);
  EXPECT_LE(periods[0][3], 0.5f);
  EXPECT_EQ(periods[0][1], periods[0][2]) << "the two strides alternate";
}

TEST_F(ModelDetails, TheChestHasTwoSkinsOnOneFrameAndTheHeadARigidBand) {
  SkinnedModel chest, head;
  ASSERT_EQ(chest.LoadFromFile(device, device->caps, MeshFiles[MeshNekoMune]), S_OK);
  ASSERT_EQ(head.LoadFromFile(device, device->caps, MeshFiles[MeshNekoHead]), S_OK);
  const D3DXMESHCONTAINER* torso = D3DXFrameFind(chest.Root(), "Body")->pMeshContainer;
  ASSERT_NE(torso, nullptr);
  // Several meshes on one frame form a linked list, so the second skin is the next container and
  // not another frame.
  ASSERT_NE(torso->pNextMeshContainer, nullptr);
  EXPECT_NE(torso->pSkinInfo, nullptr);
  EXPECT_NE(torso->pNextMeshContainer->pSkinInfo, nullptr);
  const D3DXMESHCONTAINER* band = D3DXFrameFind(head.Root(), "Head")->pMeshContainer;
  ASSERT_NE(band, nullptr);
  // A container without skin information is rigid and moves with its frame alone.
  EXPECT_EQ(band->pSkinInfo, nullptr);
  chest.ReleaseHierarchy();
  head.ReleaseHierarchy();
}

// Floors are drawn 0.8 below the ground the game stands things on.
TEST_F(ModelDetails, WalkersStandWithTheirSolesOnTheDrawnFloor) {
  for (MeshSlot slot : {MeshNekoLeg, MeshSasori, MeshEnemy2, MeshImo}) {
    SkinnedModel walker;
    ASSERT_EQ(walker.LoadFromFile(device, device->caps, MeshFiles[slot]), S_OK);
    float lowest = FLT_MAX;
    EachContainer(walker.Root(), [&](const ModelMeshContainer* c) {
      // The heights are read straight from the vertices, with no frame matrix applied. The
      // starting FLT_MAX fails the check below if nothing was measured.
      lowest = std::min(lowest, LowestPoint(c->sourceMesh != nullptr ? c->sourceMesh : c->MeshData.pMesh));
    });
    EXPECT_NEAR(lowest, -0.8f, 0.1f) << MeshFiles[slot];
    walker.ReleaseHierarchy();
  }
}

// A runner at full speed (120) is pulled back to z = 1 - 120 / 15 = -7, and
// the camera looks at it from 7 above and 15 behind z = 0. Held 300 ahead, a
// boss shows between the floor and the view's top edge; most of it must.
TEST_F(ModelDetails, EachBossShowsMostlyInThePlayViewAtItsFightHeight) {
  // The camera is 7 above its target and 15 + 7 = 22 away along z, so it looks down by atan(7 /
  // 22), about 17.7 degrees. Half the view is 180 / 7, about 25.7 degrees, which leaves the top
  // edge rising by about 8.1 degrees.
  const float pitch = std::atan(7.0f / 22.0f), halfView = 3.1415927f / 7;
  // The boss is 300 + 15 = 315 from the camera along z, so the top edge there is at about 7 + 315
  // * 0.142 = 51.6.
  const float floor = -0.8f, topEdge = 7 + 315 * std::tan(halfView - pitch);
  struct BossHold {
    MeshSlot slot;
    float height;  // above the runner's feet while it fights
  };
  for (const BossHold& boss : {BossHold{MeshBone, 20}, BossHold{MeshEye, 18}, BossHold{MeshBekura, 18}}) {
    SkinnedModel model;
    ASSERT_EQ(model.LoadFromFile(device, device->caps, MeshFiles[boss.slot]), S_OK);
    D3DXMATRIX world;
    // Drawing at time 0 with an identity world fills in the combined matrices that AddFrameHeights
    // reads, which leaves the heights in the model's own space. The fight height is added
    // afterwards.
    model.DrawAnimated(D3DXMatrixIdentity(&world), 0.0f, 0);
    Heights heights;
    AddFrameHeights(model.Root(), heights);
    const float low = heights.low + boss.height, high = heights.high + boss.height;
    // The boss's span is clipped to the visible band. One reaching from -5 to 45 shows 45 + 0.8 =
    // 45.8 of its 50, a share of about 0.92. A boss wholly outside the band gives a negative value
    // and fails.
    const float shown = std::min(high, topEdge) - std::max(low, floor);
    EXPECT_LE(high, topEdge + 2) << MeshFiles[boss.slot] << " is cut off at the top of the view";
    EXPECT_GT(shown / (high - low), 0.67f) << MeshFiles[boss.slot] << " from " << low << " to " << high;
    model.ReleaseHierarchy();
  }
}

TEST_F(ModelDetails, TheLastBossTakesTheSoftwarePassOnADeviceWithTwoBlendMatrices) {
  // The limit has to be lowered before loading, because the caps are handed to LoadFromFile.
  device->caps.MaxVertexBlendMatrices = 2;
  SkinnedModel boss;
  ASSERT_EQ(boss.LoadFromFile(device, device->caps, MeshFiles[MeshBekura]), S_OK);
  bool software = false;
  // A container whose first software group lies below its group count has at least one such group.
  // The results are joined with |=, so one container in the tree is enough.
  EachContainer(boss.Root(), [&](const ModelMeshContainer* c) { software |= c->firstSoftwareGroup < c->groupCount; });
  EXPECT_TRUE(software);
  boss.ReleaseHierarchy();
}

}  // namespace
