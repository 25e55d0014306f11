// Takes SDL's events for the message queue. Observers (the input stand-in)
// see each event first.
#include <algorithm>
#include <utility>

#include "user_local.h"

namespace {

using Observer = std::pair<SdlEventObserver, void*>;

std::vector<Observer>& Observers() {
  static std::vector<Observer> observers;
  return observers;
}

void Deliver(const SDL_Event& event) {
  // The loop runs over a copy because an observer may add or remove observers, which would
  // invalidate iterators into the list. One removed meanwhile still gets this event.
  for (const Observer& observer : std::vector<Observer>(Observers())) observer.first(event, observer.second);
  TranslateSdlEvent(event);
}

}  // namespace

void AddSdlEventObserver(SdlEventObserver observer, void* context) {
  if (observer != nullptr) Observers().emplace_back(observer, context);
}

void RemoveSdlEventObserver(SdlEventObserver observer, void* context) {
  auto& observers = Observers();
  // Both function and context must match, and a pair added twice is removed completely.
  observers.erase(std::remove(observers.begin(), observers.end(), Observer{observer, context}), observers.end());
}

void PumpSdlEvents() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Deliver(event);
}

bool WaitForSdlEvent() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  SDL_Event event;
  if (SDL_WaitEvent(&event) == 0) return false;
  // The awaited event has left SDL's queue, so it must be delivered here or it would be lost.
  Deliver(event);
  return true;
}
