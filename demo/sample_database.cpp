/*
 * Builds the sample SQLite database in a single transaction. It creates the schema, loads
 * countries and subdivisions from the iso-codes JSON lists, then generates customers, products and
 * order lines. All random choices come from one Mersenne Twister with a fixed seed, so the same
 * iso-codes lists always give the same data. The file's user_version records SampleVersion, and
 * MakeSampleDatabase rebuilds only when the file is missing or carries another version. It builds
 * into a .part file and renames it when done. SampleTable, SourceOf and TourCopy give callers
 * closed tables, data sources and fresh copies to edit.
 */
#include "demo/sample_database.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "demo/country_list.h"
#include "demo/customer_picture.h"
#include "demo/product_picture.h"
#include "framework/engine/iso_dates.h"
#include "tarvex.h"

using namespace framework;

namespace {

const int CustomerCount = 5000;
const int OrderLineCount = 1000000;
// Orders span 2020-01-01 up to but not including 2025-01-01.
const int FirstOrderYear = 2020, OrderYears = 5;

// Raised whenever what is generated changes, so that a file made by an older demo is made again.
const int SampleVersion = 3;

// The file is made in one go under a name of its own, so it needs no journal meanwhile. Every
// table is searched by its primary key only: the order lines' customers and products, the
// customers' countries and subdivisions.
const std::array<const char*, 7> Schema{
    "PRAGMA journal_mode = OFF",
    "PRAGMA synchronous = OFF",
    "CREATE TABLE Country (Code CHAR(2) PRIMARY KEY, Name VARCHAR(60) NOT NULL)",
    "CREATE TABLE Subdivision (Code VARCHAR(6) PRIMARY KEY, Country CHAR(2) NOT NULL, "
    "Name VARCHAR(60) NOT NULL, Type VARCHAR(50))",
    "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(40) NOT NULL, "
    "Country CHAR(2) NOT NULL, Subdivision VARCHAR(6), Vip BOOLEAN NOT NULL, Picture GRAPHIC)",
    "CREATE TABLE Product (Id INTEGER PRIMARY KEY, Name VARCHAR(40) NOT NULL, "
    "Price CURRENCY NOT NULL, Discontinued BOOLEAN NOT NULL, Picture GRAPHIC)",
    "CREATE TABLE OrderLine (Id INTEGER PRIMARY KEY, Customer INTEGER NOT NULL, "
    "Product INTEGER NOT NULL, Quantity INTEGER NOT NULL CHECK (Quantity > 0), "
    "OrderDate DATE NOT NULL, Status VARCHAR(10) NOT NULL)"};

// These names and the product tables below are Windows-1252 text; BindText converts them to UTF-8
// before they reach SQLite.
const std::array<const char*, 24> FirstNames{
    "Anna",       "Bj\xF6rn",     "Chlo\xE9", "Dario",     "\xC9lodie", "Fran\xE7ois",
    "G\xFCnther", "H\xE9l\xE8ne", "Ingrid",   "Jos\xE9",   "J\xFCrgen", "K\xE5re",
    "L\xE9on",    "Marta",        "Nuno",     "\xD3lafur", "Paola",     "Ren\xE9",
    "S\xF8ren",   "Tom\xE1s",     "Ulla",     "Vera",      "Yusuf",     "Zo\xEB"};
const std::array<const char*, 24> LastNames{
    "Andersen",    "Bianchi",  "Castro",   "Dubois",   "Eriksson", "Fischer",
    "G\xF3mez",    "Hansen",   "Iglesias", "Jensen",   "Kowalski", "Lef\xE8vre",
    "M\xFCller",   "Nov\xE1k", "O'Brien",  "Peeters",  "Quintana", "Rossi",
    "Schr\xF6ter", "Torres",   "Urban",    "Virtanen", "Weber",    "\xC5str\xF6m"};
// 12 makes times 10 kinds give 120 products, inserted make by make.
const std::array<const char*, 10> ProductKinds{"Coffee beans", "Green tea", "Olive oil", "Honey",
                                               "Chocolate",    "Pasta",     "Rice",      "Jam",
                                               "Mustard",      "Cheese"};
const std::array<const char*, 12> ProductMakes{"Alpine",  "Baltic",      "Cretan",   "Danube",
                                               "Flemish", "Galician",    "Highland", "Ligurian",
                                               "Nordic",  "P\xE9rigord", "Tuscan",   "Umbrian"};

using TConnection = std::unique_ptr<TDriverConnection>;
using TStatement = std::unique_ptr<TDriverStatement>;

void Run(TDriverConnection& Connection, const std::string& Sql) {
  const TStatement Statement = Connection.Prepare(Sql);
  while (Statement->Step()) {
  }
}

// Does the statement with its bindings, ready to be bound again.
void Insert(TDriverStatement& Statement) {
  Statement.Step();
  Statement.Reset();
}

// Takes Windows-1252 text and binds it as UTF-8.
void BindText(TDriverStatement& Statement, int Index, const std::string& Ansi) {
  Statement.BindText(Index, AnsiToUtf8(Ansi));
}

void InsertCountries(TDriverConnection& Connection, const std::string& IsoCodesFolder) {
  const TStatement Statement = Connection.Prepare("INSERT INTO Country VALUES (?, ?)");
  for (const TCountry& Country : ReadCountries(IsoCodesFolder + "/iso_3166-1.json")) {
    // Country codes and names go through BindText, as Windows-1252 text.
    BindText(*Statement, 1, Country.Code);
    BindText(*Statement, 2, Country.Name);
    Insert(*Statement);
  }
}

// Returns the subdivisions whose names Windows-1252 can show whole, for customers to live in.
std::vector<TSubdivision> InsertSubdivisions(TDriverConnection& Connection,
                                             const std::string& IsoCodesFolder) {
  const TStatement Statement = Connection.Prepare("INSERT INTO Subdivision VALUES (?, ?, ?, ?)");
  std::vector<TSubdivision> Homes;
  for (TSubdivision& Subdivision : ReadSubdivisions(IsoCodesFolder + "/iso_3166-2.json")) {
    BindText(*Statement, 1, Subdivision.Code);
    BindText(*Statement, 2, Subdivision.Country);
    // Subdivision names and types are bound as they are, as UTF-8. The codes above go through
    // BindText.
    Statement->BindText(3, Subdivision.Name);
    Statement->BindText(4, Subdivision.Type);
    Insert(*Statement);
    // A name comes back unchanged from Windows-1252 only if every character in it exists there.
    // Other subdivisions are still inserted, but no customer is placed in them.
    if (AnsiToUtf8(Utf8ToAnsi(Subdivision.Name)) == Subdivision.Name)
      Homes.push_back(std::move(Subdivision));
  }
  // InsertCustomers picks a home with Random() % Homes.size(), which needs at least one home.
  if (Homes.empty()) throw Exception("no subdivision in the iso-codes list has a name to show");
  return Homes;
}

template <class T, size_t N>
const T& Pick(std::mt19937& Random, const std::array<T, N>& List) {
  // The index is the draw modulo N, so a draw of 50 over 24 names gives index 2.
  return List[Random() % N];
}

// Customers live in a subdivision picked at random; every eighth is a VIP and every third has a
// picture.
void InsertCustomers(TDriverConnection& Connection, const std::vector<TSubdivision>& Homes,
                     std::mt19937& Random) {
  const TStatement Statement = Connection.Prepare(
      "INSERT INTO Customer (Name, Country, Subdivision, Vip, Picture) VALUES (?, ?, ?, ?, ?)");
  // Id is not bound. In the new, empty table SQLite assigns rowids 1, 2, 3 and so on, so the
  // loop's Id matches each row's key.
  for (int Id = 1; Id <= CustomerCount; ++Id) {
    const std::string Name = std::string(Pick(Random, FirstNames)) + " " + Pick(Random, LastNames);
    const TSubdivision& Home = Homes[Random() % Homes.size()];
    BindText(*Statement, 1, Name);
    BindText(*Statement, 2, Home.Country);
    BindText(*Statement, 3, Home.Code);
    // Ids 1, 9, 17 and so on are VIPs: 625 of the 5000.
    Statement->BindInteger(4, Id % 8 == 1);
    // Ids 1, 4, 7 and so on get a picture: 1667 of the 5000. Only those rows draw an extra random
    // number.
    if (Id % 3 == 1)
      Statement->BindBlob(5, DrawCustomerPicture(Name, Random()));
    else
      Statement->BindNull(5);
    Insert(*Statement);
  }
}

int InsertProducts(TDriverConnection& Connection, std::mt19937& Random) {
  const TStatement Statement = Connection.Prepare(
      "INSERT INTO Product (Name, Price, Discontinued, Picture) "
      "VALUES (?, ?, ?, ?)");
  int Count = 0;
  for (const char* Make : ProductMakes)
    for (const char* Kind : ProductKinds) {
      BindText(*Statement, 1, std::string(Make) + " " + Kind);
      // 150 + r % 4850 lies in 150..4999 cents, so prices run from 1.50 to 49.99.
      Statement->BindReal(2, double(150 + Random() % 4850) / 100);
      Statement->BindInteger(3, Random() % 10 == 0);
      Statement->BindBlob(4, DrawProductPicture(Make, Kind, Random()));
      Insert(*Statement);
      ++Count;
    }
  // The count is 120, and order lines draw product ids from 1 to this count.
  return Count;
}

// Lines of the last weeks are still on their way; older ones are all invoiced.
const char* StatusOf(int Line, std::mt19937& Random) {
  // Only the last 2% of lines, from 980000 on, get a random status. All earlier lines get the last
  // status in the list, and only recent lines use a random draw.
  const bool Recent = Line >= OrderLineCount - OrderLineCount / 50;
  return OrderStatuses[Recent ? Random() % OrderStatuses.size() : OrderStatuses.size() - 1];
}

// The order lines come in date order over the years, a customer and a product at random each.
void InsertOrderLines(TDriverConnection& Connection, int ProductCount, std::mt19937& Random) {
  const TStatement Statement = Connection.Prepare(
      "INSERT INTO OrderLine (Customer, Product, Quantity, OrderDate, Status) "
      "VALUES (?, ?, ?, ?, ?)");
  const TDateTime First = EncodeDate(FirstOrderYear, 1, 1);
  // Five years starting 2020, two of them leap years, give 1827 days.
  const double Days = EncodeDate(FirstOrderYear + OrderYears, 1, 1) - First;
  std::string Date;
  for (int Line = 0; Line < OrderLineCount; ++Line) {
    FormatIsoDate(ftDate, First + int(Days * Line / OrderLineCount), Date);
    Statement->BindInteger(1, 1 + Random() % CustomerCount);
    Statement->BindInteger(2, 1 + Random() % uint32_t(ProductCount));
    // Quantities run from 1 to 12, inside the table's CHECK (Quantity > 0).
    Statement->BindInteger(3, 1 + Random() % 12);
    Statement->BindText(4, Date);
    Statement->BindText(5, StatusOf(Line, Random));
    Insert(*Statement);
  }
}

void FillDatabase(TDriverConnection& Connection, const std::string& IsoCodesFolder) {
  for (const char* Sql : Schema) Run(Connection, Sql);
  Run(Connection, "PRAGMA user_version = " + std::to_string(SampleVersion));
  // The fixed seed, together with the fixed order of the insert calls below, makes every build
  // draw the same numbers.
  std::mt19937 Random(16);
  Connection.Begin(true);
  InsertCountries(Connection, IsoCodesFolder);
  // Subdivisions are inserted before customers, because the customers choose their homes from the
  // subdivisions that InsertSubdivisions returns.
  InsertCustomers(Connection, InsertSubdivisions(Connection, IsoCodesFolder), Random);
  InsertOrderLines(Connection, InsertProducts(Connection, Random), Random);
  Connection.Commit();
}

int64_t VersionOf(const std::string& Path) {
  const TConnection Connection = SqliteDriver().Open(Path, omReadOnly);
  const TStatement Version = Connection->Prepare("PRAGMA user_version");
  return Version->Step() ? Version->ColumnInteger(0) : 0;
}

}  // namespace

std::string SampleDatabasePath() {
  // On Linux this path names the running executable, resolved through links.
  return (std::filesystem::canonical("/proc/self/exe").parent_path() / "sample.db").string();
}

bool MakeSampleDatabase(const std::string& Path, const std::string& IsoCodesFolder) {
  // An existing file with the current version is kept, and the function returns false.
  if (std::filesystem::exists(Path) && VersionOf(Path) == SampleVersion) return false;
  const std::string Part = Path + ".part";
  // Deletes a .part file that an interrupted run left behind.
  std::filesystem::remove(Part);
  // The connection is a temporary that is destroyed at the end of this statement, so the file is
  // closed before it is renamed.
  FillDatabase(*SqliteDriver().Open(Part, omCreate), IsoCodesFolder);
  std::filesystem::rename(Part, Path);
  return true;
}

std::unique_ptr<TTable> SampleTable(const std::string& File, const std::string& Name,
                                    const std::string& Key) {
  // With no owner, the returned unique_ptr alone owns the table.
  auto Table = std::make_unique<TTable>(nullptr);
  Table->SetDatabaseName(File);
  Table->SetTableName(Name);
  Table->SetIndexFieldNames(Key);
  return Table;
}

std::unique_ptr<TDataSource> SourceOf(TDataSet* DataSet) {
  auto Source = std::make_unique<TDataSource>(nullptr);
  Source->SetDataSet(DataSet);
  return Source;
}

std::string TourCopy(const std::string& SampleFile, const std::string& Name) {
  const std::string File = (std::filesystem::path(SampleFile).parent_path() / Name).string();
  // Overwriting an earlier copy lets each tour start from the sample data.
  std::filesystem::copy_file(SampleFile, File, std::filesystem::copy_options::overwrite_existing);
  return File;
}
