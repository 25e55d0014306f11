// Backend state of the DirectInput stand-in: devices read SDL's keyboard state
// and SDL joysticks; acquisition follows the window that is active.
#pragma once

#include <SDL.h>
#include <dinput.h>

#include <array>

#include "com_object.h"

namespace dinput8 {

// The DirectInput object; it keeps SDL's joystick support running while it lives.
class DirectInput final : public ComObject<IDirectInput8A> {
 public:
  DirectInput();

  HRESULT CreateDevice(REFGUID instance, LPDIRECTINPUTDEVICE8A* device, LPUNKNOWN outer) override;
  HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACKA callback, LPVOID context, DWORD flags) override;

 private:
  ~DirectInput() override;
  bool ImplementsInterface(REFIID riid) const override { return riid == IID_IDirectInput8A; }

  bool joysticksReady_;
};

// An attached joystick's instance GUID, made from SDL's instance id.
GUID JoystickInstanceGuid(SDL_JoystickID id);
// The SDL device index of the attached joystick with that GUID, or -1.
int JoystickIndexFromGuid(REFGUID instance);

// What every device shares: its data format, cooperative level, and the
// acquisition that the window's leaving the foreground takes away.
class Device : public ComObject<IDirectInputDevice8A> {
 public:
  HRESULT Acquire() override;
  HRESULT Unacquire() override;
  HRESULT SetDataFormat(LPCDIDATAFORMAT format) override;
  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;

 protected:
  Device(DirectInput* owner, const DIDATAFORMAT* format, long long exclusiveKey);
  ~Device() override;
  bool ImplementsInterface(REFIID riid) const override { return riid == IID_IDirectInputDevice8A; }

  // DI_OK while acquired; DIERR_INPUTLOST once when the acquisition was lost.
  HRESULT CheckReadable();
  bool Acquired() const { return acquired_; }
  bool FormatSet() const { return formatSet_; }
  // Whether the device is still there to be acquired.
  virtual bool Present() const { return true; }

 private:
  bool InForeground() const;
  void DropAcquisition();

  DirectInput* owner_;  // holds a reference
  const DIDATAFORMAT* format_;
  long long exclusiveKey_;
  bool formatSet_ = false;
  bool acquired_ = false;
  HWND window_ = nullptr;
  DWORD cooperation_ = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
};

class KeyboardDevice final : public Device {
 public:
  explicit KeyboardDevice(DirectInput* owner);

  HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID context, DWORD flags) override;
  HRESULT SetProperty(REFGUID property, LPCDIPROPHEADER header) override;
  HRESULT GetDeviceState(DWORD size, LPVOID data) override;
  HRESULT Poll() override;
};

// The DIK code of an SDL scancode, or 0 for keys the keyboard state leaves out.
BYTE DikFromScancode(SDL_Scancode scancode);

class JoystickDevice final : public Device {
 public:
  static constexpr int kAxes = 8;  // X, Y, Z, Rx, Ry, Rz and two sliders
  static constexpr int kPovs = 4;
  static constexpr int kButtons = 128;

  JoystickDevice(DirectInput* owner, SDL_Joystick* joystick);

  HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID context, DWORD flags) override;
  HRESULT SetProperty(REFGUID property, LPCDIPROPHEADER header) override;
  HRESULT GetDeviceState(DWORD size, LPVOID data) override;
  HRESULT Poll() override;

 private:
  struct Range {
    LONG low = 0;
    LONG high = 65535;
  };

  ~JoystickDevice() override;
  bool Present() const override { return SDL_JoystickGetAttached(joystick_) == SDL_TRUE; }
  int AxisCount() const;
  int ButtonCount() const;
  int PovCount() const;
  // The axis a property header names, -1 for every axis, or -2 for none.
  int AxisOfHeader(const DIPROPHEADER& header) const;
  LONG ScaledAxis(int axis) const;
  void FillState(DIJOYSTATE2* state) const;

  SDL_Joystick* joystick_;
  std::array<Range, kAxes> ranges_{};
};

}  // namespace dinput8
