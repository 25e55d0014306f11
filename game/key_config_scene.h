// The key-configuration screen: a cursor over SHOT, JUMP, POSE and QUIT beside
// the controller buttons of the first three, over the slowly turning horizon.
// The title screen derives from it.
#pragma once

#include <d3d9.h>

#include <cstdint>

#include "world/actor.h"
#include "world/input_state.h"

class KeyConfigScene : public Actor {
 public:
  enum Row : std::uint16_t { RowShot, RowJump, RowPose, RowQuit };

  // spawn holds the media tables and, in its roll, the backdrop's spin.
  KeyConfigScene(Actor* successor, Actor** head, const ActorState& spawn);

  // The cursor row, whatever is asked.
  float Message(float value, int kind, World* world) override;
  // Spins the backdrop and moves the cursor; extra is the ButtonMap shown.
  int Update(const InputState* input, float stepSeconds, World* world, void* extra) override;
  // The whole screen's backdrop; screen holds the back buffer's width and height.
  int Draw(IDirect3DDevice9* device, const float* screen) override;
  int DrawOverlay(IDirect3DDevice9* device, TextureFont* font) override;

  std::uint16_t cursor = RowQuit;  // 0 is the top row
  std::uint16_t lastRow = RowQuit;
  const ButtonMap* buttonMap = nullptr;  // null until the first update

 protected:
  // Glyph text at y 0 in overlay units, from the menus' glyph grid.
  void DrawLabel(IDirect3DDevice9* device, const char* text, float x, float z, float size) const;

 private:
  void MoveCursor(const InputState& input);
  void PlaySound(int slot) const;
};

// A material of one colour in all four of its parts, power 0.
D3DMATERIAL9 FlatMaterial(float red, float green, float blue);
