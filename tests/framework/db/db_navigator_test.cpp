/*
 * Tests a navigator over a three-row Customer table next to a data edit of Name. SetUp creates the
 * database, and each test must call Open to build the table, source and controls. Clicks are
 * checked against the current name, dataset state and a string of per-button enabled flags, then
 * against what reached the database.
 */
#include "framework/db/db_navigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/button.h"
#include "framework/db/db_edit.h"
#include "tests/framework/db/db_controls_fixture.h"

namespace framework::test {
namespace {

// Ann, Bob and Cid (a name is required), a navigator over them and a data edit of the name.
class DBNavigatorTest : public DbControlsTest {
 protected:
  void SetUp() override {
    DbControlsTest::SetUp();
    // NOT NULL on Name is what lets a post with an empty name be refused.
    MakeDatabase(
        "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(10) NOT NULL); "
        "INSERT INTO Customer (Name) VALUES ('Ann'), ('Bob'), ('Cid')");
  }
  void Open(bool ReadOnly = false) {
    Table = MakeTable("Customer");
    Table->SetReadOnly(ReadOnly);
    Source = std::make_unique<TDataSource>(nullptr);
    Source->SetDataSet(Table.get());
    Table->Open();
    // The dataset is already open when the controls bind, so their first state reflects an open
    // table.
    Navigator = Place<TDBNavigator>(10, 10, 300, 25);
    Navigator->SetDataSource(Source.get());
    Edit = Place<TDBEdit>(10, 50, 150, 21);
    Edit->SetDataField("Name");
    Edit->SetDataSource(Source.get());
    Form->Show();
  }
  void ClickButton(TNavigateBtn Index) { input::Click(Middle(Navigator->Button(Index))); }
  // '1' for each enabled button, in the order of TNavigateBtn.
  std::string EnabledButtons() const {
    // One character per button from nbFirst to nbRefresh, in value order, so a flag's position
    // follows the button's value.
    std::string Result;
    for (int I = nbFirst; I <= nbRefresh; ++I)
      Result += Navigator->Button(TNavigateBtn(I))->Enabled() ? '1' : '0';
    return Result;
  }
  std::string Name() const { return Field("Name")->AsString(); }

  TDBNavigator* Navigator = nullptr;
  TDBEdit* Edit = nullptr;
};

struct StepCase {
  TNavigateBtn Clicked;
  const char* Name;
  TDataSetState State;
  // First, prior, next, last, insert, delete, edit, post, cancel, refresh. Only a move that
  // found an end disables the moves towards it.
  const char* Enabled;
};

TEST_F(DBNavigatorTest, EachButtonActsAndTheButtonsFollowTheDataset) {
  Open();
  EXPECT_EQ(EnabledButtons(), "0011111001");
  // Deleting on Ann moves to Bob, so only Bob and Cid remain at the end.
  const std::vector<StepCase> Steps = {
      {nbNext, "Bob", dsBrowse, "1111111001"},   {nbLast, "Cid", dsBrowse, "1100111001"},
      {nbPrior, "Bob", dsBrowse, "1111111001"},  {nbFirst, "Ann", dsBrowse, "0011111001"},
      {nbEdit, "Ann", dsEdit, "0011100110"},     {nbCancel, "Ann", dsBrowse, "1111111001"},
      {nbInsert, "", dsInsert, "1111100110"},    {nbCancel, "Ann", dsBrowse, "1111111001"},
      {nbDelete, "Bob", dsBrowse, "1111111001"}, {nbRefresh, "Bob", dsBrowse, "1111111001"}};
  for (const StepCase& Step : Steps) {
    ClickButton(Step.Clicked);
    // Failures are tagged with the clicked button's number.
    SCOPED_TRACE(int(Step.Clicked));
    EXPECT_EQ(Name(), Step.Name);
    EXPECT_EQ(Table->State(), Step.State);
    EXPECT_EQ(EnabledButtons(), Step.Enabled);
  }
  EXPECT_EQ(Stored("SELECT group_concat(Name) FROM Customer"), "Bob,Cid");
}

TEST_F(DBNavigatorTest, ARefusedPostKeepsTheEditsForAnotherTry) {
  Open();
  ClickButton(nbEdit);
  Edit->SetFocus();
  Edit->SelectAll();
  // Emptying the name makes the next post violate NOT NULL.
  input::PressKey(VK_DELETE);
  ClickButton(nbPost);
  EXPECT_EQ(Application->ExceptionCount(), 1);
  EXPECT_EQ(Table->State(), dsEdit);
  EXPECT_EQ(Edit->Text(), "");
  // The two characters from position nbPost are the post and cancel flags, both still enabled.
  EXPECT_EQ(EnabledButtons().substr(nbPost, 2), "11");
  Edit->SetFocus();
  input::TypeText("Zoe");
  ClickButton(nbPost);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Stored("SELECT Name FROM Customer WHERE Id = 1"), "Zoe");
}

TEST_F(DBNavigatorTest, AReadOnlyDatasetOffersOnlyMoves) {
  Open(true);
  // Only next, last and refresh remain, since on the first record first and prior are off too.
  EXPECT_EQ(EnabledButtons(), "0011000001");
}

TEST_F(DBNavigatorTest, WithoutAnOpenDatasetEveryButtonIsDisabled) {
  Open();
  Table->Close();
  EXPECT_EQ(EnabledButtons(), "0000000000");
}

}  // namespace
}  // namespace framework::test
