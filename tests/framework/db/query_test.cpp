/*
 * Runs TQuery against a shop database that SetUp writes afresh. MakeQuery gives unowned queries on
 * that file. OpenCustomers puts a customer table behind a data source, which detail queries use to
 * fill their parameters. Values walks a dataset from its current record to Eof, so a caller must
 * move back before reading it again. PlainValues runs SQL through the fixture's separate
 * connection to give the expected rows. The tests cover parameter making and keeping, missing
 * values, master-detail following, one-way cursors, which statements may be live, copied twins,
 * and the notices links get when a rerun changes the field list.
 */
#include "framework/db/query.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/db/data_link.h"
#include "framework/db/data_source.h"
#include "framework/db/db_errors.h"
#include "framework/db/field.h"
#include "framework/db/field_data_link.h"
#include "framework/engine/engine_errors.h"
#include "tests/framework/db/db_fixture.h"

namespace framework::test {
namespace {

// Customers 1 to 3; orders of customers 1 and 3, none of 2.
class QueryTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Ids follow insert order, so Ann is 1, Bob 2 and Cid 3. Sorted by item, customer 1's orders
    // are Apple Pear Plum and customer 3's are Fig Kiwi.
    MakeDatabase(
        "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(10)); "
        "INSERT INTO Customer (Name) VALUES ('Ann'), ('Bob'), ('Cid'); "
        "CREATE TABLE Orders (Id INTEGER PRIMARY KEY, CustomerId INTEGER, Item VARCHAR(12), "
        "Qty INTEGER); "
        "INSERT INTO Orders (CustomerId, Item, Qty) VALUES (1, 'Pear', 2), (3, 'Fig', 9), "
        "(1, 'Apple', 5), (3, 'Kiwi', 1), (1, 'Plum', 7)");
  }

  // The database name is set before the text. Setting the text is what makes the parameters, as
  // the first test counts right after.
  std::unique_ptr<TQuery> MakeQuery(const std::string& Sql) const {
    auto Query = std::make_unique<TQuery>(nullptr);
    Query->SetDatabaseName(PathOf("shop.db"));
    Query->SQL()->SetText(Sql);
    return Query;
  }

  // The master: the customer table, through a source.
  void OpenCustomers() {
    Customers = MakeTable("Customer");
    CustomerSource = std::make_unique<TDataSource>(nullptr);
    CustomerSource->SetDataSet(Customers.get());
    Customers->Open();
  }

  // Field's values from the record stood on to the end, joined by spaces.
  static std::string Values(TDataSet& Data, const std::string& Field) {
    std::string Text;
    for (; !Data.Eof(); Data.Next())
      Text += (Text.empty() ? "" : " ") + Data.FieldByName(Field)->AsString();
    return Text;
  }
  // The same as plain SQL gives them.
  std::string PlainValues(const std::string& Sql) const {
    std::string Text;
    // Reads column 0 as raw bytes for every row the statement steps over, without any TQuery in
    // between.
    for (auto Statement = Plain->Prepare(Sql); Statement->Step();)
      Text += (Text.empty() ? "" : " ") + Statement->ColumnBytes(0);
    return Text;
  }

  std::unique_ptr<TTable> Customers;
  std::unique_ptr<TDataSource> CustomerSource;
};

// The parameter is named like the customer table's Id field, which is what lets a detail query
// take its value from that field.
const char* const DetailSql = "SELECT Item, Qty FROM Orders WHERE CustomerId = :Id ORDER BY Item";

TEST_F(QueryTest, ParametersAreMadeFromTheTextAndKeepTheirValuesWhileTheirNameStays) {
  auto Query = MakeQuery(DetailSql);
  ASSERT_EQ(Query->Params().Count(), 1);
  // "id" finds the parameter named "Id", since names match regardless of case.
  Query->Params().ParamByName("id")->SetAsInteger(1);
  Query->Open();
  EXPECT_EQ(Values(*Query, "Item"), "Apple Pear Plum");

  // The new text still names Id, so that parameter keeps its value 1, and only Least is new. For
  // customer 1, Qty > 4 keeps Apple (5) and Plum (7) and drops Pear (2).
  Query->SQL()->SetText(
      "SELECT Item FROM Orders WHERE CustomerId = :Id AND Qty > :Least ORDER BY Item");
  EXPECT_FALSE(Query->Active()) << "a change of the text closes the query";
  ASSERT_EQ(Query->Params().Count(), 2);
  EXPECT_EQ(Query->Params().ParamByName("Id")->AsInteger(), 1);
  Query->Params().ParamByName("Least")->SetAsInteger(4);
  Query->Open();
  EXPECT_EQ(Values(*Query, "Item"), "Apple Plum");
}

// A statement run with NULL for a parameter nobody gave a value finds nothing and looks empty.
TEST_F(QueryTest, AParameterWithoutValueOrSourceFieldRaisesAtOpen) {
  auto Query = MakeQuery("SELECT Item FROM Orders WHERE Qty > :Least");
  try {
    Query->Open();
    FAIL() << "opened";
  } catch (const EDatabaseError& Error) {
    EXPECT_NE(std::string(Error.what()).find("No value for parameter 'Least'"), std::string::npos)
        << Error.what();
  }
  EXPECT_FALSE(Query->Active());
  // Clear gives the parameter an explicit null, which counts as a value, so Open succeeds. Qty >
  // NULL matches no row.
  Query->Params().ParamByName("Least")->Clear();
  Query->Open();
  EXPECT_TRUE(Query->IsEmpty()) << "a null given as the value is bound as such";
}

TEST_F(QueryTest, ADetailQueryFollowsItsParameterSourcesScrollAndPost) {
  OpenCustomers();
  auto Detail = MakeQuery(DetailSql);
  // With a data source, each parameter without a value of its own takes the same-named field of
  // the master's current record.
  Detail->SetDataSource(CustomerSource.get());
  EXPECT_EQ(Detail->GetDataSource(), CustomerSource.get());
  Detail->Open();
  // Each master Next reruns the detail on the new key. Customer 2 has no orders, so both sides
  // give "". Values leaves the detail at Eof, but the rerun repositions it.
  for (const char* Id : {"1", "2", "3"}) {
    EXPECT_EQ(Customers->FieldByName("Id")->AsString(), Id);
    EXPECT_EQ(Values(*Detail, "Item"),
              PlainValues(std::string("SELECT Item FROM Orders WHERE CustomerId = ") + Id +
                          " ORDER BY Item"))
        << "customer " << Id;
    Customers->Next();
  }

  Customers->First();
  Customers->Edit();
  Customers->FieldByName("Id")->SetAsInteger(4);
  // Only Post reruns the detail. Until then it still shows customer 1's first item.
  EXPECT_EQ(Detail->FieldByName("Item")->AsString(), "Apple") << "a field's change runs nothing";
  Customers->Post();
  EXPECT_TRUE(Detail->IsEmpty()) << "the posted key finds no orders";
}

TEST_F(QueryTest, AParameterWithAValueOfItsOwnIsNotTakenFromTheSource) {
  OpenCustomers();
  auto Detail = MakeQuery("SELECT Item FROM Orders WHERE CustomerId = :Id AND Qty >= :Qty");
  Detail->SetDataSource(CustomerSource.get());
  // Both parameters get their own values, and Qty has no source field anyway. Id 3 with Qty >= 5
  // keeps Fig (9) and drops Kiwi (1).
  Detail->Params().ParamByName("Id")->SetAsInteger(3);
  Detail->Params().ParamByName("Qty")->SetAsInteger(5);
  Detail->Open();
  EXPECT_EQ(Values(*Detail, "Item"), "Fig");
  // The master moves to customer 2, yet Id keeps 3, so reading from First gives Fig again.
  Customers->Next();
  Detail->First();
  EXPECT_EQ(Values(*Detail, "Item"), "Fig");
}

TEST_F(QueryTest, AUniDirectionalQueryRefusesEveryMoveBackAndGivesNoBookmarks) {
  auto Query = MakeQuery("SELECT Item FROM Orders ORDER BY Item");
  // Set before Open. The link below asks for ten buffers, yet the query keeps one.
  Query->SetUniDirectional(true);
  TDataSource Source(nullptr);
  Source.SetDataSet(Query.get());
  TFieldDataLink Grid;
  Grid.SetBufferCount(10);
  Grid.SetDataSource(&Source);
  Query->Open();
  EXPECT_EQ(Query->BufferCount(), 1) << "the window is the one record";
  // Sorted, the items are Apple Fig Kiwi Pear Plum, so two Next calls reach Kiwi.
  Query->Next();
  Query->Next();
  EXPECT_EQ(Query->FieldByName("Item")->AsString(), "Kiwi");
  EXPECT_EQ(Query->GetBookmark(), "");

  // Each move raises and leaves the record on Kiwi. First and Last count as moves back too.
  const std::vector<std::function<void()>> MovesBack = {
      [&] { Query->Prior(); }, [&] { Query->MoveBy(-2); }, [&] { Query->First(); },
      [&] { Query->Last(); }};
  for (size_t I = 0; I < MovesBack.size(); ++I) {
    EXPECT_THROW(MovesBack[I](), EDatabaseError) << "move " << I;
    EXPECT_EQ(Query->FieldByName("Item")->AsString(), "Kiwi") << "move " << I;
  }
  // Forward moves still work: Pear, then Values reads Pear and Plum.
  Query->Next();
  EXPECT_EQ(Values(*Query, "Item"), "Pear Plum");
  Grid.SetDataSource(nullptr);
}

struct TLiveCase {
  const char* Sql;
  // The text the engine error must contain when the statement is refused.
  const char* Refusal;  // nullptr: live
};

TEST_F(QueryTest, OnlyAStatementOfPlainColumnsOfOneTableIsLive) {
  const TLiveCase Cases[] = {
      {"SELECT Item, Qty FROM Orders WHERE Qty > 1 ORDER BY Item", nullptr},
      {"SELECT * FROM Orders", nullptr},
      {"SELECT o.Item, o.qty AS Qty FROM \"Orders\" AS o ORDER BY o.Item DESC", nullptr},
      {"SELECT Item FROM Orders JOIN Customer ON Customer.Id = CustomerId", "joins tables"},
      {"SELECT Item FROM Orders, Customer", "more than one table"},
      {"SELECT DISTINCT Item FROM Orders", "distinct rows"},
      {"SELECT Item FROM Orders GROUP BY Item", "groups rows"},
      {"SELECT Item FROM Orders UNION SELECT Name FROM Customer", "combines selects"},
      {"SELECT count(*) FROM Orders", "is no column"},
      {"SELECT Qty * 2 AS Qty FROM Orders", "is no column"},
      {"SELECT Item AS Name FROM Orders", "is no column"},
      {"SELECT Item FROM (SELECT Item FROM Orders)", "no plain table"},
  };
  // An accepted statement is one plain table with plain columns. A quoted table name, a table
  // alias, or renaming a column to its own name is still accepted. Renaming a column to another
  // name, an expression, or an aggregate is refused as "is no column".
  for (const TLiveCase& Case : Cases) {
    auto Query = MakeQuery(Case.Sql);
    Query->SetRequestLive(true);
    if (Case.Refusal) {
      try {
        Query->Open();
        ADD_FAILURE() << Case.Sql << " opened";
      } catch (const EDBEngineError& Error) {
        EXPECT_NE(std::string(Error.what()).find(Case.Refusal), std::string::npos)
            << Case.Sql << ": " << Error.what();
      }
      continue;
    }
    Query->Open();
    EXPECT_TRUE(Query->CanModify()) << Case.Sql;
    // The query is closed first, so the open below runs with RequestLive off and gives a read-only
    // result.
    Query->SetActive(false);
    Query->SetRequestLive(false);
    Query->Open();
    EXPECT_FALSE(Query->CanModify()) << Case.Sql;
    try {
      Query->Edit();
      ADD_FAILURE() << Case.Sql << " edited";
    } catch (const EDatabaseError& Error) {
      EXPECT_NE(std::string(Error.what()).find(SDataSetReadOnly), std::string::npos);
    }
    // Both refusals leave the dataset in dsBrowse, with no edit or insert left pending.
    EXPECT_THROW(Query->Insert(), EDatabaseError) << Case.Sql;
    EXPECT_EQ(Query->State(), dsBrowse);
  }
}

TEST_F(QueryTest, ALiveQueryWritesThroughItsTableAndShowsWhatItWrote) {
  // With Least 1, Kiwi (1) drops out, and the rows sorted by item are Apple 5, Fig 9, Pear 2, Plum
  // 7.
  auto Query = MakeQuery("SELECT Item, Qty FROM Orders WHERE Qty > :Least ORDER BY Item");
  Query->Params().ParamByName("Least")->SetAsInteger(1);
  Query->SetRequestLive(true);
  Query->Open();
  // Next stands on Fig, whose Qty is written through to the Orders table on Post.
  Query->Next();
  Query->Edit();
  Query->FieldByName("Qty")->SetAsInteger(90);
  Query->Post();
  EXPECT_EQ(Stored("SELECT Qty FROM Orders WHERE Item = 'Fig'"), "90");
  EXPECT_EQ(Query->FieldByName("Qty")->AsString(), "90");

  Query->Next();
  // Next stands on Pear. Delete removes its row, and the query moves to the following record,
  // Plum.
  Query->Delete();
  EXPECT_EQ(Stored("SELECT count(*) FROM Orders WHERE Item = 'Pear'"), "0");
  EXPECT_EQ(Query->FieldByName("Item")->AsString(), "Plum");
  Query->Prior();
  EXPECT_EQ(Query->FieldByName("Item")->AsString(), "Fig") << "the deleted record is passed over";

  // The appended row gets a new Id in Orders, and the query stays on it after Post.
  Query->Append();
  Query->FieldByName("Item")->SetAsString("Lime");
  Query->FieldByName("Qty")->SetAsInteger(3);
  Query->Post();
  EXPECT_EQ(Stored("SELECT Qty FROM Orders WHERE Item = 'Lime'"), "3");
  EXPECT_EQ(Query->FieldByName("Item")->AsString(), "Lime") << "the new record stays in view";
}

// What 7.1's buffered copy does: the settings copied in this order show the same records, and a
// bookmark of either goes in the other.
TEST_F(QueryTest, ATwinWithTheSameStatementParametersAndSourceShowsTheSameRecords) {
  // Run once read-only and once live. Twin copies Searched's settings one by one. Params are
  // assigned before the SQL text is set, and a text that keeps a parameter's name keeps its value.
  OpenCustomers();
  for (const bool Live : {false, true}) {
    auto Searched = MakeQuery(
        "SELECT Item, Qty FROM Orders WHERE CustomerId >= :Id AND "
        "Qty > :Least ORDER BY Qty");
    Searched->SetDataSource(CustomerSource.get());
    Searched->Params().ParamByName("Least")->SetAsInteger(1);
    Searched->SetRequestLive(Live);
    Searched->Open();
    TQuery Twin(nullptr);
    Twin.SetConstrained(Searched->Constrained());
    Twin.SetParamCheck(Searched->ParamCheck());
    Twin.SetDataSource(Searched->DataSource());
    Twin.SetDatabaseName(Searched->DatabaseName());
    Twin.Params().Assign(Searched->Params());
    Twin.SetRequestLive(Searched->RequestLive());
    Twin.SetSQL(Searched->SQL());
    Twin.SetUniDirectional(Searched->UniDirectional());
    Twin.Open();
    EXPECT_EQ(Values(Twin, "Item"), Values(*Searched, "Item")) << "live " << Live;

    // First and two Next reach Plum. Its bookmark is then used in the twin, and the twin's First
    // bookmark, Pear, is used back in Searched.
    Searched->First();
    Searched->Next();
    Searched->Next();
    TBookmark Mark = Searched->GetBookmark();
    Twin.GotoBookmark(Mark);
    EXPECT_EQ(Twin.FieldByName("Item")->AsString(), "Plum") << "live " << Live;
    Twin.First();
    Mark = Twin.GetBookmark();
    Searched->GotoBookmark(Mark);
    EXPECT_EQ(Searched->FieldByName("Item")->AsString(), "Pear") << "live " << Live;
  }
}

// Writes down what a link hears.
class TLayoutLink : public TFieldDataLink {
 public:
  // Notice names in the order heard. Each override records the name and then calls the base, so
  // the link still updates its field.
  std::vector<std::string> Calls;

 protected:
  void ActiveChanged() override {
    Calls.push_back("ActiveChanged");
    TFieldDataLink::ActiveChanged();
  }
  void LayoutChanged() override {
    Calls.push_back("LayoutChanged");
    TFieldDataLink::LayoutChanged();
  }
  void DataSetChanged() override {
    Calls.push_back("DataSetChanged");
    TFieldDataLink::DataSetChanged();
  }
};

// An expression's column takes its type from its first value: a total of no orders is null.
TEST_F(QueryTest, ARunThatChangesTheFieldListTellsTheLinksLayoutChanged) {
  OpenCustomers();
  // Customer 1's largest Qty is 7. Customer 2 has no orders, so max gives a null row. Customer 3
  // gives 9.
  auto Detail = MakeQuery("SELECT max(Qty) AS Top FROM Orders WHERE CustomerId = :Id");
  Detail->SetDataSource(CustomerSource.get());
  TDataSource Source(nullptr);
  Source.SetDataSet(Detail.get());
  TLayoutLink Link;
  Link.SetFieldName("Top");
  Link.SetDataSource(&Source);
  Detail->Open();
  // Opening is the only notice heard so far.
  EXPECT_EQ(Link.Calls, std::vector<std::string>{"ActiveChanged"});
  EXPECT_EQ(Link.Field()->AsString(), "7");

  struct {
    int Customer;
    const char* Heard;
    const char* Top;
  } const Steps[] = {
      {2, "LayoutChanged", ""}, {3, "LayoutChanged", "9"}, {1, "DataSetChanged", "7"}};
  for (const auto& Step : Steps) {
    Link.Calls.clear();
    Customers->Locate("Id", {std::to_string(Step.Customer)}, {});
    EXPECT_NE(std::find(Link.Calls.begin(), Link.Calls.end(), Step.Heard), Link.Calls.end())
        << "customer " << Step.Customer;
    ASSERT_NE(Link.Field(), nullptr) << "customer " << Step.Customer;
    // After every rerun the link's field is the query's current Top field, not one from the
    // earlier list.
    EXPECT_EQ(Link.Field(), Detail->FieldByName("Top"));
    EXPECT_EQ(Link.Field()->AsString(), Step.Top) << "customer " << Step.Customer;
  }
  Link.SetDataSource(nullptr);
}

}  // namespace
}  // namespace framework::test
