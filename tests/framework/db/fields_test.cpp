/*
 * Tests the typed field classes over a two-record SQLite table made in SetUp. The first record
 * fills every column and the second holds only its Id, so Next moves onto nulls. The tests check
 * each column's field class, text and display text, how writes are converted or refused, how blob
 * and memo writes reach the store only on Post, and how SetIndex reorders the fields. Each write
 * case runs between Edit and Cancel, so the next case starts from the stored record again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/db/dataset.h"
#include "framework/db/field.h"
#include "framework/rtl/date_time.h"
#include "framework/rtl/exceptions.h"
#include "framework/rtl/format_settings.h"
#include "tests/framework/db/db_fixture.h"

namespace framework::test {
namespace {

// One record of every field type the engine serves, and one of nulls; dates in en_US, whose short
// date has a two-digit year.
class FieldsTest : public DbTest {
 protected:
  // The locale is set before anything is read, so dates and times read in en_US short forms; for
  // example, '1999-12-31' reads as 12/31/99.
  void SetUp() override {
    DbTest::SetUp();
    SetLocale("en_US");
    // Name VARCHAR(8) gives the size the write cases rely on: 'Annabel' (7 characters) fits and
    // 'Annabelle' (9) does not. The second INSERT names only Id, so every other column of record 2
    // is NULL.
    MakeDatabase(
        "CREATE TABLE T (Id INTEGER PRIMARY KEY, Name VARCHAR(8), Small SMALLINT, Count INT, "
        "Amount FLOAT, Paid BOOLEAN, Born DATE, At TIME, Stamp DATETIME, Notes TEXT, "
        "Photo BLOB);"
        "INSERT INTO T VALUES (1, 'Ann', -3, 70000, 2.5, 1, '1999-12-31', '13:45:00', "
        "'2001-02-03 04:05:06', 'long notes', x'0102');"
        "INSERT INTO T (Id) VALUES (2)");
    // Opening leaves the table on record 1, Ann's, which the first loop of each test reads.
    Table = MakeTable("T");
    Table->Open();
  }
  void TearDown() override {
    // The table is freed before the base fixture's teardown runs.
    Table.reset();
    DbTest::TearDown();
  }
  // Each call looks the field up again, so a case reads whichever record the table is on at that
  // moment.
  TField* Field(const char* Name) const { return Table->FieldByName(Name); }

  std::unique_ptr<TTable> Table;
};

TEST_F(FieldsTest, EachTypeReadsAsItsClassAndTextAndNullReadsEmpty) {
  struct TCase {
    const char* Field;
    const char* Class;
    std::string Text;
    std::string Display;
  };
  // Text is what AsString gives and Display is what DisplayText gives. They differ only for the
  // memo and the blob, whose display is a placeholder while AsString returns the contents. Id is
  // an INTEGER PRIMARY KEY and reads as TAutoIncField.
  const TCase Cases[] = {
      {"Id", "TAutoIncField", "1", "1"},
      {"Name", "TStringField", "Ann", "Ann"},
      {"Small", "TSmallintField", "-3", "-3"},
      {"Count", "TIntegerField", "70000", "70000"},
      {"Amount", "TFloatField", "2.5", "2.5"},
      {"Paid", "TBooleanField", "True", "True"},
      {"Born", "TDateField", "12/31/99", "12/31/99"},
      {"At", "TTimeField", "1:45:00 PM", "1:45:00 PM"},
      {"Stamp", "TDateTimeField", "2/3/01 4:05:06 AM", "2/3/01 4:05:06 AM"},
      {"Notes", "TMemoField", "long notes", "(MEMO)"},
      {"Photo", "TBlobField", std::string("\x01\x02"), "(BLOB)"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Field);
    EXPECT_EQ(Field(Case.Field)->ClassName(), Case.Class);
    EXPECT_EQ(Field(Case.Field)->AsString(), Case.Text);
    EXPECT_EQ(Field(Case.Field)->DisplayText(), Case.Display);
    EXPECT_FALSE(Field(Case.Field)->IsNull());
  }
  // Moves to record 2, where every column but Id is NULL.
  Table->Next();
  for (const TCase& Case : Cases) {
    // Record 2 has Id 2, so Id is the one column that is not null there.
    if (std::string(Case.Field) == "Id") continue;
    // A null blob's Text is the placeholder "(Blob)", unlike every other null field, whose Text is
    // empty.
    if (std::string(Case.Field) == "Photo") {
      EXPECT_EQ(Field(Case.Field)->Text(), "(Blob)") << "a picture has no text to edit";
      continue;
    }
    SCOPED_TRACE(Case.Field);
    EXPECT_TRUE(Field(Case.Field)->IsNull());
    EXPECT_EQ(Field(Case.Field)->Text(), "");
  }
  // A null integer field reads as 0 through AsInteger.
  EXPECT_EQ(Field("Count")->AsInteger(), 0);
}

// A write that does not fit or convert leaves the field as it was; NULL stays NULL until written.
TEST_F(FieldsTest, WritesConvertOrAreRefusedWithTheFieldAsItWas) {
  struct TCase {
    const char* Field;
    std::function<void(TField*)> Write;
    std::string After;  // the text afterwards; the write raises when it is the text before
  };
  // A case whose After equals the text before the write must raise and leave the field unchanged.
  // SMALLINT refuses 40000 and INT refuses "12x". A float of 2.6 written to an INT rounds to 3,
  // and " 12 " is trimmed. 2/29/2024 is accepted and reads back with a two-digit year, while
  // 2/30/2024 is refused. Clear leaves an empty text.
  const TCase Cases[] = {
      {"Name", [](TField* F) { F->SetAsString("Annabel"); }, "Annabel"},
      {"Name", [](TField* F) { F->SetAsString("Annabelle"); }, "Ann"},
      {"Small", [](TField* F) { F->SetAsInteger(40000); }, "-3"},
      {"Small", [](TField* F) { F->SetAsString(" 12 "); }, "12"},
      {"Count", [](TField* F) { F->SetAsString("12x"); }, "70000"},
      {"Count", [](TField* F) { F->SetAsFloat(2.6); }, "3"},
      {"Amount", [](TField* F) { F->SetAsString("1e3"); }, "1000"},
      {"Amount", [](TField* F) { F->SetAsString("one"); }, "2.5"},
      {"Paid", [](TField* F) { F->SetAsString("false"); }, "False"},
      {"Paid", [](TField* F) { F->SetAsString("maybe"); }, "True"},
      {"Born", [](TField* F) { F->SetAsString("2/29/2024"); }, "2/29/24"},
      {"Born", [](TField* F) { F->SetAsString("2/30/2024"); }, "12/31/99"},
      {"Notes", [](TField* F) { F->SetAsString("short"); }, "short"},
      {"Name", [](TField* F) { F->Clear(); }, ""},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Field) + " to " + Case.After);
    Table->Edit();
    TField* Written = Field(Case.Field);
    // Before is read after Edit, so it is the record's stored text, which Cancel restores at the
    // end of each case.
    const std::string Before = Written->AsString();
    if (Case.After == Before)
      EXPECT_THROW(Case.Write(Written), Exception);
    else
      Case.Write(Written);
    EXPECT_EQ(Written->AsString(), Case.After);
    Table->Cancel();
  }
  Table->Edit();
  // Writing an empty string makes the field null, not an empty text.
  Field("Name")->SetAsString("");
  EXPECT_TRUE(Field("Name")->IsNull()) << "an empty text is null";
  Table->Cancel();
  // After Cancel the table is browsing, so any write raises EDatabaseError.
  EXPECT_THROW(Field("Name")->SetAsString("Bob"), EDatabaseError) << "not in edit mode";
  // ReadOnly is set while browsing and still refuses the write after Edit.
  Field("Name")->SetReadOnly(true);
  Table->Edit();
  EXPECT_THROW(Field("Name")->SetAsString("Bob"), EDatabaseError) << "read-only field";
  Table->Cancel();
}

TEST_F(FieldsTest, BlobsAndMemosAreWrittenWithTheRecordAndOnlyThen) {
  Table->Edit();
  // The length 2 is passed because the literal starts with a zero byte, which would otherwise end
  // the string at once.
  Field("Photo")->SetAsString(std::string("\x00\xFF", 2));
  Field("Notes")->SetAsString("caf\xE9");
  EXPECT_EQ(Field("Photo")->AsString(), std::string("\x00\xFF", 2)) << "held until posted";
  // Before Post the store still holds the original two bytes, while the field already reads the
  // new ones.
  EXPECT_EQ(Stored("SELECT hex(Photo) FROM T WHERE Id = 1"), "0102");
  Table->Post();
  // One query reads both columns. The memo's single byte above 127 is stored as two bytes, yet
  // AsString gives back the one byte written.
  EXPECT_EQ(Stored("SELECT hex(Photo) || Notes FROM T WHERE Id = 1"), "00FFcaf\xC3\xA9");
  EXPECT_EQ(Field("Notes")->AsString(), "caf\xE9");
  Table->Edit();
  // Clearing a blob and posting stores SQL NULL; quote() returns the text NULL only for a null
  // value, not for an empty blob.
  Field("Photo")->Clear();
  Table->Post();
  EXPECT_EQ(Stored("SELECT quote(Photo) FROM T WHERE Id = 1"), "NULL");
}

// The fields' names in the dataset's order.
std::string FieldOrder(const TDataSet& Data) {
  // Joins the names with commas and puts none before the first name.
  std::string Names;
  for (int I = 0; I < Data.FieldCount(); ++I)
    Names += (I > 0 ? "," : "") + Data.Fields(I)->FieldName();
  return Names;
}

TEST_F(FieldsTest, SetIndexMovesTheFieldAndRefusesAPlaceOutsideTheFields) {
  // Moving Photo from index 10 to 1 shifts Name through Notes up by one place.
  Field("Photo")->SetIndex(1);
  EXPECT_EQ(Field("Photo")->Index(), 1);
  EXPECT_EQ(FieldOrder(*Table), "Id,Photo,Name,Small,Count,Amount,Paid,Born,At,Stamp,Notes");
  // Eleven fields have indices 0 to 10, so index 10 puts Id last.
  Field("Id")->SetIndex(10);
  EXPECT_EQ(FieldOrder(*Table), "Photo,Name,Small,Count,Amount,Paid,Born,At,Stamp,Notes,Id");
  EXPECT_EQ(Field("Name")->AsString(), "Ann") << "each field still reads its own column";
  const std::string Before = FieldOrder(*Table);
  // Indices -1 and 11 lie just outside 0..10. Each one must raise with a message naming the index
  // and the field, and must leave the order unchanged.
  for (int Index : {-1, 11}) {
    try {
      Field("Name")->SetIndex(Index);
      ADD_FAILURE() << Index << " was taken";
    } catch (const EDatabaseError& Error) {
      EXPECT_NE(
          std::string(Error.what())
              .find("Field index " + std::to_string(Index) + " out of range for field 'Name'"),
          std::string::npos)
          << Error.what();
    }
    EXPECT_EQ(FieldOrder(*Table), Before);
  }
}

}  // namespace
}  // namespace framework::test
