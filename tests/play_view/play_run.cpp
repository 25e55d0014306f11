// The real-device run.
#include "tests/play_view/play_run.h"

#include <stdlib.h>

#include <fstream>

#include "game/device_media.h"
#include "game/fixed_device_state.h"

namespace play_view_test {
namespace {

namespace fs = std::filesystem;

// Both folders are fixed at build time and need absolute paths: link targets would otherwise
// resolve from the link's own folder, and pictures would land in the temporary folder.
const fs::path RunFolder = KARNOBY_RUN_DIR;
const fs::path PicturesFolder = PLAY_VIEW_PICTURES;

// Returns an empty path when no folder can be made, which Problem reports. mkdtemp writes the
// final name over the X's, hence the writable string.
fs::path MakeWorkingFolder() {
  std::string pattern = (fs::temp_directory_path() / "play_view_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  const fs::path folder = pattern;
  std::error_code error;
  // The models name their pictures "./mesh/...", so the mesh folder is shared
  // whole; the texture folder is linked file by file so a test can swap one.
  fs::create_directory_symlink(RunFolder / "mesh", folder / "mesh", error);
  fs::create_directory(folder / "texture", error);
  // With an error code, a missing source folder gives an empty loop instead of an exception.
  for (const fs::directory_entry& file : fs::directory_iterator(RunFolder / "texture", error)) {
    fs::create_symlink(file.path(), folder / "texture" / file.path().filename(), error);
  }
  return folder;
}

}  // namespace

// The current folder is noted in the initialisers, before the body leaves it, so the destructor
// can go back.
PlayRun::PlayRun(UINT width, UINT height)
    : context({.width = width, .height = height}), folder(MakeWorkingFolder()), previousFolder(fs::current_path()) {
  // The scene reads "ranking.dat" and the media loaders "./mesh/" and
  // "./texture/" from the working directory.
  if (!folder.empty()) fs::current_path(folder);
}

// The scene goes before the media it points at, and the working directory is restored before its
// folder is removed. remove_all deletes the links themselves, not the media behind them.
PlayRun::~PlayRun() {
  delete scene;
  ReleaseMedia();
  fs::current_path(previousFolder);
  std::error_code error;
  if (!folder.empty()) fs::remove_all(folder, error);
}

// Names the first thing that stops a run, or returns an empty string when it can start. One model
// and one texture stand for their whole folders.
std::string PlayRun::Problem() const {
  if (!context.Ok()) return "no device: " + std::to_string(context.CreateResult());
  if (folder.empty()) return "no working folder";
  if (!fs::exists(RunFolder / "mesh" / "nekoLeg.x")) return "no generated models in " + RunFolder.string();
  if (!fs::exists(RunFolder / "texture" / "number000.dds")) return "no generated textures in " + RunFolder.string();
  return {};
}

bool PlayRun::ReplaceTexture(const std::string& fileName, const std::vector<unsigned char>& bytes) {
  const fs::path path = folder / "texture" / fileName;
  std::error_code error;
  // The entry is a link into the shared media; without removing it first, the write would go
  // through it and change the original texture.
  fs::remove(path, error);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

void PlayRun::LoadMedia() {
  IDirect3DDevice9* device = Device();
  D3DCAPS9 caps{};
  device->GetDeviceCaps(&caps);
  LoadDeviceMedia(device, caps, &meshes, &bank);
  // Lets ReleaseMedia release exactly what was loaded, so a test may call it by hand before the
  // destructor does.
  mediaLoaded = true;
  SetFixedDeviceState();
}

void PlayRun::ReleaseMedia() {
  if (!mediaLoaded) return;
  ReleaseDeviceMedia(&meshes, &bank);
  mediaLoaded = false;
}

// The state the game sets after every device creation and reset.
void PlayRun::SetFixedDeviceState() { ::SetFixedDeviceState(Device(), Width(), Height()); }

// Drops the previous scene and any leftover frame time, so a new run does not begin with a step
// owed from the last one.
void PlayRun::StartRun() {
  delete scene;
  ActorState spawn;
  spawn.textures = &bank;
  spawn.meshes = &meshes;
  scene = new PlayScene(nullptr, &world.scene, spawn);
  world.scene = scene;
  pendingTime = 0.0f;
}

void PlayRun::Steps(int count) {
  // Stops early once the scene has asked for its deletion. The scene is not freed here, so it can
  // still be drawn; StartRun or the destructor deletes it.
  for (int i = 0; i < count && world.pendingDelete != scene; ++i) {
    uint8_t replay = 0;
    scene->Update(&input, PlayStep, &world, &replay);
    // Done after the update, so the next step can tell a new key press from a held one.
    input.CopyCurrentToPrevious();
  }
}

void PlayRun::DrawFrame() {
  IDirect3DDevice9* device = Device();
  const float screen[2] = {static_cast<float>(Width()), static_cast<float>(Height())};
  device->BeginScene();
  scene->Draw(device, screen);
  // The overlay follows the view within the same scene, so it lies on top.
  scene->DrawOverlay(device, nullptr);
  device->EndScene();
}

// Time short of a full PlayStep is carried into the next frame. The number of steps can vary
// between frames, yet keeps pace with 60 frames a second.
void PlayRun::StepsForFrame() {
  pendingTime += 1.0f / 60.0f;
  int steps = 0;
  for (; pendingTime >= PlayStep; pendingTime -= PlayStep) ++steps;
  Steps(steps);
}

void PlayRun::PlayFrame() {
  StepsForFrame();
  DrawFrame();
}

bool PlayRun::Save(const std::string& name) const { return context.SavePng(PicturePath(name)); }

// Creates the pictures folder on demand, so the first Save needs no preparation.
std::string PlayRun::PicturePath(const std::string& name) const {
  std::error_code error;
  fs::create_directories(PicturesFolder, error);
  return (PicturesFolder / (name + ".png")).string();
}

}  // namespace play_view_test
