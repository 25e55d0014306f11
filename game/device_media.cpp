// Loading and freeing the device's models and texture groups.
#include "game/device_media.h"

#include <cstdio>

#include "media/skinned_model.h"

namespace {

// Started away from its media the game still runs, but every picture is a
// white box and no music plays; a player gets a word on why, once a run.
void ReportMissingMedia() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  char folder[MAX_PATH] = "";
  const DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
  std::fprintf(stderr,
               "Dravel Karnoby: found none of its media (mesh/, texture/, bgm/) in %s.\n"
               "The game must run in the folder that holds them: start it with scripts/play, "
               "or from build/run with \"cd build/run && ../karnoby\".\n",
               length > 0 && length < MAX_PATH ? folder : "the working folder");
}

}  // namespace

void LoadDeviceMedia(IDirect3DDevice9* device, const D3DCAPS9& caps, MeshTable* meshes, TextureBank* bank) {
  bool anyLoaded = false;
  for (MeshSlot slot : MeshLoadOrder) {
    meshes->models[slot] = new SkinnedModel;
    anyLoaded |= SUCCEEDED(meshes->models[slot]->LoadFromFile(device, caps, MeshFiles[slot]));
  }
  bank->InitGroups(TextureGroupCount, device);
  for (TextureGroup group : TextureLoadOrder) {
    const TextureGroupInfo& info = TextureGroups[group];
    anyLoaded |= SUCCEEDED(bank->LoadGroup(group, info.frameCount, info.quadCapacity, info.basePath));
  }
  if (!anyLoaded) ReportMissingMedia();
}

void ReleaseDeviceMedia(MeshTable* meshes, TextureBank* bank) {
  for (SkinnedModel*& model : meshes->models) {
    if (model == nullptr) continue;
    model->ReleaseHierarchy();
    delete model;
    model = nullptr;
  }
  bank->ReleaseGroups();
}
