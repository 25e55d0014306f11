// The game's one top-level object. It owns the input devices and the frame's
// InputState; the rest of the application joins it as the game grows.
#pragma once

#include <dinput.h>

#include "game/input_state.h"

class GameApplication {
 public:
  // Opens the system keyboard and the first attached game controller for the
  // main window. The first failing step ends it; what opened stays open.
  HRESULT OpenInputDevices(HWND window);
  // Rebuilds input from the keys and the controller; the current values first
  // become the previous ones. A failed keyboard read keeps the current values.
  void ReadInput(InputState* input);
  // Polls and reads the controller, acquiring it again after a failure; also
  // used by the key-configuration screen to capture buttons.
  HRESULT ReadControllerState(DIJOYSTATE2* state);
  void CloseInputDevices();

  // Input devices, each null until opened.
  IDirectInput8* directInput = nullptr;
  IDirectInputDevice8* keyboard = nullptr;
  IDirectInputDevice8* controller = nullptr;
  InputState inputState{};
  ButtonMap buttonMap{0, 1, 2};

 private:
  // EnumDevices callback: takes the first controller that can be created.
  static BOOL TakeFirstController(LPCDIDEVICEINSTANCEA device, LPVOID application);
  // EnumObjects callback: gives every axis of the controller the range -1000 .. 1000.
  static BOOL SetAxisRange(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID controller);
  HRESULT OpenController(HWND window);
  void AddController(const DIJOYSTATE2& state, InputState* input) const;
};
