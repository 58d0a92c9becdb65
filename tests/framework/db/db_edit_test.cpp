/*
 * Checks a single-line data edit bound to a field of a two-customer table. Typing puts the dataset
 * in edit, but the field gets the text only when the focus leaves; the shown text depends on
 * whether the edit has the focus; settings, a BeforeEdit that aborts or a refusing field block or
 * keep changes. PlaceEdit binds, focuses and puts the caret at the end so typed text appends, and
 * a plain edit beside it gives the focus somewhere to go.
 */
#include "framework/db/db_edit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/controls/edit.h"
#include "framework/db/date_time_fields.h"
#include "framework/db/field_data_link.h"
#include "framework/rtl/exceptions.h"
#include "framework/win/clipboard.h"
#include "tests/framework/db/db_controls_fixture.h"

namespace framework::test {
namespace {

// Ann (7 points) and Bob (3), a data edit on a field of theirs and a plain edit beside it.
class DBEditTest : public DbControlsTest {
 protected:
  void SetUp() override {
    DbControlsTest::SetUp();
    OpenTable(
        "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(10), Points INTEGER); "
        "INSERT INTO Customer (Name, Points) VALUES ('Ann', 7), ('Bob', 3)",
        "Customer");
  }
  void PlaceEdit(const std::string& DataField) {
    Edit = Place<TDBEdit>(20, 20, 150, 21);
    Edit->SetDataField(DataField);
    Edit->SetDataSource(Source.get());
    Other = Place<TEdit>(20, 60, 150, 21);
    Form->Show();
    Edit->SetFocus();
    // Caret at the end, so typing "ie" after Ann gives "Annie".
    Edit->SetSelStart(int(Edit->Text().size()));
  }

  TDBEdit* Edit = nullptr;
  TEdit* Other = nullptr;
};

TEST_F(DBEditTest, TypingEditsTheRecordAndLeavingWritesIt) {
  PlaceEdit("Name");
  EXPECT_EQ(Edit->Text(), "Ann");
  input::TypeText("ie");
  EXPECT_EQ(Edit->Text(), "Annie");
  EXPECT_EQ(Table->State(), dsEdit);
  EXPECT_EQ(Field("Name")->AsString(), "Ann") << "written on leaving";
  input::PressKey(VK_TAB);
  EXPECT_EQ(Field("Name")->AsString(), "Annie");
  Table->Post();
  EXPECT_EQ(Stored("SELECT Name FROM Customer WHERE Id = 1"), "Annie");
}

TEST_F(DBEditTest, ShowsTheDisplayTextUnfocusedAndTheTextToEditFocused) {
  // The Customer table is replaced by a Visit table of dates; the source keeps its binding and is
  // pointed at the new table before it opens.
  Table->Close();
  MakeDatabase(
      "CREATE TABLE Visit (Id INTEGER PRIMARY KEY, Day DATE); "
      "INSERT INTO Visit (Day) VALUES ('2024-12-24'), ('2025-01-02')");
  Table = MakeTable("Visit");
  Source->SetDataSet(Table.get());
  Table->Open();
  static_cast<TDateField*>(Field("Day"))->SetDisplayFormat("d mmm yyyy");
  PlaceEdit("Day");
  // Focused, the edit shows the field's text for editing in the short date format; unfocused, the
  // field's display format.
  EXPECT_EQ(Edit->Text(), "12/24/24");
  Other->SetFocus();
  EXPECT_EQ(Edit->Text(), "24 Dec 2024");
  Table->Next();
  EXPECT_EQ(Edit->Text(), "2 Jan 2025");
  Edit->SetFocus();
  Edit->SelectAll();
  // The typed date is read month first, as the shown "3 Jan 2025" proves.
  input::TypeText("1/3/2025");
  Other->SetFocus();
  EXPECT_EQ(Edit->Text(), "3 Jan 2025") << "written, then shown as the field shows it";
}

TEST_F(DBEditTest, FollowsTheRecordWithoutMarkingAChange) {
  PlaceEdit("Name");
  // Following the record replaces the text without entering edit mode, and leaving the edit
  // afterwards writes nothing.
  Table->Next();
  EXPECT_EQ(Edit->Text(), "Bob");
  Other->SetFocus();
  EXPECT_EQ(Table->State(), dsBrowse);
}

TEST_F(DBEditTest, TextIsNoLongerThanTheStringField) {
  PlaceEdit("Name");
  // MaxLength comes from VARCHAR(10): "Ann" plus the first seven typed letters make ten, so "hij"
  // is dropped.
  EXPECT_EQ(Edit->MaxLength(), 10);
  input::TypeText("abcdefghij");
  EXPECT_EQ(Edit->Text(), "Annabcdefg");
}

TEST_F(DBEditTest, ANumberFieldRefusesOtherCharacters) {
  PlaceEdit("Points");
  // "x" is refused with one beep while the digits go through, giving 7 followed by 12.
  input::TypeText("1x2");
  EXPECT_EQ(Edit->Text(), "712");
  EXPECT_EQ(input::BeepCount(), 1);
}

TEST_F(DBEditTest, EscapeShowsTheFieldAgain) {
  PlaceEdit("Name");
  input::TypeText("xyz");
  input::PressKey(VK_ESCAPE);
  EXPECT_EQ(Edit->Text(), "Ann");
  Other->SetFocus();
  Table->Post();
  EXPECT_EQ(Stored("SELECT Name FROM Customer WHERE Id = 1"), "Ann");
}

struct RefusalCase {
  const char* Name;
  std::function<void(TDBEdit&)> Refuse;
};

class DBEditRefusal : public DBEditTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DBEditRefusal, KeysThatWouldChangeTheTextAreRefused) {
  PlaceEdit("Name");
  GetParam().Refuse(*Edit);
  SetClipboardText("Zed");
  // Each key would change the text: a typed x, Backspace, Delete after Home at the first letter,
  // and Ctrl+V pasting "Zed".
  input::TypeText("x");
  input::PressKey(VK_BACK);
  input::PressKey(VK_HOME);
  input::PressKey(VK_DELETE);
  input::PressKey('V', {ssCtrl});
  EXPECT_EQ(Edit->Text(), "Ann");
  EXPECT_EQ(Table->State(), dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DBEditRefusal,
    ::testing::Values(
        RefusalCase{"AutoEditOff", [](TDBEdit& Edit) { Edit.DataSource()->SetAutoEdit(false); }},
        RefusalCase{"ReadOnlyEdit", [](TDBEdit& Edit) { Edit.SetReadOnly(true); }},
        RefusalCase{"ReadOnlyField", [](TDBEdit& Edit) { Edit.Field()->SetReadOnly(true); }},
        RefusalCase{"BeforeEditAborts",
                    [](TDBEdit& Edit) {
                      Edit.Field()->DataSet()->BeforeEdit = [](TDataSet*) { Abort(); };
                    }}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DBEditTest, AValueTheFieldRefusesKeepsTheFocusAndTheText) {
  PlaceEdit("Name");
  // The handler raises on every value, so the Tab below cannot write "Annie".
  Field("Name")->OnValidate = [](TField*) { throw EDatabaseError("Names are checked"); };
  input::TypeText("ie");
  input::PressKey(VK_TAB);
  // After the refusal the focus stays, the text is kept and all five letters are selected, and the
  // error goes through the application.
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(Edit->Text(), "Annie");
  EXPECT_EQ(Edit->SelLength(), 5);
  EXPECT_EQ(Application->LastExceptionMessage(), "Names are checked");
  Field("Name")->OnValidate = nullptr;
  // With the handler cleared, the next Tab writes the text into the field.
  input::PressKey(VK_TAB);
  EXPECT_EQ(Field("Name")->AsString(), "Annie");
}

TEST_F(DBEditTest, AnswersWithItsLink) {
  PlaceEdit("Name");
  // The data link pointer arrives in the LRESULT and is cast back.
  const auto* Link = reinterpret_cast<TFieldDataLink*>(SendMessage(Edit->Handle(), CM_GETDATALINK));
  ASSERT_NE(Link, nullptr);
  EXPECT_EQ(Link->Field(), Field("Name"));
}

}  // namespace
}  // namespace framework::test
