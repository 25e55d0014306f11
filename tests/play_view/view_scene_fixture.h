// A play scene drawn on the recording device: the scene test fixture's scene
// and World, with a texture bank whose batches fill and flush headless.
#pragma once

#include <vector>

#include "play/play_scene.h"
#include "tests/support/play_scene_fixture.h"
#include "tests/play_view/glyph_lines.h"
#include "tests/play_view/headless_bank.h"

namespace play_view_test {

// A runner that only answers the combo query.
class ComboRunner : public Actor {
 public:
  ComboRunner(Actor** head, const ActorState& spawn, float combo) : Actor(*head, head, spawn), combo(combo) {
    *head = this;
  }
  float Message(float, int kind, World*) override { return kind == MsgQueryCombo ? combo : 0.0f; }

  float combo;
};

class ViewSceneTest : public play_test::PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    spawn.textures = &headless.bank;
  }

  RecordingDevice& Device() { return headless.device; }
  // One whole frame: the view, then the overlay.
  void DrawFrame(float width = 640.0f, float height = 480.0f) {
    const float screen[2] = {width, height};
    Device().Forget();
    EXPECT_EQ(scene->Draw(&Device(), screen), 0);
    EXPECT_EQ(scene->DrawOverlay(&Device(), nullptr), 0);
  }
  // Gives every cell of the course one floor kind and no course piece.
  void PaveCourse(int32_t floorKind) {
    for (int32_t row = 0; row < scene->grid.Rows(); ++row) {
      for (int32_t column = 0; column < scene->grid.Columns(); ++column) {
        CourseCell& cell = *scene->grid.Cell(column, row);
        cell.floorKind = floorKind;
        cell.decorMesh = DecorNone;
      }
    }
  }
  std::vector<GlyphLine> Lines() const { return ReadGlyphLines(headless.device.draws); }

  HeadlessBank headless;
};

}  // namespace play_view_test
