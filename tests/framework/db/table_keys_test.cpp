/*
 * Exercises how a table over the Fruit schema orders records by an index, searches keys, applies
 * ranges, follows a master, finds a twin's record and opens exclusively. The fixture creates five
 * rows and four secondary indexes, then wraps the table in a fresh TTable before each test and
 * destroys it before the base fixture's teardown. Most tests pick an order, Open, then search or
 * set a range and read the result through Names, which walks from First to Eof and so leaves the
 * cursor at Eof. A parameterized suite repeats GotoNearest over three rows, and CopyRangeBound
 * moves range bounds between two tables through their key buffers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "framework/classes/string_list.h"
#include "framework/db/data_source.h"
#include "framework/db/field.h"
#include "framework/db/table.h"
#include "framework/engine/engine_errors.h"
#include "framework/rtl/exceptions.h"
#include "tests/framework/db/db_fixture.h"
#include "tests/support/random_session.h"

namespace framework::test {
namespace {

// Fruit with a case-insensitive name index, a descending price index and a code index.
class TableKeysTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    MakeDatabase(
        "CREATE TABLE Fruit (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Code INTEGER, "
        "Price FLOAT, Shop INTEGER);"
        "CREATE INDEX ByName ON Fruit (Name COLLATE NOCASE);"
        "CREATE INDEX ByCode ON Fruit (Code);"
        "CREATE INDEX ByShop ON Fruit (Shop, Name COLLATE NOCASE);"
        "CREATE INDEX ByExactName ON Fruit (Name);"
        "INSERT INTO Fruit (Name, Code, Price, Shop) VALUES ('Banana', 1200, 1.5, 2), "
        "('apricot', 13, 3.0, 1), ('Apple', 5, 2.0, 1), ('cherry', 40, 9.5, 2), "
        "('Date', NULL, 4.0, 3)");
    Fruit = MakeTable("Fruit");
  }
  void TearDown() override {
    // The table is destroyed here, before the base teardown runs, so it never outlives the
    // database that DbTest made.
    Fruit.reset();
    DbTest::TearDown();
  }
  // Reads the Name field of whatever record is current, as text.
  std::string Name() const { return Fruit->FieldByName("Name")->AsString(); }
  std::string Names() {
    std::string List;
    // Moves the cursor and leaves it at Eof; names are joined by single spaces, so an empty order
    // gives "".
    for (Fruit->First(); !Fruit->Eof(); Fruit->Next()) List += (List.empty() ? "" : " ") + Name();
    return List;
  }

  std::unique_ptr<TTable> Fruit;
};

TEST_F(TableKeysTest, IndexesOrderTheRecordsAndAreDescribedFromTheSchema) {
  Fruit->SetIndexName("ByName");
  Fruit->Open();
  EXPECT_EQ(Names(), "Apple apricot Banana cherry Date");
  EXPECT_EQ(Fruit->IndexFieldCount(), 1);
  EXPECT_EQ(Fruit->IndexFields(0)->FieldName(), "Name");
  // The cursor is put on Banana first so the next index switch can be checked for keeping the
  // current record.
  Fruit->Locate("Name", {"Banana"}, {});
  Fruit->SetIndexFieldNames("Code");
  EXPECT_EQ(Fruit->IndexName(), "");
  EXPECT_EQ(Name(), "Banana") << "stays on the record";
  EXPECT_EQ(Names(), "Date Apple apricot cherry Banana") << "null first, then 5, 13, 40, 1200";
  Fruit->SetIndexFieldNames("");
  // With no index fields the primary order is Id, which is insertion order: Banana 1, apricot 2,
  // Apple 3, cherry 4, Date 5.
  EXPECT_EQ(Names(), "Banana apricot Apple cherry Date");
  EXPECT_THROW(Fruit->SetIndexName("Nowhere"), EDBEngineError);
  // Price has no index, so it cannot become the order.
  EXPECT_THROW(Fruit->SetIndexFieldNames("Price"), EDBEngineError);
  EXPECT_EQ(Fruit->IndexName() + Fruit->IndexFieldNames(), "") << "the order in use stays named";

  TStringList Indexes;
  Fruit->GetIndexNames(Indexes);
  // The four CREATE INDEX names plus the primary key, which is listed as "Id".
  ASSERT_EQ(Indexes.Count(), 5);
  EXPECT_EQ(Indexes.Strings(0), "Id");
  // The lookup is given "byname" in lower case and still finds ByName.
  const TIndexDef* ByName = Fruit->IndexDefs().Find("byname");
  ASSERT_NE(ByName, nullptr);
  EXPECT_EQ(ByName->Fields(), "Name");
  EXPECT_TRUE(ByName->Options().Contains(ixCaseInsensitive));
  // A two-field index lists its fields joined by a semicolon, without their collation.
  EXPECT_EQ(Fruit->IndexDefs().Find("ByShop")->Fields(), "Shop;Name");
  EXPECT_TRUE(Fruit->IndexDefs().Find("Id")->Options().Contains(ixPrimary));
}

// Typed "ap" reaches "Apple"; "apx" lands on the next name; an integer key orders numerically.
TEST_F(TableKeysTest, KeySearchesFindExactAndNearestKeys) {
  Fruit->SetIndexName("ByName");
  Fruit->Open();
  // SetKey puts the table in dsSetKey, so the field assignment below fills the lookup key and not
  // a record.
  Fruit->SetKey();
  Fruit->FieldByName("Name")->SetAsString("ap");
  EXPECT_EQ(Fruit->State(), dsSetKey);
  Fruit->GotoNearest();
  EXPECT_EQ(Fruit->State(), dsBrowse);
  EXPECT_EQ(Name(), "Apple");
  // Under NOCASE, "apx" sorts after "apricot" and before "Banana".
  Fruit->FindNearest({"apx"});
  EXPECT_EQ(Name(), "Banana");
  // No name sorts at or after "zz", so the nearest search ends at Eof.
  Fruit->FindNearest({"zz"});
  EXPECT_TRUE(Fruit->Eof());
  // ByName is case-insensitive, so "CHERRY" matches "cherry".
  EXPECT_TRUE(Fruit->FindKey({"CHERRY"}));
  EXPECT_EQ(Name(), "cherry");
  EXPECT_FALSE(Fruit->FindKey({"Fig"}));
  EXPECT_EQ(Name(), "cherry") << "a failed search keeps the position";
  // EditKey reopens the existing lookup key instead of clearing it as SetKey does.
  Fruit->EditKey();
  Fruit->SetKeyExclusive(true);
  Fruit->FieldByName("Name")->SetAsString("apple");
  Fruit->GotoNearest();
  EXPECT_EQ(Name(), "apricot") << "after the key with KeyExclusive";

  Fruit->SetIndexFieldNames("Code");
  // On the integer index, 13 is the first code at or above 6; as text, "13" would sort before "6".
  Fruit->FindNearest({"6"});
  EXPECT_EQ(Name(), "apricot") << "13 after 5, not '13' before '6'";
  Fruit->SetKey();
  try {
    Fruit->FieldByName("Code")->SetAsString("99999999999");
    FAIL() << "a key beyond the field";
  } catch (const EDBEngineError& Error) {
    // Only the raised error code is checked.
    EXPECT_EQ(Error.ErrorCode(), 0x2723);
  }
  // Cancel ends the key edit that the failed assignment left open.
  Fruit->Cancel();
}

// Case-sensitive locates on the field a BINARY index leads with are seeks; the others scan. Both
// find the first match in the current order.
TEST_F(TableKeysTest, LocateFindsTheSameRecordsThroughAnIndexAsByReading) {
  // Covers a case-sensitive index, a NOCASE index and the primary order.
  for (const char* Index : {"ByExactName", "ByName", ""}) {
    SCOPED_TRACE(Index);
    Fruit->Close();
    Fruit->SetIndexName(Index);
    Fruit->Open();
    // Starting at the last record shows that Locate finds the first match in the order and does
    // not search onward from the current record.
    Fruit->Last();
    // A case-sensitive partial "Ap" matches "Apple" but not "apricot".
    EXPECT_TRUE(Fruit->Locate("Name", {"Ap"}, {loPartialKey}));
    EXPECT_EQ(Name(), "Apple");
    EXPECT_TRUE(Fruit->Locate("Name", {"apricot"}, {}));
    EXPECT_EQ(Name(), "apricot");
    // Without loCaseInsensitive, "Apricot" does not match the stored "apricot".
    EXPECT_FALSE(Fruit->Locate("Name", {"Apricot"}, {}));
    EXPECT_FALSE(Fruit->Locate("Name", {"Fig"}, {loPartialKey}));
    EXPECT_EQ(Name(), "apricot") << "a failed locate stays";
    EXPECT_TRUE(Fruit->Locate("Name", {"CH"}, {loPartialKey, loCaseInsensitive}));
    EXPECT_EQ(Name(), "cherry");
  }
}

// The primary order of a table keyed by its INTEGER PRIMARY KEY is that key's index: a master
// range, a key search and a lookup by it all seek; a master open before its detail ranges it at
// once; a key that cannot be written leaves the table browsing.
TEST_F(TableKeysTest, APrimaryKeyThatIsTheRowidOrdersKeysAndRanges) {
  auto Codes = MakeTable("Fruit");
  Codes->SetIndexName("ByCode");
  Codes->Open();
  // Code 13 belongs to apricot, Id 2, so the master's current Id is 2.
  Codes->FindKey({"13"});
  TDataSource Source(nullptr);
  Source.SetDataSet(Codes.get());
  Fruit->SetMasterSource(&Source);
  // No index is named here, so the detail takes its range over the primary order on Id.
  Fruit->SetMasterFields("Id");
  Fruit->Open();
  EXPECT_EQ(Fruit->IndexFieldCount(), 1);
  EXPECT_EQ(Fruit->IndexFields(0)->FieldName(), "Id");
  EXPECT_EQ(Names(), "apricot") << "the master's record, Id 2";
  Fruit->SetMasterSource(nullptr);
  // Detaching the master leaves its range on the table, so it is cancelled before the key
  // searches.
  Fruit->CancelRange();
  EXPECT_TRUE(Fruit->FindKey({"4"}));
  EXPECT_EQ(Name(), "cherry");
  EXPECT_EQ(Fruit->Lookup("Id", {"3"}, "Name"), std::optional<std::string>("Apple"));
  EXPECT_EQ(Fruit->Lookup("Id", {"03"}, "Name"), std::nullopt) << "texts compare, not numbers";
  // A second value is given for a key of one field, which raises an error.
  EXPECT_THROW(Fruit->FindKey({"1", "2"}), EDatabaseError);
  EXPECT_EQ(Fruit->State(), dsBrowse);
  // Edit and Cancel succeeding shows the failed key left the table usable.
  Fruit->Edit();
  Fruit->Cancel();
}

TEST_F(TableKeysTest, RangesAndAMasterSelectTheRecordsOfTheirKeys) {
  Fruit->SetIndexName("ByShop");
  Fruit->Open();
  // Both bounds give Shop only and are inclusive, so shops 1 and 2 remain; Date, in shop 3, drops
  // out.
  Fruit->SetRange({"1"}, {"2"});
  EXPECT_EQ(Names(), "Apple apricot Banana cherry");
  // SetRangeStart clears only the start buffer; the end buffer still holds shop 2 from SetRange.
  Fruit->SetRangeStart();
  Fruit->FieldByName("Shop")->SetAsInteger(1);
  Fruit->SetKeyExclusive(true);
  Fruit->ApplyRange();
  EXPECT_EQ(Names(), "Banana cherry") << "the start key excluded, the end kept";
  EXPECT_EQ(Fruit->RangeStartKeyFieldCount(), 1);
  // Returns true because a range was in force; it lifts the range but keeps the key buffers.
  EXPECT_TRUE(Fruit->ResetCursorRange());
  EXPECT_EQ(Names(), "Apple apricot Banana cherry Date");
  Fruit->ApplyRange();
  EXPECT_EQ(Names(), "Banana cherry") << "the key buffers were kept";
  Fruit->CancelRange();
  EXPECT_EQ(Fruit->RecordCount(), 5);

  auto Shops = MakeTable("Fruit");
  Shops->SetIndexName("ByCode");
  Shops->Open();
  TDataSource Source(nullptr);
  Source.SetDataSet(Shops.get());
  Fruit->SetMasterSource(&Source);
  Fruit->SetMasterFields("Shop");
  // Code 1200 is Banana, in shop 2, so the detail shows shop 2.
  Shops->FindKey({"1200"});
  EXPECT_EQ(Names(), "Banana cherry") << "the records of the master's shop";
  Shops->FindKey({"5"});
  EXPECT_EQ(Names(), "Apple apricot");
  Fruit->SetIndexFieldNames("Shop");
  EXPECT_EQ(Fruit->RecordCount(), 2) << "the master's range applied again to the new index";
  // Detached before Shops and Source go out of scope.
  Fruit->SetMasterSource(nullptr);
}

TEST_F(TableKeysTest, ATwinTableFindsTheOthersRecordAndAnExclusiveTableIsNotOpenedTwice) {
  Fruit->SetIndexName("ByName");
  Fruit->Open();
  Fruit->FindKey({"cherry"});
  auto Twin = MakeTable("Fruit");
  Twin->Open();
  // The twin is in primary order, yet it moves to the record Fruit is on.
  Twin->GotoCurrent(Fruit.get());
  EXPECT_EQ(Twin->FieldByName("Name")->AsString(), "cherry");
  Twin->Close();

  auto Lone = MakeTable("Fruit");
  Lone->SetExclusive(true);
  // Fruit is still open, so an exclusive open fails.
  EXPECT_THROW(Lone->Open(), EDBEngineError) << "open elsewhere";
  Fruit->Close();
  Lone->Open();
  try {
    Fruit->Open();
    FAIL() << "opened beside an exclusive table";
  } catch (const EDBEngineError& Error) {
    EXPECT_EQ(Error.ErrorCode(), DBIERR_TABLEEXCLUSIVE);
  }
  // The failed open leaves Fruit closed.
  EXPECT_FALSE(Fruit->Active());
}

// Name names the test instance; Typed is written into the first index field, and Reached is the
// name expected after GotoNearest.
struct NearestCase {
  const char* Name;
  const char* Index;
  const char* Typed;
  const char* Reached;
};

// Apple, apricot and Banana, coded 5, 13 and 1200.
class NearestKey : public TableKeysTest, public ::testing::WithParamInterface<NearestCase> {
 protected:
  void SetUp() override {
    TableKeysTest::SetUp();
    // The rows are deleted through the plain connection before Fruit opens, so the table sees only
    // Apple, apricot and Banana.
    Run(*Plain, "DELETE FROM Fruit WHERE Name IN ('cherry', 'Date')");
  }
};

// As the lookup search types: SetKey, the typed text into the index field, GotoNearest.
TEST_P(NearestKey, ReachesTheFirstKeyAtOrAfterTheTypedOne) {
  Fruit->SetIndexName(GetParam().Index);
  Fruit->Open();
  Fruit->SetKey();
  // Writes into whichever field leads the index, Name for ByName and Code for ByCode.
  Fruit->IndexFields(0)->SetAsString(GetParam().Typed);
  Fruit->GotoNearest();
  EXPECT_EQ(Name(), GetParam().Reached);
}

// Each instance is named after its case; with cherry (40) deleted, the code 14 reaches Banana's
// 1200.
INSTANTIATE_TEST_SUITE_P(
    Keys, NearestKey,
    ::testing::Values(NearestCase{"PrefixOfTwoReachesTheFirst", "ByName", "ap", "Apple"},
                      NearestCase{"PastAPrefixReachesTheNextName", "ByName", "apx", "Banana"},
                      NearestCase{"SixReachesThirteen", "ByCode", "6", "apricot"},
                      NearestCase{"FourteenReaches1200", "ByCode", "14", "Banana"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// As the buffered search table copies a range bound: KeyExclusive and the count, then every
// index field.
void CopyRangeBound(TTable& From, TTable& To, bool Start) {
  // EditRange keeps From's buffer, so its values can be read out.
  Start ? From.EditRangeStart() : From.EditRangeEnd();
  Start ? To.SetRangeStart() : To.SetRangeEnd();
  To.SetKeyExclusive(From.KeyExclusive());
  // The count is copied before the fields so that it takes effect over the fields written after
  // it.
  To.SetKeyFieldCount(From.KeyFieldCount());
  // Every index field is copied, including those beyond the count, so To's buffer matches From's
  // in full.
  for (int I = 0; I < From.IndexFieldCount(); ++I)
    To.IndexFields(I)->SetAsString(From.IndexFields(I)->AsString());
  // Ends the edit of From's range buffer that the first line opened.
  From.Cancel();
}

TEST_F(TableKeysTest, ARangeCopiedToASecondTableGivesTheSameRecords) {
  Fruit->SetIndexName("ByShop");
  Fruit->Open();
  Fruit->SetRangeStart();
  // A count of 1 with exclusive: the start is after shop 1 on Shop alone, so the name "b" plays no
  // part.
  Fruit->SetKeyFieldCount(1);
  Fruit->SetKeyExclusive(true);
  Fruit->FieldByName("Shop")->SetAsInteger(1);
  Fruit->FieldByName("Name")->SetAsString("b");
  Fruit->SetRangeEnd();
  Fruit->FieldByName("Shop")->SetAsInteger(3);
  // The end is inclusive on both fields; Date, in shop 3, sorts after "C" under NOCASE, so it is
  // left out.
  Fruit->FieldByName("Name")->SetAsString("C");
  Fruit->ApplyRange();
  ASSERT_EQ(Names(), "Banana cherry") << "after shop 1 on the shop alone, up to (3, 'C')";

  auto Copy = MakeTable("Fruit");
  Copy->SetIndexName("ByShop");
  Copy->Open();
  CopyRangeBound(*Fruit, *Copy, true);
  CopyRangeBound(*Fruit, *Copy, false);
  Copy->ApplyRange();
  std::string Copied;
  for (Copy->First(); !Copy->Eof(); Copy->Next())
    Copied += (Copied.empty() ? "" : " ") + Copy->FieldByName("Name")->AsString();
  EXPECT_EQ(Copied, "Banana cherry");
}

TEST_F(TableKeysTest, AMasterWithoutAValueSelectsTheDetailsWithoutOneNotEveryDetail) {
  auto Master = MakeTable("Fruit");
  Master->SetIndexName("ByName");
  Master->Open();
  TDataSource Source(nullptr);
  Source.SetDataSet(Master.get());
  Fruit->SetIndexName("ByCode");
  Fruit->Open();
  Fruit->SetMasterSource(&Source);
  Fruit->SetMasterFields("Code");
  // Date's code is null, so the master's value is null.
  Master->FindKey({"Date"});
  EXPECT_EQ(Names(), "Date") << "the only fruit without a code";
  Master->FindKey({"cherry"});
  EXPECT_EQ(Names(), "cherry");
  Fruit->SetMasterSource(nullptr);
}

// The range buffers and the count set in them outlive an index change; an index of fewer fields
// uses as many of them as it has.
TEST_F(TableKeysTest, ARangeCountSetUnderAWiderIndexAppliesToANarrowerOne) {
  Fruit->SetIndexName("ByShop");
  Fruit->Open();
  // Both bounds get a count of 2 and shop 1; under NOCASE, the names apple to apricot inclusive
  // keep Apple and apricot.
  for (const bool Start : {true, false}) {
    Start ? Fruit->SetRangeStart() : Fruit->SetRangeEnd();
    Fruit->SetKeyFieldCount(2);
    Fruit->FieldByName("Shop")->SetAsInteger(1);
    Fruit->FieldByName("Name")->SetAsString(Start ? "apple" : "apricot");
  }
  Fruit->ApplyRange();
  ASSERT_EQ(Names(), "Apple apricot");
  Fruit->SetIndexName("ByCode");
  // ByCode has one field, Code, and Code was never written into the buffers, so the range is null
  // to null.
  Fruit->ApplyRange();
  EXPECT_EQ(Names(), "Date") << "the buffers' code, null, over one field";
  Fruit->SetIndexName("ByShop");
  Fruit->ApplyRange();
  EXPECT_EQ(Names(), "Apple apricot") << "both fields again";
}

}  // namespace
}  // namespace framework::test
