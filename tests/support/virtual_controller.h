// An SDL virtual joystick standing in for a game controller, with its axes set
// in the units of a -1000 .. 1000 range.
#pragma once

#include <SDL.h>

class VirtualController {
 public:
  VirtualController(int axes, int buttons, int hats);
  ~VirtualController();

  // Sets the axis to the SDL position that a -1000 .. 1000 range reads as value.
  void SetAxis(int axis, int value);
  void SetButton(int button, bool down);
  void SetHat(int hat, Uint8 direction);
  void Detach();

 private:
  int index_;
  SDL_Joystick* joystick_;
};
