// COM start-up counting and object creation through the class table.
#include <windows.h>
#include <gtest/gtest.h>

#include "com_object.h"

namespace {

// Registers a test class while statics are initialised, then creates it through CoCreateInstance
// and checks the answers. Each test balances its CoInitialize calls, because the first one expects
// a thread without COM.
DEFINE_GUID(CLSID_TestCounter, 0x7A3E0001, 0x1111, 0x4222, 0x83, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x01);
DEFINE_GUID(CLSID_Unregistered, 0x7A3E0002, 0x1111, 0x4222, 0x83, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x02);

struct ITestCounter : IUnknown {};

class TestCounter final : public ComObject<ITestCounter> {};

HRESULT MakeCounter(REFIID iid, void** object) {
  auto* made = new TestCounter();
  // QueryInterface takes the caller's reference and the Release below drops the one from creation.
  // If the interface is refused, that Release destroys the object.
  const HRESULT answer = made->QueryInterface(iid, object);
  made->Release();
  return answer;
}

const bool registered = RegisterComClass(CLSID_TestCounter, MakeCounter);

HRESULT Create(REFCLSID clsid, IUnknown* outer, DWORD context, IUnknown** object) {
  return CoCreateInstance(clsid, outer, context, IID_IUnknown, reinterpret_cast<void**>(object));
}

TEST(ComTest, CreationNeedsComOnTheThread) {
  ASSERT_TRUE(registered);
  // A non-null start value shows that a failed creation clears the output.
  IUnknown* object = reinterpret_cast<IUnknown*>(&object);
  EXPECT_EQ(Create(CLSID_TestCounter, nullptr, CLSCTX_INPROC, &object), CO_E_NOTINITIALIZED);
  EXPECT_EQ(object, nullptr);

  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  // S_FALSE still counts as a start-up, so it needs its own CoUninitialize; COM stays usable until
  // the second one.
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  CoUninitialize();
  ASSERT_EQ(Create(CLSID_TestCounter, nullptr, CLSCTX_INPROC, &object), S_OK);
  EXPECT_EQ(object->Release(), 0u);
  CoUninitialize();
  EXPECT_EQ(Create(CLSID_TestCounter, nullptr, CLSCTX_INPROC, &object), CO_E_NOTINITIALIZED);
}

TEST(ComTest, RefusesWhatTheTableCannotMake) {
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  IUnknown* object = nullptr;
  EXPECT_EQ(Create(CLSID_Unregistered, nullptr, CLSCTX_INPROC, &object), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(Create(CLSID_TestCounter, nullptr, 0x4, &object), REGDB_E_CLASSNOTREG);  // out of process
  // Only its being non-null matters; aggregation must be refused before the pointer is used.
  IUnknown* outer = reinterpret_cast<IUnknown*>(&object);
  EXPECT_EQ(Create(CLSID_TestCounter, outer, CLSCTX_INPROC, &object), CLASS_E_NOAGGREGATION);
  // A class id serves here as an interface id the object does not support.
  EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC, CLSID_Unregistered,
                             reinterpret_cast<void**>(&object)),
            E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  CoUninitialize();
}

}  // namespace
