// The growable array: storing values and pointers, growth and reuse.
#include <gtest/gtest.h>

#include "shell/grow_list.h"

namespace {

// Exercises the list in both of its forms: one holding copies of fixed-size values, compared by
// their bytes, and one holding the pointers themselves. This pair of numbers is the value stored
// where a test needs an element larger than one integer.
struct Mode {
  UINT width;
  UINT height;
};

TEST(GrowList, ValueListCopiesAndGrowsFrom16To32KeepingItsElements) {
  GrowList list(false, sizeof(Mode));
  for (UINT i = 0; i < 16; ++i) {
    const Mode mode{i, i * 10};
    ASSERT_EQ(list.Append(&mode), S_OK);
  }
  // Sixteen elements exactly fill the buffer; the seventeenth append is what doubles it.
  EXPECT_EQ(list.Capacity(), 16u);
  const Mode seventeenth{16, 160};
  ASSERT_EQ(list.Append(&seventeenth), S_OK);
  EXPECT_EQ(list.Capacity(), 32u);
  EXPECT_EQ(list.Size(), 17u);
  for (UINT i = 0; i < 17; ++i) {
    const auto* mode = static_cast<const Mode*>(list.At(i));
    EXPECT_EQ(mode->width, i);
    EXPECT_EQ(mode->height, i * 10);
  }
}

TEST(GrowList, ClearKeepsTheBuffer) {
  GrowList list(false, sizeof(int));
  const int one = 1, two = 2;
  list.Append(&one);
  // Keeping the address lets the test tell a reused buffer from a new one of the same capacity.
  void* const buffer = list.At(0);
  list.Clear();
  EXPECT_EQ(list.Size(), 0u);
  list.Append(&two);
  EXPECT_EQ(list.At(0), buffer);
  EXPECT_EQ(list.Capacity(), 16u);
  EXPECT_EQ(*static_cast<int*>(list.At(0)), 2);
}

TEST(GrowList, PointerListStoresPointersWhateverTheSizeAsked) {
  // The size 3 fits no pointer, so the addresses come back whole only if pointer mode ignores it.
  GrowList list(true, 3);
  int a = 0, b = 0, c = 0;
  list.Append(&a);
  list.Append(&b);
  EXPECT_EQ(list.At(0), &a);
  EXPECT_EQ(list.At(1), &b);
  EXPECT_TRUE(list.Holds(&b));
  EXPECT_FALSE(list.Holds(&c));
}

TEST(GrowList, ValueListComparesBytes) {
  GrowList list(false, sizeof(Mode));
  const Mode stored{640, 480}, same{640, 480}, other{800, 600};
  list.Append(&stored);
  EXPECT_TRUE(list.Holds(&same));
  EXPECT_FALSE(list.Holds(&other));
}

TEST(GrowList, ZeroSizedValuesAreRefused) {
  GrowList list(false, 0);
  const int value = 7;
  EXPECT_EQ(list.Append(&value), E_FAIL);
  EXPECT_EQ(list.Size(), 0u);
}

}  // namespace
