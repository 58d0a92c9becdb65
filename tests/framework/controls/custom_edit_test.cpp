/*
 * Drives the edit control through simulated keyboard, mouse and clipboard input on a shown form,
 * and checks its text, selection, undo, length limit and drawing. The fixture's form holds two
 * edits; the tests act on the focused one while an OnChange handler counts changes. Several tests
 * change a property that makes the window again, then check that text, selection, Modified, the
 * limit and focus survive. Others read back window styles, the window font and rendered pixels to
 * confirm that properties reach the native window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tarvex.h"
#include "tests/framework/controls/controls_fixture.h"

namespace framework::test {
namespace {

// A shown form with two edits, the first one focused.
class EditTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Form = new TForm(Application);
    Form->SetBounds(100, 100, 400, 300);
    Edit = Make(10);
    Other = Make(50);
    Form->Show();
    // The handler is set only after the form is shown, so nothing done while building the form is
    // counted in Changes.
    Edit->OnChange = [this](TObject*) { ++Changes; };
  }

  // Makes an edit owned and parented by the form, 200 x 25 at left 10 and the given Top; the
  // fixture's edits sit at 10 and 50.
  TEdit* Make(int Top) {
    auto* Result = new TEdit(Form);
    Result->SetParent(Form);
    Result->SetBounds(10, Top, 200, 25);
    return Result;
  }

  // The colour the form shows at a client point of Control.
  uint32_t PixelAt(TControl* Control, TPoint P) {
    // Converts the control's client point to screen coordinates, then subtracts the form window's
    // screen origin to index the form's rendered image.
    TRect Window;
    GetWindowRect(Form->Handle(), Window);
    const TPoint Screen = Control->ClientToScreen(P);
    return RenderWindow(Form->Handle()).Pixel(Screen.X - Window.Left, Screen.Y - Window.Top);
  }

  TForm* Form = nullptr;
  TEdit* Edit = nullptr;
  TEdit* Other = nullptr;
  // Counts OnChange calls on Edit since SetUp.
  int Changes = 0;
};

// One key press together with the modifier keys held for it.
struct TKey {
  WORD Key;
  TShiftState Shift;
};

// Typed goes in as text first and Keys are pressed after it; Text, SelStart and SelLength are what
// the edit must end with.
struct TypingCase {
  const char* Name;
  const char* Typed;
  std::vector<TKey> Keys;
  const char* Text;
  int SelStart;
  int SelLength;
};

class EditTyping : public EditTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(EditTyping, LeavesTextAndSelection) {
  const TypingCase& C = GetParam();
  input::TypeText(C.Typed);
  for (const TKey& K : C.Keys) input::PressKey(K.Key, K.Shift);
  EXPECT_EQ(Edit->Text(), C.Text);
  EXPECT_EQ(Edit->SelStart(), C.SelStart);
  EXPECT_EQ(Edit->SelLength(), C.SelLength);
  // SelText must equal the slice of Text given by SelStart and SelLength.
  EXPECT_EQ(Edit->SelText(), std::string(C.Text).substr(size_t(C.SelStart), size_t(C.SelLength)));
  EXPECT_TRUE(Edit->Modified());
}

// In TypingReplacesSelection, Shift+Home from the end selects all of "abcd" and Shift+X types an
// upper-case X over it, which leaves the caret at 1. In BackspaceDeletes, Left puts the caret at
// 3, so Backspace removes "c".
INSTANTIATE_TEST_SUITE_P(
    Keys, EditTyping,
    ::testing::Values(
        TypingCase{"Types", "abc", {}, "abc", 3, 0},
        TypingCase{
            "ShiftLeftSelects", "abcd", {{VK_LEFT, {ssShift}}, {VK_LEFT, {ssShift}}}, "abcd", 2, 2},
        TypingCase{
            "HomeShiftEndSelectsAll", "abcd", {{VK_HOME, {}}, {VK_END, {ssShift}}}, "abcd", 0, 4},
        TypingCase{"BackspaceDeletes", "abcd", {{VK_LEFT, {}}, {VK_BACK, {}}}, "abd", 2, 0},
        TypingCase{
            "TypingReplacesSelection", "abcd", {{VK_HOME, {ssShift}}, {'X', {ssShift}}}, "X", 1, 0},
        TypingCase{"DeleteForward", "abcd", {{VK_HOME, {}}, {VK_DELETE, {}}}, "bcd", 0, 0}),
    [](const auto& I) { return std::string(I.param.Name); });

// SelLength -3 from 5 selects 2..5 with the anchor at 5. Shift+Left then grows the selection to
// 1..5, and SetSelText replaces "bcde" to give "aXfgh".
TEST_F(EditTest, NegativeSelLengthSelectsBackwardsWithTheCaretAtTheStart) {
  Edit->SetText("abcdefgh");
  Edit->SetSelStart(5);
  Edit->SetSelLength(-3);
  EXPECT_EQ(Edit->SelStart(), 2);
  EXPECT_EQ(Edit->SelLength(), 3);
  EXPECT_EQ(Edit->SelText(), "cde");
  input::PressKey(VK_LEFT, {ssShift});
  EXPECT_EQ(Edit->SelStart(), 1) << "the caret moved, the anchor stayed at 5";
  EXPECT_EQ(Edit->SelLength(), 4);
  Edit->SetSelText("X");
  EXPECT_EQ(Edit->Text(), "aXfgh");
}

// Copy leaves the text alone, Cut removes "hello", and End then Paste appends it. Shift+Right from
// Home and Ctrl+X cut the leading space to the clipboard, and two Ctrl+V paste it twice. One Undo
// takes back only the last paste, and undo stays possible until ClearUndo.
TEST_F(EditTest, ClipboardCutCopyPaste) {
  Edit->SetText("hello world");
  Edit->SetSelStart(0);
  Edit->SetSelLength(5);
  Edit->CopyToClipboard();
  EXPECT_EQ(GetClipboardText(), "hello");
  EXPECT_EQ(Edit->Text(), "hello world");
  Edit->CutToClipboard();
  EXPECT_EQ(Edit->Text(), " world");
  input::PressKey(VK_END);
  Edit->PasteFromClipboard();
  EXPECT_EQ(Edit->Text(), " worldhello");
  input::PressKey(VK_HOME);
  input::PressKey(VK_RIGHT, {ssShift});
  input::PressKey('X', {ssCtrl});
  EXPECT_EQ(GetClipboardText(), " ");
  input::PressKey('V', {ssCtrl});
  input::PressKey('V', {ssCtrl});
  EXPECT_EQ(Edit->Text(), "  worldhello");
  Edit->Undo();
  EXPECT_EQ(Edit->Text(), " worldhello");
  EXPECT_TRUE(Edit->CanUndo());
  Edit->ClearUndo();
  EXPECT_FALSE(Edit->CanUndo());
}

TEST_F(EditTest, MaxLengthRefusesWithABeep) {
  // With a limit of 3 the fourth typed character is refused with one beep. A paste of three
  // characters into a text of two is cut to its first character, with a second beep.
  Edit->SetMaxLength(3);
  input::TypeText("abcd");
  EXPECT_EQ(Edit->Text(), "abc");
  EXPECT_EQ(input::BeepCount(), 1);
  input::PressKey(VK_BACK);
  SetClipboardText("xyz");
  Edit->PasteFromClipboard();
  EXPECT_EQ(Edit->Text(), "abx") << "the paste is cut to what fits";
  EXPECT_EQ(input::BeepCount(), 2);
  // A limit of 0 removes the limit, and a negative limit is refused.
  Edit->SetMaxLength(0);
  input::TypeText("more");
  EXPECT_EQ(Edit->Text(), "abxmore");
  EXPECT_THROW(Edit->SetMaxLength(-1), EInvalidOperation);
}

// Changing CharCase makes the window again but keeps the focus and leaves the existing text as it
// was; only letters typed afterwards are converted.
TEST_F(EditTest, CharCaseConvertsTypedLettersAndKeepsTheText) {
  input::TypeText("Ab");
  Edit->SetCharCase(ecUpperCase);
  EXPECT_EQ(Edit->Text(), "Ab") << "the window is made again with the same text";
  EXPECT_TRUE(Edit->Focused());
  input::TypeText("cD");
  EXPECT_EQ(Edit->Text(), "AbCD");
  Edit->SetCharCase(ecLowerCase);
  input::PressKey(VK_END);
  input::TypeText("Ef");
  EXPECT_EQ(Edit->Text(), "AbCDef");
}

// The typed character and the Backspace are both refused, with one beep each; the single change
// counted comes from SetText("fixed").
TEST_F(EditTest, ReadOnlyRefusesTypingWithABeep) {
  Edit->SetText("fixed");
  Edit->SetReadOnly(true);
  input::TypeText("x");
  input::PressKey(VK_BACK);
  EXPECT_EQ(Edit->Text(), "fixed");
  EXPECT_EQ(input::BeepCount(), 2);
  EXPECT_EQ(Changes, 1);
  Edit->SetReadOnly(false);
  input::PressKey(VK_END);
  input::TypeText("x");
  EXPECT_EQ(Edit->Text(), "fixedx");
}

// Each typed character counts as one change. Text equal to the current text, a character refused
// by the limit, and a property change that makes the window again count as none.
TEST_F(EditTest, OnChangeOncePerRealChange) {
  input::TypeText("ab");
  EXPECT_EQ(Changes, 2);
  Edit->SetText("xy");
  EXPECT_EQ(Changes, 3);
  Edit->SetText("xy");
  EXPECT_EQ(Changes, 3) << "the same text is no change";
  Edit->SetMaxLength(2);
  input::TypeText("z");
  EXPECT_EQ(Changes, 3) << "a refused character is no change";
  Edit->SetHideSelection(false);
  EXPECT_EQ(Changes, 3) << "a window made again is no change";
  EXPECT_EQ(Edit->Text(), "xy");
}

TEST_F(EditTest, AutoSelectOnKeyboardEntryOnly) {
  Other->SetText("other");
  // Tab from Edit moves focus to Other, and entry by keyboard selects all of its text.
  input::PressKey(VK_TAB);
  ASSERT_TRUE(Other->Focused());
  EXPECT_EQ(Other->SelStart(), 0);
  EXPECT_EQ(Other->SelLength(), 5);

  Edit->SetText("edit");
  Edit->SetSelStart(1);
  // A click at x 150 lies past the end of "edit" and places the caret without selecting.
  input::Click(Edit->ClientToScreen({150, 10}));
  ASSERT_TRUE(Edit->Focused());
  EXPECT_EQ(Edit->SelLength(), 0) << "a click places the caret";

  // With AutoSelect off, Tab entry keeps the selection set beforehand.
  Other->SetAutoSelect(false);
  Other->SetSelStart(2);
  input::PressKey(VK_TAB);
  ASSERT_TRUE(Other->Focused());
  EXPECT_EQ(Other->SelStart(), 2);
  EXPECT_EQ(Other->SelLength(), 0);
}

// SetBorderStyle and SetCharCase both make the window again. The limit of 5 still holds
// afterwards, so of "xy" typed at the end only the upper-cased X fits, with one beep.
TEST_F(EditTest, RecreatedWindowKeepsTextSelectionModifiedAndLimit) {
  input::TypeText("abcd");
  Edit->SetMaxLength(5);
  Edit->SetSelStart(1);
  Edit->SetSelLength(2);
  Edit->SetBorderStyle(bsNone);
  EXPECT_EQ(Edit->Text(), "abcd");
  EXPECT_EQ(Edit->SelStart(), 1);
  EXPECT_EQ(Edit->SelLength(), 2);
  EXPECT_TRUE(Edit->Modified());
  Edit->SetModified(false);
  Edit->SetCharCase(ecUpperCase);
  EXPECT_FALSE(Edit->Modified());
  input::PressKey(VK_END);
  input::TypeText("xy");
  EXPECT_EQ(Edit->Text(), "abcdX");
  EXPECT_EQ(input::BeepCount(), 1);
}

// Text, selection and Modified set before the edit has a parent are kept, and are applied when
// SetParent creates the window.
TEST_F(EditTest, StateWithoutAWindowReachesTheWindow) {
  auto* Later = new TEdit(Form);
  Later->SetText("later");
  Later->SetSelStart(1);
  Later->SetSelLength(3);
  Later->SetModified(true);
  EXPECT_EQ(Later->SelText(), "ate");
  Later->SetParent(Form);
  ASSERT_TRUE(Later->HandleAllocated());
  EXPECT_EQ(Later->SelText(), "ate");
  EXPECT_TRUE(Later->Modified());
  // An edit with no parent cannot copy, and the call throws instead.
  EXPECT_THROW(TEdit(nullptr).CopyToClipboard(), EInvalidOperation);
}

TEST_F(EditTest, BackgroundAndFontColourComeFromTheControl) {
  // Point (150, 10) lies right of the short text, so it shows only the background.
  Edit->SetColor(clYellow);
  Edit->Font()->SetColor(clRed);
  Edit->SetText("WWW");
  Edit->Update();
  EXPECT_EQ(PixelAt(Edit, {150, 10}), ColorPixel(clYellow));
  bool Red = false;
  // Scans the left 40 client columns for any pixel in the font colour, since the exact glyph
  // pixels are not fixed.
  for (int X = 0; X < 40 && !Red; ++X)
    for (int Y = 0; Y < Edit->ClientHeight() && !Red; ++Y)
      Red = PixelAt(Edit, {X, Y}) == ColorPixel(clRed);
  EXPECT_TRUE(Red) << "the text is drawn in the font colour";
  // Other keeps the default window colour.
  EXPECT_EQ(PixelAt(Other, {150, 10}), ColorPixel(clWindow));
}

TEST_F(EditTest, WindowFontAndAutoSizeFollowTheFont) {
  // WM_GETFONT returns the control's own face object, and still does after a font change.
  EXPECT_EQ(HFONT(Edit->Perform(WM_GETFONT)), &Edit->Font()->Face());
  const int Height = Edit->Height();
  // With AutoSize and the 3-D look the height is the font height plus 8; without Ctl3D it is plus
  // 6.
  EXPECT_EQ(Height, Edit->Font()->Face().Height() + 8);
  Edit->Font()->SetHeight(-20);
  EXPECT_EQ(HFONT(Edit->Perform(WM_GETFONT)), &Edit->Font()->Face());
  EXPECT_GT(Edit->Height(), Height);
  Edit->SetCtl3D(false);
  EXPECT_EQ(Edit->Height(), Edit->Font()->Face().Height() + 6);
  // With AutoSize off, a font change leaves the set height of 40.
  Edit->SetAutoSize(false);
  Edit->SetHeight(40);
  Edit->Font()->SetHeight(-11);
  EXPECT_EQ(Edit->Height(), 40);
}

TEST_F(EditTest, BorderStyleGivesTheFrame) {
  // ExStyle and Style read the client-edge and plain-border bits from the live window.
  auto ExStyle = [this] { return GetWindowLong(Edit->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE; };
  auto Style = [this] { return GetWindowLong(Edit->Handle(), GWL_STYLE) & WS_BORDER; };
  EXPECT_TRUE(ExStyle());
  EXPECT_FALSE(Style());
  // Without Ctl3D the frame is a plain border instead of the sunken edge. bsNone drops both, and
  // bsSizeable is refused and leaves bsNone in place.
  Edit->SetCtl3D(false);
  EXPECT_FALSE(ExStyle());
  EXPECT_TRUE(Style());
  Edit->SetBorderStyle(bsNone);
  EXPECT_FALSE(ExStyle());
  EXPECT_FALSE(Style());
  EXPECT_THROW(Edit->SetBorderStyle(bsSizeable), EInvalidOperation);
  EXPECT_EQ(Edit->BorderStyle(), bsNone);
}

// The sunken edge is the newer look: the older one frames even a 3-D edit with a line.
TEST_F(EditTest, OlderControlsFrameWithALine) {
  // NewStyleControls is global, so the scope guard restores it when the test ends and later tests
  // see the default again.
  NewStyleControls = false;
  TScopeExit Restore([] { NewStyleControls = true; });
  // RecreateWnd is what carries the changed setting into the window's styles.
  Edit->RecreateWnd();
  EXPECT_FALSE(GetWindowLong(Edit->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(GetWindowLong(Edit->Handle(), GWL_STYLE) & WS_BORDER);
  // Turning AutoSize off and on sizes the edit again, now with the line frame's plus 6.
  Edit->SetAutoSize(false);
  Edit->SetAutoSize(true);
  EXPECT_EQ(Edit->Height(), Edit->Font()->Face().Height() + 6);
}

}  // namespace
}  // namespace framework::test
