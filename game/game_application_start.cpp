// The game application's life outside the frames: what it sets up before the
// window exists, the loading of input and sound once the window is there,
// the loading text painted meanwhile, and the one-time shut-down.
#include "game/game_application.h"

#include "media/audio_engine.h"
#include "media/sound_clip.h"
#include "media/texture_font.h"

namespace {

constexpr char kLoadingText[] = "Loading... Please wait";
constexpr char kSoundResourceType[] = "WAVE";
constexpr DWORD kPerformanceChannels = 128;

void DeleteClips(SoundClip** clips, int count) {
  for (int slot = 0; slot < count; ++slot) {
    delete clips[slot];
    clips[slot] = nullptr;
  }
}

}  // namespace

GameApplication::GameApplication() {
  createWidth = 640;
  createHeight = 480;
  title = "Dravel Karnoby";
  catalog.wantsDepthBuffer = true;
  LoadDisplaySettings();
  font = new TextureFont("Arial", 12, FontBold);
  EnterTitle(0.0f);
}

HRESULT GameApplication::AcceptDevice(const D3DCAPS9&, DWORD, D3DFORMAT) { return S_OK; }

// Input and sound that cannot be opened leave the game silent or deaf, never stopped.
HRESULT GameApplication::InitOnce() {
  SendMessage(window, WM_PAINT, 0, 0);
  OpenInputDevices(window);
  LoadSounds(window);
  loading = 0;
  return S_OK;
}

HRESULT GameApplication::LoadSounds(HWND owner) {
  audioEngine = new AudioEngine;
  const HRESULT opened = audioEngine->OpenAudio(owner, kPerformanceChannels, DMUS_APATH_DYNAMIC_STEREO);
  if (FAILED(opened)) return opened;
  char folder[MAX_PATH] = "";
  const DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
  if (length > 0 && length < MAX_PATH) audioEngine->SetSearchFolder(folder);
  for (SoundSlot slot : SoundLoadOrder) {
    audioEngine->LoadClipFromResource(&soundTable.clips[slot], SoundResourceNames[slot], kSoundResourceType);
  }
  for (int slot = 0; slot < MusicSlotCount; ++slot) {
    SoundClip*& clip = musicTable.clips[slot];
    if (SUCCEEDED(audioEngine->LoadClipFromFile(&clip, MusicFiles[slot]))) clip->SetRepeatCount(DMUS_SEG_REPEAT_INFINITE);
  }
  StopClip(musicTable.clips[MusicStage], 0);
  StopClip(musicTable.clips[MusicBoss], 0);
  // The voice goes in as the primary segment so that it sounds over the layered music.
  PlayClip(musicTable.clips[MusicTitle], DMUS_SEGF_SECONDARY);
  PlayClip(soundTable.clips[SoundTitle], 0);
  return S_OK;
}

// The shell has already closed the device, so the font has nothing left on it.
HRESULT GameApplication::ShutdownOnce() {
  delete font;
  font = nullptr;
  CloseInputDevices();
  // Clips borrow the engine's loader and performance, so they go first.
  DeleteClips(soundTable.clips, SoundSlotCount);
  DeleteClips(musicTable.clips, MusicSlotCount);
  delete audioEngine;
  audioEngine = nullptr;
  return S_OK;
}

LRESULT GameApplication::HandleMessage(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT && loading != 0) PaintLoadingText(target);
  return AppShell::HandleMessage(target, message, wParam, lParam);
}

// Plain GDI in the context's default font: there is no device to draw with yet.
void GameApplication::PaintLoadingText(HWND target) {
  HDC context = GetDC(target);
  if (context == nullptr) return;
  RECT client{};
  GetClientRect(target, &client);
  DrawTextA(context, kLoadingText, -1, &client, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  ReleaseDC(target, context);
}

void GameApplication::SetPaused(bool pause) { AppShell::SetPaused(pause); }
