// The tests' virtual game controller.
#include "tests/support/virtual_controller.h"

#include <cmath>

// Drives an SDL virtual joystick that the constructor attaches and opens; the setters push states
// into that handle until Detach closes it.
VirtualController::VirtualController(int axes, int buttons, int hats) {
  SDL_InitSubSystem(SDL_INIT_JOYSTICK);
  index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, hats);
  joystick_ = SDL_JoystickOpen(index_);
}

VirtualController::~VirtualController() {
  Detach();
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualController::SetAxis(int axis, int value) {
  // Maps 2000 steps onto the Sint16 range: -1000 gives -32768, 1000 gives 32767, and 0 gives
  // 32767.5, rounded to 32768, hence 0.
  const long position = std::lround((value + 1000) * 65535.0 / 2000.0) - 32768;
  SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(position));
}

void VirtualController::SetButton(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down); }

void VirtualController::SetHat(int hat, Uint8 direction) { SDL_JoystickSetVirtualHat(joystick_, hat, direction); }

void VirtualController::Detach() {
  // The destructor calls this too, so a second call must find nothing left to close.
  if (joystick_ == nullptr) return;
  SDL_JoystickClose(joystick_);
  SDL_JoystickDetachVirtual(index_);
  joystick_ = nullptr;
}
