// Bone groups for non-indexed blending: influence limits and the split of
// faces into groups that never need more matrices than one face does.
#include <gtest/gtest.h>

#include "platform/d3dx9/src/skin_local.h"

namespace {

using skin::Influence;
using skin::VertexInfluences;

TEST(SkinInfluences, KeepsTheFourStrongestAndNormalises) {
  VertexInfluences influences = {{{0, 0.1f}, {1, 0.4f}, {2, 0.2f}, {3, 0.2f}, {4, 0.1f}}, {{5, 2.0f}}, {{6, 1.0f}}};
  skin::LimitInfluences({0, 1, 2}, influences);
  // The face then has bones 1, 2, 3, 0 or 4 at vertex 0, plus 5 and 6: the weakest go until four remain.
  float total = 0;
  for (const Influence& i : influences[0]) total += i.weight;
  EXPECT_NEAR(total, 1.0f, 1e-6f);
  EXPECT_EQ(influences[0].front().bone, 1u);
  EXPECT_EQ(influences[1].front().weight, 1.0f);
  std::vector<DWORD> bones;
  for (const auto& vertex : influences) {
    for (const Influence& i : vertex) bones.push_back(i.bone);
  }
  EXPECT_LE(bones.size(), skin::MaxBlendMatrices);
}

TEST(SkinPartition, GroupsFacesUnderTheLargestFaceNeed) {
  // Vertices 0-1 follow bone 0, 2-3 both bones, 4-5 bone 1, 6-8 bones 2 and 3.
  const VertexInfluences influences = {{{0, 1}}, {{0, 1}}, {{0, .5f}, {1, .5f}}, {{0, .5f}, {1, .5f}}, {{1, 1}},
                                       {{1, 1}}, {{2, .5f}, {3, .5f}}, {{2, 1}}, {{3, 1}}};
  const std::vector<DWORD> indices = {0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3, 6, 7, 8};
  const struct {
    const char* name;
    std::vector<DWORD> attributes;
    std::vector<std::vector<DWORD>> groupBones;
  } cases[] = {
      {"one material", {0, 0, 0, 0, 0}, {{0, 1}, {2, 3}}},
      {"two materials", {0, 0, 1, 1, 0}, {{0, 1}, {2, 3}, {0, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const skin::BlendPartition partition = skin::PartitionFaces(indices, c.attributes, influences);
    EXPECT_EQ(partition.maxFaceInfluences, 2u);
    ASSERT_EQ(partition.groups.size(), c.groupBones.size());
    std::size_t faces = 0;
    for (std::size_t g = 0; g < partition.groups.size(); ++g) {
      EXPECT_EQ(partition.groups[g].bones, c.groupBones[g]);
      for (DWORD face : partition.groups[g].faces) EXPECT_EQ(c.attributes[face], partition.groups[g].attribute);
      faces += partition.groups[g].faces.size();
    }
    EXPECT_EQ(faces, c.attributes.size());
  }
}

TEST(SkinPartition, UnweightedMeshNeedsOneMatrix) {
  const skin::BlendPartition partition = skin::PartitionFaces({0, 1, 2}, {0}, VertexInfluences(3));
  EXPECT_EQ(partition.maxFaceInfluences, 1u);
  ASSERT_EQ(partition.groups.size(), 1u);
  EXPECT_TRUE(partition.groups[0].bones.empty());
}

}  // namespace
