// The texts of the shell's error boxes and the rule that only the first
// fatal box is ever shown.
#include <gtest/gtest.h>

#include "tests/shell/recording_shell.h"

namespace {

using shell_test::CountBoxes;
using shell_test::FreshProcessState;
using shell_test::RecordingShell;

// Checks the wording chosen for each error code, then how ReportError shows it. The box tests
// capture stderr, where the boxes are printed under their caption, and compare both the text and
// the number of boxes. ReportError is expected to hand back the code it was given, whether or not
// a box appeared.
TEST(ShellErrorText, NamesEachCodeAndFallsBackToTheGenericText) {
  struct Case {
    HRESULT code;
    const char* starts;
  };
  // Two codes share the missing-media text, and the last row is a code with no text of its own, so
  // it must end in the generic one.
  const Case cases[] = {
      {ShellErrorDirect3DInit, "Could not initialize Direct3D. You may\nwant to check"},
      {ShellErrorNoUsableDevice, "Could not find any compatible Direct3D\ndevices."},
      {ShellErrorDeviceStillReferenced, "A D3D object has a non-zero reference\ncount"},
      {ShellErrorMissingMedia, "Could not load required media."},
      {HRESULT_FILE_NOT_FOUND, "Could not load required media."},
      {ShellErrorDeviceReset, "Could not reset the Direct3D device."},
      {ShellErrorReducedReferenceDevice, "Warning: Nothing will be rendered.\nThe reference rendering device"},
      {E_OUTOFMEMORY, "Not enough memory."},
      {D3DERR_OUTOFVIDEOMEMORY, "Not enough video memory."},
      {E_FAIL, "Generic application error. Enable\ndebug output for detailed information."},
      {static_cast<HRESULT>(0x82000002u), "Generic application error."},
  };
  for (const Case& c : cases) {
    // Searching backwards from position 0 can match only at the start, so 0 means the text begins
    // with the expected words.
    EXPECT_EQ(std::string(ShellErrorText(c.code)).rfind(c.starts, 0), 0u) << std::hex << c.code;
  }
}

class ReportErrorTest : public ::testing::Test {
 protected:
  // FatalErrorShown belongs to the process and not to the shell, so a fatal box in one test would
  // otherwise silence the boxes of the next.
  FreshProcessState fresh;
  RecordingShell shell;
};

TEST_F(ReportErrorTest, AFatalBoxAddsTheExitSentenceAndReturnsTheCode) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(shell.ReportError(D3DERR_OUTOFVIDEOMEMORY, ErrorFatal), D3DERR_OUTOFVIDEOMEMORY);
  const std::string boxes = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(boxes.find("[Shell test] Not enough video memory.\n\nThis sample will now exit.\n"), std::string::npos);
  EXPECT_TRUE(FatalErrorShown);
}

TEST_F(ReportErrorTest, WarningsGoOnShowingUntilTheFirstFatalBox) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(shell.ReportError(E_OUTOFMEMORY, ErrorWarning), E_OUTOFMEMORY);
  EXPECT_EQ(shell.ReportError(E_FAIL, ErrorSwitchingToReference), E_FAIL);
  EXPECT_EQ(shell.ReportError(ShellErrorDeviceReset, ErrorFatal), ShellErrorDeviceReset);
  EXPECT_EQ(shell.ReportError(ShellErrorMissingMedia, ErrorFatal), ShellErrorMissingMedia);
  // After the fatal box both kinds of report stay silent, yet the code still comes back to the
  // caller.
  EXPECT_EQ(shell.ReportError(E_OUTOFMEMORY, ErrorWarning), E_OUTOFMEMORY);
  const std::string boxes = ::testing::internal::GetCapturedStderr();
  // The warning, the switch to reference and the first fatal error make three; the two later
  // reports add none.
  EXPECT_EQ(CountBoxes(boxes, "Shell test"), 3);
  EXPECT_EQ(boxes.find("Could not load required media."), std::string::npos);
}

}  // namespace
