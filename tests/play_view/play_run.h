// A run of the real play scene on a real device with the generated media:
// the models and texture groups loaded as the game loads them, the game's
// fixed device state, fixed steps with a chosen input, and whole frames
// drawn as the scene machine draws them (the view, then the overlay).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "world/input_state.h"
#include "world/media_tables.h"
#include "media/texture_bank.h"
#include "play/play_scene.h"
#include "tests/support/test_device.h"

namespace play_view_test {

inline constexpr float PlayStep = 0.0166f;

class PlayRun {
 public:
  // A device with a back buffer of that size, and a working folder of its
  // own that sees the generated mesh/ and texture/ folders.
  PlayRun(UINT width = 640, UINT height = 480);
  ~PlayRun();
  PlayRun(const PlayRun&) = delete;
  PlayRun& operator=(const PlayRun&) = delete;

  // Empty when the device and the media are there, else what is missing.
  std::string Problem() const;

  // Puts a texture file of its own in place of a generated one; before LoadMedia.
  bool ReplaceTexture(const std::string& fileName, const std::vector<unsigned char>& bytes);
  // Loads every model and texture group and sets the fixed device state.
  void LoadMedia();
  // A new play scene with its runner.
  void StartRun();
  // Fixed steps with the current input; the previous values follow after each.
  void Steps(int count);
  // One displayed frame: the view and the overlay inside one scene.
  void DrawFrame();
  // The fixed steps that fit in one 60th of a second, the remainder carried over.
  void StepsForFrame();
  // One displayed frame of play: those steps, then the draw.
  void PlayFrame();

  // Saves the back buffer as <name>.png in the test pictures folder.
  bool Save(const std::string& name) const;
  // Where the picture <name>.png goes; the folder is made when missing.
  std::string PicturePath(const std::string& name) const;
  std::uint32_t Pixel(UINT x, UINT y) const { return context.Pixel(x, y) & 0x00FFFFFFu; }
  IDirect3DDevice9* Device() const { return context.Device(); }
  UINT Width() const { return context.Width(); }
  UINT Height() const { return context.Height(); }

  karnoby_test::TestDevice context;
  InputState input{};
  World world;
  PlayScene* scene = nullptr;
  TextureBank bank;
  MeshTable meshes;

 private:
  void SetFixedDeviceState();
  void ReleaseMedia();

  std::filesystem::path folder;
  std::filesystem::path previousFolder;
  float pendingTime = 0.0f;
  bool mediaLoaded = false;
};

}  // namespace play_view_test
