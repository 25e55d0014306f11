/*
 * Checks the reference counting and interface lookup of ComObject, the sizes of the Windows types
 * and the result code macros. A small object with one interface of its own sets a flag in its
 * destructor, so a test can see which Release ended it. Each successful QueryInterface adds a
 * reference that the test has to give back.
 */
#include <gtest/gtest.h>

#include <com_object.h>
#include <windows.h>

namespace {

// WCHAR must stay 2 bytes even where the compiler's own wchar_t has 4, as on Linux.
static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(WORD) == 2 && sizeof(WCHAR) == 2);
static_assert(sizeof(HRESULT) == 4 && sizeof(WPARAM) == sizeof(void*) && sizeof(LRESULT) == sizeof(void*));
static_assert(sizeof(RECT) == 16 && sizeof(GUID) == 16);

DEFINE_GUID(IID_ITestThing, 0x12345678, 0x1234, 0x5678, 1, 2, 3, 4, 5, 6, 7, 8);

struct ITestThing : IUnknown {
  virtual int Value() = 0;
};

class TestThing final : public ComObject<ITestThing> {
 public:
  explicit TestThing(bool* destroyed) : destroyed_(destroyed) {}
  int Value() override { return 7; }

 private:
  // Being private, it keeps callers from deleting the object or putting it on the stack; the last
  // Release is the way to end it.
  ~TestThing() override { *destroyed_ = true; }
  bool ImplementsInterface(REFIID riid) const override { return riid == IID_ITestThing; }
  bool* destroyed_;
};

TEST(ComObject, LastReleaseDestroysAndCountsAreReported) {
  bool destroyed = false;
  ITestThing* thing = new TestThing(&destroyed);
  EXPECT_EQ(thing->AddRef(), 2u);
  EXPECT_EQ(thing->Release(), 1u);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(thing->Release(), 0u);
  EXPECT_TRUE(destroyed);
}

TEST(ComObject, QueryInterfaceAnswersOnlyKnownIdentifiers) {
  bool destroyed = false;
  ITestThing* thing = new TestThing(&destroyed);
  void* found = nullptr;
  EXPECT_EQ(thing->QueryInterface(IID_ITestThing, &found), S_OK);
  EXPECT_EQ(found, thing);
  EXPECT_EQ(thing->QueryInterface(IID_IUnknown, &found), S_OK);
  EXPECT_EQ(thing->QueryInterface(GUID_NULL, &found), E_NOINTERFACE);
  // The pointer still held the earlier answer, so null shows that a failed query clears it.
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(thing->QueryInterface(IID_ITestThing, nullptr), E_POINTER);
  // The count is 3 here: 1 from creation and 1 from each of the two successful queries.
  thing->Release();
  thing->Release();
  EXPECT_EQ(thing->Release(), 0u);
  EXPECT_TRUE(destroyed);
}

TEST(ResultCodes, SignDecidesSuccess) {
  EXPECT_TRUE(SUCCEEDED(S_OK));
  EXPECT_TRUE(SUCCEEDED(S_FALSE));
  EXPECT_TRUE(FAILED(E_FAIL));
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), HRESULT_FILE_NOT_FOUND);
  EXPECT_EQ(LOWORD(MAKEWPARAM(40001, 3)), 40001);
  EXPECT_EQ(HIWORD(MAKEWPARAM(40001, 3)), 3);
}

}  // namespace
