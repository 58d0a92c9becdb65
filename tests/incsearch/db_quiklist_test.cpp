/*
 * Tests the data-aware list combo on the fixture's Orders table. Each test drives it with
 * simulated keys and clicks from input, then reads back the combo's text, the field and the stored
 * row. The cases cover typing and list picks that edit the record, and the field being written on
 * leaving. They also cover stored values behind shown entries, blank and new entries, and records
 * that refuse changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/incsearch/db_quiklist_fixture.h"

namespace tarvex::test {
namespace {

TEST_F(DBQuiklistTest, TypingEditsTheRecordAndLeavingWritesIt) {
  EXPECT_EQ(Combo->Text(), "Apple");
  Enter();
  EXPECT_EQ(Table->State(), dsBrowse) << "entering edits nothing";
  input::PressKey(VK_HOME);
  // After Home, "b" finds the first entry starting with B, and that first change puts the dataset
  // into edit.
  input::TypeText("b");
  EXPECT_EQ(Combo->Text(), "Banana");
  EXPECT_EQ(Table->State(), dsEdit);
  EXPECT_EQ(Field("Fruit")->AsString(), "Apple") << "written on leaving";
  input::PressKey(VK_TAB);
  EXPECT_EQ(Field("Fruit")->AsString(), "Banana");
  // Tab wrote the field; only Post puts it in the file that StoredFruit queries.
  Table->Post();
  EXPECT_EQ(StoredFruit(1), "Banana");
}

TEST_F(DBQuiklistTest, WithValuesTheEntryIsShownAndItsValueWritten) {
  BindColour();
  Table->Next();
  EXPECT_EQ(Combo->Text(), "Green");
  EXPECT_EQ(Combo->Value(), "G");
  Enter();
  OpenList();
  // Entry 0 is Red, so Tab must write its value R rather than its text.
  input::Click(EntryPoint(0));
  EXPECT_EQ(Combo->Text(), "Red");
  input::PressKey(VK_TAB);
  EXPECT_EQ(Field("Colour")->AsString(), "R");
}

TEST_F(DBQuiklistTest, WithValuesAFieldValueNoLineHoldsShowsNothingButIsTheValue) {
  BindColour();
  Table->Last();
  EXPECT_EQ(Combo->Text(), "");
  EXPECT_EQ(Combo->Value(), "Z");
}

// The strict style holds for what the user types, not for what the field holds.
TEST_F(DBQuiklistTest, AFieldValueThatIsNoEntryIsShownAsItIs) {
  Table->Last();
  EXPECT_EQ(Combo->Text(), "Kiwi");
  EXPECT_EQ(Combo->Style(), csIncSearch);
  Enter();
  EXPECT_EQ(Combo->Text(), "Kiwi") << "entering keeps it";
  input::PressKey(VK_HOME);
  // "b" finds Banana; "x" matches no entry, so the strict style keeps Banana.
  input::TypeText("bx");
  EXPECT_EQ(Combo->Text(), "Banana") << "typing is strict again";
}

TEST_F(DBQuiklistTest, ABlankTextMakesTheFieldNullWhereBlankIsAllowed) {
  Combo->SetCanBeBlank(true);
  Enter();
  Combo->SelectAll();
  input::PressKey(VK_DELETE);
  EXPECT_EQ(Combo->Text(), "");
  input::PressKey(VK_TAB);
  Table->Post();
  EXPECT_TRUE(Field("Fruit")->IsNull());
  // StoredFruit turns a null into "<null>".
  EXPECT_EQ(StoredFruit(1), "<null>");
}

// A free text without OnNewItem is refused as the record is written: the field keeps its value,
// which the combo shows again, and the user hears the refusal. A handler that takes the text in
// lets it be written.
TEST_F(DBQuiklistTest, ANewItemIsWrittenOnlyWhenTheHandlerTakesIt) {
  struct TCase {
    const char* Name;
    bool Handler;
    const char* Shown;
    int Beeps;
  };
  // Without a handler the text Cherry is refused and Apple comes back with one beep; with one it
  // becomes an entry and is written.
  const TCase Cases[] = {{"no handler", false, "Apple", 1}, {"a handler", true, "Cherry", 0}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // This style accepts free text, so Cherry reaches the record.
    Combo->SetStyle(csIncSearchEdit);
    if (Case.Handler)
      Combo->OnNewItem = [](TCustomIncListBoxCombo* Sender) {
        Sender->Items()->Add(Sender->Text());
      };
    // The beep count keeps growing over the loop, so each case compares a difference.
    const int Beeps = input::BeepCount();
    Enter();
    Combo->SelectAll();
    input::TypeText("Cherry");
    input::PressKey(VK_TAB);
    EXPECT_EQ(Combo->Text(), Case.Shown);
    EXPECT_EQ(Field("Fruit")->AsString(), Case.Shown);
    EXPECT_EQ(input::BeepCount() - Beeps, Case.Beeps);
    // Cancel drops the edit so the next case starts from Apple.
    Table->Cancel();
  }
}

// The field's value comes back as the record is written; the user is told why the choice is gone.
TEST_F(DBQuiklistTest, AValueTheFieldRefusesIsNotDroppedSilently) {
  Field("Fruit")->OnValidate = [](TField*) { throw EDatabaseError("Out of season"); };
  Enter();
  input::PressKey(VK_HOME);
  input::TypeText("b");
  input::PressKey(VK_TAB);
  EXPECT_EQ(Combo->Text(), "Apple");
  EXPECT_EQ(Field("Fruit")->AsString(), "Apple");
  EXPECT_EQ(Application->LastExceptionMessage(), "Out of season");
  // The refused write still lets Tab move the focus on.
  EXPECT_TRUE(Other->Focused());
}

TEST_F(DBQuiklistTest, ScrollingShowsTheNewRecordEditedOrNot) {
  Enter();
  // A record change without typing keeps the dataset in browse.
  Table->Next();
  EXPECT_EQ(Combo->Text(), "Banana");
  EXPECT_EQ(Table->State(), dsBrowse);
  input::PressKey(VK_HOME);
  input::TypeText("a");
  EXPECT_EQ(Combo->Text(), "Apple");
  // Moving on posts record 2 as Apple, then the combo shows record 3.
  Table->Next();
  EXPECT_EQ(Combo->Text(), "Kiwi") << "the record change wins over the typed text";
  EXPECT_EQ(StoredFruit(2), "Apple") << "after the typed text was posted";
}

TEST_F(DBQuiklistTest, AStringFieldLimitsTypingToItsSize) {
  Combo->SetMaxLength(3);
  Combo->SetStyle(csIncSearchEdit);
  Combo->SetDataField("Colour");
  Combo->SetDataField("Fruit");
  // Binding a string field replaces the 3 with the field's size, 10 for VARCHAR(10).
  EXPECT_EQ(Combo->MaxLength(), 10);
  Enter();
  input::TypeText("ColdStorage");
  // The caret is after "Apple", so only five of the typed characters fit.
  EXPECT_EQ(Combo->Text(), "AppleColdS");
}

struct RefusalCase {
  const char* Name;
  // Makes the current record uneditable by a change; Name also names the instance.
  std::function<void(TTable&, TDataSource&)> Refuse;
};

class DBQuiklistRefusal : public DBQuiklistTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

// Neither a typed key nor a pick from the list changes a combo whose record cannot be edited by a
// change; none shows, nor announces, a text that could never be written.
TEST_P(DBQuiklistRefusal, KeysAndPicksAreRefused) {
  GetParam().Refuse(*Table, *Source);
  EXPECT_EQ(Combo->Text(), "Apple");
  Enter();
  // Zeroed after entering, so only the attempts below are counted.
  Changes = 0;
  // Three kinds of key edits follow: a search letter, Backspace at the end and Delete of all text.
  input::PressKey(VK_HOME);
  input::TypeText("b");
  input::PressKey(VK_END);
  input::PressKey(VK_BACK);
  Combo->SelectAll();
  input::PressKey(VK_DELETE);
  EXPECT_EQ(Combo->Text(), "Apple");
  // The click lands 6 pixels inside the right edge, where the drop-down button opens the list.
  input::Click(Combo->ClientToScreen({Combo->ClientWidth() - 6, Combo->ClientHeight() / 2}));
  ASSERT_TRUE(Combo->ListBox()->Visible()) << "the button still opens the list";
  // Entry 2 is Banana, a pick that would change the text.
  input::Click(EntryPoint(2));
  EXPECT_EQ(Combo->Text(), "Apple");
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Application->ExceptionCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DBQuiklistRefusal,
    ::testing::Values(RefusalCase{"ReadOnlyDataset",
                                  [](TTable& Table, TDataSource&) {
                                    // The read-only flag is set between Close and Open.
                                    Table.Close();
                                    Table.SetReadOnly(true);
                                    Table.Open();
                                  }},
                      RefusalCase{"ReadOnlyField",
                                  [](TTable& Table, TDataSource&) {
                                    Table.FieldByName("Fruit")->SetReadOnly(true);
                                  }},
                      RefusalCase{"AutoEditOffRefusesRatherThanShowATextNeverWritten",
                                  [](TTable&, TDataSource& Source) { Source.SetAutoEdit(false); }}),
    [](const auto& I) { return std::string(I.param.Name); });

// Without AutoEdit the record is edited once the application puts it into edit mode.
TEST_F(DBQuiklistTest, WithoutAutoEditARecordInEditModeTakesChanges) {
  Source->SetAutoEdit(false);
  // An explicit Edit puts the record in edit mode, so typing is taken even with AutoEdit off.
  Table->Edit();
  Enter();
  input::PressKey(VK_HOME);
  input::TypeText("b");
  input::PressKey(VK_TAB);
  EXPECT_EQ(Field("Fruit")->AsString(), "Banana");
}

TEST_F(DBQuiklistTest, EscapeShowsTheFieldAgain) {
  Enter();
  input::PressKey(VK_HOME);
  input::TypeText("b");
  input::PressKey(VK_ESCAPE);
  EXPECT_EQ(Combo->Text(), "Apple");
  input::PressKey(VK_TAB);
  Table->Post();
  // Escape restored the field's text, so the posted row is unchanged.
  EXPECT_EQ(StoredFruit(1), "Apple");
}

TEST_F(DBQuiklistTest, AnswersWithItsLinkAndCanBeCopied) {
  const auto* Link =
      reinterpret_cast<TFieldDataLink*>(SendMessage(Combo->Handle(), CM_GETDATALINK));
  ASSERT_NE(Link, nullptr);
  EXPECT_EQ(Link->Field(), Field("Fruit"));
  EXPECT_TRUE(Combo->ControlStyle().Contains(csReplicatable));
}

TEST_F(DBQuiklistTest, FreeingTheSourceUnbindsTheCombo) {
  // Freeing the data source leaves the combo with no source, no field and no text.
  Source.reset();
  EXPECT_EQ(Combo->DataSource(), nullptr);
  EXPECT_EQ(Combo->Field(), nullptr);
  EXPECT_EQ(Combo->Text(), "");
}

}  // namespace
}  // namespace tarvex::test
