/*
 * Checks that Application->Run without DISPLAY throws an Exception naming DISPLAY, and that the
 * simulated desktop keeps working afterwards with the form still visible. WithoutDisplay clears
 * DISPLAY after the base fixture's setup and restores it before the base teardown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tarvex.h"
#include "tests/framework/controls/controls_fixture.h"

namespace framework::test {
namespace {

// DISPLAY unset for the test's lifetime, put back afterwards.
class WithoutDisplay : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // Saved only when set, so TearDown does not create a DISPLAY that was not there.
    if (const char* Name = std::getenv("DISPLAY")) Saved = Name;
    unsetenv("DISPLAY");
  }
  void TearDown() override {
    if (Saved) setenv("DISPLAY", Saved->c_str(), 1);
    ControlsTest::TearDown();
  }
  std::optional<std::string> Saved;
};

TEST_F(WithoutDisplay, RunRaisesAnErrorNamingDisplayAndLeavesTheSimulatedDesktop) {
  auto* Form = new TForm(Application);
  Form->SetBounds(10, 10, 200, 100);
  Form->Show();
  EXPECT_FALSE(TDisplay::Available());
  try {
    Application->Run();
    FAIL() << "Run returned without a display";
  } catch (const Exception& E) {
    EXPECT_NE(std::string(E.what()).find("DISPLAY"), std::string::npos) << E.what();
  }
  EXPECT_TRUE(Form->Visible());
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(RenderScreen().Width(), 1024) << "the simulated desktop still renders";
}

}  // namespace
}  // namespace framework::test
