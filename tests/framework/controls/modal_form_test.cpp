/*
 * Tests ShowModal. The modal loop returns the result of the button or key that ended it, and other
 * forms are disabled while it runs. OnClose can refuse a close, and a loop that nothing can end
 * raises instead of running forever. The fixture plays the user from Application->OnIdle: each
 * idle turn runs the next entry of Steps. Once the steps are used up, a turn records a failure and
 * sets mrAbort, so the loop still ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tarvex.h"
#include "tests/framework/controls/controls_fixture.h"

namespace framework::test {
namespace {

// A shown main form, and a dialog with an edit, an OK button and a Cancel button; the simulated
// user's steps run one per idle turn of the modal loop, and a dialog still open after them fails.
class ModalFormTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Main = new TForm(Application);
    Main->SetBounds(0, 0, 400, 300);
    Main->Show();
    Dialog = new TForm(Application);
    Dialog->SetBounds(100, 100, 240, 120);
    Edit = new TEdit(Dialog);
    Edit->SetParent(Dialog);
    Edit->SetBounds(10, 10, 100, 21);
    Ok = AddButton(mrOk, 10);
    Cancel = AddButton(mrCancel, 100);
    Cancel->SetCancel(true);
    // Each idle turn runs at most one step and counts itself in IdleTurns, so a test can check the
    // loop needed no more turns than it had steps.
    Application->OnIdle = [this](TObject*) {
      ++IdleTurns;
      if (NextStep < Steps.size()) return Steps[NextStep++]();
      ADD_FAILURE() << "the user is done and the dialog still waits";
      Dialog->SetModalResult(mrAbort);
    };
  }
  TButton* AddButton(TModalResult Result, int Left) {
    auto* Button = new TButton(Dialog);
    Button->SetParent(Dialog);
    Button->SetBounds(Left, 60, 75, 25);
    Button->SetModalResult(Result);
    return Button;
  }
  // The screen point at the centre of the control, so a click lands on the button wherever its
  // caption is drawn.
  static TPoint Middle(const TControl* Control) {
    return Control->ClientToScreen({Control->Width() / 2, Control->Height() / 2});
  }

  TForm* Main = nullptr;
  TForm* Dialog = nullptr;
  TEdit* Edit = nullptr;
  TButton* Ok = nullptr;
  TButton* Cancel = nullptr;
  std::vector<std::function<void()>> Steps;
  size_t NextStep = 0;
  int IdleTurns = 0;
};

// Two steps give two idle turns. The first step also checks, from inside the loop, that Main is
// disabled and the edit has the focus.
TEST_F(ModalFormTest, EndsWithTheResultOfTheButtonClicked) {
  bool MainDisabled = false;
  Steps = {[&] {
             MainDisabled = !IsWindowEnabled(Main->Handle());
             EXPECT_TRUE(Edit->Focused());
             input::TypeText("Zoe");
           },
           [&] { input::Click(Middle(Ok)); }};
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  EXPECT_TRUE(MainDisabled) << "the other forms wait";
  EXPECT_TRUE(IsWindowEnabled(Main->Handle()));
  EXPECT_FALSE(Dialog->Visible());
  EXPECT_EQ(Edit->Text(), "Zoe");
  EXPECT_EQ(IdleTurns, 2);
}

// Escape ends the loop through the button marked Cancel, and Close without any button also gives
// mrCancel. NextStep is reset because the first loop used up its only step.
TEST_F(ModalFormTest, EscapeAndCloseCancel) {
  Steps = {[] { input::PressKey(VK_ESCAPE); }};
  EXPECT_EQ(Dialog->ShowModal(), mrCancel);
  Steps = {[this] { Dialog->Close(); }};
  NextStep = 0;
  EXPECT_EQ(Dialog->ShowModal(), mrCancel) << "a modal form can be shown again";
}

// The first close, from OK, is refused with caNone, so the loop runs on to the next turn, where
// the Cancel click closes it.
TEST_F(ModalFormTest, OnCloseCanKeepTheFormOpen) {
  int Asked = 0;
  Dialog->OnClose = [&](TObject*, TCloseAction& Action) {
    if (++Asked == 1) Action = caNone;
  };
  Steps = {[this] { input::Click(Middle(Ok)); }, [this] { input::Click(Middle(Cancel)); }};
  EXPECT_EQ(Dialog->ShowModal(), mrCancel);
  EXPECT_EQ(Asked, 2);
}

// With OnIdle cleared, nothing can set a modal result. The dialog must be hidden again and Main
// re-enabled after the raise. ShowModal on a form that is already visible raises as well.
TEST_F(ModalFormTest, ALoopThatNothingCanEndRaisesInsteadOfHanging) {
  Application->OnIdle = nullptr;
  EXPECT_THROW(Dialog->ShowModal(), EInvalidOperation);
  EXPECT_FALSE(Dialog->Visible());
  EXPECT_TRUE(IsWindowEnabled(Main->Handle()));
  EXPECT_THROW(Main->ShowModal(), EInvalidOperation) << "already showing";
}

}  // namespace
}  // namespace framework::test
