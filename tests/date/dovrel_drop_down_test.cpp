/*
 * Tests the drop-down calendar of the date edit: opening and closing by button, keys, focus and
 * drags, what a pick writes, and where the calendar sits on the screen. It also checks how options
 * and fonts reach an open calendar, and how the edit and its button paint. DropDownTest records
 * OnDropDown and OnCloseUp as strings in Events. It works out screen points for the button, day
 * cells and calendar buttons, so tests act through input as a user would. GridEditTest floats the
 * edit over the cells of a read-only test grid with FloatOverGrid.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tarvex.h"
#include "tests/date/dovrel_fixture.h"
#include "tests/support/read_only_grid.h"

namespace tarvex::test {
namespace {

using namespace framework;

class DropDownTest : public DovrelTest {
 protected:
  void SetUp() override {
    DovrelTest::SetUp();
    Edit->OnDropDown = [this](TObject*, TDropDownState State) {
      // The state is recorded by its number, so a press on the button appears as "DropDown 2".
      Events.push_back("DropDown " + std::to_string(State));
    };
    Edit->OnCloseUp = [this](TObject*) { Events.push_back("CloseUp"); };
  }

  // A press on the button; a pause before it, so that two presses are never a double click.
  void ClickButton() {
    input::AdvanceTime(1000);
    input::Click(ButtonPoint());
  }
  TPoint ButtonPoint() const {
    // Six pixels left of the client's right edge, half way down, lies on the drop-down button.
    return Edit->ClientToScreen({Edit->ClientWidth() - 6, Edit->ClientHeight() / 2});
  }
  // The middle of a day cell of the open calendar, on the screen.
  TPoint DayPoint(int Day) const {
    // ReturnDayRect is in calendar client coordinates; its centre is converted to screen
    // coordinates for input::Click.
    const TRect R = Edit->Calendar()->ReturnDayRect(Day);
    TPoint P{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    framework::ClientToScreen(Edit->Calendar()->Handle(), P);
    return P;
  }
  TRect CalendarRect() const {
    TRect R;
    GetWindowRect(Edit->Calendar()->Handle(), R);
    return R;
  }
  uint32_t ScreenPixel(TPoint P) const { return RenderScreen().Pixel(P.X, P.Y); }
  // The title of the open calendar as painted.
  std::vector<uint32_t> TitlePixels() const {
    // Each pixel of the title is read row by row through the screen. Two such vectors are equal
    // only when the titles painted alike.
    const TSurface Screen = RenderScreen();
    const TRect R = Edit->Calendar()->TitleRect();
    std::vector<uint32_t> Pixels;
    for (int Y = R.Top; Y < R.Bottom; ++Y) {
      for (int X = R.Left; X < R.Right; ++X) {
        TPoint P{X, Y};
        framework::ClientToScreen(Edit->Calendar()->Handle(), P);
        Pixels.push_back(Screen.Pixel(P.X, P.Y));
      }
    }
    return Pixels;
  }
  void ClickCalendarButton(const TRect& Button) {
    // Three pixels inside the button's top-left corner lands on the button.
    TPoint P{Button.Left + 3, Button.Top + 3};
    framework::ClientToScreen(Edit->Calendar()->Handle(), P);
    input::Click(P);
  }

  std::vector<std::string> Events;
};

TEST_F(DropDownTest, TheButtonOpensTheCalendarAndAPickedDayClosesIt) {
  Enter("MM/DD/YY", 1999, 12, 15);
  ClickButton();
  TDropDownCalendar* Calendar = Edit->Calendar();
  ASSERT_TRUE(Calendar && Calendar->Visible());
  EXPECT_EQ(Events, std::vector<std::string>{"DropDown 2"});
  // A TPoint pairs month and day, so both are compared at once.
  EXPECT_EQ((TPoint{Calendar->Month(), Calendar->Day()}), (TPoint{12, 15}));
  const TRect R = CalendarRect();
  const TPoint Origin = Edit->ClientOrigin();
  // The calendar's left edge lies 2 pixels left of the client origin. Its top lies 2 pixels below
  // the client area's bottom, since Origin.Y - 1 + ClientHeight + 3 = Origin.Y + ClientHeight + 2.
  EXPECT_EQ(R.Left, Origin.X - 2) << "under the sunken edge";
  EXPECT_EQ(R.Top, Origin.Y - 1 + Edit->ClientHeight() + 3);
  EXPECT_EQ(Form->ActiveControl(), Edit) << "the keyboard stays in the edit";
  EXPECT_TRUE(Edit->Focused());

  // A click on day 20 picks it, writes 12/20/99, closes the calendar and fires OnCloseUp once.
  input::Click(DayPoint(20));
  EXPECT_EQ(Edit->Date(), EncodeDate(1999, 12, 20));
  EXPECT_EQ(Edit->Text(), "12/20/99");
  EXPECT_FALSE(Edit->Calendar());
  EXPECT_EQ(Events, (std::vector<std::string>{"DropDown 2", "CloseUp"}));
}

TEST_F(DropDownTest, ASecondPressClosesAndADragFromTheButtonPicks) {
  Enter("MM/DD/YY", 1999, 12, 15);
  ClickButton();
  ClickButton();
  EXPECT_FALSE(Edit->Calendar());
  input::AdvanceTime(1000);
  // A press without release opens the calendar and starts a drag. Passing over the frame and the
  // Next button takes nothing. Days under the held button become the edit's day, and the release
  // picks the last one and closes.
  input::MouseDown(mbLeft, ButtonPoint());
  ASSERT_TRUE(Edit->Calendar());
  const TRect Next = Edit->Calendar()->NextMonthRect();
  TPoint OnNext{Next.Left + 3, Next.Top + 3};
  framework::ClientToScreen(Edit->Calendar()->Handle(), OnNext);
  input::MouseMove({CalendarRect().Right - 10, CalendarRect().Top + 1});
  input::MouseMove(OnNext);
  EXPECT_EQ(Edit->Text(), "12/15/99") << "crossing the frame and a button on the way takes nothing";
  input::MouseMove(DayPoint(22));
  input::MouseMove(DayPoint(24));
  EXPECT_TRUE(Edit->Calendar()) << "still open while the button is held";
  EXPECT_EQ(Edit->Day(), 24) << "the day follows the drag";
  input::MouseUp(mbLeft, DayPoint(24));
  EXPECT_FALSE(Edit->Calendar());
  EXPECT_EQ(Edit->Date(), EncodeDate(1999, 12, 24));
}

TEST_F(DropDownTest, ReturnEscapeAndLeavingClose) {
  Enter("MM/DD/YY", 1999, 12, 15);
  for (const char* Key : {"<CR>", "<ESC>"}) {
    ClickButton();
    ASSERT_TRUE(Edit->Calendar());
    Keys(Key);
    EXPECT_FALSE(Edit->Calendar()) << Key;
  }
  EXPECT_TRUE(Clicked.empty()) << "the keys closed the calendar only";
  ClickButton();
  // Tab moves the focus to Other, and the calendar closes with OnCloseUp as the last event.
  Keys("<TAB>");
  EXPECT_EQ(Form->ActiveControl(), Other);
  EXPECT_FALSE(Edit->Calendar()) << "closed with the focus";
  EXPECT_EQ(Events.back(), "CloseUp");
}

// A press held in the calendar ends when it closes, be it after the press (here as the program
// moves the focus) or within it, from the OnChange the press fires: neither the repeating month
// button nor a day drag changes the date once the calendar is gone.
TEST_F(DropDownTest, APressHeldInTheCalendarEndsWhenItCloses) {
  bool CloseNow = false;
  // When CloseNow is set, the next OnChange moves the focus away once, closing the calendar within
  // the press that fired it.
  Edit->OnChange = [&](TObject*) {
    if (std::exchange(CloseNow, false)) Other->SetFocus();
  };
  for (const bool WithinThePress : {false, true}) {
    SCOPED_TRACE(WithinThePress ? "closed within the press" : "closed after it");
    Other->SetFocus();
    Enter("MM/DD/YY", 1999, 12, 15);
    ClickButton();
    const TRect Next = Edit->Calendar()->NextMonthRect();
    TPoint OnNext{Next.Left + 3, Next.Top + 3};
    framework::ClientToScreen(Edit->Calendar()->Handle(), OnNext);
    CloseNow = WithinThePress;
    // The press on Next steps a month at once, from 12/15/99 to 01/15/00. After the close and a
    // second of time, the release must find the text unchanged.
    input::MouseDown(mbLeft, OnNext);
    EXPECT_EQ(Edit->Text(), "01/15/00");
    if (!WithinThePress) Other->SetFocus();
    ASSERT_FALSE(Edit->Calendar());
    input::AdvanceTime(1000);
    input::MouseUp(mbLeft, OnNext);
    EXPECT_EQ(Edit->Text(), "01/15/00") << "no step repeated after closing";

    Edit->SetFocus();
    ClickButton();
    const TPoint Day10 = DayPoint(10), Day20 = DayPoint(20);
    CloseNow = WithinThePress;
    // Pressing on day 10 picks it at once. After the close, dragging to day 20 must change
    // nothing.
    input::MouseDown(mbLeft, Day10);
    EXPECT_EQ(Edit->Text(), "01/10/00");
    if (!WithinThePress) Other->SetFocus();
    ASSERT_FALSE(Edit->Calendar());
    input::MouseMove(Day20);
    input::MouseUp(mbLeft, Day20);
    EXPECT_EQ(Edit->Text(), "01/10/00") << "the drag ended with the calendar";
  }
}

// A handler may close the calendar and open a new one from within a day pick: the calendar whose
// press is running must outlive it.
TEST_F(DropDownTest, AHandlerThatReopensTheCalendarDuringAPickFreesNoRunningCalendar) {
  // adFocused opens the calendar whenever the edit gains the focus. The OnChange's focus bounce
  // therefore closes and reopens it within the pick.
  Edit->SetAutoDropDown(adFocused);
  Enter("MM/DD/YY", 1999, 6, 15);
  ASSERT_TRUE(Edit->Calendar());
  bool Bounce = true;
  Edit->OnChange = [&](TObject*) {
    // std::exchange lets the bounce run on the first change only.
    if (!std::exchange(Bounce, false)) return;
    Other->SetFocus();
    Edit->SetFocus();
  };
  input::AdvanceTime(1000);
  input::Click(DayPoint(20));
  EXPECT_EQ(Edit->Date(), EncodeDate(1999, 6, 20));
  EXPECT_FALSE(Edit->Calendar()) << "the release closed the calendar the focus brought back";
  // The handler captures locals by reference, so it is cleared before they go out of scope.
  Edit->OnChange = nullptr;
}

TEST_F(DropDownTest, AFailingOnCloseUpStillClosesTheCalendar) {
  // CloseUp rethrows the handler's EAbort, yet the calendar is already gone.
  Edit->OnCloseUp = [](TObject*) { throw EAbort(""); };
  Enter("MM/DD/YY", 1999, 12, 15);
  ClickButton();
  ASSERT_TRUE(Edit->Calendar());
  EXPECT_THROW(Edit->CloseUp(), EAbort);
  EXPECT_FALSE(Edit->Calendar());
}

TEST_F(DropDownTest, MonthAndYearEditsSelectNoDay) {
  // MM/YY has no day part, and "0699" types June 1999. The calendar cannot select a day, so a day
  // click leaves it open. A month step writes 07/99, dated 1 July.
  Enter("MM/YY");
  Edit->SetIsBlank(true);
  Keys("0699");
  ClickButton();
  TDropDownCalendar* Calendar = Edit->Calendar();
  ASSERT_TRUE(Calendar);
  EXPECT_FALSE(Calendar->CanSelectDay());
  input::Click(DayPoint(10));
  EXPECT_TRUE(Edit->Calendar()) << "a click on a day does nothing";
  ClickCalendarButton(Calendar->NextMonthRect());
  EXPECT_EQ(Edit->Text(), "07/99");
  EXPECT_EQ(Edit->Date(), EncodeDate(1999, 7, 1));
}

// A blank edit's calendar was titled "Unknown, June 0, 1999", and a month step from it wrote
// "07/00/99" into the edit.
TEST_F(DropDownTest, ABlankEditsCalendarNamedDayZero) {
  Enter("MM/DD/YY", 1999, 6, 1);
  ClickButton();
  ASSERT_TRUE(Edit->Calendar());
  // The title painted for 1 June 1999 is the baseline. The calendar is closed, the edit blanked
  // and the calendar reopened. The blank edit's calendar selects day 0 yet must paint the same
  // title, and the Next button writes the 1st of July and selects day 1.
  const std::vector<uint32_t> FirstOfJune = TitlePixels();
  ClickButton();
  Edit->SetIsBlank(true);
  ClickButton();
  ASSERT_TRUE(Edit->Calendar());
  EXPECT_EQ(Edit->Calendar()->Day(), 0) << "a blank edit's calendar selects no day";
  EXPECT_TRUE(TitlePixels() == FirstOfJune) << "the title names the 1st of the month shown";
  ClickCalendarButton(Edit->Calendar()->NextMonthRect());
  EXPECT_EQ(Edit->Text(), "07/01/99");
  EXPECT_EQ(Edit->Date(), EncodeDate(1999, 7, 1));
  EXPECT_EQ(Edit->Calendar()->Day(), 1);
}

TEST_F(DropDownTest, AReadOnlyEditOpensButTakesNoPick) {
  Enter("MM/DD/YY", 1999, 12, 15);
  // A read-only edit still opens the calendar, but a click on day 20 leaves day 15.
  Edit->SetReadOnly(true);
  ClickButton();
  ASSERT_TRUE(Edit->Calendar());
  input::Click(DayPoint(20));
  EXPECT_EQ(Edit->Day(), 15);
}

// FormAt is the form's top-left corner on the screen. Above expects the calendar wholly above the
// client area. RightAligned expects its right edge at the edit's outer right.
struct TPlacement {
  const char* Name;
  TDropDownAlignHorizontally Horizontal;
  TDropDownAlignVertically Vertical;
  TPoint FormAt;
  bool Above, RightAligned;
};

TEST_F(DropDownTest, TheCalendarStaysOnTheScreen) {
  // daBottom at y 620 flips the calendar above the edit. daTop at y 0 falls below it. daLeft near
  // the right edge, at x 850, aligns right. daRight at x -5 stays left aligned.
  const TPlacement Cases[] = {
      {"below, left aligned", daLeft, daBottom, {100, 100}, false, false},
      {"at the bottom edge it opens above", daLeft, daBottom, {100, 620}, true, false},
      {"daTop with room above", daLeft, daTop, {100, 400}, true, false},
      {"daTop without room above", daLeft, daTop, {100, 0}, false, false},
      {"at the right edge it aligns right", daLeft, daBottom, {850, 100}, false, true},
      {"daRight", daRight, daBottom, {400, 100}, false, true},
      {"daRight at the left edge", daRight, daBottom, {-5, 100}, false, false},
  };
  Enter("MM/DD/YY", 1999, 12, 15);
  Edit->SetWidth(120);
  for (const TPlacement& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Edit->CalendarOptions()->SetAlignHorizontally(Case.Horizontal);
    Edit->CalendarOptions()->SetAlignVertically(Case.Vertical);
    Form->SetBounds(Case.FormAt.X, Case.FormAt.Y, 400, 300);
    ClickButton();
    ASSERT_TRUE(Edit->Calendar());
    const TRect R = CalendarRect();
    const TPoint Origin = Edit->ClientOrigin();
    // The edit's outer left is Origin.X - 2, so adding Width gives its outer right edge.
    EXPECT_EQ(R.Bottom <= Origin.Y, Case.Above);
    EXPECT_EQ(R.Right == Origin.X - 2 + Edit->Width(), Case.RightAligned);
    // Escape closes the calendar, so the next case's ClickButton opens it again rather than
    // closing it.
    Keys("<ESC>");
  }
}

TEST_F(DropDownTest, OptionsReachAnOpenCalendarAtOnce) {
  Enter("MM/DD/YY", 1999, 12, 15);
  ClickButton();
  TDropDownCalendar* Calendar = Edit->Calendar();
  ASSERT_TRUE(Calendar);
  // Options changed on the edit reach the already open calendar. AdvanceTime(0) lets the repaint
  // run before day 15's pixel is read.
  Edit->CalendarOptions()->SetSelectedDayColor(clRed);
  Edit->CalendarOptions()->SetStartOfWeek(swMonday);
  EXPECT_EQ(Calendar->SelectedDayColor(), clRed);
  input::AdvanceTime(0);
  EXPECT_EQ(ScreenPixel(DayPoint(15)), ColorPixel(clRed));
  // While the options keep ParentFont, the edit's font height reaches the calendar's day font. The
  // bold headers and the white selected-day font stay as they are.
  Edit->Font()->SetHeight(-16);
  EXPECT_EQ(Calendar->DayFont()->Height(), -16);
  EXPECT_TRUE(Calendar->DayHeaderFont()->Style().Contains(fsBold));
  EXPECT_EQ(Calendar->SelectedDayFont()->Color(), clWhite);
  // Changing the options' own day font turns ParentFont off. Even after ParentFont is set back,
  // SetDayFont gives the options their own font at -16, so the edit's later -12 does not reach the
  // calendar.
  Edit->CalendarOptions()->DayFont()->SetHeight(-20);
  EXPECT_FALSE(Edit->CalendarOptions()->ParentFont());
  Edit->CalendarOptions()->SetParentFont(true);
  Edit->CalendarOptions()->SetDayFont(Edit->Font());
  EXPECT_FALSE(Edit->CalendarOptions()->ParentFont()) << "an assigned font is the options' own";
  Edit->Font()->SetHeight(-12);
  EXPECT_EQ(Calendar->DayFont()->Height(), -16);
}

// The bold day headers were set after the calendar had measured itself with plain ones: under
// a short title the headers set the width.
TEST_F(DropDownTest, AFontChangeLeftAnOpenCalendarMeasuredForPlainHeaders) {
  Enter("MM/DD/YY", 1999, 12, 15);
  // cfWindowsShort gives a short title, so the bold headers decide the width. After a fresh open
  // at -24, the calendar is reopened at -11 and grown back to -24 while open; it must then match
  // the fresh size.
  Edit->CalendarOptions()->SetDateFormat(cfWindowsShort);
  Edit->Font()->SetHeight(-24);
  ClickButton();
  ASSERT_TRUE(Edit->Calendar());
  const TRect Fresh = CalendarRect();
  ClickButton();
  Edit->Font()->SetHeight(-11);
  ClickButton();
  ASSERT_TRUE(Edit->Calendar());
  EXPECT_LT(CalendarRect().Width(), Fresh.Width());
  Edit->Font()->SetHeight(-24);
  EXPECT_EQ(CalendarRect().Width(), Fresh.Width());
  EXPECT_EQ(CalendarRect().Height(), Fresh.Height());
}

// The first client column that holds text, inside a flat frame and left of the button.
int FirstTextColumn(TCustomEdit* Edit) {
  const TSurface Screen = RenderScreen();
  // Columns are scanned from 1, skipping the left frame column and the button's SM_CXVSCROLL width
  // at the right. The first column with a clWindowText pixel wins, and -1 means no text was found.
  for (int X = 1; X < Edit->ClientWidth() - GetSystemMetrics(SM_CXVSCROLL); ++X) {
    for (int Y = 1; Y < Edit->ClientHeight() - 1; ++Y) {
      const TPoint P = Edit->ClientToScreen({X, Y});
      if (Screen.Pixel(P.X, P.Y) == ColorPixel(clWindowText)) return X;
    }
  }
  return -1;
}

// The edit window laid its text out from the formatting rectangle's edge, the display paint
// from the text margins: the text jumped when the focus came.
TEST_F(DropDownTest, TheTextJumpedWhenTheFocusCame) {
  for (const bool Ctl3D : {true, false}) {
    SCOPED_TRACE(Ctl3D ? "3-D" : "flat");
    Edit->SetCtl3D(Ctl3D);
    Enter("MM/DD/YY", 1999, 12, 15);
    // SelStart 8 puts the caret after the eight characters of 12/15/99, so nothing is selected and
    // the text paints in clWindowText.
    Edit->SetSelStart(8);
    input::AdvanceTime(0);
    const int Focused = FirstTextColumn(Edit);
    Other->SetFocus();
    input::AdvanceTime(0);
    EXPECT_EQ(FirstTextColumn(Edit), Focused);
  }
}

TEST_F(DropDownTest, TheButtonShowsAsItsDisplaySays) {
  // With bdFocused the button shows only while the edit has the focus. Unfocused, the right end
  // paints as window, and the first click only focuses the edit. The next click opens the
  // calendar, and bdNever stops the button from opening anything.
  Edit->SetButtonDisplay(bdFocused);
  Edit->SetDate(EncodeDate(1999, 12, 15));
  input::AdvanceTime(0);
  const TPoint Right = ButtonPoint();
  EXPECT_EQ(ScreenPixel(Right), ColorPixel(clWindow)) << "no button while unfocused";
  input::AdvanceTime(1000);
  input::Click(Right);
  EXPECT_TRUE(Edit->Focused());
  EXPECT_FALSE(Edit->Calendar()) << "the press focused the edit before the button showed";
  input::AdvanceTime(0);
  EXPECT_EQ(ScreenPixel(Edit->ClientToScreen({Edit->ClientWidth() - 13, 3})),
            ColorPixel(clBtnFace));
  ClickButton();
  EXPECT_TRUE(Edit->Calendar());

  Keys("<ESC>");
  Edit->SetButtonDisplay(bdNever);
  ClickButton();
  EXPECT_FALSE(Edit->Calendar());
}

TEST_F(DropDownTest, AFlatEditFramesItsClientAreaAndInsetsItsButton) {
  Edit->SetCtl3D(false);
  Edit->SetDate(EncodeDate(1999, 12, 15));
  input::AdvanceTime(0);
  const auto At = [this](int X, int Y) { return ScreenPixel(Edit->ClientToScreen({X, Y})); };
  // A flat edit draws clWindowFrame lines in client columns 0 and ClientWidth - 1. Its button is
  // inset by twice SM_CXBORDER.
  EXPECT_EQ(At(0, 5), ColorPixel(clWindowFrame));
  EXPECT_EQ(At(Edit->ClientWidth() - 1, 5), ColorPixel(clWindowFrame));
  const int Inset = 2 * GetSystemMetrics(SM_CXBORDER);
  EXPECT_EQ(At(Edit->ClientWidth() - Inset - 13, Inset + 3), ColorPixel(clBtnFace));
  EXPECT_EQ(At(Edit->ClientWidth() - 2, Edit->ClientHeight() / 2), ColorPixel(clWindow))
      << "the button sits clear of the right frame";
}

// The older look's button stood at the outer right end of the control, its lower and right edges
// under the plain border and a strip of its hit rectangle painted as text.
TEST_F(DropDownTest, TheOlderButtonRanUnderThePlainBorder) {
  // TScopeExit restores NewStyleControls even when an assertion ends the test early. RecreateWnd
  // rebuilds the window in the older look.
  NewStyleControls = false;
  const TScopeExit Restore([] { NewStyleControls = true; });
  Edit->RecreateWnd();
  const int Right = Edit->ClientWidth(), Middle = Edit->ClientHeight() / 2;
  EXPECT_EQ(ScreenPixel(Edit->ClientToScreen({Right - 2, Middle})), ColorPixel(clBtnShadow));
  EXPECT_NE(ScreenPixel(Edit->ClientToScreen({Right - GetSystemMetrics(SM_CXVSCROLL), Middle})),
            ColorPixel(clWindow));
}

TEST_F(DropDownTest, AnAssignedGlyphMakesTheStyleCustom) {
  TBitmap Glyph;
  Glyph.SetWidth(8);
  Glyph.SetHeight(4);
  // bsComboAuto picks its glyph by NewStyleControls: 20 pixels wide in the new look, 16 in the
  // older one.
  Edit->SetButtonStyle(bsComboAuto);
  EXPECT_EQ(Edit->ButtonBitmap()->Width(), 20) << "the flat combo arrow";
  NewStyleControls = false;
  Edit->SetButtonStyle(bsComboAuto);
  NewStyleControls = true;
  EXPECT_EQ(Edit->ButtonBitmap()->Width(), 16) << "the older combo glyph";
  const TBitmap* Held = Edit->ButtonBitmap();
  // Switching to bsCustom keeps the same bitmap object but empties it. Assigning a glyph keeps the
  // style custom.
  Edit->SetButtonStyle(bsCustom);
  EXPECT_EQ(Edit->ButtonBitmap(), Held) << "the style empties the glyph it holds";
  EXPECT_TRUE(Held->Empty());
  Edit->SetButtonBitmap(&Glyph);
  EXPECT_EQ(Edit->ButtonStyle(), bsCustom);
  EXPECT_EQ(Edit->ButtonBitmap()->Width(), 8);

  RegisterClass(TDovrel::StaticClass());
  Edit->SetName("Due");
  const std::string Text = WriteComponentText(Edit);
  // The stored text carries the bitmap data, so reading it back restores the 8-pixel glyph.
  EXPECT_NE(Text.find("ButtonBitmap.Data"), std::string::npos);
  std::unique_ptr<TComponent> Read(ReadComponentText(Text));
  auto* Copy = dynamic_cast<TDovrel*>(Read.get());
  ASSERT_TRUE(Copy);
  EXPECT_EQ(Copy->ButtonStyle(), bsCustom);
  EXPECT_EQ(Copy->ButtonBitmap()->Width(), 8) << "a stored custom glyph survives loading";
}

// An edit floating over a grid's cell.
class GridEditTest : public DovrelTest {
 protected:
  void SetUp() override {
    DovrelTest::SetUp();
    Grid = new test_support::TReadOnlyGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 80, 330, 110);
    // goEditing is what lets keys change the floating edit's date, and goTabs lets Tab move the
    // grid between cells.
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing, goTabs});
    Edit->SetParent(Grid);
    Edit->SetCustomEditFormat("MM/DD/YY");
    Edit->SetDate(EncodeDate(1999, 12, 15));
  }

  test_support::TReadOnlyGrid* Grid = nullptr;
};

TEST_F(GridEditTest, TabAndEscapeGoToTheGridAndLeavingHides) {
  // FloatOverGrid sizes the edit to the cell's rectangle. With true it takes the focus; with false
  // it is shown and the grid keeps the focus.
  Edit->FloatOverGrid(Grid->CellRect(1, 1), true);
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(Edit->BoundsRect(), Grid->CellRect(1, 1));
  Keys("<TAB>");
  EXPECT_EQ(Grid->Col(), 2) << "the grid moved on";
  EXPECT_EQ(Form->ActiveControl(), Grid);
  EXPECT_FALSE(Edit->Visible()) << "hidden when left";

  Edit->FloatOverGrid(Grid->CellRect(2, 1), true);
  Keys("<ESC>");
  EXPECT_EQ(Form->ActiveControl(), Grid);
  Edit->FloatOverGrid(Grid->CellRect(2, 1), false);
  EXPECT_EQ(Form->ActiveControl(), Grid) << "shown without the focus";
  EXPECT_TRUE(Edit->Visible());
}

TEST_F(GridEditTest, AnExitRefusedByOnBadDateStaysInTheCell) {
  Edit->OnBadDate = [](TObject*, TBadDateAction& Action) { Action = daAbort; };
  Edit->SetDate(EncodeDate(1999, 2, 1));
  Edit->FloatOverGrid(Grid->CellRect(1, 1), true);
  // The Right arrow moves to the day cell and 31 makes the date 31 February. OnBadDate answers
  // daAbort, so Tab is refused, the text stays and the month "02" is selected.
  Keys("<R>31<TAB>");
  EXPECT_EQ(Form->ActiveControl(), Edit);
  EXPECT_EQ(Grid->Col(), 1) << "the grid stays in the edit's cell";
  EXPECT_TRUE(Edit->Visible());
  EXPECT_EQ(Edit->Text(), "02/31/99");
  EXPECT_EQ(Edit->SelText(), "02");
}

TEST_F(GridEditTest, PressesOnTheButtonInADisabledGridDoNothing) {
  Edit->FloatOverGrid(Grid->CellRect(1, 1), false);
  // In a disabled grid neither a click nor a double click on the button opens, focuses or raises
  // anything.
  Grid->SetEnabled(false);
  const TPoint Button = Edit->ClientToScreen({Edit->ClientWidth() - 6, Edit->ClientHeight() / 2});
  input::Click(Button);
  input::AdvanceTime(1000);
  input::DoubleClick(Button);
  EXPECT_EQ(Application->ExceptionCount(), 0);
  EXPECT_FALSE(Edit->Calendar());
  EXPECT_FALSE(Edit->Focused());
}

TEST_F(GridEditTest, DisablingTheGridDuringAPressClosesTheCalendarAndEndsThePress) {
  Edit->FloatOverGrid(Grid->CellRect(1, 1), true);
  const TPoint Button = Edit->ClientToScreen({Edit->ClientWidth() - 6, Edit->ClientHeight() / 2});
  input::MouseDown(mbLeft, Button);
  ASSERT_TRUE(Edit->Calendar());
  // Disabling the grid mid-press closes the calendar and releases the mouse capture, so the
  // release finds nothing to finish.
  Grid->SetEnabled(false);
  EXPECT_FALSE(Edit->Calendar());
  EXPECT_EQ(GetCapture(), HWND());
  input::MouseUp(mbLeft, Button);
  EXPECT_EQ(Application->ExceptionCount(), 0);
}

TEST_F(GridEditTest, TheGridsRightsDecideWhetherKeysChangeTheDate) {
  Edit->FloatOverGrid(Grid->CellRect(1, 1), true);
  // A read-only grid makes the typed 0 leave month 12, while the arrow still reaches the day.
  // Removing goEditing turns CanModify off, and adding it back turns it on.
  Grid->SetReadOnly(true);
  Keys("0");
  EXPECT_EQ(Edit->Month(), 12);
  Keys("<R>");
  EXPECT_EQ(Selected(), "15") << "arrows still move between cells";
  Grid->SetReadOnly(false);
  Grid->SetOptions(Grid->Options() - TGridOptions{goEditing});
  EXPECT_FALSE(Edit->CanModify());
  Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
  EXPECT_TRUE(Edit->CanModify());
}

TEST_F(GridEditTest, AnUnfocusedCellEditorLooksSelected) {
  Edit->FloatOverGrid(Grid->CellRect(1, 1), false);
  input::AdvanceTime(0);
  const TPoint P = Edit->ClientToScreen({3, 3});
  // A floating editor without the focus paints its client in clHighlight, like a selected grid
  // cell.
  EXPECT_EQ(RenderScreen().Pixel(P.X, P.Y), ColorPixel(clHighlight));
}

}  // namespace
}  // namespace tarvex::test
