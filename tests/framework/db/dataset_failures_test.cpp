/*
 * Tests that failures during edit, post, insert, cancel and delete leave a dataset consistent. The
 * state stays what it was, field values stay as typed or as stored, and the file holds either the
 * old record or the whole new one. The fixture opens the three-row Customer table through a
 * TDataSource, with a writable TFieldDataLink on Name. Statements run on Plain act as another
 * user, and TFaultInjection makes chosen engine steps fail. Table-driven tests rebuild the fixture
 * for each case, so no case leaks into the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/db/data_source.h"
#include "framework/db/dataset.h"
#include "framework/db/field.h"
#include "framework/db/field_data_link.h"
#include "framework/engine/engine_errors.h"
#include "framework/engine/fault_injection.h"
#include "framework/rtl/exceptions.h"
#include "tests/framework/db/db_fixture.h"

namespace framework::test {
namespace {

// Name is UNIQUE and at most 10 characters. Ids are assigned 1, 2 and 3 in insert order, so File()
// on a fresh database reads Ann=1,Bob=2,Cid=3.
const char* const Seed =
    "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(10) NOT NULL UNIQUE, "
    "Points INTEGER);"
    "INSERT INTO Customer (Name, Points) VALUES ('Ann', 1), ('Bob', 2), ('Cid', 3)";

// Each failure leaves the state truthful, the record as typed or as stored, and the file with the
// old record or the whole new one.
class DataSetFailuresTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    MakeDatabase(Seed);
    Table = MakeTable("Customer");
    Source = std::make_unique<TDataSource>(nullptr);
    Source->SetDataSet(Table.get());
    Link.SetFieldName("Name");
    Link.SetReadOnly(false);
    Link.SetDataSource(Source.get());
    Table->Open();
  }
  // Releases in dependency order: Other and the link before the source, and the source before the
  // table it points at. Tests call TearDown and SetUp between cases, so the fixture must be fit
  // for SetUp again afterwards.
  void TearDown() override {
    Other.reset();
    Link.SetDataSource(nullptr);
    Source.reset();
    Table.reset();
    DbTest::TearDown();
  }
  TField* Name() const { return Table->FieldByName("Name"); }
  // The whole table as Name=Points pairs joined by commas, so one string comparison tells whether
  // anything was written.
  std::string File() const {
    return Stored("SELECT group_concat(Name || '=' || Points, ',') FROM Customer");
  }

  std::unique_ptr<TTable> Table, Other;
  std::unique_ptr<TDataSource> Source;
  TFieldDataLink Link;
};

// Throws EAbort, which the post test tells apart from engine errors by expecting code 0.
const auto Raise = [](TDataSet*) { throw EAbort("refused"); };

// The link asks for edit mode: refusals come back as False or as the dataset's error, and the
// dataset keeps browsing.
TEST_F(DataSetFailuresTest, ARefusedEditLeavesTheDatasetBrowsingAndTheLinkNotEditing) {
  struct TCase {
    const char* Why;
    std::function<void()> Arrange;
    bool Raises;
  };
  // The first three refusals make Link.Edit return false. The last three make it raise: a record
  // held in edit by another dataset, and a record deleted underneath.
  const TCase Cases[] = {
      {"AutoEdit off", [this] { Source->SetAutoEdit(false); }, false},
      {"read-only field", [this] { Name()->SetReadOnly(true); }, false},
      {"read-only link", [this] { Link.SetReadOnly(true); }, false},
      {"BeforeEdit aborts", [this] { Table->BeforeEdit = Raise; }, true},
      {"locked by another dataset",
       [this] {
         Other = MakeTable("Customer");
         Other->Open();
         Other->Edit();
       },
       true},
      {"deleted by another user",
       [this] { Run(*Plain, "DELETE FROM Customer WHERE Name = 'Ann'"); }, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    // Rebuilds the database and table before each Arrange. The last case is torn down again by
    // gtest after the test.
    TearDown();
    SetUp();
    Case.Arrange();
    bool Editing = false;
    if (Case.Raises)
      EXPECT_THROW(Editing = Link.Edit(), Exception);
    else
      EXPECT_FALSE(Editing = Link.Edit());
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_FALSE(Link.Editing());
  }
}

TEST_F(DataSetFailuresTest, APostThatFailsKeepsTheStateAndTheTypedRecord) {
  struct TCase {
    const char* Why;
    std::function<void()> Arrange;
    bool Inserting;
    int Code;  // the engine's code, 0 for another error
    // The default typed value. The key-violation case types Bob, which the UNIQUE Name already
    // holds.
    const char* Typed = "Anne";
  };
  // Each case types into the record, arranges the failure and then scrolls with Next, which must
  // try to post and fail.
  const TCase Cases[] = {
      {"BeforePost aborts", [this] { Table->BeforePost = Raise; }, false, 0},
      {"changed by another user",
       [this] { Run(*Plain, "UPDATE Customer SET Points = 9 WHERE Id = 1"); }, false,
       DBIERR_RECORDCHANGED},
      {"commit fails", [] { TFaultInjection::FailAt(foCommit, 1, DBIERR_IO); }, false, DBIERR_IO},
      {"key violation", [] {}, true, DBIERR_KEYVIOL, "Bob"},
      {"insert's write fails", [] { TFaultInjection::FailAt(foWrite, 1, DBIERR_IO, true); }, true,
       DBIERR_IO, "Dan"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    TearDown();
    SetUp();
    // Before is taken before Arrange runs. In the changed-by-another-user case the other update
    // itself is stored, so the expected file is the table after that update.
    const std::string Before =
        Case.Why == std::string("changed by another user") ? "Ann=9,Bob=2,Cid=3" : File();
    if (Case.Inserting)
      Table->Insert();
    else
      Table->Edit();
    Name()->SetAsString(Case.Typed);
    Case.Arrange();
    // Either an engine error with the case's code or an EAbort with code 0 passes. Any other
    // exception escapes and fails the test, and no exception at all reaches FAIL().
    try {
      Table->Next();
      FAIL() << "the scroll posted";
    } catch (const EDBEngineError& Error) {
      EXPECT_EQ(Error.ErrorCode(), Case.Code);
    } catch (const EAbort&) {
      EXPECT_EQ(Case.Code, 0);
    }
    // Clears fault injection before the checks, so it does not carry into File(), Cancel or the
    // next case.
    TFaultInjection::Reset();
    EXPECT_EQ(Table->State(), Case.Inserting ? dsInsert : dsEdit);
    EXPECT_EQ(Name()->AsString(), Case.Typed) << "the typed value stays";
    EXPECT_EQ(File(), Before) << "nothing written";
    Table->Cancel();
    EXPECT_EQ(Table->State(), dsBrowse);
  }
}

// BeforeInsert raising keeps the table browsing. OnNewRecord raising after setting Points drops
// the new record and returns to Ann. A refused OnValidate and a failed integer conversion both
// leave the field values as they were. BeforeCancel raising keeps edit mode.
TEST_F(DataSetFailuresTest, RaisingHandlersStopTheirStepAndLeaveNothingHalfDone) {
  Table->BeforeInsert = Raise;
  EXPECT_THROW(Table->Insert(), EAbort);
  EXPECT_EQ(Table->State(), dsBrowse);
  Table->BeforeInsert = nullptr;

  Table->OnNewRecord = [](TDataSet* Data) {
    Data->FieldByName("Points")->SetAsInteger(5);
    throw EAbort("no new record");
  };
  EXPECT_THROW(Table->Insert(), EAbort);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Name()->AsString(), "Ann") << "back on the record it stood on";
  Table->OnNewRecord = nullptr;

  Name()->OnValidate = [](TField* Field) {
    if (Field->AsString() == "Zed") throw EDatabaseError("no Zed");
  };
  Table->Edit();
  EXPECT_THROW(Name()->SetAsString("Zed"), EDatabaseError);
  EXPECT_EQ(Name()->AsString(), "Ann");
  EXPECT_THROW(Table->FieldByName("Points")->SetAsString("many"), EConvertError);
  EXPECT_EQ(Table->FieldByName("Points")->AsInteger(), 1);
  Table->BeforeCancel = Raise;
  EXPECT_THROW(Table->Cancel(), EAbort);
  EXPECT_EQ(Table->State(), dsEdit);
  Table->BeforeCancel = nullptr;
  Table->Cancel();

  // On Bob, a commit failure during Delete keeps Bob both current and in the file. After the reset
  // the delete goes through and the cursor lands on Cid.
  Table->Next();
  TFaultInjection::FailAt(foCommit, 1, DBIERR_IO);
  EXPECT_THROW(Table->Delete(), EDBEngineError);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Name()->AsString(), "Bob");
  EXPECT_EQ(File(), "Ann=1,Bob=2,Cid=3");
  TFaultInjection::Reset();
  Table->Delete();
  EXPECT_EQ(Name()->AsString(), "Cid") << "the next record takes the deleted one's place";
  EXPECT_EQ(File(), "Ann=1,Cid=3");
}

// Another user changes only the picture while this user edits the record: neither the post of
// another field nor a delete overwrites it; the edit stays for a retry or a cancel, which shows
// their picture.
TEST_F(DataSetFailuresTest, APictureAnotherUserChangedDuringAnEditIsNeverOverwritten) {
  Run(*Plain,
      "CREATE TABLE Album (Id INTEGER PRIMARY KEY, Name VARCHAR(10), Photo BLOB);"
      "INSERT INTO Album VALUES (1, 'Sea', x'010203')");
  const auto Album = MakeTable("Album");
  Album->Open();
  TField* Photo = Album->FieldByName("Photo");
  // Runs a write that must be refused. ADD_FAILURE rather than FAIL lets the checks after it still
  // run. Only EDBEngineError is caught, so any other exception fails the test.
  const auto Refused = [&](const std::function<void()>& Write) {
    try {
      Write();
      ADD_FAILURE() << "their picture overwritten";
    } catch (const EDBEngineError& Error) {
      EXPECT_EQ(Error.ErrorCode(), DBIERR_RECORDCHANGED);
      EXPECT_NE(Error.Message().find("field 'Photo'"), std::string::npos) << Error.Message();
    }
  };
  Album->Edit();
  Album->FieldByName("Name")->SetAsString("Lake");
  // The other user changes only Photo while this user's edit of Name is pending.
  Run(*Plain, "UPDATE Album SET Photo = x'0A0B0C'");
  Refused([&] { Album->Post(); });
  EXPECT_EQ(Album->State(), dsEdit);
  EXPECT_EQ(Album->FieldByName("Name")->AsString(), "Lake") << "the edit stays";
  Refused([&] { Album->Delete(); });
  // After both refusals, the stored row still has the old name with the other user's picture.
  EXPECT_EQ(Stored("SELECT Name || hex(Photo) FROM Album"), "Sea0A0B0C");
  Album->Cancel();
  // Cancel drops this user's edit and shows the picture as the other user stored it.
  EXPECT_EQ(Photo->AsString(), "\x0A\x0B\x0C");

  Album->Edit();
  Photo->SetAsString("mine");
  Album->Post();
  EXPECT_EQ(Stored("SELECT Name || Photo FROM Album"), "Seamine") << "alone, this user's posts";
}

}  // namespace
}  // namespace framework::test
