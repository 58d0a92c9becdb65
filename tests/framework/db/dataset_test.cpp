/*
 * Tests the order in which a dataset tells its data links about opening, state changes, field
 * changes, scrolling and posting. TRecordingLink appends each notification's name to Calls.
 * DataSetTest wires one such link on Name through a data source to a twelve-row Customer table.
 * Take returns the calls so far and empties the list, so each check sees only the calls of the
 * step just before it. Further tests cover the link's window of buffered records, DisableControls,
 * a failed post, and insert with bookmarks.
 */
#include "framework/db/dataset.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/db/data_source.h"
#include "framework/db/field.h"
#include "framework/db/field_data_link.h"
#include "framework/db/table.h"
#include "framework/engine/engine_errors.h"
#include "framework/engine/fault_injection.h"
#include "tests/framework/db/db_fixture.h"

namespace framework::test {
namespace {

// A link that writes down every call it gets, as "Name(args)".
class TRecordingLink : public TFieldDataLink {
 public:
  std::vector<std::string> Calls;

 protected:
  void ActiveChanged() override {
    Calls.push_back("ActiveChanged");
    TFieldDataLink::ActiveChanged();
  }
  void EditingChanged() override {
    Calls.push_back("EditingChanged");
    TFieldDataLink::EditingChanged();
  }
  void DataSetChanged() override {
    Calls.push_back("DataSetChanged");
    TFieldDataLink::DataSetChanged();
  }
  // The distance is how far the link's window moved: 0 while the record stays inside the window, 1
  // when Next steps past its end. The base is not called here.
  void DataSetScrolled(int Distance) override {
    Calls.push_back("DataSetScrolled(" + std::to_string(Distance) + ")");
  }
  // A null field stands for a change of the whole record and is logged as RecordChanged().
  void RecordChanged(TField* Field) override {
    Calls.push_back(std::string("RecordChanged(") + (Field ? Field->FieldName() : "") + ")");
    TFieldDataLink::RecordChanged(Field);
  }
  void UpdateData() override {
    Calls.push_back("UpdateData");
    TFieldDataLink::UpdateData();
  }
};

class DataSetTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    std::string Rows;
    // Builds the rows Name101 to Name112 with Points 1 to 12, so Id n holds Name(100+n) and Points
    // n. I=1 gives ('Name101', 1), and each later row is prefixed with a comma.
    for (int I = 1; I <= 12; ++I)
      Rows += (I > 1 ? ", " : "") +
              ("('Name" + std::to_string(100 + I) + "', " + std::to_string(I) + ")");
    MakeDatabase(
        "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(10) NOT NULL, "
        "Points INTEGER); INSERT INTO Customer (Name, Points) VALUES " +
        Rows);
    Table = MakeTable("Customer");
    Source = std::make_unique<TDataSource>(nullptr);
    Source->SetDataSet(Table.get());
    Link.SetFieldName("Name");
    Link.SetDataSource(Source.get());
  }
  void TearDown() override {
    Link.SetDataSource(nullptr);
    Source.reset();
    Table.reset();
    DbTest::TearDown();
  }
  // std::exchange returns the calls and leaves Calls empty in one step.
  std::vector<std::string> Take() { return std::exchange(Link.Calls, {}); }

  std::unique_ptr<TTable> Table;
  std::unique_ptr<TDataSource> Source;
  TRecordingLink Link;
};

// Open gives ActiveChanged, then a whole-record change, and Edit tells its state change before
// AfterEdit. A field change names its field. Post asks the link for its data before BeforePost,
// then tells the state change, and AfterPost comes last. Cancel restores Points to 1.
TEST_F(DataSetTest, EachTransitionTellsTheLinksInItsOrder) {
  Table->AfterEdit = [&](TDataSet*) { Link.Calls.push_back("AfterEdit"); };
  Table->BeforePost = [&](TDataSet*) { Link.Calls.push_back("BeforePost"); };
  Table->AfterPost = [&](TDataSet*) { Link.Calls.push_back("AfterPost"); };
  Table->AfterCancel = [&](TDataSet*) { Link.Calls.push_back("AfterCancel"); };
  Table->Open();
  EXPECT_EQ(Take(), (std::vector<std::string>{"ActiveChanged", "RecordChanged()"}));
  EXPECT_EQ(Link.Field()->AsString(), "Name101");

  Table->Edit();
  EXPECT_EQ(Take(), (std::vector<std::string>{"EditingChanged", "DataSetChanged", "RecordChanged()",
                                              "AfterEdit"}));
  Table->FieldByName("Name")->SetAsString("Ann");
  EXPECT_EQ(Take(), (std::vector<std::string>{"RecordChanged(Name)"}));
  // With the link marked modified, the expected Post sequence begins with UpdateData.
  Link.Modified();
  Table->Post();
  EXPECT_EQ(Take(), (std::vector<std::string>{"UpdateData", "BeforePost", "EditingChanged",
                                              "DataSetChanged", "RecordChanged()", "AfterPost"}));
  EXPECT_EQ(Stored("SELECT Name FROM Customer WHERE Id = 1"), "Ann");

  Table->Edit();
  Table->FieldByName("Points")->SetAsInteger(99);
  Take();
  Table->Cancel();
  EXPECT_EQ(Take(), (std::vector<std::string>{"EditingChanged", "DataSetChanged", "RecordChanged()",
                                              "AfterCancel"}));
  EXPECT_EQ(Table->FieldByName("Points")->AsInteger(), 1);
}

// Each operation's whole sequence of link calls, from a table browsing its second record. A move
// while editing writes the record first; the links' values are asked for by CheckBrowseMode and
// again by Post.
TEST_F(DataSetTest, EveryOperationTellsTheLinksItsWholeSequence) {
  struct TCase {
    const char* Operation;
    std::function<void(TTable&)> Run;
    std::vector<std::string> Calls;
  };
  // Next from record 2 stays inside a four-record window, so it is a scroll of 0. Append first
  // moves to the end, which is a change of its own, then enters insert. Next while editing tells
  // the Points change, UpdateData twice, the return to browse and then the scroll. Nested
  // DisableControls hold every notice until the outer EnableControls, which gives a single change.
  const TCase Cases[] = {
      {"Insert",
       [](TTable& T) { T.Insert(); },
       {"EditingChanged", "DataSetChanged", "RecordChanged()"}},
      {"Append",
       [](TTable& T) { T.Append(); },
       {"DataSetChanged", "RecordChanged()", "EditingChanged", "DataSetChanged",
        "RecordChanged()"}},
      {"Delete", [](TTable& T) { T.Delete(); }, {"DataSetChanged", "RecordChanged()"}},
      {"First", [](TTable& T) { T.First(); }, {"DataSetChanged", "RecordChanged()"}},
      {"Next", [](TTable& T) { T.Next(); }, {"DataSetScrolled(0)"}},
      {"Refresh", [](TTable& T) { T.Refresh(); }, {"DataSetChanged", "RecordChanged()"}},
      {"Resync",
       [](TTable& T) {
         T.Resync({rmExact, rmCenter});
       },
       {"DataSetChanged", "RecordChanged()"}},
      {"Next while editing",
       [](TTable& T) {
         T.Edit();
         T.FieldByName("Points")->SetAsInteger(7);
         T.Next();
       },
       {"EditingChanged", "DataSetChanged", "RecordChanged()", "RecordChanged(Points)",
        "UpdateData", "UpdateData", "EditingChanged", "DataSetChanged", "RecordChanged()",
        "DataSetScrolled(0)"}},
      {"nested DisableControls",
       [](TTable& T) {
         T.DisableControls();
         T.DisableControls();
         T.Edit();
         T.Cancel();
         T.EnableControls();
         T.Next();
         T.EnableControls();
       },
       {"DataSetChanged", "RecordChanged()"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Operation);
    TearDown();
    SetUp();
    // The four-record window is set for each case before opening. The opening calls and the move
    // to the second record are then discarded by Take, so only the operation's own calls are
    // compared.
    Link.SetBufferCount(4);
    Table->Open();
    Table->Next();
    Take();
    Case.Run(*Table);
    EXPECT_EQ(Take(), Case.Calls);
  }
}

// The window of a link of five records scrolls by one record at a time past its end.
TEST_F(DataSetTest, MovesScrollTheLinksWindowAndDisabledControlsHearOneChange) {
  // With a five-record window at its first row, MoveBy(4) stays inside it: scroll 0, active record
  // 4. Next then passes its end and scrolls by 1, so window rows 0 to 4 hold Name102 to Name106.
  // SetActiveRecord only changes which buffered row the field reads.
  Link.SetBufferCount(5);
  Table->Open();
  Take();
  EXPECT_EQ(Table->MoveBy(4), 4);
  EXPECT_EQ(Take(), (std::vector<std::string>{"DataSetScrolled(0)"}));
  EXPECT_EQ(Link.ActiveRecord(), 4);
  Table->Next();
  EXPECT_EQ(Take(), (std::vector<std::string>{"DataSetScrolled(1)"}));
  EXPECT_EQ(Link.Field()->AsString(), "Name106");
  Link.SetActiveRecord(0);
  EXPECT_EQ(Link.Field()->AsString(), "Name102") << "the first record in the link's window";
  Link.SetActiveRecord(4);
  EXPECT_TRUE(Take().empty()) << "setting the active record tells nobody";

  // Two moves made while controls are disabled give one DataSetChanged and one RecordChanged on
  // enabling, already showing the last record.
  Table->DisableControls();
  Table->Next();
  Table->Last();
  Table->EnableControls();
  EXPECT_EQ(Take(), (std::vector<std::string>{"DataSetChanged", "RecordChanged()"}));
  EXPECT_EQ(Link.Field()->AsString(), "Name112");
  EXPECT_TRUE(Table->Eof());
  EXPECT_EQ(Table->RecordCount(), 12);
}

// A write that fails keeps the dataset editing with the typed value, and writes nothing.
TEST_F(DataSetTest, AFailedPostKeepsTheEditAndTheFileAsTheyWere) {
  Table->Open();
  Table->Edit();
  Table->FieldByName("Name")->SetAsString("Bob");
  // The commit fault makes Post raise. The state stays edit, the typed Bob stays, and the file
  // keeps Name101. After the reset the same post succeeds.
  TFaultInjection::FailAt(foCommit, 1, DBIERR_IO);
  EXPECT_THROW(Table->Post(), EDBEngineError);
  EXPECT_EQ(Table->State(), dsEdit);
  EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Bob");
  EXPECT_EQ(Stored("SELECT Name FROM Customer WHERE Id = 1"), "Name101");
  TFaultInjection::Reset();
  Table->Post();
  EXPECT_EQ(Stored("SELECT Name FROM Customer WHERE Id = 1"), "Bob");

  Table->Edit();
  // Far too long is 12 characters, over VARCHAR(10). It is rejected when it is set, not at post,
  // and the field keeps Bob.
  EXPECT_THROW(Table->FieldByName("Name")->SetAsString("Far too long"), EDatabaseError);
  EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Bob") << "the field as it was";
  Table->Cancel();
}

// Cancelling an insert returns to the record it was on, Name102. The posted insert gets Id 13,
// next after the twelve rows. A bookmark finds it again after First. Once it is deleted,
// GotoBookmark raises and the table stays browsing.
TEST_F(DataSetTest, InsertGivesANewRecordItsIdentityAndCancelReturnsToThePreviousRecord) {
  Table->Open();
  Table->Next();
  Table->Insert();
  EXPECT_TRUE(Table->FieldByName("Id")->IsNull());
  Table->Cancel();
  EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Name102");
  Table->Insert();
  Table->FieldByName("Name")->SetAsString("Cid");
  Table->Post();
  EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 13);
  EXPECT_EQ(Stored("SELECT Name FROM Customer WHERE Id = 13"), "Cid");
  const TBookmark Mark = Table->GetBookmark();
  Table->First();
  Table->GotoBookmark(Mark);
  EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Cid");
  Table->Delete();
  EXPECT_EQ(Stored("SELECT count(*) FROM Customer"), "12");
  EXPECT_THROW(Table->GotoBookmark(Mark), EDatabaseError);
  EXPECT_EQ(Table->State(), dsBrowse);
}

}  // namespace
}  // namespace framework::test
