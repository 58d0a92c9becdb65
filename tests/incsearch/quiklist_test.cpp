/*
 * Tests how an incremental-search combo handles keys, the clipboard and change notifications,
 * built on the QuiklistTest fixture's Combo, Other, Form, Changes and Clicked. QuiklistTyping adds
 * two helpers. Enter gives the combo a starting text while it is unfocused, focuses it and zeroes
 * the change count. Play runs a Keys script that may also contain Ctrl chords. The table-driven
 * tests apply style, CanBeBlank and MaxLength before each Enter, then check text, selection,
 * Found, Value, the change count and the beep count. Other tests cover Enter, Escape and Tab
 * routing, rewrites inside OnChange, pasting, read-only refusals and the combo's state after a
 * handler throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tarvex.h"
#include "tests/incsearch/quiklist_fixture.h"

namespace tarvex::test {
namespace {

using namespace framework;

class QuiklistTyping : public QuiklistTest {
 protected:
  // Leaves the combo, gives it Start (an empty Start through ItemIndex -1, which a strict combo
  // keeps) and enters it as a user does, the whole text selected; OnChange counted from there.
  void Enter(const std::string& Start) {
    // Focus leaves first so that the start text is set by program, and the later SetFocus is a
    // real entry.
    Other->SetFocus();
    if (Start.empty())
      Combo->SetItemIndex(-1);
    else
      Combo->SetText(Start);
    Combo->SetFocus();
    // Reset after focusing, so neither the start text nor the entry itself counts toward a case's
    // expected Changes.
    Changes = 0;
  }

  // Keys() with "<^c>" for the letter c pressed with Ctrl.
  void Play(const std::string& Script) {
    size_t From = 0;
    // Each chord takes four characters, so From skips past it. For "ba<^X>", Keys("ba") runs, then
    // Ctrl with 'X', then From becomes 6.
    for (size_t At; (At = Script.find("<^", From)) != std::string::npos; From = At + 4) {
      Keys(Script.substr(From, At - From));
      // The character's code is used as the key code, so the scripts write the letter as a
      // capital, as in <^X> and <^V>.
      input::PressKey(WORD(Script[At + 2]), TShiftState{ssCtrl});
    }
    // Sends whatever follows the last chord; this may be empty.
    Keys(Script.substr(From));
  }
};

// One table row: the combo settings, the start text and key script, then the expected text,
// selection start, selected text, Found, Value and OnChange count.
struct TTyping {
  const char* Name;
  TComboStyle Style;
  bool CanBeBlank;
  int MaxLength;
  const char* Start;
  const char* Keys;
  const char* Text;
  int SelStart;
  const char* Selected;
  bool Found;
  const char* Value;
  int Changes;
};

// Changes counts each new text, not each key. In "APR", "A" gives Apple (1), "AP" stays Apple,
// "APR" gives Apricot (2). In "apr<BS>", the Backspace goes back to the prefix "ap" and so to
// Apple, making 3 with "ple" selected.
TEST_F(QuiklistTyping, KeysLeaveTextSelectionAndValue) {
  // Short aliases keep each table row compact.
  const TComboStyle S = csIncSearch, E = csIncSearchEdit;
  const TTyping Cases[] = {
      {"a letter completes to the first entry", S, false, 0, "", "a", "Apple", 1, "pple", true,
       "Apple", 1},
      {"the entry's letter case replaces the typed one", S, false, 0, "", "APR", "Apricot", 3,
       "icot", true, "Apricot", 2},
      {"a character leading nowhere is refused", S, false, 0, "", "aprx", "Apricot", 3, "icot",
       true, "Apricot", 2},
      {"a refused first character keeps the text", S, false, 0, "Banana", "x", "Banana", 0,
       "Banana", true, "Banana", 0},
      {"typing replaces the selected text", S, false, 0, "Banana", "ap", "Apple", 2, "ple", true,
       "Apple", 1},
      {"typing replaces what follows the caret", S, false, 0, "Apricot", "<@2>p", "Apple", 3, "le",
       true, "Apple", 1},
      {"Backspace shortens the typed prefix", S, false, 0, "", "apr<BS>", "Apple", 2, "ple", true,
       "Apple", 3},
      {"Backspace at the start selects the whole text", S, false, 0, "Banana", "<HOME><BS>",
       "Banana", 0, "Banana", true, "Banana", 0},
      {"Delete is ignored", S, false, 0, "Banana", "<DEL>", "Banana", 0, "Banana", true, "Banana",
       0},
      {"an emptied text falls back to the first entry", S, false, 0, "Banana", "<^X>", "Apple", 0,
       "Apple", true, "Apple", 1},
      {"CanBeBlank: Delete clears the whole text", S, true, 0, "Banana", "<DEL>", "", 0, "", false,
       "", 1},
      {"CanBeBlank: Backspace clears the whole text", S, true, 0, "Banana", "<BS>", "", 0, "",
       false, "", 1},
      {"CanBeBlank: Delete of a part is ignored", S, true, 0, "Banana", "ba<DEL>", "Banana", 2,
       "nana", true, "Banana", 0},
      {"CanBeBlank: a cut text stays empty", S, true, 0, "Banana", "<^X>", "", 0, "", false, "", 1},
      {"MaxLength refuses a longer search text", S, false, 3, "", "apri", "Apricot", 3, "icot",
       true, "Apricot", 2},
      {"free style completes as well", E, false, 0, "", "a", "Apple", 1, "pple", true, "Apple", 1},
      {"a free text stays as typed", E, false, 0, "", "apx", "Apx", 3, "", false, "", 2},
      {"Backspace deletes the completion, the list stays on its entry", E, false, 0, "", "a<BS>",
       "A", 1, "", false, "Apple", 2},
      {"Delete edits a free text", E, false, 0, "Banana", "<@3><DEL>", "Banna", 3, "", false, "",
       1},
      {"MaxLength holds in free style too", E, false, 3, "", "aprx", "Apricot", 3, "icot", true,
       "Apricot", 2},
  };
  for (const TTyping& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // The settings below are changed while the combo is unfocused, before Enter gives it its start
    // text.
    Other->SetFocus();
    Combo->SetStyle(Case.Style);
    Combo->SetCanBeBlank(Case.CanBeBlank);
    Combo->SetMaxLength(Case.MaxLength);
    Enter(Case.Start);
    // Read after Enter, so only beeps caused by the script are compared on the last check.
    const int Beeps = input::BeepCount();
    Play(Case.Keys);
    EXPECT_EQ(Combo->Text(), Case.Text);
    EXPECT_EQ(Combo->SelStart(), Case.SelStart);
    EXPECT_EQ(Combo->SelText(), Case.Selected);
    EXPECT_EQ(Combo->Found(), Case.Found);
    EXPECT_EQ(Combo->Value(), Case.Value);
    EXPECT_EQ(Changes, Case.Changes);
    EXPECT_EQ(input::BeepCount(), Beeps) << "refusals are silent";
  }
}

// Only a to z are converted: a search for é must not become one for É.
TEST_F(QuiklistTyping, CharCaseConvertsOnlyTheLettersAToZ) {
  // Items replaces the whole list. ItemIndex 1 expects the second entry to be the one found.
  struct TCase {
    const char* Name;
    TEditCharCase CharCase;
    const char* Items;
    const char* Keys;
    const char* Text;
    int ItemIndex;
  };
  const TCase Cases[] = {
      {"upper case", ecUpperCase, "\xC9mile\n\xE9mile\n", "\xE9m", "\xE9mile", 1},
      {"lower case", ecLowerCase, "\xE9mile\n\xC9mile\n", "\xC9M", "\xC9mile", 1},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Other->SetFocus();
    Combo->SetCharCase(Case.CharCase);
    // Set before Enter, so the search runs over this case's two entries only.
    Combo->Items()->SetText(Case.Items);
    Enter("");
    Keys(Case.Keys);
    EXPECT_EQ(Combo->Text(), Case.Text);
    EXPECT_EQ(Combo->ItemIndex(), Case.ItemIndex);
    // Two characters were typed, so the completion's selection begins after them.
    EXPECT_EQ(Combo->SelStart(), 2);
    EXPECT_TRUE(Combo->Found());
  }
}

TEST_F(QuiklistTyping, EnterAndEscapeCloseAnOpenListAndOtherwiseReachTheForm) {
  Enter("Apple");
  Keys("<DN><ESC>");
  EXPECT_FALSE(ListOpen());
  Keys("<DN><CR>");
  EXPECT_FALSE(ListOpen());
  EXPECT_TRUE(Clicked.empty()) << "with the list open the keys only close it";
  // With the list closed, Enter reaches the form, which records "OK" in Clicked.
  Keys("<CR>");
  EXPECT_EQ(Clicked, std::vector<std::string>{"OK"});

  Keys("<DN><DN><ESC>");
  EXPECT_EQ(Combo->Text(), "Apricot") << "closing keeps the entry moved to";
  // With the list closed, the first Escape restores the text the combo was entered with. It is an
  // undo and does not reach the form.
  Keys("<ESC>");
  EXPECT_EQ(Combo->Text(), "Apple");
  EXPECT_EQ(Combo->Value(), "Apple");
  EXPECT_EQ(Clicked, std::vector<std::string>{"OK"}) << "the undo does not reach the form";
  // The typed letter changes the text, and Escape undoes it back to Apple with the whole text
  // selected.
  Keys("b<ESC>");
  EXPECT_EQ(Combo->Text(), "Apple");
  EXPECT_EQ(Combo->SelText(), "Apple");
  EXPECT_EQ(Changes, 4);
  // With nothing left to undo, Escape reaches the form as "Cancel".
  Keys("<ESC>");
  EXPECT_EQ(Clicked, (std::vector<std::string>{"OK", "Cancel"}));
  EXPECT_EQ(Combo->Text(), "Apple");
}

TEST_F(QuiklistTyping, TabMovesOnOutsideAGrid) {
  Enter("Apricot");
  Keys("<TAB>");
  // Tab moves focus on to Other, and neither text nor change count moves.
  EXPECT_EQ(Form->ActiveControl(), Other);
  EXPECT_EQ(Combo->Text(), "Apricot");
  EXPECT_EQ(Changes, 0);
}

TEST_F(QuiklistTyping, OnChangeFiresOncePerNewText) {
  Enter("");
  Keys("a");
  EXPECT_EQ(Changes, 1) << "the completed text is notified, the typed one never";
  Keys("p");
  // Each of these three sets the text, index or value already shown, so none of them notifies.
  Combo->SetText("Apple");
  Combo->SetItemIndex(0);
  Combo->SetValue("Apple");
  EXPECT_EQ(Changes, 1);
  Combo->SetText("Banana");
  EXPECT_EQ(Changes, 2);
  // Index 0 brings back the text after Banana, which makes the third change.
  Combo->SetItemIndex(0);
  EXPECT_EQ(Changes, 3);
  Keys("a");
  EXPECT_EQ(Changes, 3) << "completing to the text shown is no change";
  Other->SetFocus();
  Combo->SetFocus();
  EXPECT_EQ(Changes, 3) << "entering and leaving notify nothing";
}

TEST_F(QuiklistTyping, ATextRewrittenByOnChangeIsTheLastNotified) {
  Enter("Banana");
  bool Rewrite = true;
  // Replaces the fixture's handler but still counts. std::exchange makes the rewrite happen on the
  // first call only.
  Combo->OnChange = [&](TObject*) {
    ++Changes;
    if (std::exchange(Rewrite, false)) Combo->SetText("Apricot");
  };
  Keys("<ALL>a");
  // The first completion is notified once. The nested SetText adds no count, since the total ends
  // at 2.
  EXPECT_EQ(Combo->Text(), "Apricot");
  Keys("<ALL>a");
  EXPECT_EQ(Combo->Text(), "Apple");
  EXPECT_EQ(Changes, 2) << "the way back to the completed text is a change";
}

TEST_F(QuiklistTyping, PasteSnapsAStrictComboToTheNearestEntry) {
  struct TCase {
    const char* Name;
    TComboStyle Style;
    const char* Clipboard;
    bool Shortcut;  // Ctrl+V, else the application's paste command
    const char* Text;
    const char* Selected;
    bool Found;
    const char* Value;
  };
  // A strict combo always settles on an entry: the first one the pasted text begins with,
  // otherwise the entry the longer text starts with, otherwise the first entry. Free style keeps
  // the text as pasted.
  const TCase Cases[] = {
      {"a prefix", csIncSearch, "apr", true, "Apricot", "Apricot", true, "Apricot"},
      {"a longer text", csIncSearch, "apples and pears", false, "Apple", "Apple", true, "Apple"},
      {"a text no entry begins with", csIncSearch, "xyz", true, "Apple", "Apple", true, "Apple"},
      {"an entry in other letter case", csIncSearch, "apricot", true, "Apricot", "Apricot", true,
       "Apricot"},
      {"free style keeps the text", csIncSearchEdit, "Cherry", true, "Cherry", "", false, ""},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Other->SetFocus();
    Combo->SetStyle(Case.Style);
    // Every case starts from Banana, so one change is expected whatever the paste settles on.
    Enter("Banana");
    SetClipboardText(Case.Clipboard);
    if (Case.Shortcut)
      Play("<^V>");
    else
      Combo->PasteFromClipboard();
    EXPECT_EQ(Combo->Text(), Case.Text);
    EXPECT_EQ(Combo->SelText(), Case.Selected);
    EXPECT_EQ(Combo->Found(), Case.Found);
    EXPECT_EQ(Combo->Value(), Case.Value);
    EXPECT_EQ(Changes, 1) << "the pasted text itself is never notified";
  }
}

TEST_F(QuiklistTyping, AStrictComboWithoutEntriesTakesNoPastedText) {
  // With no entries there is nothing to snap to, so the strict combo stays empty.
  Combo->Items()->Clear();
  Enter("");
  SetClipboardText("zzz");
  Play("<^V>");
  EXPECT_EQ(Combo->Text(), "");
  EXPECT_FALSE(Combo->Found());
}

TEST_F(QuiklistTyping, AReadOnlyComboIgnoresEditingAndCaretKeys) {
  Enter("Apricot");
  // Set after Enter, so the whole text is already selected. The selection staying whole shows that
  // the caret keys did nothing.
  Combo->SetReadOnly(true);
  const int Beeps = input::BeepCount();
  Keys("b<DEL><BS><L><HOME><END><DN><PGDN><INS>");
  EXPECT_EQ(Combo->Text(), "Apricot");
  EXPECT_EQ(Combo->SelText(), "Apricot") << "the caret did not move";
  EXPECT_FALSE(ListOpen());
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(input::BeepCount(), Beeps);
  // Tab still moves focus on in read-only mode.
  Keys("<TAB>");
  EXPECT_EQ(Form->ActiveControl(), Other);
}

TEST_F(QuiklistTyping, AReadOnlyComboCopiesButNeitherCutsNorPastes) {
  Combo->SetReadOnly(true);
  Enter("Apricot");
  // Copy works even though the combo is read-only.
  Play("<^C>");
  EXPECT_EQ(GetClipboardText(), "Apricot");
  const char* Actions[] = {"<^X>", "<^V>", "paste command"};
  // Taken as a std::string, so the comparison with "paste command" compares text, not pointers.
  for (const std::string Action : Actions) {
    SCOPED_TRACE(Action);
    Enter("Apricot");
    SetClipboardText("Banana");
    if (Action == "paste command")
      Combo->PasteFromClipboard();
    else
      Play(Action);
    EXPECT_EQ(Combo->Text(), "Apricot");
    EXPECT_EQ(Combo->Value(), "Apricot");
    // The clipboard keeping "Banana" shows that cut took nothing. The text staying "Apricot" shows
    // that paste was refused.
    EXPECT_EQ(GetClipboardText(), "Banana");
    EXPECT_EQ(Changes, 0);
  }
}

// An error from a handler reaches the application, and the combo is at rest afterwards: the next
// character completes again instead of passing through untouched.
TEST_F(QuiklistTyping, AnErrorInOnChangeLeavesTheComboAtRest) {
  Enter("");
  bool Fail = true;
  Combo->OnChange = [&](TObject*) {
    // Throws on the first notification only, so the later typing is notified normally.
    if (std::exchange(Fail, false)) throw EInvalidOperation("refused");
  };
  const int Errors = Application->ExceptionCount();
  Keys("b");
  EXPECT_EQ(Application->ExceptionCount(), Errors + 1);
  EXPECT_EQ(Application->LastExceptionMessage(), "refused");
  // Home puts the caret at the start, and typing replaces what follows, so "a" completes to Apple
  // again.
  Keys("<HOME>a");
  EXPECT_EQ(Combo->Text(), "Apple");
  EXPECT_EQ(Combo->SelText(), "pple");
  EXPECT_EQ(Combo->Value(), "Apple");
}

}  // namespace
}  // namespace tarvex::test
