// Loading and freeing the device's models and texture groups.
#include "game/device_media.h"

#include "media/skinned_model.h"

void LoadDeviceMedia(IDirect3DDevice9* device, const D3DCAPS9& caps, MeshTable* meshes, TextureBank* bank) {
  for (MeshSlot slot : MeshLoadOrder) {
    meshes->models[slot] = new SkinnedModel;
    meshes->models[slot]->LoadFromFile(device, caps, MeshFiles[slot]);
  }
  bank->InitGroups(TextureGroupCount, device);
  for (TextureGroup group : TextureLoadOrder) {
    const TextureGroupInfo& info = TextureGroups[group];
    bank->LoadGroup(group, info.frameCount, info.quadCapacity, info.basePath);
  }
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
