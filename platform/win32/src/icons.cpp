// Icons: BMP images stored as icon-group resources, shown as the window's
// icon by SDL. As on Windows, an icon loaded from a resource is shared: every
// load of the same resource gives the same icon, which lives until the
// program ends and is freed then.
#include <memory>
#include <vector>

#include "user_local.h"

namespace {

struct IconImageDeleter {
  void operator()(HICON__* icon) const {
    SDL_FreeSurface(icon->image);
    delete icon;
  }
};

struct SharedIcon {
  HRSRC resource;
  std::unique_ptr<HICON__, IconImageDeleter> icon;
};

std::vector<SharedIcon>& SharedIcons() {
  static std::vector<SharedIcon> icons;
  return icons;
}

HICON LoadSharedIcon(HINSTANCE instance, HRSRC resource) {
  const void* data = LockResource(LoadResource(instance, resource));
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(SizeofResource(instance, resource)));
  SDL_Surface* image = stream != nullptr ? SDL_LoadBMP_RW(stream, 1) : nullptr;
  if (image == nullptr) {
    SDL_Log("icon resource is not a BMP image: %s", SDL_GetError());
    return nullptr;
  }
  auto* icon = new HICON__;
  icon->image = image;
  SharedIcons().push_back(SharedIcon{resource, std::unique_ptr<HICON__, IconImageDeleter>(icon)});
  return icon;
}

}  // namespace

HICON LoadIconA(HINSTANCE instance, LPCSTR iconName) {
  HRSRC resource = FindResourceA(instance, iconName, RT_GROUP_ICON);
  if (resource == nullptr) return nullptr;
  for (const SharedIcon& shared : SharedIcons()) {
    if (shared.resource == resource) return shared.icon.get();
  }
  return LoadSharedIcon(instance, resource);
}

// Every icon is a shared one, which stays for the rest of the run: a window
// class may still show it.
BOOL DestroyIcon(HICON icon) { return icon != nullptr && icon->image != nullptr ? TRUE : FALSE; }
