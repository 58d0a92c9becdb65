/*
 * Tests locating, lookup and calculated fields, OnFilterRecord and filter texts on a Customer
 * table, with towns by code in a Town table. The Customer rows get Ids 1 to 5 in insertion order,
 * and the last of them is Jones. Two names are stored as UTF-8 and read back in the code page.
 * Only OSL and BGO have a row in Town, so TRD and a null town have no title.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/db/dataset.h"
#include "framework/db/field.h"
#include "framework/db/numeric_fields.h"
#include "framework/db/query.h"
#include "framework/db/string_field.h"
#include "framework/rtl/exceptions.h"
#include "tests/framework/db/db_fixture.h"

namespace framework::test {
namespace {

// Customers with their towns; towns by code in a second table.
class LocateTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    MakeDatabase(
        "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Town VARCHAR(3));"
        "INSERT INTO Customer (Name, Town) VALUES ('smithers', 'OSL'), ('\xC3\x89mile', 'BGO'), "
        "('Smith', 'OSL'), ('\xC3\xA9mile', NULL), ('Jones', 'TRD');"
        "CREATE TABLE Town (Code VARCHAR(3), Title VARCHAR(20));"
        "INSERT INTO Town VALUES ('OSL', 'Oslo'), ('BGO', 'Bergen')");
    // The table is left closed, so each test can add fields or handlers before it opens.
    Customers = MakeTable("Customer");
  }
  void TearDown() override {
    Customers.reset();
    DbTest::TearDown();
  }
  std::string Name() const { return Customers->FieldByName("Name")->AsString(); }

  std::unique_ptr<TTable> Customers;
};

TEST_F(LocateTest, LocateFindsTheFirstMatchInOrderByTheFrameworksComparisons) {
  Customers->Open();
  // A case whose Found is empty expects Locate to return false and the cursor to stay on Jones,
  // the last record.
  Customers->Last();
  struct TCase {
    std::string Value;
    TLocateOptions Options;
    std::string Found;  // empty: not found, the dataset stays on the last record
  };
  // By default matching is exact and case-sensitive, and loPartialKey matches a prefix. "SM"
  // without loPartialKey finds nothing, and an empty partial key matches the first record.
  const TCase Cases[] = {
      {"Smith", {}, "Smith"},
      {"smith", {}, ""},
      {"smith", {loCaseInsensitive}, "Smith"},
      {"SM", {loCaseInsensitive, loPartialKey}, "smithers"},
      {"SM", {loCaseInsensitive}, ""},
      {"\xC9mile", {loCaseInsensitive}, "\xC9mile"},
      {"\xE9mile", {}, "\xE9mile"},
      {"", {loPartialKey}, "smithers"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Value);
    // Going to the last record before each case is what lets a failed Locate show up as staying on
    // Jones.
    Customers->Last();
    EXPECT_EQ(Customers->Locate("Name", {Case.Value}, Case.Options), !Case.Found.empty());
    EXPECT_EQ(Name(), Case.Found.empty() ? "Jones" : Case.Found);
  }
  // Several fields are named with ';' and take their values in the same order; OSL and Smith
  // together match only Id 3.
  EXPECT_TRUE(Customers->Locate("Town;Name", {"OSL", "Smith"}, {}));
  EXPECT_EQ(Customers->FieldByName("Id")->AsInteger(), 3);
  EXPECT_THROW(Customers->Locate("Nobody", {"x"}, {}), EDatabaseError);
  // Lookup gives the result field's text for the first match, and nullopt when nothing matches.
  EXPECT_EQ(Customers->Lookup("Name", {"Jones"}, "Town"), std::optional<std::string>("TRD"));
  EXPECT_EQ(Customers->Lookup("Name", {"Nobody"}, "Town"), std::nullopt);
}

// A lookup field shows the town's title; a calculated one what OnCalcFields makes of the record.
TEST_F(LocateTest, CalculatedAndLookupFieldsFollowTheRecordTheyAreReadIn) {
  auto Towns = MakeTable("Town");
  Towns->Open();
  TStringField Title(nullptr);
  Title.SetFieldName("TownTitle");
  Title.SetFieldKind(fkLookup);
  Title.SetLookupDataSet(Towns.get());
  Title.SetKeyFields("Town");
  Title.SetLookupKeyFields("Code");
  Title.SetLookupResultField("Title");
  TIntegerField Length(nullptr);
  Length.SetFieldName("NameLength");
  Length.SetFieldKind(fkCalculated);
  // Fields for the three stored columns are added so the dataset has them alongside the lookup and
  // calculated fields.
  for (const char* Column : {"Id", "Name", "Town"}) {
    auto* Field = Column[0] == 'I' ? static_cast<TField*>(new TAutoIncField(Customers.get()))
                                   : new TStringField(Customers.get());
    Field->SetFieldName(Column);
    Field->SetDataSet(Customers.get());
  }
  Title.SetDataSet(Customers.get());
  Length.SetDataSet(Customers.get());
  // NameLength counts the bytes of the code-page text, so smithers gives 8 and each five-letter
  // name gives 5.
  Customers->OnCalcFields = [](TDataSet* Data) {
    Data->FieldByName("NameLength")
        ->SetAsInteger(int64_t(Data->FieldByName("Name")->AsString().size()));
  };
  Customers->Open();
  std::vector<std::string> Rows;
  for (; !Customers->Eof(); Customers->Next())
    Rows.push_back(Name() + " " + Title.AsString() + " " + Length.AsString());
  // Jones's TRD and the null town have no row in Town, so their titles are empty and the row shows
  // two blanks.
  EXPECT_EQ(Rows, (std::vector<std::string>{"smithers Oslo 8", "\xC9mile Bergen 5", "Smith Oslo 5",
                                            "\xE9mile  5", "Jones  5"}));
  Customers->First();
  Customers->Edit();
  // Changing Town in edit mode looks the title up again at once.
  Customers->FieldByName("Town")->SetAsString("BGO");
  EXPECT_EQ(Title.AsString(), "Bergen") << "calculated again as the record changes";
  EXPECT_THROW(Title.SetAsString("Paris"), EDatabaseError) << "not a stored field";
  Customers->Cancel();
  Customers->Close();
  // Title and Length live on the stack and are destroyed before TearDown frees Customers, so they
  // are detached from it here.
  Title.SetDataSet(nullptr);
  Length.SetDataSet(nullptr);
}

TEST_F(LocateTest, OnFilterRecordSelectsTheRecordsAndARaisingHandlerLeavesTheDatasetValid) {
  // Jones, the last record, has TRD, so reaching it makes the handler raise.
  Customers->OnFilterRecord = [](TDataSet* Data, bool& Accept) {
    const std::string Town = Data->FieldByName("Town")->AsString();
    if (Town == "TRD") throw std::runtime_error("no Trondheim");
    Accept = Town == "OSL";
  };
  Customers->Open();
  Customers->SetFiltered(true);
  EXPECT_EQ(Name(), "smithers");
  Customers->Next();
  EXPECT_EQ(Name(), "Smith");
  // After Smith, the null-town record is refused and Jones raises; the cursor stays on Smith and
  // the state stays browse.
  EXPECT_THROW(Customers->Next(), std::runtime_error) << "the next record raises";
  EXPECT_EQ(Name(), "Smith");
  EXPECT_EQ(Customers->State(), dsBrowse);
  Customers->OnFilterRecord = [](TDataSet* Data, bool& Accept) {
    Accept = Data->FieldByName("Town")->IsNull();
  };
  // Turning Filtered off and on applies the new handler, which keeps only the record with a null
  // town.
  Customers->SetFiltered(false);
  Customers->SetFiltered(true);
  EXPECT_EQ(Name(), "\xE9mile");
  EXPECT_EQ(Customers->RecordCount(), 1);
  EXPECT_FALSE(Customers->Locate("Name", {"Jones"}, {})) << "filtered out";
  Customers->SetFiltered(false);
  EXPECT_EQ(Customers->RecordCount(), 5);
}

// The filter text selects in SQL, before OnFilterRecord; a text that does not parse leaves the old
// filter in place.
TEST_F(LocateTest, AFilterTextSelectsTheRecordsOfTablesAndQueries) {
  Customers->Open();
  // Selects Ids 1 and 3 (OSL) and 5 (Jones), three records.
  Customers->SetFilter("Town = 'OSL' OR Name = 'Jones'");
  Customers->SetFiltered(true);
  EXPECT_EQ(Customers->RecordCount(), 3);
  EXPECT_EQ(Name(), "smithers");
  try {
    // A text that does not parse raises, and Filter and the selected records stay as they were.
    Customers->SetFilter("Town = 'OSL' AND");
    FAIL() << "a filter that does not parse";
  } catch (const EDatabaseError& Error) {
    EXPECT_NE(std::string(Error.Message()).find("position"), std::string::npos) << Error.Message();
  }
  EXPECT_EQ(Customers->Filter(), "Town = 'OSL' OR Name = 'Jones'");
  EXPECT_EQ(Customers->RecordCount(), 3);
  Customers->OnFilterRecord = [](TDataSet* Data, bool& Accept) {
    Accept = Data->FieldByName("Name")->AsString() != "Jones";
  };
  // The text selects Smith and Jones, since the prefix is case-sensitive and smithers does not
  // match 'S*'; the handler then refuses Jones.
  Customers->SetFilter("Name = 'S*' OR Name = 'Jones'");
  EXPECT_EQ(Customers->RecordCount(), 1) << "the prefix is case-sensitive here; Jones is refused";
  EXPECT_EQ(Name(), "Smith");

  TQuery Query(nullptr);
  Query.SetDatabaseName(PathOf("shop.db"));
  // In descending byte order, the UTF-8 name beginning with a byte above 127 comes before Jones.
  // It is the only other record whose town is neither OSL nor NULL.
  Query.SQL()->SetText("SELECT Name, Town FROM Customer ORDER BY Name DESC");
  Query.SetFilter("Town <> 'OSL'");
  Query.SetFiltered(true);
  Query.Open();
  std::vector<std::string> Names;
  for (; !Query.Eof(); Query.Next()) Names.push_back(Query.FieldByName("Name")->AsString());
  EXPECT_EQ(Names, (std::vector<std::string>{"\xC9mile", "Jones"})) << "a null town is no match";
  // Changing the filter on an open, filtered query selects again and puts the cursor on the first
  // record that now matches.
  Query.SetFilter("Name = 'smi*'");
  EXPECT_EQ(Query.FieldByName("Name")->AsString(), "smithers");
}

}  // namespace
}  // namespace framework::test
