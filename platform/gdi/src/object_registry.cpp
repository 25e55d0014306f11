// The live objects and contexts, and selecting and deleting objects.
#include <algorithm>
#include <vector>

#include "gdi_local.h"

namespace gdi {

namespace {

std::vector<Object*>& LiveObjects() {
  static std::vector<Object*> objects;
  return objects;
}

std::vector<HDC>& LiveContexts() {
  static std::vector<HDC> contexts;
  return contexts;
}

template <class T>
void Erase(std::vector<T>& list, T item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Swaps the context's slot to the new object and returns the old one.
template <class Handle>
Handle Exchange(Handle& slot, Handle object) {
  Handle previous = slot;
  --previous->selections;
  ++object->selections;
  slot = object;
  return previous;
}

}  // namespace

void AddObject(Object* object) { LiveObjects().push_back(object); }

void RemoveObject(Object* object) { Erase(LiveObjects(), object); }

Object* FindObject(HGDIOBJ handle) {
  const auto& objects = LiveObjects();
  const auto found = std::find(objects.begin(), objects.end(), static_cast<Object*>(handle));
  return found != objects.end() ? *found : nullptr;
}

void AddContext(HDC dc) { LiveContexts().push_back(dc); }

void RemoveContext(HDC dc) { Erase(LiveContexts(), dc); }

bool IsLiveContext(HDC dc) {
  const auto& contexts = LiveContexts();
  return dc != nullptr && std::find(contexts.begin(), contexts.end(), dc) != contexts.end();
}

}  // namespace gdi

HGDIOBJ SelectObject(HDC dc, HGDIOBJ handle) {
  gdi::Object* object = gdi::FindObject(handle);
  if (!gdi::IsLiveContext(dc) || object == nullptr) return nullptr;
  if (object->kind == gdi::ObjectKind::Font) return gdi::Exchange(dc->font, static_cast<HFONT>(object));
  // A bitmap belongs to one memory context at a time; windows draw on their own page.
  const auto bitmap = static_cast<HBITMAP>(object);
  if (dc->window != nullptr) return nullptr;
  if (bitmap == dc->bitmap) return bitmap;
  if (bitmap->selections > 0 && !bitmap->stock) return nullptr;
  return gdi::Exchange(dc->bitmap, bitmap);
}

BOOL DeleteObject(HGDIOBJ handle) {
  gdi::Object* object = gdi::FindObject(handle);
  if (object == nullptr || object->stock || object->selections > 0) return FALSE;
  gdi::RemoveObject(object);
  delete object;
  return TRUE;
}
