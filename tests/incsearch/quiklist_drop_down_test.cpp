/*
 * Drives a TQuiklist combo through simulated mouse and keyboard input to check how its drop-down
 * list opens, picks, closes, is placed and is painted. The fixture hooks OnDropDown and OnCloseUp
 * into Events, so each test can compare the exact order of notifications alongside the inherited
 * Changes count of OnChange. Helpers turn list rows, the button and client rectangles into screen
 * points and pixel areas read from RenderScreen, so paint checks compare colours on the screen
 * rather than internal state. Most presses are preceded by input::AdvanceTime, so separate presses
 * are never merged into a double click.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/incsearch/quiklist_fixture.h"

namespace tarvex::test {
namespace {

// The default branch names every other state dsUserAction; the tests only ever expect these three
// names.
const char* StateName(TDropDownState State) {
  switch (State) {
    case dsChanged: return "dsChanged";
    case dsFocused: return "dsFocused";
    default: return "dsUserAction";
  }
}

// A combo whose unfocused face shows a text of the test's choosing, as a combo that maps a value
// to a display text does.
class TDisplayQuiklist : public TQuiklist {
 public:
  using TQuiklist::TQuiklist;
  // The flag is ignored and Display is returned as it stands, so a test changes the unfocused face
  // by assigning Display and invalidating.
  std::string GetDisplayText(bool) override { return Display; }
  // Starts empty, so the face shows no text until a test assigns one.
  std::string Display;
};

// Adds event recording and screen geometry to QuiklistTest's form. Events is appended in call
// order by both handlers and compared whole, so an extra or missing DropDown or CloseUp fails a
// test.
class QuiklistDropDownTest : public QuiklistTest {
 protected:
  void SetUp() override {
    QuiklistTest::SetUp();
    // Installed after the base SetUp, so the handlers are in place before any test opens the list;
    // a test that assigns its own OnDropDown or OnCloseUp replaces these and stops that recording.
    Combo->OnDropDown = [this](TObject*, TDropDownState State) {
      Events.push_back(std::string("DropDown ") + StateName(State));
    };
    Combo->OnCloseUp = [this](TObject*) { Events.push_back("CloseUp"); };
  }

  // Sets the text as a program does, and forgets the change that fired.
  void Start(int Index) {
    // SetText fires OnChange, which the fixture counts; zeroing Changes afterwards leaves only
    // changes caused by the test's own input. Start(1) shows Apricot, the second entry.
    Combo->SetText(Combo->Items()->Strings(Index));
    Changes = 0;
  }

  // The button is taken to be as wide as a vertical scroll bar; every button and text-area
  // position below is computed from this width.
  int ButtonWidth() const { return GetSystemMetrics(SM_CXVSCROLL); }
  // A press on the button; a pause before it, so that two presses are never a double click.
  void ClickButton() {
    // A full second of simulated time between presses keeps two ClickButton calls in a row from
    // counting as a double click.
    input::AdvanceTime(1000);
    input::Click(ButtonPoint());
  }
  // The middle of a row of the open list, on the screen.
  TPoint EntryPoint(int Index) const {
    // ItemRect is in the list's client coordinates; the midpoint is converted to screen
    // coordinates because the input helpers take screen points.
    const TRect R = Combo->ListBox()->ItemRect(Index);
    TPoint P{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    framework::ClientToScreen(Combo->ListBox()->Handle(), P);
    return P;
  }
  // A point near the right end of a row, clear of its text.
  TPoint RowEndPoint(int Index) const {
    // Four pixels in from the right edge stays inside the row's fill but off its text, so the
    // pixel shows the row background: the selection highlight or the list colour.
    const TRect R = Combo->ListBox()->ItemRect(Index);
    TPoint P{R.Right - 4, (R.Top + R.Bottom) / 2};
    framework::ClientToScreen(Combo->ListBox()->Handle(), P);
    return P;
  }
  TRect ListRect() const {
    TRect R;
    // The window rectangle is in screen coordinates and includes the list's frame, which is what
    // the placement and width checks compare against.
    GetWindowRect(Combo->ListBox()->Handle(), R);
    return R;
  }
  // Renders the whole screen for each pixel, so every call reflects the paint state at that
  // moment.
  static uint32_t ScreenPixel(TPoint P) { return RenderScreen().Pixel(P.X, P.Y); }
  static uint32_t ClientPixel(TWinControl* Control, TPoint P) {
    return ScreenPixel(Control->ClientToScreen(P));
  }
  // The pixel just inside the button's top-left corner: the face when the button is drawn
  // pushed, the highlight of its raised edge otherwise.
  uint32_t ButtonCorner() const {
    // The test tells pushed from raised by this single pixel, one in from the button's left edge
    // and one down from the client top.
    return ClientPixel(Combo, {Combo->ClientWidth() - ButtonWidth() + 1, 1});
  }
  // The pixels of a client rectangle of a control, row by row.
  static std::vector<uint32_t> Area(TWinControl* Control, const TRect& R) {
    // One render serves the whole area, so all pixels come from the same frame; R is in the
    // control's client coordinates and is shifted by the client origin's screen position.
    const TSurface Screen = RenderScreen();
    const TPoint Origin = Control->ClientToScreen({0, 0});
    std::vector<uint32_t> Pixels;
    // Row-major order makes two areas equal only when the same pixels sit in the same places,
    // which lets a test see that the button was not drawn over.
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X)
        Pixels.push_back(Screen.Pixel(Origin.X + X, Origin.Y + Y));
    return Pixels;
  }
  static bool Holds(const std::vector<uint32_t>& Pixels, TColor Color) {
    // True when at least one pixel has the colour; an empty area holds nothing.
    return std::find(Pixels.begin(), Pixels.end(), ColorPixel(Color)) != Pixels.end();
  }
  static bool AllOf(const std::vector<uint32_t>& Pixels, TColor Color) {
    // std::all_of is true for an empty area, so an empty rectangle passes.
    return std::all_of(Pixels.begin(), Pixels.end(),
                       [&](uint32_t P) { return P == ColorPixel(Color); });
  }
  // The button inside its 3-D edges: the face and the arrow.
  TRect ButtonInside(TWinControl* Control) const {
    // Two pixels in from the button's left edge and from the client's top, right and bottom, which
    // skips the 3-D edges and samples only the face and arrow.
    return {Control->ClientWidth() - ButtonWidth() + 2, 2, Control->ClientWidth() - 2,
            Control->ClientHeight() - 2};
  }

  // Never cleared by SetUp, so it collects every event from the first open on; tests that loop
  // clear it themselves.
  std::vector<std::string> Events;
};

TEST_F(QuiklistDropDownTest, TheButtonOpensTheListBelowAndASecondPressClosesIt) {
  Start(1);
  ClickButton();
  ASSERT_TRUE(ListOpen());
  EXPECT_TRUE(Combo->Focused()) << "the press focused the combo";
  EXPECT_EQ(GetFocus(), Combo->Handle()) << "the keyboard stays in the combo";
  EXPECT_EQ(Events, std::vector<std::string>{"DropDown dsUserAction"});
  // The list is tied to the client origin: its left at X−2 and its top at Y−1+ClientHeight+3.
  // TheListStaysOnTheScreen uses the same offsets for its base point P.
  const TRect R = ListRect();
  const TPoint Origin = Combo->ClientOrigin();
  EXPECT_EQ(R.Left, Origin.X - 2) << "under the sunken edge";
  EXPECT_EQ(R.Top, Origin.Y - 1 + Combo->ClientHeight() + 3);
  EXPECT_EQ(R.Width(), Combo->Width() + 2 * GetSystemMetrics(SM_CXBORDER));
  // Four pixels cover the list's frame; three rows because the fixture gives the combo three
  // items.
  EXPECT_EQ(R.Height(), 3 * Combo->ListBox()->ItemHeight() + 4) << "three entries, three rows";
  EXPECT_EQ(Combo->ItemIndex(), 1) << "the list shows the entry of the text";
  EXPECT_EQ(ButtonCorner(), ColorPixel(clBtnHighlight)) << "the release popped the button up";

  // Closing with a second press keeps the text and fires no OnChange, since the selection never
  // moved.
  ClickButton();
  EXPECT_FALSE(ListOpen());
  EXPECT_EQ(Events, (std::vector<std::string>{"DropDown dsUserAction", "CloseUp"}));
  EXPECT_EQ(Combo->Text(), "Apricot");
  EXPECT_EQ(Changes, 0);
}

TEST_F(QuiklistDropDownTest, APressOnAnEntryPicksItAndTheReleaseCloses) {
  ClickButton();
  input::AdvanceTime(1000);
  // The pick happens on the press: the text, the selection and one OnChange are checked while the
  // mouse button is still down.
  input::MouseDown(mbLeft, EntryPoint(2));
  EXPECT_EQ(Combo->Text(), "Banana");
  EXPECT_EQ(Combo->SelText(), "Banana");
  EXPECT_EQ(Changes, 1);
  EXPECT_TRUE(ListOpen()) << "open while the button is held";
  input::MouseUp(mbLeft, EntryPoint(2));
  EXPECT_FALSE(ListOpen());
  EXPECT_EQ(Combo->Text(), "Banana");
  EXPECT_EQ(Changes, 1) << "the release takes the same entry again";
  EXPECT_EQ(Events, (std::vector<std::string>{"DropDown dsUserAction", "CloseUp"}));
  EXPECT_TRUE(Combo->Focused());
}

// A press the list took ends with its release whatever the program changed meanwhile: the list
// then gives the mouse back and closes, and the next click reaches the control it is meant for.
TEST_F(QuiklistDropDownTest, AReleaseEndsThePressThoughTheComboMayNoLongerPick) {
  // Each pass clears read-only and refills the items, because the previous pass left one of them
  // changed.
  for (const bool ReadOnly : {true, false}) {
    SCOPED_TRACE(ReadOnly ? "made read-only" : "emptied");
    Combo->SetReadOnly(false);
    Combo->Items()->SetText("Apple\nApricot\nBanana\n");
    ClickButton();
    ASSERT_TRUE(ListOpen());
    input::AdvanceTime(1000);
    // The change comes between press and release, so the list holds the press but can no longer
    // pick an entry.
    input::MouseDown(mbLeft, EntryPoint(1));
    if (ReadOnly)
      Combo->SetReadOnly(true);
    else
      Combo->Items()->Clear();
    input::MouseUp(mbLeft, EntryPoint(1));
    // With no window holding the capture, the click on Other reaches Other rather than the list.
    EXPECT_FALSE(GetCapture());
    input::AdvanceTime(1000);
    input::Click(Other->ClientToScreen({5, 5}));
    EXPECT_EQ(Form->ActiveControl(), Other);
    EXPECT_FALSE(ListOpen());
    // Puts the focus back in the combo for the next pass.
    Combo->SetFocus();
  }
}

// An OnDropDown raising on a typed character ends the keystroke; the list still follows the text
// that stays.
TEST_F(QuiklistDropDownTest, AFailingAutomaticDropDownLeavesTheListWithTheText) {
  Combo->Values()->SetText("a1\na2\nb1\n");
  Combo->SetUseValues(true);
  Combo->SetAutoDropDown(adChanged);
  // An index of -1 starts from an empty text, so any effect of the aborted keystroke would show.
  Combo->SetItemIndex(-1);
  Combo->SetFocus();
  Combo->OnDropDown = [](TObject*, TDropDownState) { throw EAbort(""); };
  // Typing b would match Banana and, with adChanged, drop the list down; EAbort from OnDropDown
  // ends the keystroke, so the text, the index and the value all stay empty.
  input::TypeText("b");
  EXPECT_EQ(Combo->Text(), "");
  EXPECT_EQ(Combo->ItemIndex(), -1);
  EXPECT_EQ(Combo->Value(), "");
}

TEST_F(QuiklistDropDownTest, AFailingOnCloseUpStillClosesTheList) {
  Combo->OnCloseUp = [](TObject*) { throw EAbort(""); };
  ClickButton();
  ASSERT_TRUE(ListOpen());
  // Called directly so that EXPECT_THROW sees the EAbort; the list must be hidden even though the
  // handler raised.
  EXPECT_THROW(Combo->CloseUp(), EAbort);
  EXPECT_FALSE(ListOpen());
}

TEST_F(QuiklistDropDownTest, TheHeldButtonFollowsTheMouseAndADragIntoTheListPicks) {
  Start(0);
  const uint32_t Pushed = ColorPixel(clBtnFace), Raised = ColorPixel(clBtnHighlight);
  input::AdvanceTime(1000);
  // Only a press: the mouse button stays held through the moves that follow.
  input::MouseDown(mbLeft, ButtonPoint());
  ASSERT_TRUE(ListOpen());
  EXPECT_EQ(ButtonCorner(), Pushed);
  input::MouseMove(TextPoint());
  EXPECT_EQ(ButtonCorner(), Raised) << "off the button it pops up";
  input::MouseMove(ButtonPoint());
  EXPECT_EQ(ButtonCorner(), Pushed) << "back on it, it goes down again";
  // Once the drag enters the list, the button is drawn raised even though the mouse button is
  // still down.
  input::MouseMove(EntryPoint(0));
  EXPECT_EQ(ButtonCorner(), Raised) << "the list took the drag over";
  // Moving over row 2 selects it while the list stays open; the release then commits it with a
  // single OnChange.
  input::MouseMove(EntryPoint(2));
  EXPECT_EQ(Combo->ItemIndex(), 2) << "the selection follows the drag";
  EXPECT_TRUE(ListOpen());
  input::MouseUp(mbLeft, EntryPoint(2));
  EXPECT_FALSE(ListOpen());
  EXPECT_EQ(Combo->Text(), "Banana");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Events, (std::vector<std::string>{"DropDown dsUserAction", "CloseUp"}));
}

TEST_F(QuiklistDropDownTest, EachWayOfOpeningTellsItsReasonOnce) {
  struct TCase {
    const char* Name;
    TAutoDropDown AutoDropDown;
    std::function<void()> Open;
    const char* Expected;
  };
  // Each case gives a way of opening and the one DropDown event it must produce. The button and
  // Down cases use adNever, so focusing the combo alone opens nothing.
  const TCase Cases[] = {
      {"the button", adNever, [this] { ClickButton(); }, "DropDown dsUserAction"},
      {"Down", adNever,
       [this] {
         Combo->SetFocus();
         Keys("<DN>");
       },
       "DropDown dsUserAction"},
      {"entering", adFocused, [this] { Combo->SetFocus(); }, "DropDown dsFocused"},
      {"typing", adChanged,
       [this] {
         Combo->SetFocus();
         Keys("b");
       },
       "DropDown dsChanged"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Each case starts from Other, so entering the combo is a real focus change for adFocused.
    Other->SetFocus();
    Combo->SetAutoDropDown(Case.AutoDropDown);
    // Cleared after SetAutoDropDown and before opening, so only this case's events count.
    Events.clear();
    Case.Open();
    EXPECT_TRUE(ListOpen());
    // Typing and Down on the already open list must not raise another DropDown.
    Keys("a<DN>");
    EXPECT_EQ(Events, std::vector<std::string>{Case.Expected}) << "an open list opens no more";
    // Leaving the combo closes the list and adds exactly one CloseUp.
    Other->SetFocus();
    EXPECT_FALSE(ListOpen()) << "closed with the focus";
    EXPECT_EQ(Events, (std::vector<std::string>{Case.Expected, "CloseUp"}));
  }
}

TEST_F(QuiklistDropDownTest, OpeningAComboWithValuesKeepsItsTextAndValue) {
  Combo->Values()->SetText("a1\na2\nb1\n");
  Combo->SetUseValues(true);
  Combo->SetFocus();
  // b types toward Banana and Escape undoes it; the assertion checks that the undone text is an
  // entry rather than empty.
  Keys("b<ESC>");
  const std::string Undone = Combo->Text();
  ASSERT_GE(Combo->Items()->IndexOf(Undone), 0) << "a strict combo falls back to an entry";
  // Values match Items by position, so the expected value is found through the index of the shown
  // text.
  EXPECT_EQ(Combo->Value(), Combo->Values()->Strings(Combo->Items()->IndexOf(Undone)))
      << "the value of the text shown";
  ClickButton();
  ASSERT_TRUE(ListOpen());
  EXPECT_EQ(Combo->Text(), Undone) << "opening the list does not blank the text";
}

TEST_F(QuiklistDropDownTest, APressElsewhereClosesTheListAndOneInTheComboDoesNot) {
  Start(0);
  ClickButton();
  input::AdvanceTime(1000);
  input::Click(TextPoint());
  EXPECT_TRUE(ListOpen()) << "a press in the combo's own text";
  input::AdvanceTime(1000);
  // The point (300, 150) in the form's client area is clear of the combo (10,10 to 210,34), Other
  // (10,50 to 110,74) and the buttons from y 200, so the press lands on the bare form.
  input::Click(Form->ClientToScreen({300, 150}));
  EXPECT_FALSE(ListOpen()) << "a press on the form";
  EXPECT_TRUE(Combo->Focused()) << "which took no focus";
  ClickButton();
  // Tab moves the focus to Other, which closes the list just as a press elsewhere does.
  Keys("<TAB>");
  EXPECT_FALSE(ListOpen());
  EXPECT_EQ(Form->ActiveControl(), Other);
  // Two full open and close pairs with no OnChange: neither close picked an entry.
  EXPECT_EQ(Events, (std::vector<std::string>{"DropDown dsUserAction", "CloseUp",
                                              "DropDown dsUserAction", "CloseUp"}));
  EXPECT_EQ(Changes, 0);
}

TEST_F(QuiklistDropDownTest, AReadOnlyComboOpensItsListButTakesNoPick) {
  Start(0);
  Combo->SetReadOnly(true);
  Combo->SetFocus();
  Keys("<DN>");
  EXPECT_FALSE(ListOpen()) << "arrows do nothing";
  ClickButton();
  ASSERT_TRUE(ListOpen()) << "the button still opens the list";
  input::AdvanceTime(1000);
  // A full click on row 2 of a read-only combo neither picks the row nor closes the list.
  input::Click(EntryPoint(2));
  EXPECT_TRUE(ListOpen()) << "the release closes nothing either";
  // Keys on the open list still leave the index at 0 and the text at Apple.
  Keys("<DN><PGDN>");
  EXPECT_EQ(Combo->ItemIndex(), 0);
  EXPECT_EQ(Combo->Text(), "Apple");
  EXPECT_EQ(Changes, 0);
}

TEST_F(QuiklistDropDownTest, AButtonShownWhenFocusedAppearsWithTheFocus) {
  Start(0);
  Combo->SetShowComboButton(scFocused);
  // Four pixels in from the button's left edge and from the top: on the button face when the
  // button is drawn, on the edit background when it is not.
  const TPoint Face{Combo->ClientWidth() - ButtonWidth() + 4, 4};
  EXPECT_EQ(ClientPixel(Combo, Face), ColorPixel(clWindow)) << "no button while unfocused";
  input::AdvanceTime(1000);
  // The first press only focuses the combo; the button appears after the focus, so the list stays
  // closed.
  input::Click(ButtonPoint());
  EXPECT_TRUE(Combo->Focused());
  EXPECT_FALSE(ListOpen()) << "the press focused the combo before the button showed";
  EXPECT_EQ(ClientPixel(Combo, Face), ColorPixel(clBtnFace));
  ClickButton();
  EXPECT_TRUE(ListOpen());
  Other->SetFocus();
  EXPECT_EQ(ClientPixel(Combo, Face), ColorPixel(clWindow)) << "gone with the focus";
  EXPECT_EQ(Combo->ShowComboButton(), scFocused);

  // With scNever, a press where the button would be focuses the combo but never opens the list.
  Combo->SetShowComboButton(scNever);
  ClickButton();
  EXPECT_TRUE(Combo->Focused());
  EXPECT_FALSE(ListOpen());
}

TEST_F(QuiklistDropDownTest, ADisabledComboDrawsAnInactiveButton) {
  Start(0);
  // Enabled, the arrow is drawn in button text colour and no grey appears inside the button.
  std::vector<uint32_t> Inside = Area(Combo, ButtonInside(Combo));
  EXPECT_TRUE(Holds(Inside, clBtnText));
  EXPECT_FALSE(Holds(Inside, clGrayText));
  Combo->SetEnabled(false);
  Inside = Area(Combo, ButtonInside(Combo));
  EXPECT_TRUE(Holds(Inside, clGrayText)) << "a grey arrow";
  EXPECT_FALSE(Holds(Inside, clBtnText));
  // A press on a disabled combo opens nothing.
  ClickButton();
  EXPECT_FALSE(ListOpen());
}

// The older look's button stood at the outer right end of the control, its lower and right edges
// under the plain border and a strip of its hit rectangle painted as text.
TEST_F(QuiklistDropDownTest, TheOlderButtonRanUnderThePlainBorder) {
  // NewStyleControls is global, so TScopeExit sets it back when the test ends and later tests get
  // the current look.
  NewStyleControls = false;
  const TScopeExit Restore([] { NewStyleControls = true; });
  // The window is recreated so that it is painted in the older look.
  Combo->RecreateWnd();
  const int Right = Combo->ClientWidth(), Middle = Combo->ClientHeight() / 2;
  // Two pixels in from the client's right edge at mid height is the button's shadow.
  EXPECT_EQ(ScreenPixel(Combo->ClientToScreen({Right - 2, Middle})), ColorPixel(clBtnShadow));
  // One button width in from the client's right edge, the pixel is not in the window colour.
  EXPECT_NE(ScreenPixel(Combo->ClientToScreen({Right - GetSystemMetrics(SM_CXVSCROLL), Middle})),
            ColorPixel(clWindow));
}

TEST_F(QuiklistDropDownTest, TheListLooksFocusedWhileTheKeyboardStaysInTheCombo) {
  Start(1);
  ClickButton();
  ASSERT_TRUE(ListOpen());
  // Row 1, Apricot, is the entry of the text and is highlighted; row 0 is drawn in the window
  // colour.
  EXPECT_EQ(ScreenPixel(RowEndPoint(1)), ColorPixel(clHighlight));
  EXPECT_EQ(ScreenPixel(RowEndPoint(0)), ColorPixel(clWindow));
  const TRect Row = Combo->ListBox()->ItemRect(1);
  TPoint Corner{Row.Left, Row.Top};
  framework::ClientToScreen(Combo->ListBox()->Handle(), Corner);
  // XOR with 0x00FFFFFF inverts the three colour bytes of the highlight, which is what the focus
  // rectangle leaves on the row's top-left pixel.
  EXPECT_EQ(ScreenPixel(Corner), ColorPixel(clHighlight) ^ 0x00FFFFFFu) << "a focus rectangle";
  EXPECT_EQ(GetFocus(), Combo->Handle());
}

// One placement case: the alignment options, where the form is put, the list's width option, and
// the side and edge the list is expected to open on.
struct TPlacement {
  const char* Name;
  TDropDownAlignHorizontally Horizontal;
  TDropDownAlignVertically Vertical;
  // Screen position of the form's top-left; each case sizes the form 400 by 300.
  TPoint FormAt;
  int ListWidth;
  bool Above, RightAligned;
};

TEST_F(QuiklistDropDownTest, TheListStaysOnTheScreen) {
  // The flipping cases depend on the test screen's size: forms put near its bottom or right edge
  // leave too little room for a list below or to the right.
  const TPlacement Cases[] = {
      {"below, left aligned", daLeft, daBottom, {100, 100}, 300, false, false},
      {"at the bottom edge it opens above", daLeft, daBottom, {100, 700}, 300, true, false},
      {"daTop with room above", daLeft, daTop, {100, 400}, 300, true, false},
      {"daTop at the top edge opens below", daLeft, daTop, {100, 0}, 300, false, false},
      {"daLeft without room to the right", daLeft, daBottom, {800, 100}, 300, false, true},
      {"daLeft right-aligned past the left edge", daLeft, daBottom, {100, 100}, 1000, false, true},
      {"daRight", daRight, daBottom, {400, 100}, 300, false, true},
      {"daRight that would start left of the screen",
       daRight,
       daBottom,
       {50, 100},
       300,
       false,
       false},
  };
  for (const TPlacement& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Combo->DropDownOptions()->SetAlignHorizontally(Case.Horizontal);
    Combo->DropDownOptions()->SetAlignVertically(Case.Vertical);
    Combo->DropDownOptions()->SetWidth(Case.ListWidth);
    Form->SetBounds(Case.FormAt.X, Case.FormAt.Y, 400, 300);
    ClickButton();
    ASSERT_TRUE(ListOpen());
    const TRect R = ListRect();
    // P is the combo's outer top-left, derived from the client origin with the same offsets as the
    // first test.
    const TPoint P{Combo->ClientOrigin().X - 2, Combo->ClientOrigin().Y - 1};
    EXPECT_EQ(R.Width(), Case.ListWidth);
    // Above, the list's bottom edge ends one pixel above P; below, its top is at P.Y +
    // ClientHeight + 3.
    EXPECT_EQ(R.Top, Case.Above ? P.Y - R.Height() - 1 : P.Y + Combo->ClientHeight() + 3);
    // Right-aligned, the list ends at the combo's right edge, P.X + Width.
    EXPECT_EQ(R.Left, Case.RightAligned ? P.X + Combo->Width() - R.Width() : P.X);
    // Escape closes the list so the next case opens it afresh.
    Keys("<ESC>");
  }
}

TEST_F(QuiklistDropDownTest, TheListWidthFollowsItsOption) {
  struct TCase {
    int Option;
    int First, AfterOwnWidth, AfterResize;
  };
  // The two list borders, which are added to the combo's width when the list takes its width from
  // the combo.
  const int Border = 2 * GetSystemMetrics(SM_CXBORDER);
  // With the combo 200 wide: option 0 follows the combo but keeps a width set on the list (150),
  // -1 always follows the combo, and 120 is used whatever else changes.
  const TCase Cases[] = {
      {0, 200 + Border, 150, 260 + Border},
      {-1, 200 + Border, 200 + Border, 260 + Border},
      {120, 120, 120, 120},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Option);
    Combo->SetWidth(200);
    Combo->DropDownOptions()->SetWidth(Case.Option);
    ClickButton();
    EXPECT_EQ(ListRect().Width(), Case.First);
    Keys("<ESC>");
    // Set while the list is closed; option 0 keeps this width on the next open, -1 replaces it
    // with the combo's width.
    Combo->ListBox()->SetWidth(150);
    ClickButton();
    EXPECT_EQ(ListRect().Width(), Case.AfterOwnWidth) << "a width given to the list itself";
    Keys("<ESC>");
    Combo->SetWidth(260);
    ClickButton();
    EXPECT_EQ(ListRect().Width(), Case.AfterResize) << "after the combo was resized";
    Keys("<ESC>");
  }
}

TEST_F(QuiklistDropDownTest, OptionsReachTheList) {
  TListBoxOptions* Options = Combo->DropDownOptions();
  Options->SetColor(clYellow);
  Options->SetCtl3D(false);
  Options->SetCursor(crHandPoint);
  // Setting a colour and Ctl3D of its own turns off the matching parent flags.
  EXPECT_FALSE(Options->ParentColor());
  EXPECT_FALSE(Options->ParentCtl3D());
  Start(0);
  ClickButton();
  TDropDownList* List = Combo->ListBox();
  ASSERT_TRUE(ListOpen());
  EXPECT_EQ(List->Color(), clYellow);
  EXPECT_FALSE(List->Ctl3D());
  EXPECT_EQ(List->Cursor(), crHandPoint);
  // Row 2 is not selected (Start(0) selected Apple), so its right end shows the list's own colour.
  EXPECT_EQ(ScreenPixel(RowEndPoint(2)), ColorPixel(clYellow));

  Combo->SetColor(clAqua);
  EXPECT_EQ(List->Color(), clYellow) << "a colour of its own";
  // Turning ParentColor back on takes the combo's current colour at once.
  Options->SetParentColor(true);
  EXPECT_EQ(List->Color(), clAqua);
  Combo->SetColor(clLime);
  EXPECT_EQ(List->Color(), clLime) << "the combo's colour, at once";
  Options->SetParentCtl3D(true);
  Combo->SetCtl3D(false);
  EXPECT_FALSE(List->Ctl3D());
  Combo->SetCtl3D(true);
  EXPECT_TRUE(List->Ctl3D());
}

TEST_F(QuiklistDropDownTest, TheListTakesTheCombosFontUntilItHasItsOwn) {
  TListBoxOptions* Options = Combo->DropDownOptions();
  ClickButton();
  TDropDownList* List = Combo->ListBox();
  // Changed while the list is open; the list follows at once because ParentFont is still set, as
  // the next check confirms.
  Combo->Font()->SetHeight(-16);
  EXPECT_EQ(List->Font()->Height(), -16) << "the combo's font, at once";
  EXPECT_TRUE(Options->ParentFont());
  // Giving the options a font size of their own clears ParentFont.
  Options->Font()->SetHeight(-20);
  EXPECT_FALSE(Options->ParentFont());
  Keys("<ESC>");
  // Reopened so that the list takes the options' font.
  ClickButton();
  EXPECT_EQ(List->Font()->Height(), -20);
  Combo->Font()->SetHeight(-12);
  EXPECT_EQ(List->Font()->Height(), -20) << "a font of its own";
  // Turning ParentFont back on copies the combo's -12 into both the list and the options' font.
  Options->SetParentFont(true);
  EXPECT_EQ(List->Font()->Height(), -12);
  EXPECT_EQ(Options->Font()->Height(), -12);
}

TEST_F(QuiklistDropDownTest, TheListOfAStayOnTopFormShowsAboveIt) {
  Start(1);
  ClickButton();
  EXPECT_FALSE(GetWindowLong(Combo->ListBox()->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  Keys("<ESC>");
  // On a stay-on-top form the list must be topmost too, or the form would cover it.
  Form->SetFormStyle(fsStayOnTop);
  ClickButton();
  ASSERT_TRUE(ListOpen());
  EXPECT_TRUE(GetWindowLong(Combo->ListBox()->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(ScreenPixel(RowEndPoint(1)), ColorPixel(clHighlight)) << "over the form";
}

TEST_F(QuiklistDropDownTest, AnUnfocusedComboShowsItsDisplayTextAndAFocusedOneItsEdit) {
  auto* Shown = new TDisplayQuiklist(Form);
  Shown->SetParent(Form);
  // At y 130 the combo is clear of Other above and the OK and Cancel buttons below.
  Shown->SetBounds(10, 130, 200, 24);
  Shown->Items()->SetText("Apple\nApricot\nBanana\n");
  // Index 2 is Banana, yet unfocused the face shows Display, which is still empty.
  Shown->SetItemIndex(2);
  const int TextRight = Shown->ClientWidth() - ButtonWidth();
  const TRect Text{2, 2, TextRight, Shown->ClientHeight() - 2};
  // The last eight pixels of the text area, which only a long text reaches.
  const TRect TextEnd{TextRight - 8, 2, TextRight, Shown->ClientHeight() - 2};
  const TRect Button = ButtonInside(Shown);
  // Captured once as the reference; equal comparisons later show that the text never draws over
  // the button.
  const std::vector<uint32_t> PlainButton = Area(Shown, Button);
  EXPECT_TRUE(AllOf(Area(Shown, Text), clWindow)) << "an empty display text, not Banana";
  EXPECT_TRUE(Holds(PlainButton, clBtnFace)) << "the button at the right end";

  // Sixty W characters overflow the text area, so the text reaches TextEnd.
  Shown->Display = std::string(60, 'W');
  Shown->Invalidate();
  EXPECT_FALSE(AllOf(Area(Shown, TextEnd), clWindow)) << "the text runs up to the button";
  EXPECT_EQ(Area(Shown, Button), PlainButton) << "and not under it";

  // Focused, the face switches to the edit, whose selected Banana is short enough to leave TextEnd
  // blank.
  Shown->SetFocus();
  EXPECT_TRUE(Holds(Area(Shown, Text), clHighlight)) << "the edit's Banana, selected";
  EXPECT_TRUE(AllOf(Area(Shown, TextEnd), clWindow)) << "not the display text";
  EXPECT_EQ(Area(Shown, Button), PlainButton);

  Other->SetFocus();
  EXPECT_FALSE(AllOf(Area(Shown, TextEnd), clWindow)) << "the display text again";
}

}  // namespace
}  // namespace tarvex::test
