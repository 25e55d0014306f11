// Message boxes answered by the test setting, without anyone to click.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <windows.h>

namespace {

TEST(MessageBoxTest, TestSettingAnswersWithTheDefaultButtonAndLogsTheText) {
  // Asserted before any box opens, since without the setting one could wait for a click.
  ASSERT_STREQ(std::getenv("KARNOBY_MESSAGEBOX"), "auto") << "the test environment sets it";
  struct Case {
    UINT type;
    int answer;
  };
  // The default button is counted from the left: the second of OK and Cancel is Cancel, and so is
  // the third of Yes, No and Cancel.
  const Case cases[] = {
      {MB_ICONERROR, IDOK},
      {MB_ICONWARNING, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION, IDCANCEL},
      {MB_RETRYCANCEL | MB_DEFBUTTON3, IDRETRY},  // no third button: the first
  };
  for (const Case& each : cases) {
    // Each capture is ended by GetCapturedStderr before the next case starts one.
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBox(nullptr, "Could not load required media.\n\nThis sample will now exit.", "Title",
                         each.type),
              each.answer);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("Title"), std::string::npos);
    // This sentence follows a blank line, so finding it shows that the text is logged past its
    // first line.
    EXPECT_NE(logged.find("This sample will now exit."), std::string::npos);
  }
}

}  // namespace
