#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tarvex.h"
#include "tests/date/dovrel_fixture.h"
#include "tests/support/random_session.h"

namespace tarvex::test {
namespace {

using namespace framework;

// Random keys, clicks and focus changes on date edits of several formats. After every event the
// edit must hold its invariants: a blank edit shows no text; the date is 0 or a valid date (with
// any time of day), and it only ever changes to the encoding of valid parts.
class RandomDovrelTest : public DovrelTest {
 protected:
  // Does one random thing and names it.
  std::string Event(std::mt19937& Random) {
    static const std::string Typed = "0123456789/-., jJmMdDfFsSxq";
    static const std::pair<WORD, const char*> Keys[] = {
        {VK_LEFT, "Left"}, {VK_RIGHT, "Right"}, {VK_DELETE, "Delete"}, {VK_BACK, "Backspace"},
        {VK_HOME, "Home"}, {VK_END, "End"},     {VK_ESCAPE, "Escape"}, {VK_RETURN, "Enter"},
        {VK_TAB, "Tab"},   {VK_UP, "Up"},       {VK_DOWN, "Down"}};
    const int Kind = int(Random() % 10);
    if (Kind < 5) {
      const std::string Char(1, Typed[Random() % Typed.size()]);
      input::TypeText(Char);
      return "'" + Char + "'";
    }
    if (Kind < 8) {
      const auto& [Key, Name] = Keys[Random() % std::size(Keys)];
      const bool Shift = Random() % 4 == 0;
      input::PressKey(Key, Shift ? TShiftState{ssShift} : TShiftState{});
      return Shift ? std::string("Shift+") + Name : Name;
    }
    if (Kind == 8) {
      input::AdvanceTime(600);
      const int X = int(Random() % unsigned(Edit->Width()));
      input::Click(Edit->ClientToScreen({X, Edit->ClientHeight() / 2}));
      return "click on the edit at " + std::to_string(X);
    }
    if (TDropDownCalendar* Calendar = Edit->Calendar()) {
      TPoint P{int(Random() % unsigned(Calendar->Width())),
               int(Random() % unsigned(Calendar->Height()))};
      framework::ClientToScreen(Calendar->Handle(), P);
      input::AdvanceTime(600);
      input::Click(P);
      return "click in the calendar";
    }
    const bool ToOther = Random() % 2;
    TWinControl* Target = ToOther ? static_cast<TWinControl*>(Other) : Edit;
    if (Target->CanFocus()) Target->SetFocus();
    return ToOther ? "focus to the other edit" : "focus to the edit";
  }

  // With FromValidParts, a changed date is the encoding of the parts the edit holds.
  void CheckInvariants(TDateTime Before, bool FromValidParts = true) {
    if (Edit->IsBlank()) {
      ASSERT_EQ(Edit->Text(), "");
    }
    const double Days = std::trunc(Edit->Date());
    if (Days != 0) {
      Word Y, M, D;
      DecodeDate(Edit->Date(), Y, M, D);
      ASSERT_TRUE(IsValidDate(Y, M, D)) << Edit->Date();
    }
    if (!FromValidParts || Edit->Date() == Before || Days == 0) return;
    ASSERT_TRUE(IsValidDate(Edit->Year(), Edit->Month(), Edit->Day()))
        << Edit->Year() << "-" << Edit->Month() << "-" << Edit->Day() << " " << Edit->Text();
    ASSERT_EQ(Days, EncodeDate(Edit->Year(), Edit->Month(), Edit->Day()));
  }
};

TEST_F(RandomDovrelTest, InvariantsHoldWhateverTheUserDoes) {
  std::mt19937 Random(20261211);
  const char* Formats[] = {"MM/DD/YY", "dddd, MMMM d, yyyy", "MMM-yy", "d.M.yyyy",
                           "ddd MM/DD/YYYY"};
  for (const char* Format : Formats) {
    SCOPED_TRACE(Format);
    Other->SetFocus();
    Edit->SetCanBeBlank(Random() % 2);
    Edit->SetCustomEditFormat(Format);
    Edit->SetDisplayFormat(Random() % 2 ? dfWindowsLong : dfEditFormat);
    Edit->SetDate(EncodeDate(1999, 1 + Random() % 12, 1 + Random() % 28) + 0.5);
    Edit->SetFocus();
    int Changed = 0;
    for (int I = 0; I < 600; ++I) {
      const TDateTime Before = Edit->Date();
      Event(Random);
      CheckInvariants(Before);
      if (HasFatalFailure()) return;
      Changed += Edit->Date() != Before;
    }
    EXPECT_GT(Changed, 10) << "the events reached the edit";
  }
}

// The same events, program changes besides, and handlers that now and then move the focus, refuse
// or raise. After every step the edit is entered exactly while it has the focus, shows its parts
// in the display format while it has not, keeps its calendar and the mouse only while focused,
// never notifies the same text twice in a row, and lets no error of its own reach the application.
class MischievousDovrelTest : public RandomDovrelTest {
 protected:
  void SetUp() override {
    RandomDovrelTest::SetUp();
    Edit->SetName("Edit");
    Other->SetName("Other");
    Edit->OnEnter = [this](TObject*) {
      ++Entered;
      Misbehave("OnEnter");
    };
    Edit->OnExit = [this](TObject*) {
      ++Left;
      Misbehave("OnExit");
    };
    Edit->OnChange = [this](TObject*) {
      ASSERT_NE(Edit->Text(), LastNotified) << "notified twice";
      LastNotified = Edit->Text();
      Misbehave("OnChange");
    };
    Edit->OnDropDown = [this](TObject*, TDropDownState) { Misbehave("OnDropDown"); };
    Edit->OnCloseUp = [this](TObject*) { Misbehave("OnCloseUp"); };
    Edit->OnBadDate = [this](TObject*, TBadDateAction& Action) {
      Action = Random() % 2 ? daAbort : daContinue;
      Misbehave(Action == daAbort ? "OnBadDate refusing" : "OnBadDate");
    };
  }

  void Misbehave(const std::string& Handler) { Mischief.Misbehave(Handler, *Edit, *Other); }

  // A change the program makes, noted before it is made.
  void ProgramChange() {
    switch (Random() % 8) {
      case 0: {
        const TDateTime Date =
            EncodeDate(1990 + Random() % 20, 1 + Random() % 12, 1 + Random() % 28);
        Mischief.Note("SetDate");
        return Edit->SetDate(Date);
      }
      case 1: Mischief.Note("SetIsBlank"); return Edit->SetIsBlank(true);
      case 2: Mischief.Note("SetCtl3D"); return Edit->SetCtl3D(!Edit->Ctl3D());
      case 3:
        Mischief.Note("SetCharCase");
        return Edit->SetCharCase(Edit->CharCase() == ecNormal ? ecUpperCase : ecNormal);
      case 4:
        Mischief.Note(Edit->Visible() ? "Hide" : "Show");
        return Edit->SetVisible(!Edit->Visible());
      case 5:
        Mischief.Note(Edit->Enabled() ? "Disable" : "Enable");
        return Edit->SetEnabled(!Edit->Enabled());
      case 6: Mischief.Note("DropDown"); return Edit->DropDown(dsUserAction);
      default: Mischief.Note("time passes"); return input::AdvanceTime(unsigned(Random() % 700));
    }
  }

  // The text the edit shows for its parts while it does not have the focus.
  std::string DisplayText() const {
    const std::string Format = Edit->CustomDisplayFormat();
    const Word Y = Edit->Year(), M = Edit->Month(), D = Edit->Day();
    std::string Text;
    if (M <= 12) _SetMonthCell(Text, Format, 0, Y, M, D);
    _ResetDayNameCell(Text, Format, 0, Y, M, D);
    if (D <= 31) _SetDayCell(Text, Format, 0, Y, M, D);
    _ResetDayNameCell(Text, Format, 0, Y, M, D);
    _SetYearCell(Text, Format, 0, Y, M, D);
    _ResetDayNameCell(Text, Format, 0, Y, M, D);
    return Text;
  }

  void CheckFocusAndLooks() {
    const bool Focused = Edit->Focused();
    ASSERT_EQ(Entered - Left, Focused ? 1 : 0) << "entered and left in pairs";
    TDropDownCalendar* Calendar = Edit->Calendar();
    if (Calendar && Calendar->Visible()) {
      ASSERT_TRUE(Focused) << "a calendar open on an unfocused edit";
    }
    if (!Focused) {
      const HWND Capture = GetCapture();
      ASSERT_TRUE(!Capture ||
                  (Capture != Edit->Handle() && (!Calendar || Capture != Calendar->Handle())));
      if (!Edit->IsBlank()) {
        ASSERT_EQ(AnsiUpperCase(Edit->Text()), AnsiUpperCase(DisplayText()));
      }
    }
    ASSERT_EQ(Mischief.Unexpected(), std::vector<std::string>{});
  }

  std::mt19937 Random{test_support::SessionSeed(20261213)};
  test_support::TMischief Mischief{Random};
  int Entered = 0, Left = 0;
  std::string LastNotified;
};

TEST_F(MischievousDovrelTest, HandlersThatMoveTheFocusOrRaiseBreakNoInvariant) {
  const char* Formats[] = {"MM/DD/YY", "dddd, MMMM d, yyyy", "MMM-yy", "d.M.yyyy"};
  const int Steps = test_support::SessionLength(300);
  for (const char* Format : Formats) {
    SCOPED_TRACE(Format);
    Mischief.Arm(false);
    Edit->SetVisible(true);
    Edit->SetEnabled(true);
    Other->SetFocus();
    Edit->SetCanBeBlank(Random() % 2);
    Edit->SetCustomEditFormat(Format);
    Edit->SetDisplayFormat(Random() % 2 ? dfWindowsLong : dfEditFormat);
    Edit->SetDate(EncodeDate(1999, 1 + Random() % 12, 1 + Random() % 28));
    Edit->SetFocus();
    Mischief.Arm(true);
    for (int I = 0; I < Steps; ++I) {
      const TDateTime Before = Edit->Date();
      if (Random() % 5 == 0)
        Mischief.ProgramCall([this] { ProgramChange(); });
      else
        Mischief.Note(Event(Random));
      SCOPED_TRACE("step " + std::to_string(I) + ", last: " + Mischief.Trail());
      // A handler's error can leave invalid parts standing, and the next entry makes them the
      // undo point: undoing to them steps the date through the parts restored one by one.
      CheckInvariants(Before, false);
      CheckFocusAndLooks();
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace tarvex::test
