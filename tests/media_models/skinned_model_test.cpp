// Loading and drawing skinned models on a recording device: the draw order
// of hardware and software passes, materials, the period contract, the
// skinned positions of a pose, and the failure paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "media/skinned_model.h"
#include "tests/support/model_files.h"
#include "tests/support/recording_device.h"
#include "tests/support/scratch_folder.h"

namespace {

using karnoby_test::RecordingDevice;

// Allows for rounding in the matrix products and in normals computed at load.
constexpr float Tolerance = 1e-4f;

// The calls of a model draw as the device logs them.
std::string Blend(DWORD slot) {
  // The value is the number of weights stored per vertex: 1 blends two matrices, the second weight
  // being what is left to one, and 0 switches blending off.
  return "SetRenderState " + std::to_string(D3DRS_VERTEXBLEND) + " " + std::to_string(slot);
}
// Vertices and indices as "minVertex vertices startIndex triangles".
std::string DrawCall(const char* range) {
  // The fixed 0 is the base vertex. "0 4 0 2" therefore means four vertices from vertex 0 and two
  // triangles from index 0.
  return "DrawIndexedPrimitive " + std::to_string(D3DPT_TRIANGLELIST) + " 0 " + range;
}
// State 256 is the first world matrix and 257 the second. The texture line reads as stage 0 with a
// null texture.
const std::string World = "SetTransform 256", SecondBone = "SetTransform 257", NoTexture = "SetTexture 0 0";
const std::string SoftwareOn = "SetSoftwareVertexProcessing 1", SoftwareOff = "SetSoftwareVertexProcessing 0";

struct ModelFixture : ::testing::Test {
  // The model must let go first. Release returns the references still held, so any buffer or
  // device reference the model kept would leave the count above zero.
  void TearDown() override {
    model.ReleaseHierarchy();
    EXPECT_EQ(device->Release(), 0u) << "the model released everything it made";
  }

  HRESULT Load(const char* text, DWORD blendMatrices = 4, const char* name = "models/column.x") {
    // This count chooses the path under test: with 4 the two-bone groups of the column fit the
    // hardware, with 1 they need software processing.
    device->caps.MaxVertexBlendMatrices = blendMatrices;
    device->textureResult = D3DERR_OUTOFVIDEOMEMORY;  // textures fail to load: the model draws untextured
    model_tests::WriteModel(name, text);
    return model.LoadFromFile(device, device->caps, name);
  }

  float Draw(float time, DWORD set = 0) {
    D3DXMATRIX world;
    // The offset of 10 along x is part of every expected world position below, which shows that
    // the caller's matrix reaches the bones and frames.
    D3DXMatrixTranslation(&world, 10, 0, 0);
    // Drops the calls made while loading and by earlier draws, so each test sees a single draw
    // starting at index 0.
    device->Forget();
    const float kept = model.DrawAnimated(&world, time, set);
    // The buffers each subset binds are left out.
    std::erase_if(device->calls, [](const std::string& call) {
      return call.starts_with("SetFVF") || call.starts_with("SetStreamSource") || call.starts_with("SetIndices");
    });
    // Whatever DrawAnimated returned, which is the time a caller should carry on from.
    return kept;
  }

  // The frame must exist and have more than index containers, since neither lookup is checked.
  // Index 0 is the frame's first container.
  const ModelMeshContainer* Container(const char* frame, int index = 0) {
    const D3DXMESHCONTAINER* c = D3DXFrameFind(model.Root(), frame)->pMeshContainer;
    while (index-- > 0) c = c->pNextMeshContainer;
    return static_cast<const ModelMeshContainer*>(c);
  }

  // Vertex buffers made for software vertex processing.
  int SoftwareBuffers() const {
    // The device logs the length and then the usage as decimal numbers, so the flags can be read
    // back from the text of the call.
    return static_cast<int>(std::ranges::count_if(device->CallsOf("CreateVertexBuffer"), [](const std::string& call) {
      unsigned length = 0, usage = 0;
      std::sscanf(call.c_str(), "CreateVertexBuffer %u %u", &length, &usage);
      return (usage & D3DUSAGE_SOFTWAREPROCESSING) != 0;
    }));
  }

  // Tests run in parallel: each writes its model files in a folder of its own.
  karnoby_test::ScratchFolder folder{"models", karnoby_test::ScratchFolder::Enter::Yes};
  // Starts with the one reference that TearDown gives up. The folder is declared before it and the
  // model, so it is entered first and outlives both.
  RecordingDevice* device = new RecordingDevice;
  SkinnedModel model;
};

TEST_F(ModelFixture, GroupsThatFitDrawInOneHardwarePass) {
  ASSERT_EQ(Load(model_tests::ColumnModel, 4), S_OK);
  EXPECT_EQ(SoftwareBuffers(), 0) << "nothing is cloned for software processing";
  Draw(0.5f);
  // Ten calls cover the whole first group, six calls from World to its draw, and the second group
  // up to its material. The transforms are set again for the second group even though it uses the
  // same two slots.
  const std::vector<std::string> column(device->calls.begin(), device->calls.begin() + 10);
  EXPECT_EQ(column, (std::vector<std::string>{World, SecondBone, Blend(1), "SetMaterial 1.00 0.00 0.00 1.00", NoTexture,
                                               DrawCall("0 4 0 2"), World, SecondBone, Blend(1),
                                               "SetMaterial 0.00 0.00 1.00 1.00"}));
  EXPECT_EQ(device->Count(SoftwareOn), 0);
  EXPECT_EQ(device->Count(Blend(0)), 3) << "the one-bone cap group, then the end of each skinned container";
  EXPECT_EQ(device->calls.back(), DrawCall("0 3 0 1")) << "the prop comes last";
  EXPECT_EQ(device->RenderState(D3DRS_VERTEXBLEND), 0u);
}

TEST_F(ModelFixture, GroupsBeyondTheDeviceDrawInASoftwarePass) {
  ASSERT_EQ(Load(model_tests::ColumnModel, 1), S_OK);
  EXPECT_EQ(SoftwareBuffers(), 1) << "only the column needs the software clone";
  const ModelMeshContainer* column = Container("Body");
  // Groups from this index on are drawn in software, so 0 sends both groups of the column there.
  // An index equal to the group count, as for the cap, means none are.
  EXPECT_EQ(column->firstSoftwareGroup, 0u);
  EXPECT_EQ(column->groupCount, 2u);
  EXPECT_EQ(Container("Body", 1)->firstSoftwareGroup, Container("Body", 1)->groupCount);
  Draw(0.5f);
  const auto on = std::find(device->calls.begin(), device->calls.end(), SoftwareOn);
  ASSERT_NE(on, device->calls.end());
  // Offset 4 steps over the switch itself, the two transforms and the blend state, which come
  // before the material as in the hardware pass.
  EXPECT_EQ(*(on + 4), "SetMaterial 1.00 0.00 0.00 1.00") << "the material is set again in the software pass";
  const auto off = std::find(on, device->calls.end(), SoftwareOff);
  // The second group's "4 4 6 2" follows on from the first: its vertices start after four, and its
  // indices after two triangles of three.
  EXPECT_EQ(std::count(on, off, DrawCall("0 4 0 2")) + std::count(on, off, DrawCall("4 4 6 2")), 2)
      << "both groups drawn in the software pass";
  EXPECT_EQ(device->Count(SoftwareOff), 1);
  EXPECT_FALSE(device->software);
  EXPECT_EQ(device->RenderState(D3DRS_VERTEXBLEND), 0u);
}

TEST_F(ModelFixture, UnskinnedContainerDrawsAtItsFrameWithTheGreyDefault) {
  ASSERT_EQ(Load(model_tests::ColumnModel), S_OK);
  Draw(0.0f);
  // The prop is drawn last with four calls: world, material, texture and draw. Searching only
  // those avoids finding a world matrix set for the column.
  const auto prop = std::find(device->calls.end() - 4, device->calls.end(), World);
  ASSERT_NE(prop, device->calls.end());
  EXPECT_EQ(*(prop + 1), "SetMaterial 0.50 0.50 0.50 0.00");
  EXPECT_EQ(*(prop + 2), NoTexture);
  EXPECT_FLOAT_EQ(device->Transform(D3DTS_WORLD)._41, 13.0f) << "the prop's frame at x 3 in a world at x 10";
  // Normals were added at load: the triangle is clockwise seen from -z, so they face -z.
  ID3DXMesh* propMesh = Container("Prop")->MeshData.pMesh;
  ASSERT_EQ(propMesh->GetFVF(), static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_NORMAL));
  void* data = nullptr;
  ASSERT_EQ(propMesh->LockVertexBuffer(D3DLOCK_READONLY, &data), S_OK);
  for (DWORD v = 0; v < propMesh->GetNumVertices(); ++v) {
    // Six floats per vertex, position then normal, so adding 3 skips the position and normal[2] is
    // the z part.
    const float* normal = static_cast<const float*>(data) + v * 6 + 3;
    EXPECT_NEAR(normal[2], -1.0f, Tolerance);
  }
  propMesh->UnlockVertexBuffer();
  // An unskinned container has no separate source mesh to keep.
  EXPECT_EQ(Container("Prop")->sourceMesh, nullptr);
}

TEST_F(ModelFixture, ReturnsTheTimeLessOnePeriodOncePastIt) {
  ASSERT_EQ(Load(model_tests::ColumnModel), S_OK);
  const struct {
    // The period here is 2. Exactly 2 is kept, 2.25 becomes 0.25, and 4.5 becomes 2.5 rather than
    // 0.5 because only one period is taken off per draw.
    float time, kept;
  } cases[] = {{1.5f, 1.5f}, {2.0f, 2.0f}, {2.25f, 0.25f}, {4.5f, 2.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Draw(c.time), c.kept) << c.time;
}

// Skinned positions from the blended mesh's weights and the bone matrices the
// draw sets, against positions worked out by hand for Bone2 at a quarter turn.
TEST_F(ModelFixture, PoseBendsTheColumnAsComputedByHand) {
  ASSERT_EQ(Load(model_tests::ColumnModel), S_OK);
  // Time 1 is where Bone2 stands at a quarter turn. The draw must come before the matrices are
  // read, because it is what updates them.
  Draw(1.0f);
  const ModelMeshContainer* column = Container("Body");
  const auto* groups = static_cast<const D3DXBONECOMBINATION*>(column->boneCombinations->GetBufferPointer());
  ID3DXMesh* blended = column->MeshData.pMesh;
  // Position, one weight and a normal take 12 + 4 + 12 = 28 bytes, the stride used below, with the
  // weight at float 3.
  ASSERT_EQ(blended->GetFVF(), static_cast<DWORD>(D3DFVF_XYZB1 | D3DFVF_NORMAL));
  void* data = nullptr;
  ASSERT_EQ(blended->LockVertexBuffer(D3DLOCK_READONLY, &data), S_OK);
  struct Expected {
    float x, y, weight;
    D3DXVECTOR3 bent;
  };
  // Bone2 turns about (0, 2). Corner (-0.5, 4) is (-0.5, 2) from there, turns to (-2, -0.5), and
  // lands at (8, 1.5) with the world's 10 added. Vertex (-0.5, 2) weighs both bones equally: the
  // first gives (9.5, 2), the second (10, 1.5), and their mean is (9.75, 1.75).
  const Expected expected[] = {{-0.5f, 4, 0, {8, 1.5f, 0}}, {0.5f, 4, 0, {8, 2.5f, 0}}, {-0.5f, 2, 0.5f, {9.75f, 1.75f, 0}},
                               {-0.5f, 0, 1, {9.5f, 0, 0}}};
  int found = 0;
  for (DWORD g = 0; g < column->groupCount; ++g) {
    D3DXMATRIX slot[2];
    for (int s = 0; s < 2; ++s) {
      const DWORD bone = groups[g].BoneId[s];
      // Vectors are rows, so the offset applies first, taking the vertex into the bone's space,
      // and the linked matrix then carries it to its place in the world.
      D3DXMatrixMultiply(&slot[s], &column->boneOffsets[bone], column->boneMatrixLinks[bone]);
    }
    for (DWORD v = groups[g].VertexStart; v < groups[g].VertexStart + groups[g].VertexCount; ++v) {
      const float* vertex = reinterpret_cast<const float*>(static_cast<const BYTE*>(data) + v * 28);
      const D3DXVECTOR3 rest(vertex[0], vertex[1], vertex[2]);
      D3DXVECTOR3 a, b;
      D3DXVec3TransformCoord(&a, &rest, &slot[0]);
      D3DXVec3TransformCoord(&b, &rest, &slot[1]);
      // Only the first slot's weight is stored; the second slot gets the remainder, as the device
      // does with one weight.
      const D3DXVECTOR3 bent = a * vertex[3] + b * (1 - vertex[3]);
      for (const Expected& e : expected) {
        if (rest.x != e.x || rest.y != e.y) continue;
        // The expected weight belongs to bone 0, while the stored one belongs to whichever bone is
        // in slot 0. When the slots are the other way round the stored weight is turned into its
        // complement.
        const bool bone1First = groups[g].BoneId[0] == 0;
        EXPECT_NEAR(bone1First ? vertex[3] : 1 - vertex[3], e.weight, Tolerance);
        EXPECT_NEAR(bent.x, e.bent.x, Tolerance);
        EXPECT_NEAR(bent.y, e.bent.y, Tolerance);
        ++found;
      }
    }
  }
  blended->UnlockVertexBuffer();
  // At least, not exactly: a rest position that occurs in more than one group is counted each
  // time.
  EXPECT_GE(found, 4);
}

TEST_F(ModelFixture, TwoSkinnedContainersOnOneFrameBothLinkAndDraw) {
  ASSERT_EQ(Load(model_tests::ColumnModel), S_OK);
  const ModelMeshContainer* cap = Container("Body", 1);
  ASSERT_NE(cap->boneMatrixLinks, nullptr);
  // The link points at the frame's own combined matrix rather than a copy, so a new pose reaches
  // the container without linking again.
  EXPECT_EQ(cap->boneMatrixLinks[0], &static_cast<ModelFrame*>(D3DXFrameFind(model.Root(), "Bone2"))->combined);
  Draw(1.0f);
  EXPECT_EQ(device->Count(DrawCall("0 3 0 1")), 2) << "the cap and the prop";
  EXPECT_EQ(device->Count(SoftwareOn), 0) << "both in hardware";
}

// A frame's containers come first, then its siblings, then its children: the
// child's world matrix is the one left set, and parts blend in that order.
TEST_F(ModelFixture, FramesDrawThemselvesThenTheirSiblingsThenTheirChildren) {
  ASSERT_EQ(Load(model_tests::BranchingModel, 4, "models/branching.x"), S_OK);
  Draw(0.0f);
  std::vector<std::string> materials;
  std::copy_if(device->calls.begin(), device->calls.end(), std::back_inserter(materials),
               [](const std::string& call) { return call.starts_with("SetMaterial"); });
  EXPECT_EQ(materials, (std::vector<std::string>{"SetMaterial 1.00 0.00 0.00 1.00", "SetMaterial 0.00 1.00 0.00 1.00",
                                                  "SetMaterial 0.00 0.00 1.00 1.00"}))
      << "parent, sibling, child";
  // The world's 10 plus the parent's 1. The child's matrix is still set because it is drawn last.
  EXPECT_FLOAT_EQ(device->Transform(D3DTS_WORLD)._41, 11.0f) << "the child's frame, under its parent at x 1";
  EXPECT_FLOAT_EQ(device->Transform(D3DTS_WORLD)._42, 5.0f);
}

TEST_F(ModelFixture, ModelWithoutAnimationKeepsTheTime) {
  ASSERT_EQ(Load(model_tests::StillModel, 4, "models/still.x"), S_OK);
  // Without animation the set number does not matter: set 3 still draws, and the time comes back
  // unchanged.
  EXPECT_FLOAT_EQ(Draw(7.25f, 3), 7.25f);
  EXPECT_EQ(device->Count(NoTexture), 1) << "the missing texture leaves the subset untextured";
  EXPECT_EQ(device->Count(DrawCall("0 3 0 1")), 1);
  EXPECT_EQ(device->Count(SoftwareOn), 0);
}

TEST_F(ModelFixture, SetBeyondTheModelDrawsNothing) {
  ASSERT_EQ(Load(model_tests::ColumnModel), S_OK);
  // Time 3 is past the period of 2 and still comes back whole, because the draw stops before any
  // time is taken off.
  EXPECT_FLOAT_EQ(Draw(3.0f, 2), 3.0f);
  EXPECT_TRUE(device->calls.empty());
}

TEST_F(ModelFixture, FailedLoadsLeaveAnEmptyModelThatDrawsNothing) {
  // The same model object goes through three failed loads in a row, so each failure must leave it
  // fit for another load or draw.
  EXPECT_EQ(Load(model_tests::OrphanBoneModel, 4, "models/orphan.x"), E_FAIL);
  EXPECT_EQ(model.Root(), nullptr);
  EXPECT_FLOAT_EQ(Draw(1.0f), 1.0f);
  EXPECT_TRUE(device->calls.empty());
  EXPECT_TRUE(FAILED(model.LoadFromFile(device, device->caps, "models/nowhere.x")));
  // The text ends inside an open frame, which must be reported as a parse error and not as a
  // shorter model.
  EXPECT_EQ(Load("xof 0303txt 0032\nFrame A {", 4, "models/broken.x"), D3DXFERR_PARSEERROR);
  EXPECT_FLOAT_EQ(Draw(1.0f), 1.0f);
  EXPECT_TRUE(device->calls.empty());
}

TEST_F(ModelFixture, ReleaseEmptiesTheModel) {
  ASSERT_EQ(Load(model_tests::ColumnModel), S_OK);
  EXPECT_EQ(model.ReleaseHierarchy(), S_OK);
  EXPECT_EQ(model.Root(), nullptr);
  // Releasing an empty model succeeds as well. The fixture depends on this, since TearDown
  // releases once more after every test.
  EXPECT_EQ(model.ReleaseHierarchy(), S_OK);
  EXPECT_FLOAT_EQ(Draw(1.0f), 1.0f);
}

}  // namespace
