/*
 * Checks the incremental-search combo through its public setters and simulated keys and clicks:
 * selecting by index and by value, letter case, typing and list navigation, sorting that keeps
 * values with their entries, OnNewItem and streaming. Each test drives the combo held by
 * QuiklistTest, whose entries are Apple, Apricot and Banana as the assertions show, beside a
 * second control Other that takes the focus away. Table-driven tests loop over a case struct under
 * SCOPED_TRACE and reset focus and lists at the top of each round, so one case does not depend on
 * the one before. The counter Changes counts change notifications and is zeroed just before the
 * step whose notifications a test counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "tarvex.h"
#include "tests/incsearch/quiklist_fixture.h"

namespace tarvex::test {
namespace {

using namespace framework;

// Joins the lines of S with commas and no trailing comma, so the lines Beta and alpha give
// "Beta,alpha" and an empty list gives "".
std::string Lines(const TStrings* S) {
  std::string Result;
  // Only the first line gets no leading comma.
  for (int I = 0; I < S->Count(); ++I) Result += (I ? "," : "") + S->Strings(I);
  return Result;
}

TEST_F(QuiklistTest, ValueAndItemIndexSelectEntries) {
  // Values pair with entries by position: 10 with Apple, 20 with Apricot, 30 with Banana.
  Combo->Values()->SetText("10\n20\n30\n");
  Combo->SetUseValues(true);
  Combo->SetValue("20");
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_EQ(Combo->Text(), "Apricot");
  EXPECT_TRUE(Combo->Found());
  // There are three entries, so index 3 is out of range and the selection stays on Apricot.
  Combo->SetItemIndex(3);
  EXPECT_EQ(Combo->ItemIndex(), 1) << "an index past the last entry does nothing";
  EXPECT_EQ(Combo->Text(), "Apricot");
  EXPECT_EQ(Combo->Value(), "20");
  Combo->SetItemIndex(2);
  EXPECT_EQ(Combo->Value(), "30");

  // Zeroed here so the expectation of one notification covers only the following SetValue.
  Changes = 0;
  Combo->SetValue("99");
  EXPECT_EQ(Combo->ItemIndex(), -1);
  EXPECT_EQ(Combo->Text(), "") << "a strict combo does not fall back to an entry here";
  EXPECT_FALSE(Combo->Found());
  EXPECT_EQ(Combo->Value(), "99") << "the value reads back as assigned";
  EXPECT_EQ(Changes, 1);

  Combo->SetItemIndex(0);
  // A fourth value with only three entries gives "40" a position, 3, that has no entry.
  Combo->Values()->SetText("10\n20\n30\n40\n");
  Combo->SetValue("40");
  EXPECT_EQ(Combo->Text(), "") << "a value past the last entry belongs to no entry";
  EXPECT_FALSE(Combo->Found());
  EXPECT_EQ(Combo->Value(), "40");

  // Two values for three entries leave Banana, entry 2, without a value, so Value reads "".
  Combo->Values()->SetText("10\n20\n");
  Combo->SetItemIndex(2);
  EXPECT_EQ(Combo->Text(), "Banana");
  EXPECT_EQ(Combo->Value(), "") << "the entry has no value";
  Combo->SetItemIndex(-1);
  EXPECT_EQ(Combo->Text(), "");
  EXPECT_EQ(Combo->Value(), "");

  // Without UseValues the value is matched against the entry texts themselves, and Value still
  // returns the string as assigned, lower case included.
  Combo->SetUseValues(false);
  Combo->SetValue("banana");
  EXPECT_EQ(Combo->ItemIndex(), 2) << "entries are found ignoring letter case";
  EXPECT_EQ(Combo->Text(), "Banana");
  EXPECT_EQ(Combo->Value(), "banana");
}

// One way of re-synchronising: Values is the value list loaded first and Then is the action that
// triggers the re-synchronisation.
struct TKeptValue {
  const char* Name;
  const char* Values;
  std::function<void()> Then;
};

// Re-synchronising selects the entry by the stored value; selecting none emptied the value
// before it was stored again, so the value was lost and an entry with an empty value was
// selected at the next re-synchronisation.
TEST_F(QuiklistTest, AValueNoEntryCarriesSurvivesReSynchronising) {
  // Moves the input clock on before each click so the clicks of a case stand apart in time.
  const auto Press = [](TPoint P) {
    input::AdvanceTime(1000);
    input::Click(P);
  };
  // From the second case on, entry 1 carries an empty value, so a "9" lost on the way would become
  // "" and select Apricot instead of no entry.
  const TKeptValue Cases[] = {
      {"entering", "1\n2\n3\n", [&] { Press(TextPoint()); }},
      {"the button", "1\n\n3\n", [&] { Press(ButtonPoint()); }},
      {"the button of the focused combo", "1\n\n3\n",
       [&] {
         // Enters the combo by clicking its text, so the following button click lands on a combo
         // that already has the focus.
         Press(TextPoint());
         Press(ButtonPoint());
       }},
      {"the value set again from itself", "1\n\n3\n", [&] { Combo->SetValue(Combo->Value()); }},
  };
  Combo->SetUseValues(true);
  for (const TKeptValue& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Taking the focus away first makes every case enter the combo anew.
    Other->SetFocus();
    Combo->Values()->SetText(Case.Values);
    // "9" is in none of the value lists, so no entry is shown while the value is kept.
    Combo->SetValue("9");
    // Zeroed after SetValue so the expectation of 0 covers only the case's action.
    Changes = 0;
    Case.Then();
    EXPECT_EQ(Combo->Value(), "9");
    EXPECT_EQ(Combo->Text(), "");
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_EQ(Changes, 0);
    // Escape is pressed so a list opened by the button does not carry into the next case.
    Keys("<ESC>");
  }
}

// "apr" completes to Apricot with value 20; the extra x leaves "Aprx", which starts no entry, so
// the selection and the value go.
TEST_F(QuiklistTest, TypingSelectsTheEntryAndItsValue) {
  Combo->Values()->SetText("10\n20\n30\n");
  Combo->SetUseValues(true);
  Combo->SetStyle(csIncSearchEdit);
  Combo->SetFocus();
  Keys("apr");
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_EQ(Combo->Value(), "20");
  Keys("x");
  EXPECT_EQ(Combo->Text(), "Aprx");
  EXPECT_EQ(Combo->ItemIndex(), -1) << "no entry begins with the text";
  EXPECT_EQ(Combo->Value(), "");
}

// The first entry that matches the text ignoring letter case is not always the entry shown.
class QuiklistLetterCaseTest : public QuiklistTest {
 protected:
  // Six entries where a search ignoring case gives a different answer than an exact one: a prefix
  // search for "Delta" hits Deltas at 0, a whole-text search ignoring case hits delta at 1, while
  // the exact Delta is entry 2.
  void SetUp() override {
    QuiklistTest::SetUp();
    Combo->Items()->SetText("Deltas\ndelta\nDelta\nDELTA\nzeta\nZeta\n");
  }
};

// The search for the typed character found nothing and cleared the selection, so the search of
// the text shown that follows the refusal no longer knew the entry chosen and took the first
// entry beginning with that text.
TEST_F(QuiklistLetterCaseTest, ARefusedCharacterLeftTheValueOfAnotherEntry) {
  // Values 1 to 6 pair with the six entries, so Delta, entry 2, carries "3".
  Combo->Values()->SetText("1\n2\n3\n4\n5\n6\n");
  for (const bool UseValues : {false, true}) {
    // Each sequence is expected to leave the text at Delta: a typed space, End then space, End, x
    // and Escape, select all then Backspace, and Home then Backspace.
    for (const char* Typed : {" ", "<END> ", "<END>x<ESC>", "<ALL><BS>", "<HOME><BS>"}) {
      SCOPED_TRACE(std::string(UseValues ? "with values, " : "without values, ") + Typed);
      Other->SetFocus();
      Combo->SetUseValues(UseValues);
      // Selecting none first makes selecting entry 2 a real change, though the previous round
      // already left entry 2 selected.
      Combo->SetItemIndex(-1);
      Combo->SetItemIndex(2);
      input::AdvanceTime(1000);
      input::Click(TextPoint());
      Keys(Typed);
      EXPECT_EQ(Combo->Text(), "Delta");
      EXPECT_EQ(Combo->ItemIndex(), 2);
      EXPECT_EQ(Combo->Value(), UseValues ? "3" : "Delta");
      // Down opens the list; the assertion stops the round if it did not open, since the next
      // check only means something on an open list.
      Keys("<DN>");
      ASSERT_TRUE(ListOpen());
      EXPECT_EQ(Combo->ItemIndex(), 2) << "the list opens on the entry shown";
      Keys("<ESC>");
    }
  }
}

// One case: whether values are used, the entry selected first, the value then assigned and the
// entry index expected afterwards.
struct TValueOfCase {
  bool UseValues;
  int Chosen;
  const char* Value;
  int Index;
};

// Values were looked for ignoring letter case, so a value chosen with its entry could select
// another entry that carries the value in another letter case, or the same value earlier.
TEST_F(QuiklistLetterCaseTest, SettingTheValueOfTheEntryShownSelectedAnotherEntry) {
  // Entry 1 carries "d", entries 2 and 3 both carry "D", entry 4 "z" and entry 5 "Z". By the
  // table, entry 3 with "D" stays 3 because the entry shown already carries it, entry 0 with "D"
  // goes to 2, the first exact match, entry 4 with "Z" goes to 5, and "x" selects none. Without
  // values, "dELTA" equals no entry exactly and is expected at delta, entry 1.
  Combo->Values()->SetText("1\nd\nD\nD\nz\nZ\n");
  const TValueOfCase Cases[] = {
      {false, 2, "Delta", 2}, {false, 3, "DELTA", 3}, {false, 0, "Delta", 2},
      {false, 0, "dELTA", 1}, {false, 5, "zeta", 4},  {true, 2, "D", 2},
      {true, 3, "D", 3},      {true, 0, "D", 2},      {true, 0, "d", 1},
      {true, 4, "Z", 5},      {true, 0, "x", -1},
  };
  for (const TValueOfCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.UseValues ? "with values, " : "without values, ") + "entry " +
                 std::to_string(Case.Chosen) + ", value " + Case.Value);
    Combo->SetUseValues(Case.UseValues);
    Combo->SetItemIndex(Case.Chosen);
    Combo->SetValue(Case.Value);
    EXPECT_EQ(Combo->ItemIndex(), Case.Index);
    // The text shown must be exactly that of the expected entry, or empty when none is expected.
    EXPECT_EQ(Combo->Text(), Case.Index < 0 ? "" : Combo->Items()->Strings(Case.Index));
    EXPECT_EQ(Combo->Value(), Case.Value) << "the value reads back as assigned";
  }
}

// One change: whether the list is sorted, the edit made to the entries between two searches, the
// text typed afterwards and the entry and text expected.
struct TListChange {
  const char* Name;
  bool Sorted;
  std::function<void(TStrings&)> Change;
  const char* Typed;
  int Index;
  const char* Text;
};

// The entries changed after a search: the next search completes to the first entry in list
// order with the longest shared prefix in the list as it now stands.
TEST_F(QuiklistTest, TypingFindsEntriesInTheListAsItWasChangedSinceTheLastSearch) {
  // With entries Apple, Apricot, Banana, Cherry: sorted, Apex goes before Apple, so Cherry moves
  // to 4; unsorted, Apex is appended at 4; after Delete(1) Banana is at 1; after Exchange(0, 1)
  // Apple is at 1; after refilling, Apple is at 1 behind Cherry.
  const TListChange Cases[] = {
      {"an entry added to a sorted list, in its place", true, [](TStrings& I) { I.Add("Apex"); },
       "ch", 4, "Cherry"},
      {"an entry added at the end", false, [](TStrings& I) { I.Add("Apex"); }, "ape", 4, "Apex"},
      {"an entry inserted first", false, [](TStrings& I) { I.Insert(0, "Blueberry"); }, "b", 0,
       "Blueberry"},
      {"the first entry deleted", false, [](TStrings& I) { I.Delete(0); }, "b", 1, "Banana"},
      {"an entry deleted before the match", false, [](TStrings& I) { I.Delete(1); }, "b", 1,
       "Banana"},
      {"two entries exchanged", false, [](TStrings& I) { I.Exchange(0, 1); }, "app", 1, "Apple"},
      {"the list cleared and filled again", false,
       [](TStrings& I) {
         I.Clear();
         I.Add("Cherry");
         I.Add("Apple");
       },
       "a", 1, "Apple"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Sorted is set before the entries are refilled so the sorted case starts from a sorted list.
    Combo->DropDownOptions()->SetSorted(Case.Sorted);
    Combo->Items()->SetText("Apple\nApricot\nBanana\nCherry\n");
    Combo->SetFocus();
    // A first search runs on the unchanged list, so the combo has searched before the entries
    // change.
    Keys("<ALL>c");
    // The entries are edited directly, behind the combo's back, between the two searches.
    Case.Change(*Combo->Items());
    Keys(std::string("<ALL>") + Case.Typed);
    EXPECT_EQ(Combo->ItemIndex(), Case.Index);
    EXPECT_EQ(Combo->Text(), Case.Text);
  }
}

// One case: the number of entries, MaxRows, the keys pressed, and the entry and row count
// expected.
struct TNavigation {
  const char* Name;
  int Entries;
  int MaxRows;
  const char* Keys;
  int Index;
  int Rows;
};

TEST_F(QuiklistTest, NavigationKeysOpenTheListThenMoveByRowsOrPages) {
  // With 12 entries and seven rows a page moves six rows: Page Down from 0 reaches 6, the next
  // page would reach 12 and stops at 11, and Page Up from 11 gives 5. Fewer entries than MaxRows
  // shrink the list to the entry count.
  const TNavigation Cases[] = {
      {"Down opens the list and moves nothing", 12, 7, "<DN>", 0, 7},
      {"Page Down opens it as well", 12, 7, "<PGDN>", 0, 7},
      {"Down moves a row", 12, 7, "<DN><DN><DN>", 2, 7},
      {"Up stops at the first entry", 12, 7, "<DN><DN><UP><UP>", 0, 7},
      {"Page Down moves the rows shown less one", 12, 7, "<DN><PGDN>", 6, 7},
      {"Page Down stops at the last entry", 12, 7, "<DN><PGDN><PGDN>", 11, 7},
      {"Down stops at the last entry", 12, 7, "<DN><PGDN><PGDN><DN>", 11, 7},
      {"Page Up moves back a page", 12, 7, "<DN><PGDN><PGDN><PGUP>", 5, 7},
      {"Page Up stops at the first entry", 12, 7, "<DN><DN><DN><PGUP>", 0, 7},
      {"three entries show three rows", 3, 7, "<DN><PGDN>", 2, 3},
      {"MaxRows limits the rows", 3, 2, "<DN><PGDN>", 1, 2},
      {"MaxRows 0 shows one row, and the page keys stay", 3, 0, "<DN><DN><PGDN><PGUP>", 1, 1},
  };
  for (const TNavigation& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Other->SetFocus();
    Combo->Items()->Clear();
    for (int I = 0; I < Case.Entries; ++I) Combo->Items()->Add("Entry " + std::to_string(100 + I));
    Combo->DropDownOptions()->SetMaxRows(Case.MaxRows);
    // Entry 0 is selected while unfocused so every key sequence starts from the first entry.
    Combo->SetItemIndex(0);
    Combo->SetFocus();
    Keys(Case.Keys);
    ASSERT_TRUE(ListOpen());
    EXPECT_EQ(Combo->ItemIndex(), Case.Index);
    EXPECT_EQ(Combo->Text(), "Entry " + std::to_string(100 + Case.Index));
    // After a move the whole text is expected to be selected.
    EXPECT_EQ(Combo->SelText(), Combo->Text());
    EXPECT_TRUE(Combo->Found());
    // The expected height is the item height times the row count plus 4.
    EXPECT_EQ(Combo->ListBox()->Height(), Combo->ListBox()->ItemHeight() * Case.Rows + 4);
  }
}

// "aprx" matches no entry: the first Down only opens the list, and the second goes to Apricot,
// which shares "apr" with the text while Apple shares only "ap".
TEST_F(QuiklistTest, AMoveInAListWithoutSelectionGoesToTheBestPartialMatch) {
  Combo->SetStyle(csIncSearchEdit);
  Combo->SetFocus();
  Keys("aprx<DN>");
  ASSERT_TRUE(ListOpen());
  EXPECT_EQ(Combo->ItemIndex(), -1);
  EXPECT_EQ(Combo->Text(), "Aprx");
  // Zeroed so that exactly one notification is expected for the move into the list.
  Changes = 0;
  Keys("<DN>");
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_EQ(Combo->Text(), "Apricot");
  EXPECT_EQ(Combo->SelText(), "Apricot");
  EXPECT_TRUE(Combo->Found());
  EXPECT_EQ(Changes, 1);
}

// An empty text is no entry: it has no value, and moving into the list starts at the first entry.
TEST_F(QuiklistTest, AnEmptyTextSelectsNoEntryAndHasNoValue) {
  Combo->Values()->SetText("10\n20\n30\n");
  Combo->SetUseValues(true);
  // Both the strict and the free style are run, with values on.
  for (const TComboStyle Style : {csIncSearch, csIncSearchEdit}) {
    SCOPED_TRACE(Style == csIncSearch ? "strict" : "free");
    Other->SetFocus();
    Combo->SetStyle(Style);
    // Selecting none while unfocused makes the combo enter with an empty text.
    Combo->SetItemIndex(-1);
    Combo->SetFocus();
    EXPECT_EQ(Combo->Text(), "");
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_EQ(Combo->Value(), "");
    // The first Down opens the list, and the second moves to the first entry, Apple, with value
    // 10.
    Keys("<DN><DN>");
    EXPECT_EQ(Combo->Text(), "Apple");
    EXPECT_EQ(Combo->Value(), "10");
    Keys("<ESC><ESC>");
  }
  // The last round leaves the free combo focused, so select all and Backspace empty a free text.
  Keys("<ALL><BS>");
  EXPECT_EQ(Combo->Text(), "");
  EXPECT_EQ(Combo->ItemIndex(), -1) << "an emptied free text";
  EXPECT_EQ(Combo->Value(), "");
}

// Ties of the search keep the earlier entry; an entry chosen from the list stays chosen though.
TEST_F(QuiklistTest, AnEntryThatBeginsAnEarlierOneCanBeChosen) {
  for (const bool UseValues : {false, true}) {
    SCOPED_TRACE(UseValues ? "with values" : "without values");
    Other->SetFocus();
    // Smith begins Smithson, which stands earlier, so a search by the text Smith would tie and
    // keep Smithson; the test checks that choosing entry 1 keeps entry 1.
    Combo->Items()->SetText("Smithson\nSmith\nZed\n");
    Combo->Values()->SetText("1\n2\n3\n");
    Combo->SetUseValues(UseValues);
    Combo->SetItemIndex(1);
    EXPECT_EQ(Combo->ItemIndex(), 1);
    EXPECT_EQ(Combo->Value(), UseValues ? "2" : "Smith");
    Combo->SetFocus();
    Keys("<DN>");
    ASSERT_TRUE(ListOpen());
    EXPECT_EQ(Combo->ItemIndex(), 1) << "opening the list keeps the entry";
    Keys("<DN>");
    EXPECT_EQ(Combo->Text(), "Zed") << "Down gets past it";
    Keys("<UP>");
    EXPECT_EQ(Combo->Text(), "Smith");
    EXPECT_EQ(Combo->Value(), UseValues ? "2" : "Smith");
    // Enter then Tab leave the combo, after which entry 1 must still be shown.
    Keys("<CR><TAB>");
    EXPECT_EQ(Combo->Text(), "Smith");
    EXPECT_EQ(Combo->ItemIndex(), 1);
  }
}

// A free text has no value; re-synchronising by that empty value would wipe it.
TEST_F(QuiklistTest, AFreeTextWithValuesSurvivesTheListAndReEntering) {
  Combo->Values()->SetText("10\n20\n30\n");
  Combo->SetUseValues(true);
  Combo->SetStyle(csIncSearchEdit);
  // Adds the free text as a new entry with value 40, which becomes entry 3 after the three
  // existing ones.
  Combo->OnNewItem = [](TCustomIncListBoxCombo* Sender) {
    Sender->Items()->Add(Sender->Text());
    Sender->Values()->Add("40");
  };
  Combo->SetFocus();
  // Cherry is no entry, so the list opens on no selection.
  Keys("Cherry<DN>");
  ASSERT_TRUE(ListOpen());
  EXPECT_EQ(Combo->Text(), "Cherry");
  EXPECT_EQ(Combo->ItemIndex(), -1);
  // Tab leaves the combo with a new text, which hands it to OnNewItem.
  Keys("<ESC><TAB>");
  EXPECT_EQ(Combo->Text(), "Cherry") << "the handler took it";
  // Entering again re-synchronises by the text, since the free text had no value, and so finds the
  // added entry.
  Combo->SetFocus();
  EXPECT_EQ(Combo->Text(), "Cherry");
  EXPECT_EQ(Combo->ItemIndex(), 3);
  EXPECT_EQ(Combo->Value(), "40") << "entering finds the new entry by its text";
}

// The list opened by a typed character with AutoDropDown adChanged opens while the combo is busy
// with its own text, which a re-synchronisation must leave alone.
TEST_F(QuiklistTest, TypingThatOpensAListWithValuesKeepsThePrefix) {
  // Values a1, a2 and b1 belong to Apple, Apricot and Banana.
  Combo->Values()->SetText("a1\na2\nb1\n");
  Combo->SetUseValues(true);
  Combo->SetAutoDropDown(adChanged);
  // Set while unfocused, so entering starts on Banana with value b1.
  Combo->SetText("Banana");
  Combo->SetFocus();
  Keys("<END>x");
  EXPECT_EQ(Combo->Text(), "Banana");
  EXPECT_EQ(Combo->Value(), "b1");
  // Typing with adChanged opens the list mid-search; the completed tail "icot" must stay selected
  // and the value follow to a2.
  Keys("<ALL>apr");
  EXPECT_TRUE(ListOpen());
  EXPECT_EQ(Combo->Text(), "Apricot");
  EXPECT_EQ(Combo->SelText(), "icot");
  EXPECT_EQ(Combo->Value(), "a2");
}

// One case: whether values are used, the value list loaded, and the entries and values expected
// after sorting, written as Lines joins them.
struct TSorting {
  const char* Name;
  bool UseValues;
  const char* Values;
  const char* Items;
  const char* SortedValues;
};

TEST_F(QuiklistTest, SortingMovesValuesWithTheirEntries) {
  // Beta, alpha and Gamma with 2, 1 and 3 sort ignoring case to alpha, Beta, Gamma and carry the
  // values to 1, 2, 3; with only two values the lengths differ and both lists keep their order.
  const TSorting Cases[] = {
      {"entries alone, ignoring letter case", false, "", "alpha,Beta,Gamma", ""},
      {"with their values", true, "2\n1\n3\n", "alpha,Beta,Gamma", "1,2,3"},
      {"values of as many lines follow without UseValues too", false, "2\n1\n3\n",
       "alpha,Beta,Gamma", "1,2,3"},
      {"values of another length stop the sort", true, "2\n1\n", "Beta,alpha,Gamma", "2,1"},
  };
  for (const TSorting& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Sorting and UseValues are off while the lists are refilled, so the lists start unsorted and
    // only the SetSorted(true) below sorts them.
    Combo->DropDownOptions()->SetSorted(false);
    Combo->SetUseValues(false);
    Combo->Items()->SetText("Beta\nalpha\nGamma\n");
    Combo->Values()->SetText(Case.Values);
    Combo->SetUseValues(Case.UseValues);
    Combo->DropDownOptions()->SetSorted(true);
    EXPECT_EQ(Lines(Combo->Items()), Case.Items);
    EXPECT_EQ(Lines(Combo->Values()), Case.SortedValues);
  }
}

TEST_F(QuiklistTest, ASortedComboSortsWhatItIsGiven) {
  Combo->Items()->Clear();
  Combo->DropDownOptions()->SetSorted(true);
  // Setting the text of a sorted list sorts it, and Add then puts Delta between Beta and Gamma.
  Combo->Items()->SetText("Beta\nalpha\nGamma\n");
  Combo->Items()->Add("Delta");
  EXPECT_EQ(Lines(Combo->Items()), "alpha,Beta,Delta,Gamma") << "the list keeps itself sorted";
  TStringList Given;
  Given.SetText("Gamma\nBeta\nalpha\n");
  // The given list is copied into the combo and sorted there.
  Combo->SetItems(&Given);
  EXPECT_EQ(Lines(Combo->Items()), "alpha,Beta,Gamma") << "sorted again, nothing lost";
  Combo->Sort();
  EXPECT_EQ(Lines(Combo->Items()), "alpha,Beta,Gamma");

  // Items given and then values given are expected to end paired and sorted together, so the value
  // "2" shows Beta.
  Combo->SetUseValues(true);
  TStringList Items, Values;
  Items.SetText("Beta\nalpha\nGamma\n");
  Values.SetText("2\n1\n3\n");
  Combo->SetItems(&Items);
  Combo->SetValues(&Values);
  EXPECT_EQ(Lines(Combo->Items()), "alpha,Beta,Gamma");
  EXPECT_EQ(Lines(Combo->Values()), "1,2,3");
  Combo->SetValue("2");
  EXPECT_EQ(Combo->Text(), "Beta");
}

// Each entry with its value, in list order.
std::string Pairs(TCustomIncListBoxCombo* Combo) {
  std::string Result;
  for (int I = 0; I < Combo->Items()->Count(); ++I) {
    const std::string Value = I < Combo->Values()->Count() ? Combo->Values()->Strings(I) : "?";
    Result += (I ? "," : "") + Combo->Items()->Strings(I) + "=" + Value;
  }
  return Result;
}

// One load: the items and values given unsorted, the pairs expected after sorting, a letter typed
// afterwards and the value it should select.
struct TReload {
  const char* Items;
  const char* Values;
  const char* Pairs;
  const char* Typed;
  const char* Value;
};

// Assigning the items sorted them with the old values, and values assigned after the items were
// kept in their given order beside entries already sorted: every pair could lose its value.
TEST_F(QuiklistTest, ReloadingASortedComboSeparatedEntriesFromTheirValues) {
  // The loads run one after another without a reset, so each replaces the lists of the one before;
  // for example "k" types Kilo, whose value is k.
  const TReload Loads[] = {
      {"Beta\nalpha\nGamma\n", "2\n1\n3\n", "alpha=1,Beta=2,Gamma=3", "b", "2"},
      {"Zulu\nEcho\nKilo\n", "z\ne\nk\n", "Echo=e,Kilo=k,Zulu=z", "k", "k"},
      {"Zulu\nKilo\nEcho\n", "z\nk\ne\n", "Echo=e,Kilo=k,Zulu=z", "e", "e"},
      {"Mike\nDelta\n", "m\nd\n", "Delta=d,Mike=m", "m", "m"},
      {"Tango\nBravo\nOscar\n", "t\nb\no\n", "Bravo=b,Oscar=o,Tango=t", "o", "o"},
  };
  // One order of giving the items and the values to the combo.
  struct TOrder {
    const char* Name;
    std::function<void(const TStrings* Items, const TStrings* Values)> Load;
  };
  const TOrder Orders[] = {
      {"items first",
       [this](const TStrings* Items, const TStrings* Values) {
         Combo->SetItems(Items);
         Combo->SetValues(Values);
       }},
      {"values first",
       [this](const TStrings* Items, const TStrings* Values) {
         Combo->SetValues(Values);
         Combo->SetItems(Items);
       }},
      {"values filled in place first",
       [this](const TStrings* Items, const TStrings* Values) {
         Combo->Values()->Assign(Values);
         Combo->SetItems(Items);
       }},
      {"values cleared in place between",
       [this](const TStrings* Items, const TStrings* Values) {
         Combo->SetItems(Items);
         Combo->Values()->Clear();
         Combo->SetValues(Values);
       }},
  };
  for (const TOrder& Order : Orders) {
    // Each order starts from Xray, Alpha and Mike without values, loaded unsorted, before values
    // and sorting are turned on.
    Combo->DropDownOptions()->SetSorted(false);
    Combo->SetUseValues(false);
    Combo->Items()->SetText("Xray\nAlpha\nMike\n");
    Combo->Values()->Clear();
    Combo->SetUseValues(true);
    Combo->DropDownOptions()->SetSorted(true);
    for (const TReload& Load : Loads) {
      SCOPED_TRACE(std::string(Order.Name) + ", " + Load.Pairs);
      // Leaving and re-entering makes the typed letter the first search on the new lists.
      Other->SetFocus();
      TStringList Items, Values;
      Items.SetText(Load.Items);
      Values.SetText(Load.Values);
      Order.Load(&Items, &Values);
      EXPECT_EQ(Pairs(Combo), Load.Pairs);
      Combo->SetFocus();
      Keys(Load.Typed);
      EXPECT_EQ(Combo->Value(), Load.Value);
    }
    // The combo's own lists are given back to it; the pairs of the last load, Tango, Bravo and
    // Oscar, must stay together.
    Combo->SetItems(Combo->Items());
    Combo->SetValues(Combo->Values());
    EXPECT_EQ(Pairs(Combo), "Bravo=b,Oscar=o,Tango=t") << "the lists given again are no new lists";
  }
}

// Beta, alpha and Gamma with the values 2, 1 and 3, given to a combo that sorts them.
void LoadSortedWithValues(TQuiklist* Combo) {
  Combo->SetUseValues(true);
  Combo->DropDownOptions()->SetSorted(true);
  TStringList Items, Values;
  Items.SetText("Beta\nalpha\nGamma\n");
  Values.SetText("2\n1\n3\n");
  Combo->SetItems(&Items);
  Combo->SetValues(&Values);
}

// Entries the program moved itself after the sort no longer stand where the sort put them:
// values given then are taken beside the entries as they stand.
TEST_F(QuiklistTest, ValuesGivenAfterTheEntriesWereMovedByHandFollowTheEntriesAsTheyStand) {
  LoadSortedWithValues(Combo);
  ASSERT_EQ(Pairs(Combo), "alpha=1,Beta=2,Gamma=3");
  // After the exchange the entries stand Beta, alpha, Gamma, so the values b, a and g pair by
  // position as Beta=b and alpha=a; the expected string lists them in sorted order.
  Combo->Items()->Exchange(0, 1);
  TStringList Values;
  Values.SetText("b\na\ng\n");
  Combo->SetValues(&Values);
  EXPECT_EQ(Pairs(Combo), "alpha=a,Beta=b,Gamma=g");
}

// One case: which handler OnNewItem gets, the text and value expected after leaving, and the entry
// count expected.
struct TNewItem {
  const char* Name;
  enum { Missing, Accepting, Raising } Handler;
  const char* Text;
  const char* Value;  // null: not checked
  int Entries;
};

TEST_F(QuiklistTest, LeavingWithANewTextAsksOnNewItem) {
  const TNewItem Cases[] = {
      {"no handler restores the text and value of entering", TNewItem::Missing, "Banana", "30", 3},
      {"a handler that adds the text keeps it", TNewItem::Accepting, "Cherry", nullptr, 4},
      {"a failing handler restores silently", TNewItem::Raising, "Banana", "30", 3},
  };
  Combo->SetStyle(csIncSearchEdit);
  Combo->SetUseValues(true);
  int Asked = 0;
  for (const TNewItem& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Combo->Items()->SetText("Apple\nApricot\nBanana\n");
    Combo->Values()->SetText("10\n20\n30\n");
    // The combo enters on Banana with value 30, which is what is restored when no entry is added.
    Combo->SetValue("30");
    Asked = 0;
    // Cleared each round so a handler from an earlier case cannot run.
    Combo->OnNewItem = nullptr;
    if (Case.Handler == TNewItem::Accepting)
      Combo->OnNewItem = [&](TCustomIncListBoxCombo* Sender) {
        ++Asked;
        Sender->Items()->Add(Sender->Text());
      };
    if (Case.Handler == TNewItem::Raising)
      Combo->OnNewItem = [&](TCustomIncListBoxCombo*) {
        ++Asked;
        throw EInvalidOperation("refused");
      };
    // The count before the case, so the last check shows the thrown EInvalidOperation reached no
    // error display.
    const int Errors = Application->ExceptionCount();
    Combo->SetFocus();
    Keys("Cherry");
    EXPECT_EQ(Combo->Text(), "Cherry");
    Keys("<TAB>");
    // The focus must move to Other even when the handler throws.
    EXPECT_EQ(Form->ActiveControl(), Other);
    EXPECT_EQ(Combo->Text(), Case.Text);
    if (Case.Value) {
      EXPECT_EQ(Combo->Value(), Case.Value);
    }
    EXPECT_EQ(Combo->Items()->Count(), Case.Entries);
    EXPECT_EQ(Asked, Case.Handler == TNewItem::Missing ? 0 : 1);
    EXPECT_EQ(Application->ExceptionCount(), Errors) << "no error is shown";
  }
}

TEST_F(QuiklistTest, AStreamedComboKeepsItsListsAndOptions) {
  // The classes are registered so that reading the text back can create the form and its controls.
  RegisterClass(TForm::StaticClass());
  RegisterClass(TQuiklist::StaticClass());
  RegisterClass(TEdit::StaticClass());
  RegisterClass(TButton::StaticClass());
  // Names make the copy findable as "Fruit" after reading.
  Form->SetName("Order");
  Combo->SetName("Fruit");
  Other->SetName("Note");
  Combo->SetStyle(csIncSearchEdit);
  LoadSortedWithValues(Combo);
  // Value "3" shows Gamma, yet the text is not written, as the check on the copy expects.
  Combo->SetValue("3");
  const std::string Text = WriteComponentText(Form);
  std::unique_ptr<TComponent> Read(ReadComponentText(Text));
  auto* Copy = dynamic_cast<TQuiklist*>(Read->FindComponent("Fruit"));
  ASSERT_TRUE(Copy);
  EXPECT_EQ(Lines(Copy->Items()), "alpha,Beta,Gamma");
  EXPECT_EQ(Lines(Copy->Values()), "1,2,3");
  EXPECT_TRUE(Copy->UseValues());
  EXPECT_TRUE(Copy->DropDownOptions()->Sorted());
  EXPECT_EQ(Copy->Style(), csIncSearchEdit);
  EXPECT_EQ(Copy->Text(), "") << "the text is not stored, and at run time not set on loading";
  Copy->SetValue("2");
  EXPECT_EQ(Copy->Text(), "Beta");
  // Writing the copy gives the same text, so reading and writing again keep everything written.
  EXPECT_EQ(WriteComponentText(Read.get()), Text);

  // The designer's copy shows the component's name.
  auto Design = std::make_unique<TForm>(nullptr);
  // A designing form reads the same text; there the combo shows its name as its text.
  Design->SetDesigning(true);
  ReadComponentText(Text, Design.get());
  auto* Designed = dynamic_cast<TQuiklist*>(Design->FindComponent("Fruit"));
  ASSERT_TRUE(Designed);
  EXPECT_EQ(Designed->Text(), "Fruit");
}

}  // namespace
}  // namespace tarvex::test
