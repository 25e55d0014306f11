// The two debug lines of the play and replay screens: the axes and the device.
#include <cstdio>

#include "game/game_application.h"
#include "media/texture_font.h"

namespace {

constexpr float DebugX = 0.5f;
constexpr float DebugScale = 0.02f;
constexpr D3DCOLOR DebugColour = 0xFFFFFF00;  // opaque yellow

}  // namespace

void GameApplication::DrawDebugText() {
  if (font == nullptr) return;
  char text[256];
  std::snprintf(text, sizeof text, "L/R: %0.2f U/D Axis: %0.2f ", inputState.leftRight, inputState.upDown);
  font->PrintScaled(DebugX, 0.95f, 0.0f, DebugScale, DebugScale, DebugColour, text);
  font->PrintScaled(DebugX, 0.92f, 0.0f, DebugScale, DebugScale, DebugColour, deviceStatsText);
}
