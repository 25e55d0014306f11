// COM start-up counting per thread, and the class table behind CoCreateInstance.
#include <mutex>
#include <vector>

#include "win_com.h"

namespace {

// Keeps one process-wide list pairing class ids with makers, guarded by a mutex, and a separate
// start-up count for each thread. RegisterComClass adds or replaces a pair; CoCreateInstance
// refuses a thread whose count is zero, then looks the maker up and lets it build the object.
struct ComClass {
  CLSID clsid;
  ComClassMaker make;
};

// A function-local table, so classes registered from other libraries' static
// initialisers never see it unconstructed.
std::vector<ComClass>& ClassTable() {
  static std::vector<ComClass> table;
  return table;
}

std::mutex& ClassTableLock() {
  static std::mutex lock;
  return lock;
}

ComClassMaker FindClass(REFCLSID clsid) {
  std::lock_guard<std::mutex> hold(ClassTableLock());
  for (const ComClass& entry : ClassTable()) {
    if (entry.clsid == clsid) return entry.make;
  }
  return nullptr;
}

thread_local int initializeCount = 0;

}  // namespace

HRESULT CoInitialize(LPVOID) {
  // The count rises even when S_FALSE comes back, so after two calls one CoUninitialize leaves 1
  // and the thread can still create objects.
  return initializeCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  if (initializeCount > 0) --initializeCount;
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (initializeCount == 0) return CO_E_NOTINITIALIZED;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  // FindClass hands back a copy and drops the lock, so a maker may itself register or create
  // classes without blocking on the non-recursive mutex.
  const ComClassMaker make = FindClass(clsid);
  if (make == nullptr || (context & CLSCTX_INPROC) == 0) return REGDB_E_CLASSNOTREG;
  return make(iid, object);
}

bool RegisterComClass(REFCLSID clsid, ComClassMaker make) {
  std::lock_guard<std::mutex> hold(ClassTableLock());
  for (ComClass& entry : ClassTable()) {
    if (entry.clsid == clsid) {
      entry.make = make;
      return true;
    }
  }
  ClassTable().push_back({clsid, make});
  return true;
}
