/*
 * Checks how the date edit handles its focus when handlers refuse a bad date, raise exceptions,
 * move the focus or recreate the window while the edit is entered, left or dropped down. SetUp
 * makes OnEnter and OnExit append their names to Events, so each test compares the recorded order
 * against an expected list. Most tests clear Events after their setup steps, so only the step
 * under test is compared. Each test then checks focus, text, selection and what reached the
 * Application's exception handling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tarvex.h"
#include "tests/date/dovrel_fixture.h"

namespace tarvex::test {
namespace {

using namespace framework;
using TEvents = std::vector<std::string>;

// Handlers that move the focus, refuse or raise while the edit is entered, left or dropped down:
// the edit is always entered and left in pairs, in the format its focus asks for.
class DovrelFocusTest : public DovrelTest {
 protected:
  // The base SetUp runs first so that Edit exists before its handlers are replaced.
  void SetUp() override {
    DovrelTest::SetUp();
    Edit->OnEnter = [this](TObject*) { Events.push_back("OnEnter"); };
    Edit->OnExit = [this](TObject*) { Events.push_back("OnExit"); };
  }

  void RefuseBadDates() {
    // Setting daAbort makes a bad date refuse the exit; the first two tests call this so the edit
    // holds an invalid date when the focus leaves.
    Edit->OnBadDate = [](TObject*, TBadDateAction& Action) { Action = daAbort; };
  }

  // Holds handler names in call order; "OnEnter" followed by "OnExit" means one complete entry and
  // exit.
  TEvents Events;
};

TEST_F(DovrelFocusTest, ARefusedExitRunsToItsEndBeforeTheEditIsEnteredAgain) {
  RefuseBadDates();
  Edit->SetDisplayFormat(dfWindowsLong);
  Enter("MM/DD/YY", 1999, 2, 1);
  // February 1999 has no day 31, so leaving the edit now raises OnBadDate.
  Keys("<R>31");
  // Cleared here so the OnEnter from entering the edit is not part of the expected list.
  Events.clear();
  Keys("<TAB>");
  // The refused exit runs OnExit to its end before the edit is entered again, so enter and exit
  // stay paired.
  EXPECT_EQ(Events, (TEvents{"OnExit", "OnEnter"}));
  EXPECT_EQ(Form->ActiveControl(), Edit);
  EXPECT_EQ(Edit->Text(), "02/31/99") << "entered again in the edit format";
  // The edit is re-entered with its first cell, the month "02" of MM/DD/YY, selected.
  EXPECT_EQ(Edit->SelText(), "02");
}

TEST_F(DovrelFocusTest, ARefusedExitOfAnEditBeingHiddenEndsInTheDisplayFormat) {
  RefuseBadDates();
  Edit->SetDisplayFormat(dfWindowsLong);
  Enter("MM/DD/YY", 1999, 2, 1);
  Keys("<R>31");
  Events.clear();
  // Hiding the edit forces the focus away, and the refusal cannot keep it there, so the exit must
  // finish without raising.
  Edit->Hide();
  EXPECT_EQ(Application->ExceptionCount(), 0);
  EXPECT_EQ(Events, TEvents{"OnExit"});
  EXPECT_FALSE(Edit->Focused());
  EXPECT_EQ(Edit->Day(), 31) << "the typed day is kept, not dropped";
  // February 31 has no weekday, so the long format shows "Unknown" in the day-name cell.
  EXPECT_EQ(Edit->Text(), "Unknown, February 31, 1999");
  Edit->Show();
  // Entering the edit again switches the text back to the edit format.
  Edit->SetFocus();
  EXPECT_EQ(Events, (TEvents{"OnExit", "OnEnter"}));
  EXPECT_EQ(Edit->Text(), "02/31/99");
}

TEST_F(DovrelFocusTest, AnOnDropDownThatRaisesOnEntryStillEntersTheEdit) {
  Edit->SetAutoDropDown(adFocused);
  // With adFocused, this raising handler runs while the edit is being entered.
  Edit->OnDropDown = [](TObject*, TDropDownState) { throw Exception("no calendar today"); };
  Edit->SetDisplayFormat(dfWindowsLong);
  Edit->SetDate(EncodeDate(1999, 12, 31));
  Keys("<TAB><TAB><TAB>");
  EXPECT_EQ(Form->ActiveControl(), Edit);
  // The exception reaches the application and does not stop the edit from being entered.
  EXPECT_EQ(Application->LastExceptionMessage(), "no calendar today");
  EXPECT_EQ(Events, TEvents{"OnEnter"});
  EXPECT_EQ(Edit->Text(), "12/31/99");
  EXPECT_EQ(Edit->SelText(), "12");
  Keys("<TAB>");
  EXPECT_EQ(Events, (TEvents{"OnEnter", "OnExit"}));
  // December 31, 1999 was a Friday, so the long display format names it.
  EXPECT_EQ(Edit->Text(), "Friday, December 31, 1999");
}

// The handlers raise before OnExit and after it: the edit is left whole all the same.
TEST_F(DovrelFocusTest, HandlersThatRaiseOnTheWayOutDoNotCutTheExitShort) {
  Edit->SetDisplayFormat(dfWindowsLong);
  Enter("MM/DD/YY", 1999, 2, 1);
  Keys("<R>31");
  Edit->OnBadDate = [](TObject*, TBadDateAction&) { throw Exception("bad date"); };
  // Both handlers raise while the edit is being left; only the first message is expected to reach
  // the application.
  Edit->OnChange = [](TObject*) { throw Exception("no change"); };
  Events.clear();
  Keys("<TAB>");
  EXPECT_EQ(Application->LastExceptionMessage(), "bad date") << "the first error";
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(Events, TEvents{"OnExit"});
  EXPECT_EQ(Edit->Text(), "Unknown, February 31, 1999")
      << "the typed day kept, in the display format";
}

TEST_F(DovrelFocusTest, ATextRewrittenByOnChangeIsNotifiedOnceAndNotAgain) {
  TEvents Texts;
  Edit->OnChange = [&](TObject*) {
    Texts.push_back(Edit->Text());
    // Setting the date inside OnChange notifies once more, recording "02/02/99"; on that call the
    // text no longer matches, so it stops.
    if (Edit->Text() == "01/01/99") Edit->SetDate(EncodeDate(1999, 2, 2));
  };
  Edit->SetCustomEditFormat("MM/DD/YY");
  Edit->SetDate(EncodeDate(1999, 1, 1));
  EXPECT_EQ(Texts, (TEvents{"01/01/99", "02/02/99"}));
  // The same date gives the same text, so OnChange is not called again.
  Edit->SetDate(EncodeDate(1999, 2, 2));
  EXPECT_EQ(Texts, (TEvents{"01/01/99", "02/02/99"}));
}

TEST_F(DovrelFocusTest, EscapeClosesACalendarThatHoldsTheMouse) {
  Enter("MM/DD/YY", 1999, 12, 15);
  input::AdvanceTime(1000);
  // The click lands 6 pixels from the right edge of the client area, at half its height, which
  // opens the calendar.
  input::Click(Edit->ClientToScreen({Edit->ClientWidth() - 6, Edit->ClientHeight() / 2}));
  TDropDownCalendar* Calendar = Edit->Calendar();
  ASSERT_TRUE(Calendar);
  // The middle of the rectangle for day 20 is changed to screen coordinates for the mouse press.
  const TRect R = Calendar->ReturnDayRect(20);
  TPoint Day{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  framework::ClientToScreen(Calendar->Handle(), Day);
  input::MouseDown(mbLeft, Day);
  // The press gives the calendar mouse capture, and Escape must still close it while the capture
  // is held.
  ASSERT_EQ(GetCapture(), Calendar->Handle());
  Keys("<ESC>");
  EXPECT_FALSE(Edit->Calendar());
  EXPECT_TRUE(Clicked.empty()) << "the key went to the edit, not to the form's cancel button";
  input::MouseUp(mbLeft, Day);
  // The mouse release after the calendar has closed leaves the focus on the edit.
  EXPECT_TRUE(Edit->Focused());
}

TEST_F(DovrelFocusTest, ADropDownWhoseHandlerTakesTheFocusAwayStaysClosed) {
  Enter("MM/DD/YY", 1999, 12, 15);
  // The handler takes the focus away and disables the edit before the calendar can be shown.
  Edit->OnDropDown = [this](TObject*, TDropDownState) {
    Other->SetFocus();
    Edit->SetEnabled(false);
  };
  Edit->DropDown(dsUserAction);
  EXPECT_EQ(Application->ExceptionCount(), 0);
  EXPECT_FALSE(Edit->Calendar() && Edit->Calendar()->Visible());
  EXPECT_TRUE(Other->Focused());
}

TEST_F(DovrelFocusTest, AnEditDisabledOrHiddenDuringAPressClosesItsCalendarAndEndsThePress) {
  // Each pass first shows and enables the edit again, undoing what the previous pass did.
  for (const bool Hide : {false, true}) {
    SCOPED_TRACE(Hide ? "hidden" : "disabled");
    Edit->Show();
    Edit->SetEnabled(true);
    Enter("MM/DD/YY", 1999, 12, 15);
    const TPoint Button = Edit->ClientToScreen({Edit->ClientWidth() - 6, Edit->ClientHeight() / 2});
    input::AdvanceTime(1000);
    input::MouseDown(mbLeft, Button);
    ASSERT_TRUE(Edit->Calendar());
    if (Hide)
      Edit->Hide();
    else
      Edit->SetEnabled(false);
    EXPECT_FALSE(Edit->Calendar());
    // Closing the calendar also releases the mouse capture taken by the press.
    EXPECT_EQ(GetCapture(), HWND());
    input::MouseUp(mbLeft, Button);
    EXPECT_EQ(Application->ExceptionCount(), 0);
  }
}

// The window goes, the focus with it, and a handler sends the focus on: the exit that runs then
// writes the text the new window shows.
TEST_F(DovrelFocusTest, AWindowRecreatedWhileAHandlerLeavesTheEditShowsWhatTheExitWrote) {
  // Each case either changes a property that recreates the edit's window or recreates the parent's
  // window.
  struct TCase {
    const char* Name;
    void (*Recreate)(TDovrel&);
  };
  const TCase Cases[] = {
      {"Ctl3D", [](TDovrel& E) { E.SetCtl3D(!E.Ctl3D()); }},
      {"BorderStyle", [](TDovrel& E) { E.SetBorderStyle(bsNone); }},
      {"CharCase", [](TDovrel& E) { E.SetCharCase(ecUpperCase); }},
      {"Form", [](TDovrel& E) { E.Parent()->RecreateWnd(); }},
  };
  // When this handler runs, it sends the focus to Other, so the edit is left while its window is
  // being recreated.
  Edit->OnCloseUp = [this](TObject*) { Other->SetFocus(); };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Each pass starts with the focus elsewhere and a blank edit, so the cases do not affect one
    // another.
    Other->SetFocus();
    Edit->SetIsBlank(true);
    Enter("MM/DD/YY");
    // A single digit leaves an unfinished date, which leaving the edit must take back.
    Keys("1");
    Edit->DropDown(dsUserAction);
    Case.Recreate(*Edit);
    EXPECT_TRUE(Other->Focused());
    EXPECT_TRUE(Edit->IsBlank()) << "the unfinished date was taken back on leaving";
    EXPECT_EQ(Edit->Text(), "");
  }
}

}  // namespace
}  // namespace tarvex::test
