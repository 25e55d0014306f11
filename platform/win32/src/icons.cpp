// Icons: BMP images stored as icon-group resources, shown as the window's
// icon by SDL.
#include "user_local.h"

HICON LoadIconA(HINSTANCE instance, LPCSTR iconName) {
  HRSRC resource = FindResourceA(instance, iconName, RT_GROUP_ICON);
  if (resource == nullptr) return nullptr;
  const void* data = LockResource(LoadResource(instance, resource));
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(SizeofResource(instance, resource)));
  SDL_Surface* image = stream != nullptr ? SDL_LoadBMP_RW(stream, 1) : nullptr;
  if (image == nullptr) {
    SDL_Log("icon resource is not a BMP image: %s", SDL_GetError());
    return nullptr;
  }
  auto* icon = new HICON__;
  icon->image = image;
  return icon;
}

BOOL DestroyIcon(HICON icon) {
  if (icon == nullptr || icon->image == nullptr) return FALSE;
  SDL_FreeSurface(icon->image);
  delete icon;
  return TRUE;
}
