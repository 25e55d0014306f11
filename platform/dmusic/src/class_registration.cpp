// The two creatable classes and their entries in the COM class table. The
// class identifiers are defined here, beside the registration, so any program
// that names them links the registration in.
#include "dmusic_local.h"

const CLSID CLSID_DirectMusicLoader = {0x5D1A7C20, 0x93E2, 0x4C1F, {0xA1, 0x6B, 0x2E, 0x40, 0x8C, 0x11, 0x3A, 0x20}};
const CLSID CLSID_DirectMusicPerformance = {0x5D1A7C21, 0x93E2, 0x4C1F, {0xA1, 0x6B, 0x2E, 0x40, 0x8C, 0x11, 0x3A, 0x21}};

namespace dmusic {
namespace {

template <class Class>
HRESULT MakeObject(REFIID iid, void** object) {
  auto* made = new Class();
  const HRESULT answer = made->QueryInterface(iid, object);
  made->Release();
  return answer;
}

const bool classesRegistered = RegisterComClass(CLSID_DirectMusicLoader, MakeObject<Loader>) &&
                               RegisterComClass(CLSID_DirectMusicPerformance, MakeObject<Performance>);

}  // namespace
}  // namespace dmusic
