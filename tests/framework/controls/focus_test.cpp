/*
 * Tests how the focus moves among the controls of a shown form. Showing focuses the first tab
 * stop, and Tab, Shift+Tab, arrows and clicks move the focus. Every move records the exit and
 * entry notices of each control left or entered, parents included, in a fixed order. Notices() is
 * one shared record written by both the OnEnter and OnExit handlers attached in Make and the
 * message notices, so each test clears it before the step it checks. Other tests cover exit
 * handlers that take the focus back or raise, disabled or hidden controls, tab order numbering and
 * a table of tab sequences.
 */
#include <gtest/gtest.h>

#include "tarvex.h"
#include "tests/framework/controls/controls_fixture.h"
#include "tests/framework/controls/test_controls.h"

namespace framework::test {
namespace {

using namespace controls_test;
using TNotices = std::vector<std::string>;

// A form with two panels of two edits each; every CM_ENTER, CM_EXIT, OnEnter and OnExit of the
// panels and edits is recorded.
class FocusTest : public ControlsTest {
 protected:
  // P1 is at top 0 and P2 at top 160. Within each panel the edits sit at tops 10 and 40, and the
  // tests expect creation order to give E1 before E2 and P1 before P2. Notices are cleared after
  // Show, so E1 getting the focus on show is in no test's expectation.
  void SetUp() override {
    ControlsTest::SetUp();
    Form = new TForm(Application);
    Form->SetBounds(100, 100, 400, 300);
    P1 = Make<TTestPanel>("P1", Form, 0);
    P2 = Make<TTestPanel>("P2", Form, 160);
    E1 = Make<TTestControl>("E1", P1, 10);
    E2 = Make<TTestControl>("E2", P1, 40);
    E3 = Make<TTestControl>("E3", P2, 10);
    E4 = Make<TTestControl>("E4", P2, 40);
    Form->Show();
    Notices().clear();
  }

  // Every control is owned by Form whatever its parent, so the form deletes them all. The handlers
  // capture the control and read its name when they fire.
  template <class T>
  T* Make(const char* Name, TWinControl* Parent, int Top) {
    auto* Control = new T(Form);
    Control->SetName(Name);
    Control->SetParent(Parent);
    Control->SetTop(Top);
    Control->OnEnter = [Control](TObject*) { Notices().push_back(Control->Name() + ":OnEnter"); };
    Control->OnExit = [Control](TObject*) { Notices().push_back(Control->Name() + ":OnExit"); };
    return Control;
  }

  // Clicks at client point (5, 5) of the control, converted to screen coordinates for the input
  // simulator.
  static void ClickOn(TControl* Control) { input::Click(Control->ClientToScreen({5, 5})); }

  // The notices of entering and leaving, without the cancelled modes.
  static TNotices FocusMoves() {
    // Drops cancel-mode notices, so the comparison sees only the exit and entry steps, however
    // many cancel-mode notices came in between.
    TNotices Moves;
    for (const std::string& Notice : Notices())
      if (!Notice.ends_with(":CM_CANCELMODE")) Moves.push_back(Notice);
    return Moves;
  }

  TForm* Form = nullptr;
  TTestPanel* P1 = nullptr;
  TTestPanel* P2 = nullptr;
  TTestControl *E1 = nullptr, *E2 = nullptr, *E3 = nullptr, *E4 = nullptr;
};

TEST_F(FocusTest, ShowingFocusesTheFirstTabStop) {
  EXPECT_EQ(Form->ActiveControl(), E1);
  EXPECT_TRUE(E1->Focused());
  EXPECT_EQ(Screen->ActiveForm(), Form);
  EXPECT_EQ(Screen->ActiveControl(), E1);
}

// From E1 to E2, both in P1, only the two edits hear anything. From E2 to E3 the exits climb from
// E2 to P1 and the entries descend from P2 to E3, while the form, which contains both, hears
// nothing. Each control's CM notice comes before its handler.
TEST_F(FocusTest, TabExitsUpToTheCommonParentAndEntersDown) {
  input::PressKey(VK_TAB);
  EXPECT_EQ(Notices(), (TNotices{"E1:CM_EXIT", "E1:OnExit", "E2:CM_ENTER", "E2:OnEnter"}));
  Notices().clear();
  input::PressKey(VK_TAB);
  EXPECT_EQ(Notices(), (TNotices{"E2:CM_EXIT", "E2:OnExit", "P1:CM_EXIT", "P1:OnExit",
                                 "P2:CM_ENTER", "P2:OnEnter", "E3:CM_ENTER", "E3:OnEnter"}));
  EXPECT_EQ(Form->ActiveControl(), E3);
  EXPECT_TRUE(E3->Focused());
}

// Shift+Tab from E1, the first tab stop, wraps to E4, the last, and Tab from E4 wraps back to E1.
TEST_F(FocusTest, ShiftTabWrapsBackwards) {
  input::PressKey(VK_TAB, {ssShift});
  EXPECT_EQ(Form->ActiveControl(), E4);
  EXPECT_EQ(Notices(), (TNotices{"E1:CM_EXIT", "E1:OnExit", "P1:CM_EXIT", "P1:OnExit",
                                 "P2:CM_ENTER", "P2:OnEnter", "E4:CM_ENTER", "E4:OnEnter"}));
  Notices().clear();
  input::PressKey(VK_TAB);
  EXPECT_EQ(Form->ActiveControl(), E1);
}

// A click first cancels the mode of the control that held the focus, then moves the focus with the
// same notices Tab would give. A second click on E4 gives only its own cancel-mode notice.
TEST_F(FocusTest, ClickMovesTheFocusWithTheSameNotices) {
  ClickOn(E4);
  EXPECT_EQ(Notices(),
            (TNotices{"E1:CM_CANCELMODE", "E1:CM_EXIT", "E1:OnExit", "P1:CM_EXIT", "P1:OnExit",
                      "P2:CM_ENTER", "P2:OnEnter", "E4:CM_ENTER", "E4:OnEnter"}));
  Notices().clear();
  ClickOn(E4);
  EXPECT_EQ(Notices(), TNotices{"E4:CM_CANCELMODE"}) << "a focused control is not entered again";
}

// SetFocus inside E1's exit handler ends the move. E2 is never entered, and E1 is entered again
// straight after its own exit.
TEST_F(FocusTest, ExitHandlerTakingTheFocusBackStopsTheMove) {
  E1->OnExit = [this](TObject*) {
    Notices().push_back("E1:OnExit");
    E1->SetFocus();
  };
  input::PressKey(VK_TAB);
  EXPECT_EQ(Form->ActiveControl(), E1);
  EXPECT_TRUE(E1->Focused());
  EXPECT_EQ(Notices(), (TNotices{"E1:CM_EXIT", "E1:OnExit", "E1:CM_ENTER", "E1:OnEnter"}));
}

// The re-entry waits until the handler returns, so the step after SetFocus is recorded before
// E1:CM_ENTER.
TEST_F(FocusTest, ExitStepsAfterTakingTheFocusBackRunBeforeTheEntry) {
  E1->OnExit = [this](TObject*) {
    Notices().push_back("E1:OnExit");
    E1->SetFocus();
    Notices().push_back("E1:after SetFocus");
  };
  input::PressKey(VK_TAB);
  EXPECT_TRUE(E1->Focused());
  EXPECT_EQ(Notices(), (TNotices{"E1:CM_EXIT", "E1:OnExit", "E1:after SetFocus", "E1:CM_ENTER",
                                 "E1:OnEnter"}));
}

// The exception from OnExit does not stop the move, and it ends up as the application's last
// exception message. The second Tab checks that focus moves work normally after the failure.
TEST_F(FocusTest, AnExitThatRaisesStillMovesTheFocusAndThenReportsTheError) {
  E1->OnExit = [](TObject*) {
    Notices().push_back("E1:OnExit");
    throw Exception("not now");
  };
  input::PressKey(VK_TAB);
  EXPECT_EQ(Application->LastExceptionMessage(), "not now");
  EXPECT_TRUE(E2->Focused());
  EXPECT_EQ(Form->ActiveControl(), E2);
  EXPECT_EQ(FocusMoves(), (TNotices{"E1:CM_EXIT", "E1:OnExit", "E2:CM_ENTER", "E2:OnEnter"}));
  Notices().clear();
  input::PressKey(VK_TAB);
  EXPECT_EQ(FocusMoves(), (TNotices{"E2:CM_EXIT", "E2:OnExit", "P1:CM_EXIT", "P1:OnExit",
                                    "P2:CM_ENTER", "P2:OnEnter", "E3:CM_ENTER", "E3:OnEnter"}));
}

// Recreating P1's window neither leaves nor enters E1, and Tab afterwards moves on as usual.
TEST_F(FocusTest, RecreatingAParentKeepsTheFocusOfTheControlInside) {
  P1->RecreateWnd();
  EXPECT_TRUE(E1->Focused());
  EXPECT_EQ(FocusMoves(), TNotices{}) << "neither left nor entered";
  input::PressKey(VK_TAB);
  EXPECT_EQ(FocusMoves(), (TNotices{"E1:CM_EXIT", "E1:OnExit", "E2:CM_ENTER", "E2:OnEnter"}));
}

// E3 in P2 holds the focus while P1 is disabled. The click and double click on E2 must neither
// move the focus nor raise anything the application counts.
TEST_F(FocusTest, NoInputReachesAControlInsideADisabledParent) {
  E3->SetFocus();
  P1->SetEnabled(false);
  Notices().clear();
  ClickOn(E2);
  input::DoubleClick(E2->ClientToScreen({5, 5}));
  EXPECT_TRUE(E3->Focused());
  EXPECT_EQ(FocusMoves(), TNotices{});
  EXPECT_EQ(Application->ExceptionCount(), 0);
}

// Disabling the focused E1 clears ActiveControl and gives the window focus to the form itself, and
// SetFocus on the disabled E1 raises. Hiding P1 does the same for E2 inside it.
TEST_F(FocusTest, HidingOrDisablingTheActiveControlGivesUpTheFocus) {
  E1->SetEnabled(false);
  EXPECT_EQ(Form->ActiveControl(), nullptr);
  EXPECT_EQ(GetFocus(), Form->Handle());
  EXPECT_THROW(E1->SetFocus(), EInvalidOperation);
  E2->SetFocus();
  P1->SetVisible(false);
  EXPECT_EQ(Form->ActiveControl(), nullptr);
  EXPECT_FALSE(E2->Focused());
}

// The click on E3 first cancels E1's mode. Showing another form then takes the focus from this
// form and cancels the mode of E3, its active control.
TEST_F(FocusTest, MousePressElsewhereCancelsTheActiveControlsMode) {
  ClickOn(E3);
  EXPECT_EQ(Notices().front(), "E1:CM_CANCELMODE");
  Notices().clear();
  auto* Other = new TForm(Application);
  Other->Show();
  EXPECT_EQ(Notices().front(), "E3:CM_CANCELMODE") << "the focus left the form";
}

struct TTabCase {
  const char* Name;
  // E2 not a tab stop, E3 disabled, P2 hidden.
  bool NoTabStop, Disabled, HiddenPanel;
  // The names expected as ActiveControl after each Tab from E1. Its length sets how many Tabs are
  // pressed.
  std::vector<std::string> Order;
};

class TabOrderCases : public FocusTest, public ::testing::WithParamInterface<TTabCase> {};

// In NoTabStop, Tab from E1 skips E2 to reach E3 and E4, then wraps to E1 and on to E3 again.
// HiddenPanel drops E3 and E4 along with their panel. In OnlyOne every other edit is out of reach,
// so Tab stays on E1.
TEST_P(TabOrderCases, SkipsWhatCannotTakeTheFocus) {
  const TTabCase& Case = GetParam();
  E2->SetTabStop(!Case.NoTabStop);
  E3->SetEnabled(!Case.Disabled);
  P2->SetVisible(!Case.HiddenPanel);
  std::vector<std::string> Visited;
  for (size_t I = 0; I < Case.Order.size(); ++I) {
    input::PressKey(VK_TAB);
    Visited.push_back(Form->ActiveControl()->Name());
  }
  EXPECT_EQ(Visited, Case.Order);
}

// The last argument names each instance after its case, so a failure shows as, for example,
// Navigation/TabOrderCases.SkipsWhatCannotTakeTheFocus/NoTabStop.
INSTANTIATE_TEST_SUITE_P(
    Navigation, TabOrderCases,
    ::testing::Values(TTabCase{"All", false, false, false, {"E2", "E3", "E4", "E1"}},
                      TTabCase{"NoTabStop", true, false, false, {"E3", "E4", "E1", "E3"}},
                      TTabCase{"Disabled", false, true, false, {"E2", "E4", "E1"}},
                      TTabCase{"HiddenPanel", false, false, true, {"E2", "E1", "E2"}},
                      TTabCase{"OnlyOne", true, true, true, {"E1", "E1"}}),
    [](const auto& I) { return std::string(I.param.Name); });

// The tab orders of P1's children stay 0 to n-1 with no gaps or repeats. Moving E2 to 0 pushes E1
// to 1, and 7 is clamped to the last place. A new E5 is appended at 2, and moving it to 0 shifts
// the others up. Deleting E2 closes the gap. Shift+Tab from E1 (order 1) then lands on E5 (order
// 0).
TEST_F(FocusTest, TabOrderIsUniqueAndRenumbered) {
  auto Orders = [](TWinControl* A, TWinControl* B) {
    return std::vector<int>{A->TabOrder(), B->TabOrder()};
  };
  EXPECT_EQ(Orders(E1, E2), (std::vector<int>{0, 1}));
  E2->SetTabOrder(0);
  EXPECT_EQ(Orders(E1, E2), (std::vector<int>{1, 0}));
  E1->SetTabOrder(7);
  EXPECT_EQ(E1->TabOrder(), 1) << "past the end goes last";
  auto* E5 = Make<TTestControl>("E5", P1, 70);
  EXPECT_EQ(E5->TabOrder(), 2);
  E5->SetTabOrder(0);
  EXPECT_EQ((std::vector<int>{E5->TabOrder(), E2->TabOrder(), E1->TabOrder()}),
            (std::vector<int>{0, 1, 2}));
  delete E2;
  EXPECT_EQ((std::vector<int>{E5->TabOrder(), E1->TabOrder()}), (std::vector<int>{0, 1}));
  input::PressKey(VK_TAB, {ssShift});
  EXPECT_EQ(Form->ActiveControl(), E5) << "tab order, not creation order";
}

// Down moves to the next sibling in P1 and wraps from E2 back to E1 instead of going on to P2.
// Once E1 asks for arrows through DialogCode, Down is left to E1 and the focus stays.
TEST_F(FocusTest, ArrowsMoveAmongSiblingsUnlessTheControlWantsThem) {
  input::PressKey(VK_DOWN);
  EXPECT_EQ(Form->ActiveControl(), E2);
  input::PressKey(VK_DOWN);
  EXPECT_EQ(Form->ActiveControl(), E1) << "arrows stay inside the parent";
  E1->DialogCode = DLGC_WANTARROWS;
  input::PressKey(VK_DOWN);
  EXPECT_EQ(Form->ActiveControl(), E1);
}

}  // namespace
}  // namespace framework::test
