#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/db/data_link.h"
#include "framework/db/data_source.h"
#include "framework/db/dataset.h"
#include "framework/db/field.h"
#include "framework/engine/dbi.h"
#include "framework/rtl/exceptions.h"
#include "tests/framework/db/db_fixture.h"

namespace framework::test {
namespace {

class TWindow : public TDataLink {};

// Ten records, a link of four, and another connection that changes the file.
class RecordWindowTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    std::string Rows;
    for (int I = 1; I <= 10; ++I)
      Rows += std::string(I > 1 ? "," : "") + "('N" + std::to_string(I) + "')";
    MakeDatabase(
        "CREATE TABLE T (Id INTEGER PRIMARY KEY, Name VARCHAR(8));"
        "INSERT INTO T (Name) VALUES " +
        Rows);
    Table = MakeTable("T");
    Source = std::make_unique<TDataSource>(nullptr);
    Source->SetDataSet(Table.get());
    Window.SetBufferCount(4);
    Window.SetDataSource(Source.get());
    Table->Open();
  }
  void TearDown() override {
    Window.SetDataSource(nullptr);
    Source.reset();
    Table.reset();
    DbTest::TearDown();
  }
  std::string Name() const { return Table->FieldByName("Name")->AsString(); }
  // The names the link's window shows, read by setting its active record as a grid does.
  std::string Shown() {
    const int Active = Window.ActiveRecord();
    std::string Names;
    for (int Row = 0; Row < Window.RecordCount(); ++Row) {
      Window.SetActiveRecord(Row);
      Names += (Row ? " " : "") + Name();
    }
    Window.SetActiveRecord(Active);
    return Names;
  }

  std::unique_ptr<TTable> Table;
  std::unique_ptr<TDataSource> Source;
  TWindow Window;
};

TEST_F(RecordWindowTest, ALinksActiveRecordReadsOtherRowsAndLeavesTheEditBufferIntact) {
  Table->MoveBy(5);
  EXPECT_EQ(Shown(), "N3 N4 N5 N6");
  Table->Edit();
  Table->FieldByName("Name")->SetAsString("typed");
  EXPECT_EQ(Shown(), "N3 N4 N5 typed");
  EXPECT_EQ(Table->State(), dsEdit);
  Table->Post();
  EXPECT_EQ(Stored("SELECT Name FROM T WHERE Id = 6"), "typed");
  Table->Insert();
  EXPECT_EQ(Shown(), "N3 N4 N5 ") << "the new record in the window";
  // The insert buffer is no stored record: the engine's cursor stands on no record for it.
  Table->UpdateCursorPos();
  std::vector<char> Record(size_t(Table->RecordSize()));
  EXPECT_NE(DbiGetRecord(Table->Handle(), dbiNOLOCK, Record.data(), nullptr), DBIERR_NONE);
  Table->Cancel();
  EXPECT_EQ(Shown(), "N3 N4 N5 typed");
}

// Records changed by another user: Refresh stays on the record or takes the next; Resync reads
// the window again around the cursor's record, and exactly raises when it is gone.
TEST_F(RecordWindowTest, RefreshAndResyncReadTheFileAgain) {
  Table->MoveBy(2);
  Run(*Plain, "UPDATE T SET Name = 'new' WHERE Id = 3; DELETE FROM T WHERE Id = 2");
  Table->Refresh();
  EXPECT_EQ(Name(), "new");
  EXPECT_EQ(Shown(), "N1 new N4 N5");
  Run(*Plain, "DELETE FROM T WHERE Id = 3");
  Table->Refresh();
  EXPECT_EQ(Name(), "N4") << "the record after the one gone";
  Table->UpdateCursorPos();
  Run(*Plain, "DELETE FROM T WHERE Id = 4");
  EXPECT_THROW(Table->Resync({rmExact}), EDatabaseError);
  EXPECT_EQ(Table->State(), dsBrowse);
  Table->Resync({});
  EXPECT_EQ(Name(), "N5");
}

// The window scrolls on from the place of its edge records, even those another user deleted.
TEST_F(RecordWindowTest, ScrollingPastAnEdgeRecordAnotherUserDeletedGoesOn) {
  Table->MoveBy(3);
  EXPECT_EQ(Shown(), "N1 N2 N3 N4");
  Table->MoveBy(-3);
  Run(*Plain, "DELETE FROM T WHERE Id = 4");
  EXPECT_EQ(Table->Lookup("Name", {"N9"}, "Id"), "9") << "the cursor leaves the window";
  Table->MoveBy(4);
  EXPECT_EQ(Name(), "N5");
  EXPECT_EQ(Shown(), "N2 N3 N4 N5") << "the deleted record shows until the window is read again";
  Run(*Plain, "DELETE FROM T WHERE Id = 2");
  Table->Lookup("Name", {"N9"}, "Id");
  Table->MoveBy(-4);
  EXPECT_EQ(Name(), "N1");
}

TEST_F(RecordWindowTest, ABookmarkOfARecordFilteredOutRaisesAndTheDatasetStays) {
  Table->MoveBy(4);
  const TBookmark Mark = Table->GetBookmark();
  Table->OnFilterRecord = [](TDataSet* Data, bool& Accept) {
    Accept = Data->FieldByName("Name")->AsString() != "N5";
  };
  Table->SetFiltered(true);
  Table->Last();
  EXPECT_THROW(Table->GotoBookmark(Mark), EDatabaseError);
  EXPECT_EQ(Name(), "N10");
  Table->SetFiltered(false);
  Table->GotoBookmark(Mark);
  EXPECT_EQ(Name(), "N5");
  EXPECT_EQ(Table->RecordSize(), Table->Handle()->Layout().RecordSize());
  EXPECT_EQ(Table->Handle()->Layout().Rowid(Table->ActiveBuffer()), 5);
}

// With a window of one record, the edge a read ran out at is also the edge the next read in the
// other direction starts from.
TEST_F(RecordWindowTest, AStepBackFromAnEndDoesNotRepeatTheRecordAtThatEnd) {
  auto Lone = MakeTable("T");
  Lone->Open();
  while (!Lone->Eof()) Lone->Next();
  Lone->Prior();
  EXPECT_EQ(Lone->FieldByName("Name")->AsString(), "N9");
  Lone->First();
  Lone->Prior();
  ASSERT_TRUE(Lone->Bof());
  EXPECT_EQ(Lone->MoveBy(2), 2);
  EXPECT_EQ(Lone->FieldByName("Name")->AsString(), "N3");
}

}  // namespace
}  // namespace framework::test
