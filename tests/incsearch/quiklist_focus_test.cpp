#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/incsearch/quiklist_fixture.h"
#include "tests/support/read_only_grid.h"

namespace tarvex::test {
namespace {

using TEvents = std::vector<std::string>;

// Handlers that move the focus or raise while the combo is entered, left or dropped down.
class QuiklistFocusTest : public QuiklistTest {
 protected:
  void SetUp() override {
    QuiklistTest::SetUp();
    Combo->SetUseValues(true);
    Combo->Values()->SetText("1\n2\n3\n");
    Combo->OnEnter = [this](TObject*) { Events.push_back("OnEnter"); };
    Combo->OnExit = [this](TObject*) { Events.push_back("OnExit"); };
  }

  TEvents Events;
};

TEST_F(QuiklistFocusTest, AnOnDropDownThatRaisesOnEntryStillEntersTheCombo) {
  Combo->SetAutoDropDown(adFocused);
  Combo->OnDropDown = [](TObject*, TDropDownState) { throw Exception("no list today"); };
  Combo->SetFocus();
  EXPECT_EQ(Application->LastExceptionMessage(), "no list today");
  EXPECT_EQ(Events, TEvents{"OnEnter"});
  EXPECT_TRUE(Combo->Focused());
  Keys("<TAB>");
  EXPECT_EQ(Events, (TEvents{"OnEnter", "OnExit"}));
}

TEST_F(QuiklistFocusTest, ADropDownWhoseHandlerTakesTheFocusAwayStaysClosed) {
  Combo->SetFocus();
  Combo->OnDropDown = [this](TObject*, TDropDownState) {
    Other->SetFocus();
    Combo->SetEnabled(false);
  };
  Combo->DropDown(dsUserAction);
  EXPECT_EQ(Application->ExceptionCount(), 0);
  EXPECT_FALSE(ListOpen());
  EXPECT_TRUE(Other->Focused());
}

// The window goes, the focus with it, and a handler sends the focus on: the exit that runs then
// takes the free text back, and the new window shows the entry of entering with its value.
TEST_F(QuiklistFocusTest, AWindowRecreatedWhileAHandlerLeavesTheComboShowsWhatTheExitWrote) {
  struct TCase {
    const char* Name;
    void (*Recreate)(TQuiklist&);
  };
  const TCase Cases[] = {
      {"Ctl3D", [](TQuiklist& C) { C.SetCtl3D(!C.Ctl3D()); }},
      {"BorderStyle", [](TQuiklist& C) { C.SetBorderStyle(bsNone); }},
      {"CharCase", [](TQuiklist& C) { C.SetCharCase(ecUpperCase); }},
  };
  Combo->SetStyle(csIncSearchEdit);
  Combo->OnCloseUp = [this](TObject*) { Other->SetFocus(); };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Other->SetFocus();
    Combo->SetValue("3");
    Combo->SetFocus();
    Keys("<ALL>Cherry");
    Combo->DropDown(dsUserAction);
    Case.Recreate(*Combo);
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Combo->Value(), "3");
    EXPECT_EQ(AnsiUpperCase(Combo->Text()), "BANANA");
  }
}

// An editor floating over a grid that was disabled gets no presses.
TEST_F(QuiklistFocusTest, PressesOnTheButtonInADisabledGridDoNothing) {
  auto* Grid = new test_support::TReadOnlyGrid(Form);
  Grid->SetParent(Form);
  Grid->SetBounds(10, 80, 330, 110);
  Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
  Combo->SetParent(Grid);
  Combo->FloatOverGrid(Grid->CellRect(1, 1), false);
  Grid->SetEnabled(false);
  const TPoint Button = ScreenPoint(Combo, {Combo->ClientWidth() - 6, Combo->ClientHeight() / 2});
  input::Click(Button);
  input::AdvanceTime(1000);
  input::DoubleClick(Button);
  EXPECT_EQ(Application->ExceptionCount(), 0);
  EXPECT_FALSE(ListOpen());
  EXPECT_FALSE(Combo->Focused());
}

}  // namespace
}  // namespace tarvex::test
