/*
 * Drives the date edit through its fixture and checks what results: its text, selection, date
 * parts, beeps and notifications. Each test types key strings into Edit, moves the focus between
 * Edit and Other, and sets formats, the clipboard or event handlers. The order of focus changes
 * matters. While Edit has the focus its text follows the edit format, and after leaving it follows
 * the display format. Leaving is also the point where an invalid or blank date is reported through
 * OnBadDate. Table-driven tests leave and blank the edit before each row so that every row is
 * entered afresh.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tarvex.h"
#include "tests/date/dovrel_fixture.h"

namespace tarvex::test {
namespace {

using namespace framework;

// A fresh edit reports zero for the date and for the sum of its parts. Entering it picks the
// locale's short format, so the seven digits 6151999 fill month 6, day 15 and year 1999 without
// any separator being typed.
TEST_F(DovrelTest, ANewEditIsBlankAndEntersWithTheShortFormat) {
  EXPECT_TRUE(Edit->IsBlank());
  EXPECT_EQ(Edit->Text(), "");
  EXPECT_EQ(Edit->Date(), 0);
  EXPECT_EQ(Edit->Month() + Edit->Day() + Edit->Year(), 0);
  Edit->SetFocus();
  EXPECT_EQ(Edit->CurrentFormat(), FormatSettings().ShortDateFormat);
  Keys("6151999");
  EXPECT_EQ(Edit->Text(), "6/15/1999");
  EXPECT_EQ(Edit->Date(), EncodeDate(1999, 6, 15));
  EXPECT_FALSE(Edit->IsBlank());
}

// One typing scenario: the format and optional start date the edit is entered with, the keys, and
// the text, selected text, parts and beeps expected after them.
struct TTyping {
  const char* Name;
  const char* Format;
  TDateTime Start;  // 0: a blank edit
  const char* Keys;
  const char* Text;
  const char* Selected;
  // A part no cell has filled yet is expected as 0, as with the year in the row where a typed
  // separator moves on to an empty year cell.
  Word Month, Day, Year;
  // Counted as the difference in input::BeepCount across this row's keys, not as a running total.
  int Beeps;
};

TEST_F(DovrelTest, TypingGoesCellByCell) {
  // 27 January 1999 is a Wednesday, so typing m for Monday in the day-name row moves the date back
  // two days, to the 25th.
  const TDateTime Dec31 = EncodeDate(1999, 12, 31), Jan27 = EncodeDate(1999, 1, 27);
  // Worked rows follow. With MM/DD/YY, typing 1 then 4 cannot make month 14, so the 4 carries into
  // the day. A second zero beeps because 00 is no month. In M/D/YY, deleting the slash of 1/1/99
  // joins month and day into 11, giving month 11 with day 1. In 12/31/99, Delete that removes the
  // 3 leaves day 1, which is complete, while Delete that would empty the day beeps instead.
  const TTyping Cases[] = {
      {"a whole date", "MM/DD/YY", 0, "123199", "12/31/99", "", 12, 31, 1999, 0},
      {"a separator moves on to an empty year", "MM/DD/YY", 0, "1/4/", "1/4/", "", 1, 4, 0, 0},
      {"a digit that does not fit carries", "MM/DD/YY", 0, "14", "1/4", "", 1, 4, 0, 0},
      {"zero stands alone", "MM/DD/YY", Dec31, "0", "0/31/99", "", 0, 31, 1999, 0},
      {"a second zero beeps", "MM/DD/YY", Dec31, "00", "0/31/99", "", 0, 31, 1999, 1},
      {"a separator the format lacks", "MM/DD/YY", Dec31, "<R>-", "12/31/99", "31", 12, 31, 1999,
       1},
      {"no separator after the last cell", "MM/DD/YY", Dec31, "<L>/", "12/31/99", "99", 12, 31,
       1999, 1},
      {"a fifth year digit", "MM/DD/YYYY", Dec31, "<L><END>3", "12/31/1999", "", 12, 31, 1999, 1},
      {"the whole text retyped", "MM/DD/YY", Dec31, "<ALL>5", "5", "", 5, 31, 1999, 0},
      {"Left wraps to the last cell", "MM/DD/YY", Dec31, "<L>", "12/31/99", "99", 12, 31, 1999, 0},
      {"Right wraps to the first", "MM/DD/YY", Dec31, "<L><R>", "12/31/99", "12", 12, 31, 1999, 0},
      {"Backspace moves back and deletes nothing", "MM/DD/YY", Dec31, "<R><BS>", "12/31/99", "12",
       12, 31, 1999, 0},
      {"a month name completes", "MMM d, yyyy", Dec31, "d", "Dec 31, 1999", "ec", 12, 31, 1999, 0},
      {"a name that fits none beeps", "MMM d, yyyy", Dec31, "x", "Dec 31, 1999", "Dec", 12, 31,
       1999, 1},
      {"typing a name narrows it", "MMMM d, yyyy", Dec31, "ju", "June 31, 1999", "ne", 6, 31, 1999,
       0},
      {"a day name moves the date", "ddd, MM/DD/YY", Jan27, "m", "Mon, 01/25/99", "on", 1, 25, 1999,
       0},
      {"Delete keeps a complete cell", "MM/DD/YY", Dec31, "<@3><DEL>", "12/1/99", "1", 12, 1, 1999,
       0},
      {"Delete that empties a cell beeps", "MM/DD/YY", Dec31, "<R><DEL>", "12/31/99", "31", 12, 31,
       1999, 1},
      {"Delete joins two cells", "M/D/YY", EncodeDate(1999, 1, 1), "<@1><DEL>", "11/99", "1", 11, 1,
       1999, 0},
  };
  for (const TTyping& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Leaving and blanking first makes Enter start every row from an empty edit rather than from
    // the previous row's text.
    Other->SetFocus();
    Edit->SetIsBlank(true);
    Enter(Case.Format);
    // Only a nonzero Start sets a date, since 0 marks a row that starts blank.
    if (Case.Start) Edit->SetDate(Case.Start);
    // Every row starts typing in the first cell, whatever the entry left selected.
    Edit->SetCurrentCell(1);
    // A baseline, so beeps from earlier rows are not counted.
    const int Beeps = input::BeepCount();
    Keys(Case.Keys);
    EXPECT_EQ(Edit->Text(), Case.Text);
    EXPECT_EQ(Selected(), Case.Selected);
    EXPECT_EQ(Edit->Month(), Case.Month);
    EXPECT_EQ(Edit->Day(), Case.Day);
    EXPECT_EQ(Edit->Year(), Case.Year);
    EXPECT_EQ(input::BeepCount() - Beeps, Case.Beeps);
  }
}

// The empty last cell ends past the text, where the selection start cannot go.
TEST_F(DovrelTest, RightOntoAnEmptyLastCellSelectedTheSeparatorBeforeIt) {
  const struct {
    const char* Format;
    const char* Keys;
    int Caret;
    const char* Then;
    const char* Text;
  } Cases[] = {{"MMM d, yyyy", "d 5,<L><R>", 7, "9", "Dec 5, 9"},
               {"dddd, MMMM d, yyyy", ",<R><R>", 9, "d", "Unknown, December"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Format);
    Other->SetFocus();
    Edit->SetIsBlank(true);
    Edit->SetCustomEditFormat(Case.Format);
    // Shift+Tab enters the edit from Other, and the ASSERT ends the row if the edit did not take
    // the focus.
    input::PressKey(VK_TAB, {ssShift});
    ASSERT_TRUE(Edit->Focused());
    const int Beeps = input::BeepCount();
    Keys(Case.Keys);
    EXPECT_EQ(Edit->SelStart(), Case.Caret);
    EXPECT_EQ(Edit->SelLength(), 0);
    Keys(Case.Then);
    EXPECT_EQ(Edit->Text(), Case.Text);
    // No beep: both moving onto the empty cell and typing into it are accepted.
    EXPECT_EQ(input::BeepCount(), Beeps);
  }
}

// The empty cell of the hours joins its separators into one run in the text.
TEST_F(DovrelTest, ACellOfNoDatePartShiftedTheCellsAfterIt) {
  Enter("MM/hh/dd/yy");
  // The hours cell shows nothing, so its two slashes stand together in the text while month, day
  // and year fill the other cells.
  Keys("1231/99");
  EXPECT_EQ(Edit->Text(), "12//31/99");
  Keys("<L>4");
  EXPECT_EQ(Edit->Text(), "12//4/99");
  EXPECT_EQ(Edit->Day(), 4);
  Edit->SetMonth(2);
  EXPECT_EQ(Edit->Text(), "02//4/99");
  Other->SetFocus();
  // Leaving rewrites the day as 04 because dd pads to two digits.
  EXPECT_EQ(Edit->Text(), "02//04/99");
  EXPECT_EQ(Edit->Date(), EncodeDate(1999, 2, 4));
  // Cell 2 is the day, not the hours, because the two slashes form one separator run and the empty
  // hours cell adds no cell.
  EXPECT_EQ(Edit->GetCellTypes(2), ctDD);
  EXPECT_EQ(Edit->GetCellValues(2), "04");
}

// SetDate keeps the time fraction, so 0.75 is read back. SetDay(31) in February 1999 is stored and
// shown, but Date keeps the last valid date. Day 32 and month 13 are refused and leave the text
// unchanged. Once day 28 makes the parts valid, Date follows them again.
TEST_F(DovrelTest, ValueSettersKeepImpossibleDatesInTheParts) {
  Edit->SetCustomEditFormat("MM/DD/YY");
  Edit->SetDate(EncodeDate(2000, 2, 29) + 0.5);
  Edit->SetDate(EncodeDate(2001, 3, 31) + 0.75);
  EXPECT_EQ(Edit->Date(), EncodeDate(2001, 3, 31) + 0.75);
  Edit->SetDate(EncodeDate(1999, 2, 1));
  Edit->SetDay(31);
  EXPECT_EQ(Edit->Day(), 31);
  EXPECT_EQ(Edit->Text(), "02/31/99");
  EXPECT_EQ(Edit->Date(), EncodeDate(1999, 2, 1)) << "the date follows valid parts only";
  Edit->SetDay(32);
  Edit->SetMonth(13);
  EXPECT_EQ(Edit->Text(), "02/31/99");
  Edit->SetDay(28);
  EXPECT_EQ(Edit->Date(), EncodeDate(1999, 2, 28));
}

// Changes counts OnChange calls. Each focus switch rewrites the text in the other format and
// counts one change. Leaving selects the whole text, and one more enter and exit add two, taking
// the count from 3 to 5.
TEST_F(DovrelTest, FormatsSwitchOnEnterAndExitWithOneChangeEach) {
  Edit->SetCustomEditFormat("MM/DD/YY");
  Edit->SetDisplayFormat(dfWindowsLong);
  Edit->SetDate(EncodeDate(1999, 12, 31));
  EXPECT_EQ(Edit->Text(), "Friday, December 31, 1999");
  Changes = 0;
  Edit->SetFocus();
  EXPECT_EQ(Edit->Text(), "12/31/99");
  EXPECT_EQ(Selected(), "12");
  EXPECT_EQ(Changes, 1);
  Edit->SetDisplayFormat(dfWindowsShort);
  EXPECT_EQ(Edit->Text(), "12/31/99") << "the edit format stays until exit";
  Edit->SetEditFormat(efWindowsLong);
  EXPECT_EQ(Edit->Text(), "Friday, December 31, 1999") << "the edit format applies at once";
  EXPECT_EQ(Changes, 2);
  Other->SetFocus();
  EXPECT_EQ(Edit->Text(), "12/31/99");
  EXPECT_EQ(Selected(), "12/31/99");
  EXPECT_EQ(Changes, 3);
  Edit->SetFocus();
  Other->SetFocus();
  EXPECT_EQ(Changes, 5);
}

// A date set or taken back at once changes its parts together: OnChange fires once and never sees
// a date half set.
TEST_F(DovrelTest, SetDateAndUndoNotifyOnceOfTheWholeDate) {
  Enter("MM/DD/YY", 1999, 6, 15);
  std::vector<std::string> Seen;
  // Records the text at each notification, marked blank when IsBlank holds at that moment.
  Edit->OnChange = [&](TObject*) {
    Seen.push_back(Edit->Text() + (Edit->IsBlank() ? " blank" : ""));
  };
  Edit->SetDate(EncodeDate(2022, 5, 3));
  EXPECT_EQ(Seen, std::vector<std::string>{"05/03/22"});
  // Escape restores 06/15/99, the date held on entry, again as a single notification.
  Keys("<ESC>");
  EXPECT_EQ(Seen, (std::vector<std::string>{"05/03/22", "06/15/99"})) << "Escape undoes";
  Seen.clear();
  Other->SetFocus();
  Edit->SetIsBlank(true);
  // Clearing again after SetIsBlank leaves only the notification from SetYear to check.
  Seen.clear();
  Edit->SetYear(2001);
  EXPECT_EQ(Seen.size(), 1u);
  EXPECT_EQ(Seen[0].find("blank"), std::string::npos) << "a part ends the blank state first";
  Edit->OnChange = nullptr;
}

// A handler of a pasted character may take the focus away; the rest of the paste is not typed.
TEST_F(DovrelTest, APasteStopsWhenAHandlerTakesTheFocus) {
  Edit->SetCanBeBlank(true);
  Enter("yyyy-MM-dd");
  // The handler runs on the first pasted digit and moves the focus to Other.
  Edit->OnChange = [this](TObject*) { Other->SetFocus(); };
  SetClipboardText("1900");
  input::PressKey('V', TShiftState{ssCtrl});
  Edit->OnChange = nullptr;
  EXPECT_EQ(Form->ActiveControl(), Other);
  EXPECT_TRUE(Edit->IsBlank()) << "the first digit was taken back on leaving: " << Edit->Text();
}

TEST_F(DovrelTest, LeavingAnInvalidDateAsksTheApplication) {
  std::vector<TBadDateAction> Answers;
  TBadDateAction Answer = daContinue;
  // Records the action the edit offered, then replaces it with Answer, which the test changes
  // between leaves.
  Edit->OnBadDate = [&](TObject*, TBadDateAction& Action) {
    Answers.push_back(Action);
    Action = Answer;
  };
  Enter("MM/DD/YY", 1999, 2, 1);
  Other->SetFocus();
  Edit->SetFocus();
  // Types day 31 into February 1999, an invalid date, so leaving raises OnBadDate.
  Keys("<R>31");
  Other->SetFocus();
  EXPECT_EQ(Answers.size(), 1u);
  EXPECT_EQ(Edit->Text(), "02/01/99") << "daContinue undoes";
  EXPECT_EQ(Form->ActiveControl(), Other);

  // With a long display format, daAbort keeps the focus and keeps the text in the edit format,
  // with the first cell selected.
  Edit->SetDisplayFormat(dfWindowsLong);
  Edit->SetFocus();
  Keys("<R>31");
  Answer = daAbort;
  Other->SetFocus();
  EXPECT_EQ(Form->ActiveControl(), Edit) << "daAbort keeps the focus";
  EXPECT_EQ(Edit->Day(), 31);
  EXPECT_EQ(Edit->Text(), "02/31/99") << "still edited in the edit format";
  EXPECT_EQ(Edit->SelText(), "02");
  Answer = daContinue;
  Other->SetFocus();
  // Continuing after the abort restores 1 February, the date held before the first of the two
  // leaves.
  EXPECT_EQ(Edit->Text(), "Monday, February 1, 1999") << "the undo point survives a refocus";
  Edit->SetDisplayFormat(dfEditFormat);

  // A handler that sets a valid date itself keeps that date rather than having the edit undo it.
  Edit->OnBadDate = [&](TObject*, TBadDateAction&) { Edit->SetDate(EncodeDate(1999, 2, 14)); };
  Edit->SetFocus();
  Keys("<R>31");
  Other->SetFocus();
  EXPECT_EQ(Edit->Date(), EncodeDate(1999, 2, 14)) << "the handler's date stays";
}

// The parts a blank edit fills in follow an edit format set by the program, not only a stored one.
TEST_F(DovrelTest, AMonthAndYearFormatSetInCodeGivesTheFirstOfTheMonth) {
  int BadDates = 0;
  Edit->OnBadDate = [&](TObject*, TBadDateAction&) { ++BadDates; };
  Enter("MM/YY");
  // With no day cell the day is 1, so 06/99 is a complete valid date and leaving raises no
  // bad-date event.
  Keys("0699");
  EXPECT_EQ(Edit->Day(), 1);
  Other->SetFocus();
  EXPECT_EQ(BadDates, 0);
  EXPECT_EQ(Edit->Date(), EncodeDate(1999, 6, 1));
}

// The clipboard and undo commands go through the cells, so the parts always follow the text.
TEST_F(DovrelTest, PasteCutAndUndoKeepTheTextAndThePartsTogether) {
  // One clipboard row: whether the edit starts blank, the keys before the command, the clipboard
  // contents, the command, and the expected text, blank state and clipboard afterwards.
  struct TCase {
    const char* Name;
    bool Blank;
    const char* Before;
    const char* Clipboard;
    const char* Command;
    const char* Text;
    bool IsBlank;
    const char* ClipboardAfter;
  };
  // abc holds no date, so pasting it changes nothing. Cutting the whole of 06/15/99 blanks the
  // edit and puts that text on the clipboard. Ctrl+Z after typing 07 restores 06/15/99 and leaves
  // the empty clipboard untouched.
  const TCase Cases[] = {
      {"a paste is typed", true, "", "12/25/99", "^V", "12/25/99", false, "12/25/99"},
      {"Shift+Insert pastes", true, "", "12/25/99", "+INS", "12/25/99", false, "12/25/99"},
      {"no date, no change", false, "", "abc", "^V", "06/15/99", false, "abc"},
      {"a cut of all blanks", false, "<ALL>", "", "^X", "", true, "06/15/99"},
      {"Shift+Delete cuts", false, "<ALL>", "", "+DEL", "", true, "06/15/99"},
      {"Ctrl+Z undoes", false, "07", "", "^Z", "06/15/99", false, ""},
  };
  // Maps each command name to the key and shift state that input::PressKey sends.
  const std::map<std::string, std::pair<WORD, TShiftState>> Commands{
      {"^V", {'V', {ssCtrl}}},
      {"^X", {'X', {ssCtrl}}},
      {"^Z", {'Z', {ssCtrl}}},
      {"+INS", {VK_INSERT, {ssShift}}},
      {"+DEL", {VK_DELETE, {ssShift}}}};
  // CanBeBlank lets the cut rows end in the blank state.
  Edit->SetCanBeBlank(true);
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Other->SetFocus();
    if (Case.Blank)
      Enter("MM/DD/YY");
    else
      Enter("MM/DD/YY", 1999, 6, 15);
    // Set on every row so that ClipboardAfter reflects only this row's command.
    SetClipboardText(Case.Clipboard);
    Keys(Case.Before);
    const auto& [Key, Shift] = Commands.at(Case.Command);
    input::PressKey(Key, Shift);
    EXPECT_EQ(Edit->Text(), Case.Text);
    EXPECT_EQ(Edit->IsBlank(), Case.IsBlank);
    EXPECT_EQ(GetClipboardText(), Case.ClipboardAfter);
    Other->SetFocus();
    EXPECT_EQ(Edit->Text(), Case.Text) << "the text the parts give on leaving";
  }
}

TEST_F(DovrelTest, ABlankDateIsAllowedOnlyWithCanBeBlank) {
  int BadDates = 0;
  Edit->OnBadDate = [&](TObject*, TBadDateAction&) { ++BadDates; };
  Enter("MM/DD/YY", 1999, 12, 31);
  const int Beeps = input::BeepCount();
  // Without CanBeBlank, deleting the whole selection is refused with one beep.
  Keys("<ALL><DEL>");
  EXPECT_EQ(Edit->Text(), "12/31/99") << "without CanBeBlank the selection spans cells";
  EXPECT_EQ(input::BeepCount(), Beeps + 1);
  // Blanking from code empties the text; leaving then reports one bad date and the text returns to
  // the date.
  Edit->SetIsBlank(true);
  Other->SetFocus();
  EXPECT_EQ(BadDates, 1) << "an empty text is an invalid date";
  EXPECT_EQ(Edit->Text(), "12/31/99");
  // With CanBeBlank, deleting everything blanks the edit, and leaving empty raises no further
  // OnBadDate.
  Edit->SetCanBeBlank(true);
  Edit->SetFocus();
  Keys("<ALL><DEL>");
  EXPECT_TRUE(Edit->IsBlank());
  Other->SetFocus();
  EXPECT_EQ(BadDates, 1);
  EXPECT_EQ(Edit->Text(), "");
}

// The edit stays edited after an undo; the form hears Escape from an edit entered afresh.
TEST_F(DovrelTest, EscapeUndoesAnEditAndTheNextReachesTheCancelButton) {
  Enter("MM/DD/YY", 1999, 12, 31);
  Keys("05");
  EXPECT_EQ(Edit->Month(), 5);
  // The first Escape undoes the typed month. The second has nothing left to undo, so it reaches
  // the form's Cancel button.
  Keys("<ESC>");
  EXPECT_EQ(Edit->Text(), "12/31/99");
  EXPECT_TRUE(Clicked.empty());
  Keys("<ESC>");
  EXPECT_EQ(Clicked, std::vector<std::string>{"Cancel"});
  Other->SetFocus();
  Edit->SetFocus();
  // After re-entering nothing has been edited, so the first Escape already reaches Cancel, and
  // Enter reaches OK.
  Keys("<ESC>");
  EXPECT_EQ(Clicked, (std::vector<std::string>{"Cancel", "Cancel"}));
  Keys("<CR>");
  EXPECT_EQ(Clicked, (std::vector<std::string>{"Cancel", "Cancel", "OK"}));
}

TEST_F(DovrelTest, AReadOnlyEditMovesBetweenCellsButChangesNothing) {
  Enter("MM/DD/YY", 1999, 12, 31);
  Edit->SetReadOnly(true);
  const int Beeps = input::BeepCount();
  // Typing and Delete are refused without a beep, while Right still moves the selection to the
  // day.
  Keys("5<DEL><R>");
  EXPECT_EQ(Edit->Text(), "12/31/99");
  EXPECT_EQ(Selected(), "31");
  EXPECT_EQ(input::BeepCount(), Beeps) << "refused silently";
}

TEST_F(DovrelTest, KeyHandlersCanCancelKeys) {
  Enter("MM/DD/YY", 1999, 12, 31);
  // Setting Key to 0 cancels it. The press handler cancels the digit 5 and the down handler
  // cancels VK_RIGHT, so neither the text nor the selection changes.
  Edit->OnKeyPress = [](TObject*, char& Key) {
    if (Key == '5') Key = 0;
  };
  Edit->OnKeyDown = [](TObject*, Word& Key, TShiftState) {
    if (Key == VK_RIGHT) Key = 0;
  };
  Keys("5<R>");
  EXPECT_EQ(Edit->Text(), "12/31/99");
  EXPECT_EQ(Selected(), "12");
}

TEST_F(DovrelTest, PartialDateHelpersAndYearCells) {
  // 29 February counts as valid with year 2000 and not with year 0 or 1900. With no month, day 31
  // passes; April and a thirteenth month reject it.
  EXPECT_FALSE(Edit->IsValidMonth(2, 29, 0));
  EXPECT_TRUE(Edit->IsValidMonth(2, 29, 2000));
  EXPECT_FALSE(Edit->IsValidYear(2, 29, 1900));
  EXPECT_TRUE(Edit->IsValidDay(0, 31, 0));
  EXPECT_FALSE(Edit->IsValidDay(4, 31, 0));
  EXPECT_FALSE(Edit->IsValidDay(13, 5, 0)) << "no thirteenth month";
  EXPECT_FALSE(Edit->IsValidDay(13, 5, 2000));
  // Short years take the century of today: the digit 5 reads as 1905, and once today is in 2005,
  // 99 reads as 2099.
  EXPECT_EQ(Edit->GetCell(1, ctYYYY, "99"), 1999);
  EXPECT_EQ(Edit->GetCell(1, ctYY, "5"), 1905);
  EXPECT_EQ(Edit->GetCell(1, ctYYYY, "2005"), 2005);
  input::SetToday(EncodeDate(2005, 1, 1));
  EXPECT_EQ(Edit->GetCell(1, ctYY, "99"), 2099) << "no sliding window";
}

TEST_F(DovrelTest, AMonthAndYearFormatKeepsTheFirstOfTheMonth) {
  Enter("MM/YY");
  // Blanking a month-and-year edit still leaves the day at 1.
  Edit->SetIsBlank(true);
  EXPECT_EQ(Edit->Day(), 1);
  Keys("0699");
  EXPECT_EQ(Edit->Text(), "06/99");
  EXPECT_EQ(Edit->Date(), EncodeDate(1999, 6, 1));
}

TEST_F(DovrelTest, AnotherLocalesNamesAndOrder) {
  SetLocale("de_DE");
  Edit->SetEditFormat(efWindowsShort);
  Edit->SetDisplayFormat(dfWindowsLong);
  Edit->SetFocus();
  EXPECT_EQ(Edit->CurrentFormat(), FormatSettings().ShortDateFormat);
  // The German short format puts the day first, so 311299 reads as 31 December 1999.
  Keys("311299");
  EXPECT_EQ(Edit->Date(), EncodeDate(1999, 12, 31));
  Other->SetFocus();
  EXPECT_EQ(Edit->Text(), "Freitag, 31. Dezember 1999");
  Edit->SetCustomEditFormat("d. MMMM yyyy");
  Edit->SetFocus();
  // Typing m in the month cell of d. MMMM yyyy completes the German name of month 3.
  Keys("<R>m");
  EXPECT_EQ(Edit->Text(), "31. M\xE4rz 1999");
  EXPECT_EQ(Edit->Month(), 3);
}

TEST_F(DovrelTest, ALoadedEditStartsBlank) {
  // Every class that appears in the written form is registered before it is read back.
  RegisterClass(TForm::StaticClass());
  RegisterClass(TDovrel::StaticClass());
  RegisterClass(TEdit::StaticClass());
  RegisterClass(TButton::StaticClass());
  Form->SetName("Dates");
  Edit->SetName("Due");
  Other->SetName("Note");
  Edit->SetCustomEditFormat("MM/DD/YY");
  Edit->SetDisplayFormat(dfWindowsLong);
  Edit->SetCanBeBlank(true);
  Edit->SetDate(EncodeDate(1999, 12, 31));
  Edit->CalendarOptions()->SetStartOfWeek(swMonday);
  // After writing and reading back, the copy is blank and empty although a date was set. Its
  // formats, CanBeBlank and calendar options come back, and writing the copy reproduces the same
  // text.
  const std::string Text = WriteComponentText(Form);
  std::unique_ptr<TComponent> Read(ReadComponentText(Text));
  auto* Copy = dynamic_cast<TDovrel*>(Read->FindComponent("Due"));
  ASSERT_TRUE(Copy);
  EXPECT_TRUE(Copy->IsBlank());
  EXPECT_EQ(Copy->Text(), "");
  EXPECT_EQ(Copy->EditFormat(), efCustom);
  EXPECT_EQ(Copy->CustomEditFormat(), "MM/DD/YY");
  EXPECT_EQ(Copy->DisplayFormat(), dfWindowsLong);
  EXPECT_TRUE(Copy->CanBeBlank());
  EXPECT_EQ(Copy->CalendarOptions()->StartOfWeek(), swMonday);
  EXPECT_EQ(WriteComponentText(Read.get()), Text);
}

}  // namespace
}  // namespace tarvex::test
