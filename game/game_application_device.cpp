// The game application's device objects: the font texture, the models and
// the texture groups that live as long as the device, and the fixed device
// state that every creation and reset puts back.
#include "game/device_media.h"
#include "game/fixed_device_state.h"
#include "game/game_application.h"
#include "media/texture_font.h"

HRESULT GameApplication::CreateDeviceObjects() {
  const HRESULT fontResult = font->CreateDeviceObjects(device);
  if (FAILED(fontResult)) return fontResult;
  LoadDeviceMedia(device, deviceCaps, &meshTable, &textureBank);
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
  ReleaseDeviceMedia(&meshTable, &textureBank);
  return S_OK;
}
