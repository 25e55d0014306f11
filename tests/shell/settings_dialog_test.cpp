// The display-settings dialog over a catalogue each test writes: what every
// list offers, which lists each choice refills, and what OK and Cancel hand
// back. The dialog is real (its window and controls on the display); the
// tests act when its loop goes idle.
#include "shell/settings_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shell/settings_dialog_entry.h"
#include "tests/shell/dialog_driver.h"
#include "tests/shell/test_catalog.h"

namespace {

using shell_test::ChooseItem;
using shell_test::Click;
using shell_test::DialogDriver;
using shell_test::DialogStep;
using shell_test::IsChecked;
using shell_test::IsEnabled;
using shell_test::Items;
using shell_test::PostButton;
using shell_test::RefillCounter;
using shell_test::Selected;
using Texts = std::vector<std::string>;

// Runs the dialog over a small hand-written catalogue and plays the user through steps that run
// one at a time when its loop goes idle. A step usually checks the lists and then makes a choice,
// and the next step sees what that choice refilled. Run copies the dialog's working settings into
// edited after it closes, while two tests near the end go through RunDisplaySettingsDialog to
// check what the caller gets back. The settings point into the catalogue, so the tests compare
// combinations by address.
constexpr D3DFORMAT X8 = D3DFMT_X8R8G8B8;
constexpr D3DFORMAT A8 = D3DFMT_A8R8G8B8;
constexpr D3DFORMAT R5 = D3DFMT_R5G6B5;
// Sample counts are the enum's own values, so the cast gives the type that the dialog shows as
// D3DMULTISAMPLE_2_SAMPLES.
constexpr auto TwoSamples = static_cast<D3DMULTISAMPLE_TYPE>(2);
constexpr auto FourSamples = static_cast<D3DMULTISAMPLE_TYPE>(4);

// The eleven lists the refill test watches; a list missing here would go unnoticed if a choice
// refilled it by mistake.
const std::vector<int> kLists = {ControlDisplayAdapter,     ControlRenderDevice,    ControlAdapterFormat,
                                 ControlResolution,         ControlRefreshRate,     ControlBackBufferFormat,
                                 ControlDepthStencilFormat, ControlMultisampleType, ControlMultisampleQuality,
                                 ControlVertexProcessing,   ControlPresentInterval};

// One adapter with a hardware device: full screen in X8R8G8B8 (two back
// buffers) and R5G6B5, and a window on an X8R8G8B8 desktop of 1024 by 768.
class SettingsDialogTest : public ::testing::Test {
 protected:
  SettingsDialogTest() {
    // The rates differ by both size and format: 640 by 480 has 60 and 75 Hz in X8 but only 60 in
    // R5, while 800 by 600 has 60 in X8 but 60 and 85 in R5. A rate list built from the wrong
    // modes therefore shows.
    adapter = shell_test::AddAdapter(&catalog, 0, "Test Adapter",
                                     {{640, 480, 60, X8},
                                      {640, 480, 75, X8},
                                      {800, 600, 60, X8},
                                      {1024, 768, 60, X8},
                                      {640, 480, 60, R5},
                                      {800, 600, 60, R5},
                                      {800, 600, 85, R5}});
    device = shell_test::AddDevice(adapter, D3DDEVTYPE_HAL);
    // Two samples come with 3 quality levels, offered as 0, 1 and 2. The same type is listed as
    // conflicting with D3DFMT_D24S8, so it may be offered only while the depth format is
    // D3DFMT_D16.
    fullscreenX8 = shell_test::AddCombo(device, {X8,
                                                 X8,
                                                 false,
                                                 {D3DFMT_D16, D3DFMT_D24S8},
                                                 {{D3DMULTISAMPLE_NONE, 1}, {TwoSamples, 3}},
                                                 {{D3DFMT_D24S8, TwoSamples}},
                                                 {VertexProcessingPure, VertexProcessingSoftware},
                                                 {D3DPRESENT_INTERVAL_DEFAULT, D3DPRESENT_INTERVAL_ONE}});
    // Shares the adapter format with the combination above but allows a single depth format,
    // vertex processing kind and present interval, so switching to this back buffer forces those
    // settings to known values.
    shell_test::AddCombo(device, {X8,
                                  A8,
                                  false,
                                  {D3DFMT_D24S8},
                                  {{D3DMULTISAMPLE_NONE, 1}},
                                  {},
                                  {VertexProcessingSoftware},
                                  {D3DPRESENT_INTERVAL_IMMEDIATE}});
    shell_test::AddCombo(device, {R5,
                                  R5,
                                  false,
                                  {D3DFMT_D16},
                                  {{D3DMULTISAMPLE_NONE, 1}},
                                  {},
                                  {VertexProcessingHardware},
                                  {D3DPRESENT_INTERVAL_DEFAULT}});
    // Here two samples have no depth conflict, and four samples have 0 quality levels, which
    // leaves the quality list with nothing to show.
    windowedX8 =
        shell_test::AddCombo(device, {X8,
                                      X8,
                                      true,
                                      {D3DFMT_D16, D3DFMT_D24S8},
                                      {{D3DMULTISAMPLE_NONE, 1}, {TwoSamples, 3}, {FourSamples, 0}},
                                      {},
                                      {VertexProcessingPure, VertexProcessingHardware, VertexProcessingSoftware},
                                      {D3DPRESENT_INTERVAL_IMMEDIATE, D3DPRESENT_INTERVAL_DEFAULT}});
    catalog.wantsDepthBuffer = true;
    settings.windowed = true;
    // The window uses the desktop mode with a refresh rate of 0, which the dialog shows as
    // "Default Rate". The full-screen choice below starts at 800 by 600, neither the first nor the
    // last size, so a selection that fell back to an end of the list would be noticed.
    settings.windowedChoice = shell_test::ChoiceOf(adapter, device, windowedX8, {1024, 768, 0, X8});
    settings.fullscreenChoice = shell_test::ChoiceOf(adapter, device, fullscreenX8, {800, 600, 60, X8});
    owner = shell_test::CreateOwnerWindow();
  }
  ~SettingsDialogTest() override { DestroyWindow(owner); }

  // Runs the dialog over the settings with the steps; its result.
  int Run(std::vector<DialogStep> steps) {
    // The driver has to be in place before RunModal, which does not return until the dialog
    // closes; that is why each list of steps ends by closing it.
    DialogDriver driver(owner, std::move(steps));
    DisplaySettingsDialog dialog(&catalog, &settings);
    const int result = dialog.RunModal(owner);
    // Copies the working settings whatever the result, so edited does not show by itself that OK
    // was pressed; tests that care check the result too.
    dialog.CopyOutSettings(&edited);
    return result;
  }

  // Owns the records that the pointers and both settings below refer to, so it is declared first
  // and destroyed last.
  DeviceCatalog catalog;
  AdapterRecord* adapter;
  DeviceRecord* device;
  FormatCombo* fullscreenX8;
  FormatCombo* windowedX8;
  VideoSettings settings;
  VideoSettings edited;
  HWND owner = nullptr;
};

// Does nothing but the click, so that the refills it causes are finished before the next step
// looks at the lists.
DialogStep ToFullscreen() {
  return [](HWND dialog) { Click(dialog, ControlFullscreen); };
}

TEST_F(SettingsDialogTest, OpensWindowedWithTheDesktopModeShownFixed) {
  const int result = Run({[](HWND dialog) {
    EXPECT_EQ(Items(dialog, ControlDisplayAdapter), Texts{"Test Adapter"});
    EXPECT_EQ(Items(dialog, ControlRenderDevice), Texts{"D3DDEVTYPE_HAL"});
    EXPECT_FALSE(IsEnabled(dialog, ControlDisplayAdapter));
    EXPECT_FALSE(IsEnabled(dialog, ControlRenderDevice));
    EXPECT_TRUE(IsChecked(dialog, ControlWindowed));
    EXPECT_FALSE(IsChecked(dialog, ControlFullscreen));
    EXPECT_TRUE(IsEnabled(dialog, ControlFullscreen));
    EXPECT_EQ(Items(dialog, ControlAdapterFormat), Texts{"D3DFMT_X8R8G8B8"});
    EXPECT_EQ(Items(dialog, ControlResolution), Texts{"1024 by 768"});
    EXPECT_EQ(Items(dialog, ControlRefreshRate), Texts{"Default Rate"});
    // The three mode lists are disabled in a window but still have a selection, so the user can
    // read the desktop mode without changing it.
    for (int id : {ControlAdapterFormat, ControlResolution, ControlRefreshRate}) {
      EXPECT_FALSE(IsEnabled(dialog, id)) << id;
      EXPECT_FALSE(Selected(dialog, id).empty()) << id;
    }
    EXPECT_EQ(Items(dialog, ControlBackBufferFormat), Texts{"D3DFMT_X8R8G8B8"});
    EXPECT_EQ(Items(dialog, ControlDepthStencilFormat), (Texts{"D3DFMT_D16", "D3DFMT_D24S8"}));
    EXPECT_EQ(Selected(dialog, ControlDepthStencilFormat), "D3DFMT_D16");
    EXPECT_EQ(Items(dialog, ControlMultisampleType),
              (Texts{"D3DMULTISAMPLE_NONE", "D3DMULTISAMPLE_2_SAMPLES", "D3DMULTISAMPLE_4_SAMPLES"}));
    // Without multisampling there is 1 quality level, which gives the single entry 0.
    EXPECT_EQ(Items(dialog, ControlMultisampleQuality), Texts{"0"});
    EXPECT_EQ(Items(dialog, ControlVertexProcessing), (Texts{"PURE_HARDWARE_VP", "HARDWARE_VP", "SOFTWARE_VP"}));
    EXPECT_EQ(Items(dialog, ControlPresentInterval),
              (Texts{"D3DPRESENT_INTERVAL_IMMEDIATE", "D3DPRESENT_INTERVAL_DEFAULT"}));
    // The selection is the first interval of the combination, in the catalogue's order and not
    // sorted by value.
    EXPECT_EQ(Selected(dialog, ControlPresentInterval), "D3DPRESENT_INTERVAL_IMMEDIATE");
    PostButton(dialog, IDCANCEL);
  }});
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(SettingsDialogTest, TheOwnerIsDisabledButKeepsPaintingWhileTheDialogIsOpen) {
  int paintsBefore = 0;
  const int result = Run({[&](HWND) {
                            EXPECT_FALSE(IsWindowEnabled(owner));
                            // The count is taken before the owner is invalidated, and the next
                            // step compares against it. That step runs after the modal loop has
                            // had the chance to deliver the paint message, which a disabled window
                            // still receives.
                            paintsBefore = shell_test::OwnerPaints();
                            InvalidateRect(owner, nullptr, FALSE);
                          },
                          [&](HWND dialog) {
                            EXPECT_GT(shell_test::OwnerPaints(), paintsBefore);
                            PostButton(dialog, IDCANCEL);
                          }});
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(SettingsDialogTest, FullscreenOffersEachFormatOnceTheSizesOfItsModesAndTheRatesOfTheSize) {
  const int result =
      Run({ToFullscreen(),
           [](HWND dialog) {
             // Three full-screen combinations give two entries, because two of them share
             // X8R8G8B8.
             EXPECT_EQ(Items(dialog, ControlAdapterFormat), (Texts{"D3DFMT_X8R8G8B8", "D3DFMT_R5G6B5"}));
             EXPECT_EQ(Selected(dialog, ControlAdapterFormat), "D3DFMT_X8R8G8B8");
             EXPECT_EQ(Items(dialog, ControlResolution), (Texts{"640 by 480", "800 by 600", "1024 by 768"}));
             EXPECT_EQ(Selected(dialog, ControlResolution), "800 by 600");
             // The size 800 by 600 also has an 85 Hz mode, but in R5G6B5, so it must not appear
             // here.
             EXPECT_EQ(Items(dialog, ControlRefreshRate), Texts{"60 Hz"});
             EXPECT_EQ(Items(dialog, ControlBackBufferFormat), (Texts{"D3DFMT_X8R8G8B8", "D3DFMT_A8R8G8B8"}));
             for (int id : {ControlAdapterFormat, ControlResolution, ControlRefreshRate}) {
               EXPECT_TRUE(IsEnabled(dialog, id)) << id;
             }
             ChooseItem(dialog, ControlResolution, "640 by 480");
           },
           [](HWND dialog) {
             EXPECT_EQ(Items(dialog, ControlRefreshRate), (Texts{"60 Hz", "75 Hz"}));
             EXPECT_EQ(Selected(dialog, ControlRefreshRate), "60 Hz");
             ChooseItem(dialog, ControlAdapterFormat, "D3DFMT_R5G6B5");
           },
           [](HWND dialog) {
             EXPECT_EQ(Items(dialog, ControlResolution), (Texts{"640 by 480", "800 by 600"}));
             // The size chosen in the previous step exists in the new format as well, so it stays
             // selected.
             EXPECT_EQ(Selected(dialog, ControlResolution), "640 by 480");
             ChooseItem(dialog, ControlResolution, "800 by 600");
           },
           [](HWND dialog) {
             EXPECT_EQ(Items(dialog, ControlRefreshRate), (Texts{"60 Hz", "85 Hz"}));
             ChooseItem(dialog, ControlRefreshRate, "85 Hz");
             PostButton(dialog, IDOK);
           }});
  EXPECT_EQ(result, IDOK);
  EXPECT_FALSE(edited.windowed);
  // Each part of this mode was chosen in a different step; 85 Hz exists only for this size in
  // R5G6B5, so the three values have to agree.
  const D3DDISPLAYMODE& mode = edited.fullscreenChoice.displayMode;
  EXPECT_EQ(std::vector<UINT>({mode.Width, mode.Height, mode.RefreshRate}), std::vector<UINT>({800, 600, 85}));
  EXPECT_EQ(mode.Format, R5);
  EXPECT_EQ(edited.fullscreenChoice.combo->adapterFormat, R5);
}

TEST_F(SettingsDialogTest, EachChoiceRefillsExactlyTheListsBelowIt) {
  // One choice to make and the exact set of lists it may refill; a refill too many fails just as a
  // missing one does.
  struct Case {
    int list;
    std::string item;
    std::set<int> refilled;
  };
  // These five depend on the format combination. A new back buffer refills them, and a new adapter
  // format refills them together with the size, rate and back buffer lists, eight in all.
  const std::set<int> deviceLists = {ControlDepthStencilFormat, ControlMultisampleType, ControlMultisampleQuality,
                                     ControlVertexProcessing, ControlPresentInterval};
  std::set<int> belowFormat = deviceLists;
  belowFormat.insert({ControlResolution, ControlRefreshRate, ControlBackBufferFormat});
  const Case cases[] = {
      {ControlAdapterFormat, "D3DFMT_R5G6B5", belowFormat},
      {ControlResolution, "1024 by 768", {ControlRefreshRate}},
      {ControlRefreshRate, "60 Hz", {}},
      {ControlBackBufferFormat, "D3DFMT_A8R8G8B8", deviceLists},
      {ControlDepthStencilFormat, "D3DFMT_D24S8", {ControlMultisampleType, ControlMultisampleQuality}},
      {ControlMultisampleType, "D3DMULTISAMPLE_2_SAMPLES", {ControlMultisampleQuality}},
      {ControlMultisampleQuality, "0", {}},
      {ControlVertexProcessing, "SOFTWARE_VP", {}},
      {ControlPresentInterval, "D3DPRESENT_INTERVAL_ONE", {}},
  };
  for (const Case& c : cases) {
    // Lives outside the steps because one step creates it and the next reads it. It is created
    // only after the switch to full screen, so the refills of that switch are not counted.
    std::unique_ptr<RefillCounter> counter;
    const int result = Run({ToFullscreen(),
                            [&](HWND dialog) {
                              counter = std::make_unique<RefillCounter>(dialog, kLists);
                              ChooseItem(dialog, c.list, c.item);
                            },
                            [&](HWND dialog) {
                              EXPECT_EQ(counter->Refilled(), c.refilled) << "choosing " << c.item;
                              // Removed while the dialog and its lists still exist, before OK
                              // closes them.
                              counter.reset();
                              PostButton(dialog, IDOK);
                            }});
    EXPECT_EQ(result, IDOK);
  }
}

TEST_F(SettingsDialogTest, AMultisampleTypeThatFailsWithTheDepthFormatIsNotOffered) {
  Run({ToFullscreen(),
       [](HWND dialog) {
         // The selected depth format is D3DFMT_D16, which has no conflict, so two samples are
         // still offered.
         EXPECT_EQ(Items(dialog, ControlMultisampleType), (Texts{"D3DMULTISAMPLE_NONE", "D3DMULTISAMPLE_2_SAMPLES"}));
         ChooseItem(dialog, ControlMultisampleType, "D3DMULTISAMPLE_2_SAMPLES");
       },
       [](HWND dialog) {
         EXPECT_EQ(Items(dialog, ControlMultisampleQuality), (Texts{"0", "1", "2"}));
         ChooseItem(dialog, ControlDepthStencilFormat, "D3DFMT_D24S8");
       },
       [](HWND dialog) {
         // D3DFMT_D24S8 conflicts with two samples, so the type chosen a step earlier disappears
         // and the setting has to return to none.
         EXPECT_EQ(Items(dialog, ControlMultisampleType), Texts{"D3DMULTISAMPLE_NONE"});
         PostButton(dialog, IDOK);
       }});
  EXPECT_EQ(edited.fullscreenChoice.depthFormat, D3DFMT_D24S8);
  EXPECT_EQ(edited.fullscreenChoice.multisampleType, D3DMULTISAMPLE_NONE);
}

// Starts from quality 2 of two samples and moves to four samples, which has no levels. The list
// becomes empty, and with nothing to select the stored 2 stays in the settings beside the new
// type.
TEST_F(SettingsDialogTest, ATypeWithoutQualityLevelsLeavesTheQualityAsItWas) {
  settings.windowedChoice.multisampleType = TwoSamples;
  settings.windowedChoice.multisampleQuality = 2;
  Run({[](HWND dialog) {
         EXPECT_EQ(Items(dialog, ControlMultisampleQuality), (Texts{"0", "1", "2"}));
         EXPECT_EQ(Selected(dialog, ControlMultisampleQuality), "2");
         ChooseItem(dialog, ControlMultisampleType, "D3DMULTISAMPLE_4_SAMPLES");
       },
       [](HWND dialog) {
         EXPECT_TRUE(Items(dialog, ControlMultisampleQuality).empty());
         PostButton(dialog, IDOK);
       }});
  EXPECT_EQ(edited.windowedChoice.multisampleType, FourSamples);
  EXPECT_EQ(edited.windowedChoice.multisampleQuality, 2u);
}

// The dialog edits a windowed and a full-screen choice side by side. Going back to the window must
// change which of them is current without losing what was picked for the other.
TEST_F(SettingsDialogTest, OkAfterFullscreenAndBackIsWindowedAndKeepsWhatTheFullscreenHalfGot) {
  const int result =
      Run({ToFullscreen(), [](HWND dialog) { ChooseItem(dialog, ControlResolution, "1024 by 768"); },
           [](HWND dialog) { ChooseItem(dialog, ControlBackBufferFormat, "D3DFMT_A8R8G8B8"); },
           [](HWND dialog) { ChooseItem(dialog, ControlPresentInterval, "D3DPRESENT_INTERVAL_IMMEDIATE"); },
           [](HWND dialog) { Click(dialog, ControlWindowed); },
           [](HWND dialog) {
             // The chosen full-screen size equals the desktop size, so the text alone would not
             // tell the two apart; the disabled list shows that this is the windowed view.
             EXPECT_EQ(Items(dialog, ControlResolution), Texts{"1024 by 768"});
             EXPECT_FALSE(IsEnabled(dialog, ControlResolution));
             PostButton(dialog, IDOK);
           }});
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(edited.windowed);
  EXPECT_EQ(edited.windowedChoice.combo, windowedX8);
  const VideoChoice& fullscreen = edited.fullscreenChoice;
  EXPECT_EQ(fullscreen.displayMode.Width, 1024u);
  EXPECT_EQ(fullscreen.displayMode.Height, 768u);
  EXPECT_EQ(fullscreen.combo->backBufferFormat, A8);
  // Never chosen in a step: it follows from the A8R8G8B8 back buffer, whose only depth format this
  // is.
  EXPECT_EQ(fullscreen.depthFormat, D3DFMT_D24S8);
  EXPECT_EQ(fullscreen.presentInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
}

TEST_F(SettingsDialogTest, CancelAndTheCloseBoxKeepTheCallersSettings) {
  // Moves the working copy away from the caller's settings in two ways, so that a cancel which
  // wrote anything back would show.
  const DialogStep changeEverything[] = {ToFullscreen(),
                                         [](HWND dialog) { ChooseItem(dialog, ControlResolution, "640 by 480"); }};
  // The Cancel button and the window's close command take different messages, and both have to end
  // as IDCANCEL.
  const DialogStep endings[] = {[](HWND dialog) { PostButton(dialog, IDCANCEL); },
                                [](HWND dialog) { PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }};
  for (const DialogStep& ending : endings) {
    // A new copy for each ending, so that a change made by the first could not affect the second.
    VideoSettings kept = settings;
    DialogDriver driver(owner, {changeEverything[0], changeEverything[1], ending});
    EXPECT_EQ(RunDisplaySettingsDialog(owner, &catalog, &kept), IDCANCEL);
    EXPECT_TRUE(kept.windowed);
    EXPECT_EQ(kept.fullscreenChoice.displayMode.Width, 800u);
    EXPECT_EQ(kept.windowedChoice.combo, windowedX8);
  }
}

TEST_F(SettingsDialogTest, OkHandsBackTheWorkingCopy) {
  VideoSettings chosen = settings;
  // The choice and OK share one step: OK is posted, so it is handled after the choice has been
  // made.
  DialogDriver driver(owner, {ToFullscreen(), [](HWND dialog) {
                                ChooseItem(dialog, ControlResolution, "640 by 480");
                                PostButton(dialog, IDOK);
                              }});
  EXPECT_EQ(RunDisplaySettingsDialog(owner, &catalog, &chosen), IDOK);
  EXPECT_FALSE(chosen.windowed);
  EXPECT_EQ(chosen.fullscreenChoice.displayMode.Width, 640u);
  // The size changed but the formats did not, so the choice must still point to the same catalogue
  // entry.
  EXPECT_EQ(chosen.fullscreenChoice.combo, fullscreenX8);
}

TEST_F(SettingsDialogTest, TheScreenModeButtonsFollowWhatTheDeviceOffers) {
  // A second adapter, current, whose device has full-screen combinations only.
  AdapterRecord* second = shell_test::AddAdapter(&catalog, 1, "Test Adapter", {{640, 480, 60, X8}});
  DeviceRecord* reference = shell_test::AddDevice(second, D3DDEVTYPE_REF);
  FormatCombo* only = shell_test::AddCombo(reference, {X8,
                                                       X8,
                                                       false,
                                                       {D3DFMT_D16},
                                                       {{D3DMULTISAMPLE_NONE, 1}},
                                                       {},
                                                       {VertexProcessingSoftware},
                                                       {D3DPRESENT_INTERVAL_DEFAULT}});
  // The windowed choice deliberately points to a full-screen combination with settings.windowed
  // still true, so the dialog has to switch to full screen by itself when it opens.
  settings.windowedChoice = shell_test::ChoiceOf(second, reference, only, {1024, 768, 0, X8});
  settings.fullscreenChoice = settings.windowedChoice;
  Run({[](HWND dialog) {
    EXPECT_EQ(Items(dialog, ControlDisplayAdapter), (Texts{"Test Adapter", "Test Adapter"}));
    // Both adapters have the same name, so the selected text could not tell them apart; index 1 is
    // the second one.
    EXPECT_EQ(SendDlgItemMessage(dialog, ControlDisplayAdapter, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Items(dialog, ControlRenderDevice), Texts{"D3DDEVTYPE_REF"});
    EXPECT_FALSE(IsEnabled(dialog, ControlWindowed));
    EXPECT_TRUE(IsChecked(dialog, ControlFullscreen));
    // The saved 1024 by 768 is not among this adapter's modes, so only the size it does have is
    // listed.
    EXPECT_EQ(Items(dialog, ControlResolution), Texts{"640 by 480"});
    PostButton(dialog, IDOK);
  }});
  EXPECT_FALSE(edited.windowed);
  EXPECT_EQ(edited.fullscreenChoice.adapter, second);
}

TEST_F(SettingsDialogTest, WithoutADepthBufferTheDepthListSaysSoAndIsDisabled) {
  catalog.wantsDepthBuffer = false;
  // Not the first depth format of the combination, so a dialog that reset the unused setting to
  // the first entry would be caught by the last check.
  settings.windowedChoice.depthFormat = D3DFMT_D24S8;
  Run({[](HWND dialog) {
    EXPECT_EQ(Items(dialog, ControlDepthStencilFormat), Texts{"(not used)"});
    EXPECT_FALSE(IsEnabled(dialog, ControlDepthStencilFormat));
    PostButton(dialog, IDOK);
  }});
  // The placeholder text stands for no format, so OK must hand the stored one back unchanged.
  EXPECT_EQ(edited.windowedChoice.depthFormat, D3DFMT_D24S8);
}

}  // namespace
