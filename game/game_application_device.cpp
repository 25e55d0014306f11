// The game application's device objects: the font texture, the models and
// the texture groups that live as long as the device, and the fixed device
// state that every creation and reset puts back.
#include "game/fixed_device_state.h"
#include "game/game_application.h"
#include "media/skinned_model.h"
#include "media/texture_font.h"

// A model or texture group that fails to load leaves its slot empty; the game draws on without it.
HRESULT GameApplication::CreateDeviceObjects() {
  const HRESULT fontResult = font->CreateDeviceObjects(device);
  if (FAILED(fontResult)) return fontResult;
  for (MeshSlot slot : MeshLoadOrder) {
    meshTable.models[slot] = new SkinnedModel;
    meshTable.models[slot]->LoadFromFile(device, deviceCaps, MeshFiles[slot]);
  }
  textureBank.InitGroups(TextureGroupCount, device);
  for (TextureGroup group : TextureLoadOrder) {
    const TextureGroupInfo& info = TextureGroups[group];
    textureBank.LoadGroup(group, info.frameCount, info.quadCapacity, info.basePath);
  }
  return S_OK;
}

HRESULT GameApplication::RestoreVolatileObjects() {
  SetFixedDeviceState(device, backBufferDesc.Width, backBufferDesc.Height);
  font->RestoreVolatileObjects();
  return S_OK;
}

HRESULT GameApplication::ReleaseVolatileObjects() {
  font->ReleaseVolatileObjects();
  return S_OK;
}

HRESULT GameApplication::DestroyDeviceObjects() {
  font->DestroyDeviceObjects();
  for (SkinnedModel*& model : meshTable.models) {
    if (model == nullptr) continue;
    model->ReleaseHierarchy();
    delete model;
    model = nullptr;
  }
  textureBank.ReleaseGroups();
  return S_OK;
}
