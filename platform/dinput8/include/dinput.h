// DirectInput 8 stand-in: the system keyboard (256-byte state in DIK codes) and
// attached game controllers (DIJOYSTATE2 with ranged axes and 128 buttons).
#pragma once

#include <windows.h>

#ifndef DIRECTINPUT_VERSION
// Can be defined before this header is included. DirectInput8Create refuses a version below the
// value it was built with and accepts higher ones.
#define DIRECTINPUT_VERSION 0x0800
#endif

DEFINE_GUID(IID_IDirectInput8A, 0x3C9B5E01, 0x61D4, 0x4A70, 0x9E, 0x21, 0x7F, 0x0A, 0x52, 0x3B, 0x90, 0x01);
DEFINE_GUID(IID_IDirectInputDevice8A, 0x3C9B5E02, 0x61D4, 0x4A70, 0x9E, 0x21, 0x7F, 0x0A, 0x52, 0x3B, 0x90, 0x02);
// Passed straight to CreateDevice; EnumDevices reports only controllers, never the keyboard.
DEFINE_GUID(GUID_SysKeyboard, 0x3C9B5E03, 0x61D4, 0x4A70, 0x9E, 0x21, 0x7F, 0x0A, 0x52, 0x3B, 0x90, 0x03);
// Object types reported by EnumObjects.
DEFINE_GUID(GUID_XAxis, 0x3C9B5E10, 0x61D4, 0x4A70, 0x9E, 0x21, 0x7F, 0x0A, 0x52, 0x3B, 0x90, 0x10);
DEFINE_GUID(GUID_YAxis, 0x3C9B5E11, 0x61D4, 0x4A70, 0x9E, 0x21, 0x7F, 0x0A, 0x52, 0x3B, 0x90, 0x11);
DEFINE_GUID(GUID_ZAxis, 0x3C9B5E12, 0x61D4, 0x4A70, 0x9E, 0x21, 0x7F, 0x0A, 0x52, 0x3B, 0x90, 0x12);
DEFINE_GUID(GUID_RxAxis, 0x3C9B5E13, 0x61D4, 0x4A70, 0x9E, 0x21, 0x7F, 0x0A, 0x52, 0x3B, 0x90, 0x13);
DEFINE_GUID(GUID_RyAxis, 0x3C9B5E14, 0x61D4, 0x4A70, 0x9E, 0x21, 0x7F, 0x0A, 0x52, 0x3B, 0x90, 0x14);
DEFINE_GUID(GUID_RzAxis, 0x3C9B5E15, 0x61D4, 0x4A70, 0x9E, 0x21, 0x7F, 0x0A, 0x52, 0x3B, 0x90, 0x15);
// Shared by axes 6 and 7, so tell the two sliders apart by dwOfs (24 and 28) or by the instance in
// dwType.
DEFINE_GUID(GUID_Slider, 0x3C9B5E16, 0x61D4, 0x4A70, 0x9E, 0x21, 0x7F, 0x0A, 0x52, 0x3B, 0x90, 0x16);
DEFINE_GUID(GUID_Button, 0x3C9B5E17, 0x61D4, 0x4A70, 0x9E, 0x21, 0x7F, 0x0A, 0x52, 0x3B, 0x90, 0x17);
DEFINE_GUID(GUID_POV, 0x3C9B5E18, 0x61D4, 0x4A70, 0x9E, 0x21, 0x7F, 0x0A, 0x52, 0x3B, 0x90, 0x18);
// Properties for SetProperty.
DEFINE_GUID(DIPROP_RANGE, 0x3C9B5E20, 0x61D4, 0x4A70, 0x9E, 0x21, 0x7F, 0x0A, 0x52, 0x3B, 0x90, 0x20);

// Result codes.
constexpr HRESULT DI_OK = S_OK;
// A success code, so SUCCEEDED does not tell it from DI_OK. Acquire gives it when the device is
// already acquired, Unacquire when it is not.
constexpr HRESULT DI_NOEFFECT = S_FALSE;
constexpr HRESULT DIERR_INVALIDPARAM = E_INVALIDARG;
constexpr HRESULT DIERR_UNSUPPORTED = E_NOTIMPL;
constexpr HRESULT DIERR_DEVICENOTREG = REGDB_E_CLASSNOTREG;
// Reported by the read that finds the window inactive or the device gone. That read also drops the
// acquisition, so later ones get DIERR_NOTACQUIRED until Acquire succeeds.
constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8879A001u);
constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8879A002u);
// The data format, cooperative level and axis ranges can change only while the device is not
// acquired.
constexpr HRESULT DIERR_ACQUIRED = static_cast<HRESULT>(0x8879A003u);
// Acquire's answer when a foreground device's window is not active, or when another device object
// holds the same device exclusively.
constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x8879A004u);
constexpr HRESULT DIERR_NOTFOUND = static_cast<HRESULT>(0x8879A005u);
constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = static_cast<HRESULT>(0x8879A006u);
constexpr HRESULT DIERR_NOTINITIALIZED = static_cast<HRESULT>(0x8879A007u);

// Enumeration.
constexpr DWORD DI8DEVCLASS_ALL = 0;
constexpr DWORD DI8DEVCLASS_KEYBOARD = 3;
constexpr DWORD DI8DEVCLASS_GAMECTRL = 4;
constexpr DWORD DIEDFL_ALLDEVICES = 0x0;
constexpr DWORD DIEDFL_ATTACHEDONLY = 0x1;
// Only 0 ends an enumeration; a callback returning any other value continues it.
constexpr BOOL DIENUM_STOP = 0;
constexpr BOOL DIENUM_CONTINUE = 1;

// Cooperative levels.
constexpr DWORD DISCL_EXCLUSIVE = 0x1;
constexpr DWORD DISCL_NONEXCLUSIVE = 0x2;
constexpr DWORD DISCL_FOREGROUND = 0x4;
constexpr DWORD DISCL_BACKGROUND = 0x8;
constexpr DWORD DISCL_NOWINKEY = 0x10;

// Object type words: the kind in the low byte, the instance number above it.
constexpr DWORD DIDFT_ALL = 0x0;
constexpr DWORD DIDFT_RELAXIS = 0x1;
constexpr DWORD DIDFT_ABSAXIS = 0x2;
constexpr DWORD DIDFT_AXIS = DIDFT_RELAXIS | DIDFT_ABSAXIS;
constexpr DWORD DIDFT_PSHBUTTON = 0x4;
constexpr DWORD DIDFT_TGLBUTTON = 0x8;
constexpr DWORD DIDFT_BUTTON = DIDFT_PSHBUTTON | DIDFT_TGLBUTTON;
constexpr DWORD DIDFT_POV = 0x10;
// Combined with a kind by OR: button 5 is DIDFT_PSHBUTTON | 5 << 8 = 0x504.
constexpr DWORD DIDFT_MAKEINSTANCE(DWORD instance) { return instance << 8; }
// Undoes DIDFT_MAKEINSTANCE: 0x504 gives 5, and DIDFT_GETTYPE gives 4.
constexpr DWORD DIDFT_GETINSTANCE(DWORD type) { return (type >> 8) & 0xFFFF; }
constexpr DWORD DIDFT_GETTYPE(DWORD type) { return type & 0xFF; }

// How a property header names its object.
constexpr DWORD DIPH_DEVICE = 0;
// dwObj is a byte offset into DIJOYSTATE2, such as 8 for lZ.
constexpr DWORD DIPH_BYOFFSET = 1;
// dwObj is an object type word as in dwType, such as 0x102 for absolute axis 1.
constexpr DWORD DIPH_BYID = 2;

// dwSize is the size of the whole property record and dwHeaderSize that of this header alone: 24
// and 16 for a DIPROPRANGE. SetProperty checks both before it reads past the header.
struct DIPROPHEADER {
  DWORD dwSize;
  DWORD dwHeaderSize;
  DWORD dwObj;
  DWORD dwHow;
};
using LPCDIPROPHEADER = const DIPROPHEADER*;

struct DIPROPRANGE {
  // Must stay first, because SetProperty receives a pointer to the header and casts it back to the
  // whole record.
  DIPROPHEADER diph;
  // Must be strictly below lMax; an equal or reversed pair is refused.
  LONG lMin;
  LONG lMax;
};

// Handed to the callback from a local variable of EnumDevices, so copy what is needed, usually
// guidInstance for CreateDevice, before returning.
struct DIDEVICEINSTANCEA {
  DWORD dwSize;
  GUID guidInstance;  // this attached device; stable while it stays attached
  GUID guidProduct;
  DWORD dwDevType;
  CHAR tszInstanceName[MAX_PATH];
  CHAR tszProductName[MAX_PATH];
};
using DIDEVICEINSTANCE = DIDEVICEINSTANCEA;
using LPCDIDEVICEINSTANCEA = const DIDEVICEINSTANCEA*;

// The callback's pointer is good only during the call, since EnumObjects destroys its list when it
// returns.
struct DIDEVICEOBJECTINSTANCEA {
  DWORD dwSize;
  GUID guidType;
  DWORD dwOfs;   // byte offset of the object's value in the device state
  DWORD dwType;  // DIDFT_ kind and instance
  DWORD dwFlags;
  CHAR tszName[MAX_PATH];
};
using DIDEVICEOBJECTINSTANCE = DIDEVICEOBJECTINSTANCEA;
using LPCDIDEVICEOBJECTINSTANCEA = const DIDEVICEOBJECTINSTANCEA*;

using LPDIENUMDEVICESCALLBACKA = BOOL (*)(LPCDIDEVICEINSTANCEA device, LPVOID context);
using LPDIENUMDEVICEOBJECTSCALLBACKA = BOOL (*)(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID context);

// The layout a device's state is read in. Only the two predefined formats are
// offered; they are told apart by address.
struct DIDATAFORMAT {
  DWORD dwSize;
  DWORD dwObjSize;
  DWORD dwFlags;
  DWORD dwDataSize;  // bytes GetDeviceState fills
  DWORD dwNumObjs;
  const void* rgodf;
};
using LPCDIDATAFORMAT = const DIDATAFORMAT*;
// Pass these objects themselves to SetDataFormat; a copy with equal contents is refused because
// its address differs.
extern const DIDATAFORMAT c_dfDIKeyboard;
extern const DIDATAFORMAT c_dfDIJoystick2;

// The order of the first eight LONGs is fixed: the controller code writes them through literal
// byte offsets 0 to 28.
struct DIJOYSTATE2 {
  LONG lX;
  LONG lY;
  LONG lZ;
  LONG lRx;
  LONG lRy;
  LONG lRz;
  LONG rglSlider[2];
  DWORD rgdwPOV[4];  // hundredths of a degree clockwise from up, 0xFFFFFFFF centred
  BYTE rgbButtons[128];  // bit 7 set while pressed
  // The velocity, acceleration and force fields from here on are always read as 0, as the
  // controller code only clears them.
  LONG lVX, lVY, lVZ, lVRx, lVRy, lVRz;
  LONG rglVSlider[2];
  LONG lAX, lAY, lAZ, lARx, lARy, lARz;
  LONG rglASlider[2];
  LONG lFX, lFY, lFZ, lFRx, lFRy, lFRz;
  LONG rglFSlider[2];
};
// 32 bytes of axes and sliders, 16 of POVs, 128 of buttons and 96 of the remaining LONGs.
// GetDeviceState accepts no other size for a controller.
static_assert(sizeof(DIJOYSTATE2) == 272, "the controller state record");

// Set the data format first, then any cooperative level and ranges, then acquire, then poll and
// read. Acquire fails with DIERR_INVALIDPARAM until a format is set.
struct IDirectInputDevice8A : IUnknown {
  virtual HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID context, DWORD flags) = 0;
  virtual HRESULT SetProperty(REFGUID property, LPCDIPROPHEADER header) = 0;
  virtual HRESULT Acquire() = 0;
  virtual HRESULT Unacquire() = 0;
  // DIERR_INPUTLOST once when the window left the foreground; acquire again then.
  virtual HRESULT GetDeviceState(DWORD size, LPVOID data) = 0;
  virtual HRESULT SetDataFormat(LPCDIDATAFORMAT format) = 0;
  // A foreground level needs an existing window; a background one accepts null.
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
  // Makes the same acquisition check as GetDeviceState on a controller, so it may be the call that
  // receives the single DIERR_INPUTLOST. Check its result too.
  virtual HRESULT Poll() = 0;
};
using IDirectInputDevice8 = IDirectInputDevice8A;
using LPDIRECTINPUTDEVICE8A = IDirectInputDevice8A*;
using LPDIRECTINPUTDEVICE8 = IDirectInputDevice8A*;

struct IDirectInput8A : IUnknown {
  // Takes GUID_SysKeyboard or a guidInstance from EnumDevices. The device holds a reference to
  // this object, so the caller may release the two in either order. Aggregation is refused.
  virtual HRESULT CreateDevice(REFGUID instance, LPDIRECTINPUTDEVICE8A* device, LPUNKNOWN outer) = 0;
  // Returns DI_OK even when nothing matches, so finding no controller shows only as the callback
  // never being called.
  virtual HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACKA callback, LPVOID context, DWORD flags) = 0;
};
using IDirectInput8 = IDirectInput8A;
using LPDIRECTINPUT8A = IDirectInput8A*;
using LPDIRECTINPUT8 = IDirectInput8A*;

// Sets *out to null before the other checks. The object's creation reference is released after the
// interface query, so the caller owns only the one that the query added.
HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, REFIID iid, LPVOID* out, LPUNKNOWN outer);

// Key codes: indexes into the keyboard state.
constexpr BYTE DIK_ESCAPE = 0x01, DIK_1 = 0x02, DIK_2 = 0x03, DIK_3 = 0x04, DIK_4 = 0x05, DIK_5 = 0x06,
               DIK_6 = 0x07, DIK_7 = 0x08, DIK_8 = 0x09, DIK_9 = 0x0A, DIK_0 = 0x0B, DIK_MINUS = 0x0C,
               DIK_EQUALS = 0x0D, DIK_BACK = 0x0E, DIK_TAB = 0x0F, DIK_Q = 0x10, DIK_W = 0x11, DIK_E = 0x12,
               DIK_R = 0x13, DIK_T = 0x14, DIK_Y = 0x15, DIK_U = 0x16, DIK_I = 0x17, DIK_O = 0x18, DIK_P = 0x19,
               DIK_LBRACKET = 0x1A, DIK_RBRACKET = 0x1B, DIK_RETURN = 0x1C, DIK_LCONTROL = 0x1D, DIK_A = 0x1E,
               DIK_S = 0x1F, DIK_D = 0x20, DIK_F = 0x21, DIK_G = 0x22, DIK_H = 0x23, DIK_J = 0x24, DIK_K = 0x25,
               DIK_L = 0x26, DIK_SEMICOLON = 0x27, DIK_APOSTROPHE = 0x28, DIK_GRAVE = 0x29, DIK_LSHIFT = 0x2A,
               DIK_BACKSLASH = 0x2B, DIK_Z = 0x2C, DIK_X = 0x2D, DIK_C = 0x2E, DIK_V = 0x2F, DIK_B = 0x30,
               DIK_N = 0x31, DIK_M = 0x32, DIK_COMMA = 0x33, DIK_PERIOD = 0x34, DIK_SLASH = 0x35, DIK_RSHIFT = 0x36,
               DIK_MULTIPLY = 0x37, DIK_LMENU = 0x38, DIK_SPACE = 0x39, DIK_CAPITAL = 0x3A, DIK_F1 = 0x3B,
               DIK_F2 = 0x3C, DIK_F3 = 0x3D, DIK_F4 = 0x3E, DIK_F5 = 0x3F, DIK_F6 = 0x40, DIK_F7 = 0x41,
               DIK_F8 = 0x42, DIK_F9 = 0x43, DIK_F10 = 0x44, DIK_NUMLOCK = 0x45, DIK_SCROLL = 0x46,
               DIK_NUMPAD7 = 0x47, DIK_NUMPAD8 = 0x48, DIK_NUMPAD9 = 0x49, DIK_SUBTRACT = 0x4A, DIK_NUMPAD4 = 0x4B,
               DIK_NUMPAD5 = 0x4C, DIK_NUMPAD6 = 0x4D, DIK_ADD = 0x4E, DIK_NUMPAD1 = 0x4F, DIK_NUMPAD2 = 0x50,
               DIK_NUMPAD3 = 0x51, DIK_NUMPAD0 = 0x52, DIK_DECIMAL = 0x53, DIK_F11 = 0x57, DIK_F12 = 0x58,
               DIK_NUMPADENTER = 0x9C, DIK_RCONTROL = 0x9D, DIK_DIVIDE = 0xB5, DIK_RMENU = 0xB8, DIK_HOME = 0xC7,
               DIK_UP = 0xC8, DIK_PRIOR = 0xC9, DIK_LEFT = 0xCB, DIK_RIGHT = 0xCD, DIK_END = 0xCF, DIK_DOWN = 0xD0,
               DIK_NEXT = 0xD1, DIK_INSERT = 0xD2, DIK_DELETE = 0xD3, DIK_LWIN = 0xDB, DIK_RWIN = 0xDC;
