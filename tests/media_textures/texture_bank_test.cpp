// The bank's rules that need no drawing: group set-up, batch capacity and
// dropping, empty flushes and frame lookup of groups without textures.
#include <gtest/gtest.h>

#include "media/texture_bank.h"

namespace {

constexpr QuadVertex Corner{1, 2, 3, 0.5f, 0.5f};

// A bank whose group 1 has a batch of two quads and seven frames, none of
// them loaded (there is no device, so the first frame already fails).
class TextureBankBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(bank.InitGroups(3, nullptr), 0);
    EXPECT_TRUE(FAILED(bank.LoadGroup(1, 7, 2, "./no-such-folder/frame")));
  }
  void TearDown() override { bank.ReleaseGroups(); }

  HRESULT AddOne(int group) { return bank.AddQuad(group, Corner, Corner, Corner, Corner); }

  TextureBank bank;
};

TEST_F(TextureBankBatch, QuadsBeyondTheCapacityAreDroppedAndStillAnswerZero) {
  EXPECT_EQ(AddOne(1), 0);
  EXPECT_EQ(AddOne(1), 0);
  EXPECT_EQ(bank.BatchUsed(1), 12u);
  EXPECT_EQ(AddOne(1), 0);
  EXPECT_EQ(bank.BatchUsed(1), 12u);
}

TEST_F(TextureBankBatch, GroupsWithoutCapacityOrOutsideTheBankTakeNothing) {
  EXPECT_EQ(AddOne(0), 0);
  EXPECT_EQ(bank.BatchUsed(0), 0u);
  EXPECT_EQ(AddOne(3), 0);
  EXPECT_EQ(AddOne(-1), 0);
  EXPECT_EQ(bank.BatchUsed(3), 0u);
}

// The bank has no device: a flush that touched it would crash.
TEST_F(TextureBankBatch, FlushingAnEmptyBatchTouchesNoDevice) {
  EXPECT_EQ(bank.FlushGroup(1, 0), 0);
  EXPECT_EQ(bank.FlushGroup(0, 5), 0);
}

TEST_F(TextureBankBatch, UnloadedFramesAndEmptyGroupsHaveNoTexture) {
  for (int frame : {0, 3, 6, 9, -1}) EXPECT_EQ(bank.FrameTexture(1, frame), nullptr) << frame;
  EXPECT_EQ(bank.FrameTexture(0, 0), nullptr);  // no frames: nothing to wrap around to
  EXPECT_EQ(bank.FrameTexture(12, 0), nullptr);
}

TEST_F(TextureBankBatch, ReleasingEmptiesTheBank) {
  AddOne(1);
  EXPECT_EQ(bank.ReleaseGroups(), 0);
  EXPECT_EQ(bank.BatchUsed(1), 0u);
  EXPECT_EQ(AddOne(1), 0);
  EXPECT_EQ(bank.FrameTexture(1, 0), nullptr);
}

TEST(TextureBank, ANewBankHoldsNoGroup) {
  TextureBank bank;
  EXPECT_EQ(bank.FrameTexture(0, 0), nullptr);
  EXPECT_EQ(bank.AddQuad(0, Corner, Corner, Corner, Corner), 0);
  EXPECT_EQ(bank.FlushGroup(0, 0), 0);
  EXPECT_EQ(bank.ReleaseGroups(), 0);
}

}  // namespace
