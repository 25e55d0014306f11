// Accelerator table 113 from the program's resources turns Alt+Enter, Esc
// and Alt+X into the two window commands; the keys come as SDL events.
#include <SDL.h>
#include <gtest/gtest.h>

#include "sdl_window_bridge.h"
#include "window_fixture.h"

namespace {

constexpr WORD kToggleWindowed = 40003;
constexpr WORD kQuit = 40006;

struct Stroke {
  SDL_Scancode key;
  bool alt;
  bool shift;
};

// Each test gets a new window and the loaded table. Keys are pushed as SDL events, RunLoop passes
// them through the table to the window, and the fixture's log then shows which commands and key
// messages came out.
class AcceleratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = fixture_.Create();
    ASSERT_NE(window_, nullptr);
    table_ = LoadAccelerators(GetModuleHandle(nullptr), MAKEINTRESOURCE(113));
    ASSERT_NE(table_, nullptr);
    fixture_.handlers[WM_COMMAND] = [](HWND, WPARAM, LPARAM) { return LRESULT{0}; };
    // Creating the window leaves messages behind; they are run and dropped from the log so that a
    // test sees only what its own keys cause.
    RunLoop();
    fixture_.log.clear();
  }

  void TearDown() override { EXPECT_TRUE(DestroyAcceleratorTable(table_)); }

  void PushKey(SDL_Scancode key, bool down, Uint16 mod) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // The event has to name the SDL window behind the handle, since that is how it finds its way
    // to this window.
    event.key.windowID = SDL_GetWindowID(SdlWindowFromHwnd(window_));
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    event.key.keysym.mod = mod;
    // A result of 1 means queued; 0 means an event filter dropped it. A failed assertion here
    // leaves only this helper, and the test goes on.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  // Presses and releases the key with its modifiers held around it.
  void PushStroke(const Stroke& stroke) {
    Uint16 mod = KMOD_NONE;
    // The modifier state is updated within the call, so a modifier's press already carries its own
    // bit and its release no longer does. For Alt+Shift+Enter the states are shift, both, both,
    // both, shift, none.
    if (stroke.shift) PushKey(SDL_SCANCODE_LSHIFT, true, mod |= KMOD_LSHIFT);
    if (stroke.alt) PushKey(SDL_SCANCODE_LALT, true, mod |= KMOD_LALT);
    PushKey(stroke.key, true, mod);
    PushKey(stroke.key, false, mod);
    if (stroke.alt) PushKey(SDL_SCANCODE_LALT, false, mod &= ~KMOD_LALT);
    if (stroke.shift) PushKey(SDL_SCANCODE_LSHIFT, false, mod &= ~KMOD_LSHIFT);
  }

  void RunLoop() { fixture_.DrainWithAccelerators(window_, table_); }

  std::vector<WORD> Commands() const {
    for (const RecordedMessage& entry : fixture_.Only({WM_COMMAND})) {
      // A high word of 1 marks a command from an accelerator; one from a menu has 0.
      EXPECT_EQ(HIWORD(entry.wParam), 1) << "accelerators say so in the high word";
    }
    return fixture_.CommandIds();
  }

  WindowFixture fixture_;
  HWND window_ = nullptr;
  HACCEL table_ = nullptr;
};

TEST_F(AcceleratorTest, SyntheticKeysBecomeTheWindowCommands) {
  struct Case {
    const char* name;
    Stroke stroke;
    std::vector<WORD> commands;
  };
  // The modifiers must match exactly: an extra Shift stops both Esc and Alt+Enter, and a missing
  // Alt leaves X and Enter as plain keys with no command.
  const Case cases[] = {
      {"Alt+Enter", {SDL_SCANCODE_RETURN, true, false}, {kToggleWindowed}},
      {"Esc", {SDL_SCANCODE_ESCAPE, false, false}, {kQuit}},
      {"Alt+X", {SDL_SCANCODE_X, true, false}, {kQuit}},
      {"X alone is the jump key", {SDL_SCANCODE_X, false, false}, {}},
      {"Enter alone", {SDL_SCANCODE_RETURN, false, false}, {}},
      {"Shift+Esc", {SDL_SCANCODE_ESCAPE, false, true}, {}},
      {"Alt+Shift+Enter", {SDL_SCANCODE_RETURN, true, true}, {}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // Commands are read from the whole log, so those of the case before must go first.
    fixture_.log.clear();
    PushStroke(each.stroke);
    RunLoop();
    EXPECT_EQ(Commands(), each.commands);
  }
}

TEST_F(AcceleratorTest, UntranslatedKeysReachTheWindowAsKeyMessages) {
  PushStroke({SDL_SCANCODE_X, false, false});
  PushStroke({SDL_SCANCODE_RETURN, true, false});
  RunLoop();
  // Key releases are not in this list, so only presses and characters are counted.
  const auto keys = fixture_.Only({WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR});
  // Checked before indexing; the exact count comes later, so a surplus message is reported after
  // the first two are known to be right.
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[0].message, WM_KEYDOWN);
  EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>('X'));
  EXPECT_EQ(keys[1].message, WM_CHAR);
  // The key message carries the capital letter as its key code, while the character is lower case
  // because Shift is up.
  EXPECT_EQ(keys[1].wParam, static_cast<WPARAM>('x'));
  // Alt itself arrives as a system key; the translated Enter does not arrive.
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[2].message, WM_SYSKEYDOWN);
  EXPECT_EQ(keys[2].wParam, VK_MENU);
}

TEST(AcceleratorTableTest, TablesBuiltInCodeAndBadHandles) {
  ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'S', 7}};
  HACCEL table = CreateAcceleratorTable(entries, 1);
  ASSERT_NE(table, nullptr);
  // A table without entries is refused, even though the pointer is good.
  EXPECT_EQ(CreateAcceleratorTable(entries, 0), nullptr);
  EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(999)), nullptr);
  // A zeroed message is no key message, so a valid table has nothing to translate.
  MSG message{};
  EXPECT_EQ(TranslateAccelerator(nullptr, table, &message), 0);
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  EXPECT_FALSE(DestroyAcceleratorTable(table));
}

}  // namespace
