// A keyboard device whose key state the test writes, and whose reads can be
// made to fail.
#pragma once

#include <com_object.h>
#include <dinput.h>

#include <cstring>

class FakeKeyboard final : public ComObject<IDirectInputDevice8A> {
 public:
  // DirectInput marks a held key by the high bit of its byte, hence 0x80. The key stays down until
  // ReleaseAll.
  void Press(BYTE key) { keys[key] = 0x80; }
  void ReleaseAll() { std::memset(keys, 0, sizeof keys); }

  HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA, LPVOID, DWORD) override { return DI_OK; }
  HRESULT SetProperty(REFGUID, LPCDIPROPHEADER) override { return DIERR_UNSUPPORTED; }
  HRESULT Acquire() override {
    ++acquires;
    return DI_OK;
  }
  HRESULT Unacquire() override { return DI_OK; }
  // A failing readResult leaves the caller's buffer untouched. Otherwise size bytes are copied, so
  // it must not exceed the 256 in keys.
  HRESULT GetDeviceState(DWORD size, LPVOID data) override {
    if (FAILED(readResult)) return readResult;
    std::memcpy(data, keys, size);
    return DI_OK;
  }
  HRESULT SetDataFormat(LPCDIDATAFORMAT) override { return DI_OK; }
  HRESULT SetCooperativeLevel(HWND, DWORD) override { return DI_OK; }
  // DI_NOEFFECT is a success code: the device needs no polling.
  HRESULT Poll() override { return DI_NOEFFECT; }

  BYTE keys[256] = {};
  HRESULT readResult = DI_OK;
  int acquires = 0;
};
