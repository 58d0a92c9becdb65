/*
 * Tests the framework's version of the system "EDIT" window class. Each test creates edits on a
 * visible form and drives them with simulated keys, typed text, mouse input and messages. It then
 * checks the text, selection, caret, parent notifications, clipboard and painted pixels. EditTest
 * builds the form in SetUp and wraps the edit messages the tests need. The parameterized
 * EditTyping suite replays each TTypingCase's steps from a given text and selection, with "clip"
 * on the clipboard, and compares the final state.
 */
#include <string_view>

#include "framework/graphics/font_engine.h"
#include "framework/win/clipboard.h"
#include "framework/win/system_control.h"
#include "tests/framework/win/win_fixture.h"

namespace framework::test {
namespace {

// Control id given to CreateWindowEx; Notifications matches it against LOWORD of each logged
// WM_COMMAND.
constexpr LONG_PTR EditId = 7;

class EditTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    // Every edit made by MakeEdit is a child of this form, so the edit's WM_COMMAND and
    // WM_CTLCOLOREDIT messages reach it and its handlers.
    Form = Make(WS_VISIBLE, Bounds(50, 50, 300, 200));
  }

  // Creates a bordered, visible child edit, focuses it and processes pending messages so creation,
  // focus and first paint are done before the test acts. Each call moves the focus to the newest
  // edit, which later tests rely on when they type.
  HWND MakeEdit(DWORD Style = ES_AUTOHSCROLL, TRect R = Bounds(10, 10, 150, 21)) {
    const HWND Edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | Style,
                                     R.Left, R.Top, R.Width(), R.Height(), Form, EditId);
    EXPECT_TRUE(Edit);
    SetFocus(Edit);
    ProcessMessages();
    return Edit;
  }

  static std::pair<int, int> Sel(HWND Edit) {
    // Starting at 99 makes an output that EM_GETSEL left unwritten show up in the comparison.
    DWORD Start = 99, End = 99;
    // The outputs are the lower and higher ends, not anchor and caret: SetSelTakesAnchorThenCaret
    // sets 5,2 and reads back 2,5.
    SendMessage(Edit, EM_GETSEL, WPARAM(&Start), LPARAM(&End));
    return {int(Start), int(End)};
  }
  // Removes the selection, leaving the caret, and answers where the caret is.
  static int Caret(HWND Edit) {
    // A start of -1 collapses the selection to the caret, so the lower end read next is the caret;
    // tests call this last because it changes the state.
    SendMessage(Edit, EM_SETSEL, WPARAM(-1), 0);
    return Sel(Edit).first;
  }
  // An Anchor past the text, or a Caret past the text, clamps to the text length, and a Caret of
  // -1 reaches the end (see SetSelTakesAnchorThenCaret).
  static void SetSel(HWND Edit, int Anchor, int Caret) {
    SendMessage(Edit, EM_SETSEL, WPARAM(Anchor), LPARAM(Caret));
  }
  static TPoint CharPoint(HWND Edit, int Pos) {
    const LRESULT P = SendMessage(Edit, EM_POSFROMCHAR, WPARAM(Pos));
    // GET_X_LPARAM and GET_Y_LPARAM sign-extend the words, so a character scrolled out to the left
    // gives a negative X, which ScrollsToKeepTheCaretInView compares.
    return {GET_X_LPARAM(P), GET_Y_LPARAM(P)};
  }
  TPoint ScreenAtChar(HWND Edit, int Pos) const {
    const TPoint P = CharPoint(Edit, Pos);
    // Four pixels below the character's top puts a mouse event inside the line rather than on its
    // top edge.
    return ScreenPoint(Edit, P.X, P.Y + 4);
  }
  static TRect FormatRect(HWND Edit) {
    TRect R;
    // The formatting rectangle is in client coordinates; margins, EM_SETRECT and resizing change
    // it.
    SendMessage(Edit, EM_GETRECT, 0, LPARAM(&R));
    return R;
  }
  // The notification codes the form heard from the edit, in order.
  std::vector<WORD> Notifications(HWND Edit) const {
    std::vector<WORD> Codes;
    // Both the sender handle and the id must match, so notifications from other edits on the form
    // are left out; the handle still matches after the edit is destroyed.
    for (const TLogged& L : Of(WM_COMMAND))
      if (HWND(L.LParam) == Edit && LOWORD(L.WParam) == EditId) Codes.push_back(HIWORD(L.WParam));
    return Codes;
  }
  // Scans R row by row in the edit's client coordinates and stops at the first match; an empty R
  // gives false.
  bool AnyPixel(HWND Edit, const TRect& R, uint32_t Pixel) const {
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X)
        if (PixelAt(Edit, X, Y) == Pixel) return true;
    return false;
  }

  HWND Form;
};

// A key press, or text typed when Text is given.
struct TStep {
  // Ignored when Text is non-empty.
  WORD Key;
  TShiftState Shift;
  // A non-empty Text makes the step type it; an empty Text means a key press, so a step cannot
  // type an empty string.
  std::string_view Text;
};
TStep Key(WORD K, TShiftState Shift = {}) {
  return {K, Shift, {}};
}
TStep Typed(std::string_view Text) {
  return {0, {}, Text};
}

// Initial text gets the EM_SETSEL range Anchor to CaretAt, Steps are replayed, and the result is
// checked against Text, the EM_GETSEL range SelStart to SelEnd, and the caret CaretAfter.
struct TTypingCase {
  const char* Name;
  const char* Initial;
  int Anchor, CaretAt;
  std::vector<TStep> Steps;
  const char* Text;
  int SelStart, SelEnd, CaretAfter;
};

class EditTyping : public EditTest, public ::testing::WithParamInterface<TTypingCase> {};

TEST_P(EditTyping, LeavesTextSelectionAndCaret) {
  const TTypingCase& C = GetParam();
  const HWND Edit = MakeEdit();
  // The text is set before the selection because new text resets the selection to 0,0.
  SetWindowText(Edit, C.Initial);
  SetSel(Edit, C.Anchor, C.CaretAt);
  // Every paste case in the table expects this "clip" text.
  SetClipboardText("clip");
  for (const TStep& S : C.Steps) {
    if (S.Text.empty())
      input::PressKey(S.Key, S.Shift);
    else
      input::TypeText(S.Text);
  }
  EXPECT_EQ(GetWindowText(Edit), C.Text);
  EXPECT_EQ(Sel(Edit), std::make_pair(C.SelStart, C.SelEnd));
  // Checked last, since Caret removes the selection.
  EXPECT_EQ(Caret(Edit), C.CaretAfter);
}

// Shift states combine with +, as Ctrl + Shift in CtrlArrowsMoveByWord.
const TShiftState Shift{ssShift}, Ctrl{ssCtrl};

// Worked rows: in ShiftArrowsExtendFromAnchor the anchor stays at 3, two Shift+Left take the caret
// to 1 and three Shift+Right take it past the anchor to 4, giving 3..4. In a single-line edit Down
// moves like Right, so UpAndDown goes 2, 3, 4, then Shift+Up leaves anchor 4 and caret 3. In
// UndoTakesBackBackspacesOfTheRun, "abcde" loses three characters and one undo brings back "abc"
// selecting 2..3. The lambda names each instance after Name.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditTyping,
    ::testing::Values(
        TTypingCase{"TypingReplacesSelection", "hello", 0, 5, {Typed("ab")}, "ab", 2, 2, 2},
        TTypingCase{"BackspaceDeletesBeforeCaret", "abc", 3, 3, {Key(VK_BACK)}, "ab", 2, 2, 2},
        TTypingCase{"BackspaceAtStartKeepsText", "abc", 0, 0, {Key(VK_BACK)}, "abc", 0, 0, 0},
        TTypingCase{"BackspaceDeletesSelection", "abcdef", 1, 4, {Key(VK_BACK)}, "aef", 1, 1, 1},
        TTypingCase{"DeleteTakesCharacterAfterCaret", "abc", 0, 0, {Key(VK_DELETE)}, "bc", 0, 0, 0},
        TTypingCase{"DeleteAtEndKeepsText", "abc", 3, 3, {Key(VK_DELETE)}, "abc", 3, 3, 3},
        TTypingCase{"ShiftArrowsExtendFromAnchor",
                    "abcdef",
                    3,
                    3,
                    {Key(VK_LEFT, Shift), Key(VK_LEFT, Shift), Key(VK_RIGHT, Shift),
                     Key(VK_RIGHT, Shift), Key(VK_RIGHT, Shift)},
                    "abcdef",
                    3,
                    4,
                    4},
        TTypingCase{
            "LeftCollapsesToSelectionStart", "abcdef", 1, 4, {Key(VK_LEFT)}, "abcdef", 1, 1, 1},
        TTypingCase{
            "RightCollapsesToSelectionEnd", "abcdef", 4, 1, {Key(VK_RIGHT)}, "abcdef", 4, 4, 4},
        TTypingCase{"UpAndDownMoveLikeLeftAndRight",
                    "abcdef",
                    2,
                    2,
                    {Key(VK_DOWN), Key(VK_DOWN), Key(VK_UP, Shift)},
                    "abcdef",
                    3,
                    4,
                    3},
        TTypingCase{
            "ShiftHomeSelectsToStart", "abc def", 3, 3, {Key(VK_HOME, Shift)}, "abc def", 0, 3, 0},
        TTypingCase{"EndGoesToEnd", "abc def", 0, 2, {Key(VK_END)}, "abc def", 7, 7, 7},
        TTypingCase{"CtrlArrowsMoveByWord",
                    "one two three",
                    0,
                    0,
                    {Key(VK_RIGHT, Ctrl), Key(VK_RIGHT, Ctrl), Key(VK_LEFT, Ctrl + Shift)},
                    "one two three",
                    4,
                    8,
                    4},
        TTypingCase{
            "CtrlLettersAreIgnored", "abc", 1, 1, {Key('A', Ctrl), Key('B', Ctrl)}, "abc", 1, 1, 1},
        TTypingCase{"CutThenPaste",
                    "hello world",
                    0,
                    5,
                    {Key('X', Ctrl), Key(VK_END), Key('V', Ctrl)},
                    " worldhello",
                    11,
                    11,
                    11},
        TTypingCase{"ShiftDeleteCutsShiftInsertPastes",
                    "abc",
                    0,
                    1,
                    {Key(VK_DELETE, Shift), Key(VK_END), Key(VK_INSERT, Shift)},
                    "bca",
                    3,
                    3,
                    3},
        TTypingCase{"CtrlInsertCopies",
                    "abc",
                    1,
                    3,
                    {Key(VK_INSERT, Ctrl), Key(VK_END), Key('V', Ctrl)},
                    "abcbc",
                    5,
                    5,
                    5},
        TTypingCase{"PasteReplacesSelection", "hello", 1, 4, {Key('V', Ctrl)}, "hclipo", 5, 5, 5},
        TTypingCase{
            "UndoTakesBackTypedRun", "abc", 3, 3, {Typed("xyz"), Key('Z', Ctrl)}, "abc", 3, 3, 3},
        TTypingCase{"SecondUndoRedoes",
                    "abc",
                    3,
                    3,
                    {Typed("xyz"), Key('Z', Ctrl), Key('Z', Ctrl)},
                    "abcxyz",
                    3,
                    6,
                    6},
        TTypingCase{"UndoTakesBackBackspacesOfTheRun",
                    "abc",
                    3,
                    3,
                    {Typed("de"), Key(VK_BACK), Key(VK_BACK), Key(VK_BACK), Key('Z', Ctrl)},
                    "abc",
                    2,
                    3,
                    3},
        TTypingCase{"MovingStartsANewUndo",
                    "abc",
                    3,
                    3,
                    {Typed("x"), Key(VK_LEFT), Typed("y"), Key('Z', Ctrl)},
                    "abcx",
                    3,
                    3,
                    3},
        TTypingCase{"UndoOfPasteSelectsWhatItReplaced",
                    "hello",
                    0,
                    5,
                    {Key('V', Ctrl), Key('Z', Ctrl)},
                    "hello",
                    0,
                    5,
                    5},
        TTypingCase{"UndoOfCut", "hello", 1, 3, {Key('X', Ctrl), Key('Z', Ctrl)}, "hello", 1, 3, 3},
        TTypingCase{"UndoOfTypingOverSelection",
                    "hello",
                    0,
                    5,
                    {Typed("ab"), Key('Z', Ctrl)},
                    "hello",
                    0,
                    5,
                    5}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(EditTest, SetSelTakesAnchorThenCaret) {
  const HWND Edit = MakeEdit();
  SetWindowText(Edit, "abcdef");
  SetSel(Edit, 5, 2);
  DWORD Start = 0, End = 0;
  // The return packs the same range, start in the low word and end in the high word.
  EXPECT_EQ(SendMessage(Edit, EM_GETSEL, WPARAM(&Start), LPARAM(&End)), MAKELRESULT(2, 5));
  EXPECT_EQ(Start, 2u);
  EXPECT_EQ(End, 5u);
  // The caret was at 2, so Shift+Right moves it to 3 while the anchor stays at 5.
  input::PressKey(VK_RIGHT, {ssShift});
  EXPECT_EQ(Sel(Edit), std::make_pair(3, 5)) << "the caret was at the start";

  SetSel(Edit, 1, -1);
  EXPECT_EQ(Sel(Edit), std::make_pair(1, 6));
  // Both ends past the six characters clamp to 6.
  SetSel(Edit, 100, 200);
  EXPECT_EQ(Sel(Edit), std::make_pair(6, 6));
  SetSel(Edit, 4, 2);
  // The collapse goes to the caret at 2, not the anchor at 4.
  SendMessage(Edit, EM_SETSEL, WPARAM(-1), 0);
  EXPECT_EQ(Sel(Edit), std::make_pair(2, 2)) << "a negative start keeps the caret";
}

TEST_F(EditTest, LimitStopsTypingAndPastingWithABeep) {
  const HWND Edit = MakeEdit();
  SendMessage(Edit, EM_LIMITTEXT, 5);
  EXPECT_EQ(SendMessage(Edit, EM_GETLIMITTEXT), 5);
  // Seven characters against a limit of five: "f" and "g" are refused with one beep each.
  input::TypeText("abcdefg");
  EXPECT_EQ(GetWindowText(Edit), "abcde");
  EXPECT_EQ(input::BeepCount(), 2);

  SetClipboardText("xyz");
  // With the text full, nothing of "xyz" is inserted and it beeps; with 0..2 selected two
  // characters fit, so "xy" replaces "ab" and a fourth beep sounds for the rest.
  input::PressKey('V', {ssCtrl});
  EXPECT_EQ(GetWindowText(Edit), "abcde") << "nothing fits";
  SetSel(Edit, 0, 2);
  input::PressKey('V', {ssCtrl});
  EXPECT_EQ(GetWindowText(Edit), "xycde") << "what fits in place of the selection";
  EXPECT_EQ(input::BeepCount(), 4);

  // Setting text from the program is not held to the limit.
  SetWindowText(Edit, "longer than the limit");
  EXPECT_EQ(GetWindowText(Edit), "longer than the limit");
  SendMessage(Edit, EM_SETLIMITTEXT, 0);
  // After SetWindowText the caret is at 0, so "!" goes in front.
  input::TypeText("!");
  EXPECT_EQ(GetWindowText(Edit), "!longer than the limit") << "0 lifts the limit";
}

TEST_F(EditTest, ReadOnlyRefusesEditsButNavigatesAndCopies) {
  const HWND Edit = MakeEdit();
  SetWindowText(Edit, "fixed");
  EXPECT_TRUE(SendMessage(Edit, EM_SETREADONLY, TRUE));
  EXPECT_TRUE(GetWindowLong(Edit, GWL_STYLE) & ES_READONLY);
  // Clearing the log makes the later empty Notifications check cover only the refused edits.
  ClearLog();
  SetClipboardText("clip");
  input::TypeText("ab");
  input::PressKey(VK_BACK);
  input::PressKey(VK_DELETE);
  input::PressKey('V', {ssCtrl});
  SendMessage(Edit, WM_PASTE);
  SendMessage(Edit, WM_CLEAR);
  EXPECT_EQ(GetWindowText(Edit), "fixed");
  // Five beeps: the two typed characters, Backspace, Delete and Ctrl+V; WM_PASTE and WM_CLEAR sent
  // as messages add none.
  EXPECT_EQ(input::BeepCount(), 5);
  EXPECT_TRUE(Notifications(Edit).empty());

  input::PressKey(VK_END);
  input::PressKey(VK_LEFT, {ssShift});
  input::PressKey(VK_LEFT, {ssShift});
  // End then two Shift+Left select "ed"; copying works while read-only.
  input::PressKey('C', {ssCtrl});
  EXPECT_EQ(GetClipboardText(), "ed");
  SendMessage(Edit, EM_SETREADONLY, FALSE);
  input::TypeText("!");
  // "!" replaces the selected "ed".
  EXPECT_EQ(GetWindowText(Edit), "fix!");
}

TEST_F(EditTest, CaseStylesCaseTypedAndPastedText) {
  const HWND Upper = MakeEdit(ES_AUTOHSCROLL | ES_UPPERCASE);
  // Both typed and pasted text go through the case style; the expected strings show the conversion
  // also covers the byte outside ASCII.
  SetClipboardText("x\xE9");
  input::TypeText("ab\xE9");
  input::PressKey('V', {ssCtrl});
  EXPECT_EQ(GetWindowText(Upper), "AB\xC9X\xC9");

  // Made second, this edit now has the focus and receives the typing and the same clipboard text.
  const HWND Lower = MakeEdit(ES_AUTOHSCROLL | ES_LOWERCASE, Bounds(10, 40, 150, 21));
  input::TypeText("AB");
  input::PressKey('V', {ssCtrl});
  EXPECT_EQ(GetWindowText(Lower), "abx\xE9");
}

TEST_F(EditTest, PasswordHidesTextFromTheClipboard) {
  const HWND Edit = MakeEdit(ES_AUTOHSCROLL | ES_PASSWORD);
  SetClipboardText("before");
  input::TypeText("secret");
  SetSel(Edit, 0, -1);
  input::PressKey('C', {ssCtrl});
  input::PressKey('X', {ssCtrl});
  // Neither copy nor cut reaches the clipboard, and cut leaves the text in place.
  EXPECT_EQ(GetClipboardText(), "before");
  EXPECT_EQ(GetWindowText(Edit), "secret");
  // Six characters take the width of six asterisks, so the text is drawn masked.
  EXPECT_EQ(CharPoint(Edit, 6).X - CharPoint(Edit, 0).X, ControlFace(nullptr).TextWidth("******"));
}

TEST_F(EditTest, ModifiedByTheUserOnly) {
  const HWND Edit = MakeEdit();
  SetWindowText(Edit, "abc");
  EXPECT_FALSE(SendMessage(Edit, EM_GETMODIFY));
  input::TypeText("x");
  EXPECT_TRUE(SendMessage(Edit, EM_GETMODIFY));
  SetWindowText(Edit, "abc");
  EXPECT_FALSE(SendMessage(Edit, EM_GETMODIFY)) << "new text is unmodified";
  SendMessage(Edit, EM_SETMODIFY, TRUE);
  EXPECT_TRUE(SendMessage(Edit, EM_GETMODIFY));
  SendMessage(Edit, EM_SETMODIFY, FALSE);
  // Replacing from the program leaves the flag as it was; only user input sets it, and new text
  // clears it.
  SendMessage(Edit, EM_REPLACESEL, FALSE, LPARAM("y"));
  EXPECT_FALSE(SendMessage(Edit, EM_GETMODIFY));
}

TEST_F(EditTest, ChangesNotifyTheParentUpdateBeforeChangeAfterPainting) {
  const HWND Edit = MakeEdit();
  bool PaintedAtChange = false;
  // During EN_CHANGE an empty update region means the edit painted before notifying; returning
  // nullopt lets the form's default handling go on.
  Handle(Form, [&](HWND, UINT Msg, WPARAM W, LPARAM) -> std::optional<LRESULT> {
    TRect Pending;
    if (Msg == WM_COMMAND && HIWORD(W) == EN_CHANGE)
      PaintedAtChange = !GetUpdateRect(Edit, Pending);
    return std::nullopt;
  });
  ClearLog();
  SetWindowText(Edit, "abc");
  EXPECT_EQ(Notifications(Edit), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  EXPECT_TRUE(PaintedAtChange);

  ClearLog();
  input::TypeText("d");
  input::PressKey(VK_LEFT);
  input::PressKey(VK_HOME);
  input::PressKey(VK_BACK);
  SendMessage(Edit, WM_COPY);
  // Left, Home, Backspace at position 0 and WM_COPY change nothing, so only the "d" typed at the
  // caret, which sat at 0 after SetWindowText, produced the pair.
  EXPECT_EQ(Notifications(Edit), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}))
      << "only the typed character changed the text";

  ClearLog();
  SetSel(Edit, 1, 2);
  SendMessage(Edit, EM_REPLACESEL, TRUE, LPARAM("XY"));
  // In "dabc" the range 1..2 holds "a", so replacing it with "XY" gives "dXYbc" and the caret
  // after the insertion at 3.
  EXPECT_EQ(GetWindowText(Edit), "dXYbc");
  EXPECT_EQ(Sel(Edit), std::make_pair(3, 3));
  EXPECT_EQ(Notifications(Edit), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  EXPECT_TRUE(SendMessage(Edit, EM_CANUNDO));
  EXPECT_TRUE(SendMessage(Edit, EM_UNDO));
  EXPECT_EQ(GetWindowText(Edit), "dabc");
  // Undo left "a" selected, so "!" replaces it; FALSE means the replacement is not undoable, which
  // empties the undo buffer.
  SendMessage(Edit, EM_REPLACESEL, FALSE, LPARAM("!"));
  EXPECT_FALSE(SendMessage(Edit, EM_CANUNDO));
  SendMessage(Edit, WM_UNDO);
  EXPECT_EQ(GetWindowText(Edit), "d!bc") << "the undone selection replaced, not undoable";
}

TEST_F(EditTest, ParentMayDestroyTheEditOnChange) {
  const HWND Edit = MakeEdit();
  Handle(Form, [&](HWND, UINT Msg, WPARAM W, LPARAM) -> std::optional<LRESULT> {
    // Destroying the edit inside EN_UPDATE: the edit must stop there, and the log shows it sent no
    // EN_CHANGE afterwards.
    if (Msg == WM_COMMAND && HIWORD(W) == EN_UPDATE) DestroyWindow(Edit);
    return std::nullopt;
  });
  input::TypeText("a");
  EXPECT_FALSE(IsWindow(Edit));
  EXPECT_TRUE(Notifications(Edit) == std::vector<WORD>{EN_UPDATE});
}

TEST_F(EditTest, UndoBufferEmptiesOnRequestAndWithNewText) {
  const HWND Edit = MakeEdit();
  input::TypeText("ab");
  EXPECT_TRUE(SendMessage(Edit, EM_CANUNDO));
  SendMessage(Edit, EM_EMPTYUNDOBUFFER);
  EXPECT_FALSE(SendMessage(Edit, EM_CANUNDO));
  // EM_UNDO answers false when there is nothing to undo.
  EXPECT_FALSE(SendMessage(Edit, EM_UNDO));
  input::TypeText("c");
  // New text empties the undo buffer and moves the caret to 0.
  SetWindowText(Edit, "new");
  EXPECT_FALSE(SendMessage(Edit, EM_CANUNDO));
  EXPECT_EQ(Sel(Edit), std::make_pair(0, 0));
}

TEST_F(EditTest, MultilineBreaksLinesAtCrLf) {
  const HWND Edit = MakeEdit(ES_MULTILINE | ES_WANTRETURN, Bounds(10, 10, 150, 80));
  // With ES_MULTILINE and ES_WANTRETURN the edit also claims all keys; the single-line edit below
  // answers without DLGC_WANTALLKEYS.
  EXPECT_EQ(SendMessage(Edit, WM_GETDLGCODE),
            DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS);
  input::TypeText("abc\nde");
  // A typed line feed is stored as a carriage return and line feed pair.
  EXPECT_EQ(GetWindowText(Edit), "abc\r\nde");
  EXPECT_EQ(SendMessage(Edit, EM_GETLINECOUNT), 2);
  // Position 5 is "d", the first character of the second line: one font height lower and at the
  // same X as position 0.
  EXPECT_EQ(CharPoint(Edit, 5).Y - CharPoint(Edit, 0).Y, ControlFace(nullptr).Height());
  EXPECT_EQ(CharPoint(Edit, 5).X, CharPoint(Edit, 0).X);

  // The caret is at 7, column 2 of the second line, so Up lands on column 2 of the first; a second
  // Up on the first line stays.
  input::PressKey(VK_UP);
  EXPECT_EQ(Caret(Edit), 2) << "the same place one line up";
  input::PressKey(VK_UP);
  EXPECT_EQ(Caret(Edit), 2);
  input::PressKey(VK_END);
  // End goes to 3 and one Right skips both characters of the break to 5.
  input::PressKey(VK_RIGHT);
  EXPECT_EQ(Caret(Edit), 5) << "a line break is one step";
  input::PressKey(VK_END, {ssShift});
  EXPECT_EQ(Sel(Edit), std::make_pair(5, 7));
  input::PressKey(VK_HOME, {ssCtrl});
  EXPECT_EQ(Caret(Edit), 0);
  SetSel(Edit, 4, 4);
  // Position 4 lies between the carriage return and the line feed, so it is pulled back to 3.
  EXPECT_EQ(Sel(Edit), std::make_pair(3, 3)) << "never inside a line break";
  input::PressKey(VK_DOWN);
  input::PressKey(VK_HOME);
  // Down from the end of the first line reaches 7, Home goes to 5, and Backspace removes the whole
  // break.
  input::PressKey(VK_BACK);
  EXPECT_EQ(GetWindowText(Edit), "abcde");
  EXPECT_EQ(SendMessage(Edit, EM_GETLINECOUNT), 1);

  const HWND Single = MakeEdit(ES_AUTOHSCROLL, Bounds(10, 100, 150, 21));
  EXPECT_EQ(SendMessage(Single, WM_GETDLGCODE), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
  SetClipboardText("one\r\ntwo");
  input::PressKey('V', {ssCtrl});
  input::TypeText("\n");
  // Pasting "one\r\ntwo" keeps the part before the break, and a typed line feed adds nothing to a
  // single line.
  EXPECT_EQ(GetWindowText(Single), "one") << "a single line takes the first line only";
}

TEST_F(EditTest, MousePlacesCaretDragsSelectionAndSelectsWords) {
  const HWND Edit = MakeEdit();
  const HWND Other = MakeEdit(ES_AUTOHSCROLL, Bounds(10, 40, 150, 21));
  SetWindowText(Edit, "one two three");
  // Other was made last, so it holds the focus until the click.
  ASSERT_EQ(GetFocus(), Other);
  input::Click(ScreenAtChar(Edit, 3));
  EXPECT_EQ(GetFocus(), Edit);
  EXPECT_EQ(Sel(Edit), std::make_pair(3, 3));
  // The click's release also ends the capture.
  EXPECT_FALSE(GetCapture());

  input::MouseDown(mbLeft, ScreenAtChar(Edit, 1));
  EXPECT_EQ(GetCapture(), Edit);
  input::MouseMove(ScreenAtChar(Edit, 6));
  // The selection follows the last point of the drag, so moving to 6 then back to 5 gives 1..5.
  input::MouseMove(ScreenAtChar(Edit, 5));
  input::MouseUp(mbLeft, ScreenAtChar(Edit, 5));
  EXPECT_FALSE(GetCapture());
  EXPECT_EQ(Sel(Edit), std::make_pair(1, 5));
  input::MouseMove(ScreenAtChar(Edit, 9));
  EXPECT_EQ(Sel(Edit), std::make_pair(1, 5)) << "moving without the button selects nothing";

  // Shift with the press keeps the anchor at 1 and moves the caret to 10.
  input::MouseDown(mbLeft, ScreenAtChar(Edit, 10), {ssShift});
  input::MouseUp(mbLeft, ScreenAtChar(Edit, 10));
  EXPECT_EQ(Sel(Edit), std::make_pair(1, 10)) << "Shift extends from the anchor";

  input::MouseDown(mbLeft, ScreenAtChar(Edit, 2));
  SetFocus(Other);
  EXPECT_FALSE(GetCapture()) << "a press ends when the focus goes";
  // The capture ended with the focus change, so this release changes nothing.
  input::MouseUp(mbLeft, ScreenAtChar(Edit, 2));
  SetFocus(Edit);

  input::AdvanceTime(1000);
  input::DoubleClick(ScreenAtChar(Edit, 5));
  // A double click at 5, inside "two", selects the word 4..7.
  EXPECT_EQ(Sel(Edit), std::make_pair(4, 7));
  // EM_CHARFROMPOS answers the character index in the low word and the line in the high word.
  EXPECT_EQ(SendMessage(Edit, EM_CHARFROMPOS, 0, PointToLParam(CharPoint(Edit, 8))),
            MAKELRESULT(8, 0));
}

TEST_F(EditTest, ScrollsToKeepTheCaretInView) {
  // At 60 pixels wide the typed line cannot fit, so the view must scroll.
  const HWND Edit = MakeEdit(ES_AUTOHSCROLL, Bounds(10, 10, 60, 21));
  const TRect Rect = FormatRect(Edit);
  input::TypeText("a long line of text that does not fit");
  const int End = GetWindowTextLength(Edit);
  EXPECT_GE(CharPoint(Edit, End).X, Rect.Left);
  EXPECT_LT(CharPoint(Edit, End).X, Rect.Right);
  EXPECT_LT(CharPoint(Edit, 0).X, Rect.Left) << "the start scrolled out";
  // Home scrolls back until character 0 sits at the left edge of the formatting rectangle.
  input::PressKey(VK_HOME);
  EXPECT_EQ(CharPoint(Edit, 0).X, Rect.Left);

  // The caret is End - 2, the second argument, and the view keeps it visible.
  SendMessage(Edit, EM_SETSEL, WPARAM(End), LPARAM(End - 2));
  EXPECT_LT(CharPoint(Edit, End - 2).X, Rect.Right);
  EXPECT_GE(CharPoint(Edit, End - 2).X, Rect.Left);
  // New text starts unscrolled.
  SetWindowText(Edit, "short");
  EXPECT_EQ(CharPoint(Edit, 0).X, Rect.Left);
}

TEST_F(EditTest, WithoutAutoScrollTypingStopsAtTheRightEdge) {
  // Style 0 leaves out ES_AUTOHSCROLL; at 40 pixels wide typing is refused once the next character
  // would pass the right edge.
  const HWND Edit = MakeEdit(0, Bounds(10, 10, 40, 21));
  input::TypeText("wwwwwwwwwwwwwwww");
  const std::string Text = GetWindowText(Edit);
  EXPECT_LT(Text.size(), 16u);
  EXPECT_GT(input::BeepCount(), 0);
  EXPECT_LE(ControlFace(nullptr).TextWidth(Text), FormatRect(Edit).Width());
}

TEST_F(EditTest, MarginsAndTheFormattingRectanglePlaceTheText) {
  const HWND Edit = MakeEdit(ES_AUTOHSCROLL, Bounds(10, 10, 100, 21));
  TRect Client;
  GetClientRect(Edit, Client);
  // By default the formatting rectangle is the client area inset by one pixel on each side.
  EXPECT_EQ(FormatRect(Edit), Rect(1, 1, Client.Right - 1, Client.Bottom - 1));
  SendMessage(Edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(3, 4));
  EXPECT_EQ(SendMessage(Edit, EM_GETMARGINS), MAKELRESULT(3, 4));
  // Margins add to that inset: left 1 + 3 = 4, right Client.Right - 1 - 4.
  EXPECT_EQ(FormatRect(Edit), Rect(4, 1, Client.Right - 5, Client.Bottom - 1));
  SetWindowText(Edit, "abc");
  // Text starts at the top-left of the formatting rectangle.
  EXPECT_EQ(CharPoint(Edit, 0), (TPoint{4, 1}));

  const TRect Custom = Rect(20, 5, 60, 15);
  SendMessage(Edit, EM_SETRECT, 0, LPARAM(&Custom));
  EXPECT_EQ(FormatRect(Edit), Custom);
  EXPECT_EQ(CharPoint(Edit, 0), (TPoint{20, 5}));
  // Advancing time by zero runs the pending painting before pixels are read.
  input::AdvanceTime(0);
  const uint32_t Background = ColorPixel(clWindow);
  // Every pixel outside the custom rectangle must be background, so nothing is drawn outside it.
  for (int X = 0; X < Client.Right; ++X)
    for (int Y = 0; Y < Client.Bottom; ++Y)
      if (!Custom.Contains({X, Y})) {
        ASSERT_EQ(PixelAt(Edit, X, Y), Background) << X << "," << Y;
      }

  MoveWindow(Edit, 10, 10, 120, 21);
  // Resizing recomputes the default rectangle with the margins kept: 1 + 3 = 4.
  EXPECT_EQ(FormatRect(Edit).Left, 4) << "a new size brings the default back";
}

TEST_F(EditTest, PaintsInTheParentsColoursWithSelectionAndCaretWhileFocused) {
  const HWND Edit = MakeEdit();
  Handle(Form, [](HWND, UINT Msg, WPARAM W, LPARAM) -> std::optional<LRESULT> {
    if (Msg != WM_CTLCOLOREDIT) return std::nullopt;
    // The parent sets the text colour in the edit's DC and returns a colour that becomes the
    // background, as the pixel at 100,10 past the text shows.
    reinterpret_cast<HDC>(W)->SetTextColor(clRed);
    return LRESULT(clYellow);
  });
  SetWindowText(Edit, "HHH");
  input::AdvanceTime(0);
  // The area where "HHH" is drawn.
  const TRect Text = Rect(0, 0, 40, 19);
  EXPECT_EQ(PixelAt(Edit, 100, 10), ColorPixel(clYellow));
  EXPECT_TRUE(AnyPixel(Edit, Text, ColorPixel(clRed)));
  EXPECT_EQ(HWND(Of(WM_CTLCOLOREDIT).back().LParam), Edit);
  const TPoint Caret = CharPoint(Edit, 0);
  // The caret is drawn in the text colour five pixels below the top of character 0.
  EXPECT_EQ(PixelAt(Edit, Caret.X, Caret.Y + 5), ColorPixel(clRed)) << "the caret";

  SetSel(Edit, 0, -1);
  input::AdvanceTime(0);
  EXPECT_TRUE(AnyPixel(Edit, Text, ColorPixel(clHighlight)));
  EXPECT_TRUE(AnyPixel(Edit, Text, ColorPixel(clHighlightText)));
  SetFocus(nullptr);
  input::AdvanceTime(0);
  // Without the focus the selection is drawn without highlight.
  EXPECT_FALSE(AnyPixel(Edit, Text, ColorPixel(clHighlight))) << "hidden without the focus";
  SetSel(Edit, 0, 0);
  input::AdvanceTime(0);
  // Without the focus no caret is drawn, so the background shows there.
  EXPECT_EQ(PixelAt(Edit, Caret.X, Caret.Y + 5), ColorPixel(clYellow)) << "no caret";

  EnableWindow(Edit, false);
  input::AdvanceTime(0);
  // A disabled edit draws gray text in place of the parent's red.
  EXPECT_TRUE(AnyPixel(Edit, Text, ColorPixel(clGrayText)));
  EXPECT_FALSE(AnyPixel(Edit, Text, ColorPixel(clRed)));
}

TEST_F(EditTest, NoHideSelKeepsTheSelectionShown) {
  const HWND Edit = MakeEdit(ES_AUTOHSCROLL | ES_NOHIDESEL);
  SetWindowText(Edit, "HHH");
  SetSel(Edit, 0, -1);
  SetFocus(nullptr);
  input::AdvanceTime(0);
  EXPECT_TRUE(AnyPixel(Edit, Rect(0, 0, 40, 19), ColorPixel(clHighlight)));
  // No WM_CTLCOLOREDIT handler here, so the background is clWindow.
  EXPECT_EQ(PixelAt(Edit, 100, 10), ColorPixel(clWindow)) << "the default colours";
}

// A program's selection repaints the characters whose look changed, not the whole text: a button
// painted beside the formatting rectangle, or the rest of a long text, is left alone.
TEST_F(EditTest, MovingTheSelectionRepaintsOnlyTheOldAndTheNewSpan) {
  // The same check runs for a single-line and a multiline edit.
  for (const DWORD Style : {DWORD(ES_AUTOHSCROLL), DWORD(ES_AUTOHSCROLL | ES_MULTILINE)}) {
    const HWND Edit = MakeEdit(Style, Bounds(10, 10, 300, 21));
    SetWindowText(Edit, "Wednesday, December 15, 1999");
    SetSel(Edit, 20, 22);
    input::AdvanceTime(0);
    // Collapsing the selection 20..22 must invalidate that span but not the text from character
    // 10.
    SetSel(Edit, 22, 22);
    TRect Update;
    ASSERT_TRUE(GetUpdateRect(Edit, Update));
    EXPECT_LE(Update.Left, CharPoint(Edit, 20).X);
    EXPECT_GE(Update.Right, CharPoint(Edit, 22).X);
    EXPECT_GT(Update.Left, CharPoint(Edit, 10).X) << "the start of the text is not repainted";
    input::AdvanceTime(0);
    EXPECT_FALSE(AnyPixel(Edit, FormatRect(Edit), ColorPixel(clHighlight)))
        << "the old selection is gone";
    // Destroyed so the next style's edit, made at the same bounds, is alone.
    DestroyWindow(Edit);
  }
}

TEST_F(EditTest, FontComesWithSetFont) {
  const HWND Edit = MakeEdit();
  SetWindowText(Edit, "abc");
  // WM_GETFONT answers 0 until a font is set, while layout uses a face with DejaVu Sans 11 widths.
  EXPECT_EQ(SendMessage(Edit, WM_GETFONT), 0);
  const TFontFace& Default = TFontFace::Find("DejaVu Sans", 11, {});
  EXPECT_EQ(CharPoint(Edit, 3).X - CharPoint(Edit, 0).X, Default.TextWidth("abc"));
  const TFontFace& Large = TFontFace::Find("DejaVu Sans", 16, {fsBold});
  // WPARAM carries the TFontFace; TRUE asks for a redraw.
  SendMessage(Edit, WM_SETFONT, WPARAM(&Large), TRUE);
  EXPECT_EQ(HFONT(SendMessage(Edit, WM_GETFONT)), &Large);
  EXPECT_EQ(CharPoint(Edit, 3).X - CharPoint(Edit, 0).X, Large.TextWidth("abc"));
}

// A class of its own around the system class, and a window subclassed through GWL_WNDPROC: both
// see and change what reaches the edit.
TEST_F(EditTest, SubclassesWrapTheProcedure) {
  TWndClass Edit;
  ASSERT_TRUE(GetClassInfo("edit", Edit));
  // Static so the captureless lambda, which must become a plain function pointer, can reach the
  // base procedure.
  static WNDPROC Base;
  Base = Edit.lpfnWndProc;
  Edit.lpfnWndProc = +[](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
    // "1" is turned into "!" before the base procedure sees it.
    if (Msg == WM_CHAR && W == '1') W = '!';
    return CallWindowProc(Base, Wnd, Msg, W, L);
  };
  Edit.lpszClassName = "BangEdit";
  // Static so registration runs once per process however often the test runs.
  static const bool Registered = RegisterClass(Edit);
  ASSERT_TRUE(Registered);
  const HWND Bang = CreateWindowEx(0, "BangEdit", "x", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0,
                                   100, 20, Form, 1);
  SetFocus(Bang);
  // The caret after "x" makes the typing append.
  SendMessage(Bang, EM_SETSEL, 1, 1);
  input::TypeText("a1");
  EXPECT_EQ(GetWindowText(Bang), "xa!");

  const HWND Plain = MakeEdit();
  static WNDPROC Previous;
  // SetWindowLong answers the previous procedure, kept in Previous so the new one can chain to it.
  Previous = SetWindowLong(Plain, GWL_WNDPROC, WNDPROC([](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
                             // Returning without chaining swallows Home, so the caret stays at 2.
                             if (Msg == WM_KEYDOWN && W == VK_HOME) return LRESULT(0);
                             return CallWindowProc(Previous, Wnd, Msg, W, L);
                           }));
  input::TypeText("ab");
  input::PressKey(VK_HOME);
  EXPECT_EQ(Sel(Plain), std::make_pair(2, 2)) << "the subclass ate Home";
}

TEST_F(EditTest, ClipboardBelongsToTheDesktop) {
  EXPECT_FALSE(ClipboardHasText());
  EXPECT_EQ(GetClipboardText(), "");
  // An empty text still counts as text on the clipboard.
  SetClipboardText("");
  EXPECT_TRUE(ClipboardHasText());
  SetClipboardText("kept");
  EXPECT_EQ(GetClipboardText(), "kept");
  // input::Reset empties the clipboard.
  input::Reset();
  EXPECT_FALSE(ClipboardHasText());
  // A top-level edit with no parent still takes its initial text.
  const HWND Edit =
      CreateWindowEx(0, "EDIT", "made after a reset", WS_VISIBLE, 0, 0, 100, 20, nullptr);
  EXPECT_EQ(GetWindowText(Edit), "made after a reset");
}

}  // namespace
}  // namespace framework::test
