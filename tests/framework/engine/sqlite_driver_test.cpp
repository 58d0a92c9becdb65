/*
 * Tests the SQLite driver through the engine fixture. Each test builds a database file with
 * Create, or opens one with SqliteDriver().Open, and checks what the driver reports: open
 * failures, table and index schemas, the conversion of names and texts, blob reads in pieces,
 * constraint error codes and messages, and locking between two connections. Failures are caught as
 * EDBEngineError, and its ErrorCode, Message and Errors entries are compared against DBIERR
 * constants and the file, table or column names the test used.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/engine/driver.h"
#include "framework/engine/engine_errors.h"
#include "framework/rtl/exceptions.h"
#include "tests/framework/engine/engine_fixture.h"

namespace framework::test {
namespace {

using SqliteDriverTest = EngineTest;

// The engine error an open raises, with the file it names.
EDBEngineError OpenError(const std::string& Path, TOpenMode Mode) {
  // The error that Open raises is caught and returned so the test can inspect its fields. If Open
  // succeeds, the connection is discarded and a DBIERR_NONE error comes back instead, so the
  // caller's code check fails rather than the test crashing.
  try {
    SqliteDriver().Open(Path, Mode);
  } catch (const EDBEngineError& E) {
    return E;
  }
  return EDBEngineError(DBIERR_NONE, "opened");
}

TEST_F(SqliteDriverTest, FilesThatCannotBeOpenedRaiseNamingTheFileAndTheCause) {
  // The text runs past a hundred bytes, the header size the note itself mentions, so the open
  // fails on the file's content.
  std::ofstream(PathOf("notes.txt")) << "This is no database, only a note of some length. "
                                        "SQLite reads its first hundred bytes as a header.\n";
  const EDBEngineError NotADatabase = OpenError(PathOf("notes.txt"), omReadWrite);
  EXPECT_EQ(NotADatabase.ErrorCode(), DBIERR_NOTADATABASE);
  EXPECT_NE(NotADatabase.Message().find("notes.txt"), std::string::npos);
  // ASSERT stops the test here when there are not two entries, so the Errors(1) access below never
  // goes out of range.
  ASSERT_EQ(NotADatabase.ErrorCount(), 2);
  EXPECT_NE(NotADatabase.Errors(1).NativeError, 0) << "the driver's own code";

  // Both modes must fail on a missing file with DBIERR_OPENFAILED. The exists check after the loop
  // shows that the read-write open did not create the file.
  for (const TOpenMode Mode : {omReadOnly, omReadWrite}) {
    const EDBEngineError Missing = OpenError(PathOf("missing.db"), Mode);
    EXPECT_EQ(Missing.ErrorCode(), DBIERR_OPENFAILED);
    EXPECT_NE(Missing.Message().find("missing.db"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(PathOf("missing.db"))) << "nothing made on the way";
}

TEST_F(SqliteDriverTest, TheSchemaGivesColumnsTypesKeysAndEveryIndexWithItsCollation) {
  // The schema mixes cases the reader must sort out: a declared nocase collation, an index with a
  // collation and a direction per column, a unique index, an expression index and a partial index
  // that must both be left out, a quoted table name with a space and a two-column key, and a
  // WITHOUT ROWID table.
  auto Db = Create("shop.db",
                   "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(40) NOT NULL, "
                   "City VARCHAR(30) COLLATE nocase, Born DATE, Photo BLOB, Notes TEXT);"
                   "CREATE INDEX ByName ON Customer (Name COLLATE NOCASE, Born DESC);"
                   "CREATE UNIQUE INDEX ByCity ON Customer (City);"
                   "CREATE INDEX ByLength ON Customer (length(Name));"
                   "CREATE INDEX Recent ON Customer (Born) WHERE Born > '2000-01-01';"
                   "CREATE TABLE \"Order Line\" (\"Order\" INTEGER, Line INTEGER, Item TEXT, "
                   "PRIMARY KEY (\"Order\", Line));"
                   "CREATE TABLE Code (Code TEXT PRIMARY KEY, Name TEXT) WITHOUT ROWID");
  // The tables were created as Customer, Order Line, Code, and they come back in sorted order with
  // the quotes removed.
  EXPECT_EQ(Db->TableNames(), (std::vector<std::string>{"Code", "Customer", "Order Line"}));

  const TTableSchema Customer = Db->ReadSchema("Customer");
  EXPECT_TRUE(Customer.HasRowid);
  ASSERT_EQ(Customer.Columns.size(), 6u);
  // Columns keep their declaration order, so index 1 is Name, and VARCHAR(40) maps to ftString
  // with Size 40.
  EXPECT_EQ(Customer.Columns[1].Name, "Name");
  EXPECT_EQ(Customer.Columns[1].Type.Type, ftString);
  EXPECT_EQ(Customer.Columns[1].Type.Size, 40);
  EXPECT_TRUE(Customer.Columns[1].NotNull);
  // FindColumn matches names regardless of case: "born" finds Born and "PHOTO" finds Photo.
  EXPECT_EQ(Customer.FindColumn("born")->Type.Type, ftDate);
  EXPECT_EQ(Customer.FindColumn("PHOTO")->Type.Type, ftBlob);
  // The declared lower-case nocase comes back upper-cased, and a column with no declared collation
  // reports BINARY.
  EXPECT_EQ(Customer.FindColumn("City")->Collation, "NOCASE");
  EXPECT_EQ(Customer.FindColumn("Name")->Collation, "BINARY");

  // In a rowid table whose INTEGER PRIMARY KEY is Id, the primary index carries the key column's
  // name.
  const TIndexSchema* Primary = Customer.PrimaryIndex();
  ASSERT_TRUE(Primary) << "the record identity's own key";
  EXPECT_EQ(Primary->Name, "Id");
  const TIndexSchema* ByName = Customer.FindIndex("ByName");
  ASSERT_TRUE(ByName);
  ASSERT_EQ(ByName->Columns.size(), 2u);
  // Each index column keeps its own collation and direction: Name is NOCASE and ascending, Born is
  // BINARY and descending.
  EXPECT_EQ(ByName->Columns[0].Collation, "NOCASE");
  EXPECT_FALSE(ByName->Columns[0].Descending);
  EXPECT_EQ(ByName->Columns[1].Collation, "BINARY");
  EXPECT_TRUE(ByName->Columns[1].Descending);
  EXPECT_FALSE(ByName->Unique);
  EXPECT_TRUE(Customer.FindIndex("ByCity")->Unique);
  // FindIndex returns null for both indexes that the reader leaves out.
  EXPECT_FALSE(Customer.FindIndex("ByLength")) << "an index over an expression orders no cursor";
  EXPECT_FALSE(Customer.FindIndex("Recent")) << "a partial index holds not every record";

  const TTableSchema Lines = Db->ReadSchema("Order Line");
  const TIndexSchema* Key = Lines.PrimaryIndex();
  ASSERT_TRUE(Key);
  ASSERT_EQ(Key->Columns.size(), 2u);
  // A composite key keeps the order of its PRIMARY KEY clause, and the quoted column name "Order"
  // comes back without quotes.
  EXPECT_EQ(Key->Columns[0].Column, "Order");
  EXPECT_EQ(Key->Columns[1].Column, "Line");
  EXPECT_TRUE(Key->Unique);

  EXPECT_FALSE(Db->ReadSchema("Code").HasRowid);
  // Reading a table that does not exist must raise DBIERR_TABLENOTFOUND with a message naming the
  // table. FAIL fires only if ReadSchema returns.
  try {
    Db->ReadSchema("Supplier");
    FAIL() << "a missing table was read";
  } catch (const EDBEngineError& E) {
    EXPECT_EQ(E.ErrorCode(), DBIERR_TABLENOTFOUND);
    EXPECT_NE(E.Message().find("Supplier"), std::string::npos);
  }
}

TEST_F(SqliteDriverTest, TextsCrossAsTheyAreStoredAndNamesInTheCodePage) {
  // The SQL writes the table and column names as multi-byte sequences. TableNames and ReadSchema
  // must return each of those sequences as a single byte.
  auto Db = Create("names.db",
                   "CREATE TABLE \"Caf\xC3\xA9\" (\"Gr\xC3\xB6\xC3\x9F"
                   "e\" TEXT)");
  EXPECT_EQ(Db->TableNames(), std::vector<std::string>{"Caf\xE9"});
  EXPECT_EQ(Db->ReadSchema("Caf\xE9").Columns.at(0).Name,
            "Gr\xF6\xDF"
            "e");
  auto Insert = Db->Prepare("INSERT INTO \"Caf\xC3\xA9\" VALUES (?)");
  // The bound value must be read back byte for byte, so column data is not converted the way names
  // are.
  Insert->BindText(1, "\xE2\x82\xAC 5");
  // Step returns false when the statement gives no row. Writes is true for the insert and false
  // for the select.
  EXPECT_FALSE(Insert->Step());
  EXPECT_TRUE(Insert->Writes());
  auto Select = Db->Prepare("SELECT * FROM \"Caf\xC3\xA9\"");
  ASSERT_TRUE(Select->Step());
  EXPECT_EQ(Select->ColumnKind(0), vkText);
  EXPECT_EQ(Select->ColumnBytes(0), "\xE2\x82\xAC 5");
  EXPECT_FALSE(Select->Writes());
}

TEST_F(SqliteDriverTest, BlobsAreReadInPiecesWithoutLoadingThem) {
  auto Db = Create("blobs.db", "CREATE TABLE Picture (Id INTEGER PRIMARY KEY, Data BLOB)");
  // Each byte is char(I * 7) truncated to 8 bits, so a read at a wrong offset compares unequal.
  // For example, byte 69900 holds 489300 mod 256 = 84.
  std::string Bytes(70000, '\0');
  for (size_t I = 0; I < Bytes.size(); ++I) Bytes[I] = char(I * 7);
  auto Insert = Db->Prepare("INSERT INTO Picture (Id, Data) VALUES (5, ?)");
  Insert->BindBlob(1, Bytes);
  Insert->Step();
  // OpenBlob addresses the value by table, column and rowid, here the Id 5 used in the insert.
  auto Blob = Db->OpenBlob("Picture", "Data", 5);
  EXPECT_EQ(Blob->Size(), 70000u);
  std::string Piece(100, '\0');
  // The read covers bytes 69900 to 70000 and ends exactly at Size, so it succeeds.
  Blob->Read(69900, 100, Piece.data());
  EXPECT_EQ(Piece, Bytes.substr(69900));
  // A read from 69950 of 100 bytes would end at 70050, past the 70000 bytes stored. Rowid 6 was
  // never inserted.
  EXPECT_THROW(Blob->Read(69950, 100, Piece.data()), EDBEngineError) << "past the end";
  EXPECT_THROW(Db->OpenBlob("Picture", "Data", 6), EDBEngineError) << "no such record";
}

TEST_F(SqliteDriverTest, ConstraintsAndStatementsFailWithTheirOwnCodes) {
  // Code is both NOT NULL and UNIQUE, so a duplicate value and a null fail on different
  // constraints.
  auto Db = Create("keys.db", "CREATE TABLE Item (Code TEXT NOT NULL UNIQUE, Price REAL)");
  Run(*Db, "INSERT INTO Item VALUES ('A', 1)");
  // CodeOf returns the code of the error Run raised, or DBIERR_NONE as an int when the statement
  // succeeds. Either result can then be checked with one EXPECT_EQ.
  const auto CodeOf = [&](const std::string& Sql) {
    try {
      Run(*Db, Sql);
    } catch (const EDBEngineError& E) {
      return E.ErrorCode();
    }
    return int(DBIERR_NONE);
  };
  // A duplicate 'A' maps to DBIERR_KEYVIOL, a null Code to DBIERR_REQUIREDFIELD, and an unknown
  // column in a query to DBIERR_SQL.
  EXPECT_EQ(CodeOf("INSERT INTO Item VALUES ('A', 2)"), DBIERR_KEYVIOL);
  EXPECT_EQ(CodeOf("INSERT INTO Item VALUES (NULL, 2)"), DBIERR_REQUIREDFIELD);
  EXPECT_EQ(CodeOf("SELECT Nothing FROM Item"), DBIERR_SQL);
  // A count of 1 is the single row inserted before the failing statements.
  auto Count = Db->Prepare("SELECT count(*) FROM Item");
  ASSERT_TRUE(Count->Step());
  EXPECT_EQ(Count->ColumnInteger(0), 1) << "the failed inserts left nothing";
}

// The message the user reads says which constraint failed: a trigger's own text (in the code
// page), a CHECK's name, the column of a key; the code stays the engine's.
TEST_F(SqliteDriverTest, AFailedConstraintCarriesItsOwnMessageBesideItsCode) {
  // Row 'A' has Paid 1, so the trigger's WHEN old.Paid condition holds for any update of its
  // Price.
  auto Db = Create("rules.db",
                   "CREATE TABLE Item (Code TEXT NOT NULL UNIQUE, Price REAL "
                   "CONSTRAINT PricePositive CHECK (Price > 0), Paid INTEGER);"
                   "INSERT INTO Item VALUES ('A', 1, 1)");
  // Prepare followed by Step runs the CREATE TRIGGER. The RAISE text holds a multi-byte sequence
  // that the first case expects back as one byte.
  Db->Prepare(
        "CREATE TRIGGER Settled BEFORE UPDATE OF Price ON Item WHEN old.Paid "
        "BEGIN SELECT RAISE(ABORT, 'Settled items stay, caf\xC3\xA9 included'); END")
      ->Step();
  struct TCase {
    const char* Sql;
    DBIResult Code;
    const char* Says;
  };
  // Each case gives the statement, the expected code and a text the message must contain: the
  // trigger's RAISE text, the CHECK's name, or Item.Code for the unique and not-null failures.
  const TCase Cases[] = {
      {"UPDATE Item SET Price = 2", DBIERR_CONSTRAINT, "Settled items stay, caf\xE9 included"},
      {"INSERT INTO Item VALUES ('B', -1, 0)", DBIERR_CONSTRAINT, "PricePositive"},
      {"INSERT INTO Item VALUES ('A', 2, 0)", DBIERR_KEYVIOL, "Item.Code"},
      {"INSERT INTO Item VALUES (NULL, 2, 0)", DBIERR_REQUIREDFIELD, "Item.Code"},
  };
  for (const TCase& Case : Cases) {
    // SCOPED_TRACE attaches the SQL to any failure in this iteration, which shows which case
    // failed.
    SCOPED_TRACE(Case.Sql);
    try {
      Run(*Db, Case.Sql);
      ADD_FAILURE() << "no constraint failed";
    } catch (const EDBEngineError& E) {
      EXPECT_EQ(E.ErrorCode(), Case.Code);
      // rfind from position 0 returns 0 only when the message begins with the code's DbiErrorText
      // followed by ": ".
      EXPECT_EQ(E.Message().rfind(DbiErrorText(Case.Code) + ": ", 0), 0u) << E.Message();
      EXPECT_NE(E.Message().find(Case.Says), std::string::npos) << E.Message();
      EXPECT_NE(E.Message().find("rules.db"), std::string::npos) << E.Message();
    }
  }
}

TEST_F(SqliteDriverTest, ASecondWriterGetsLockedAfterABoundedWaitAndAReaderOnlyFile) {
  // The two connections are opened separately on the same file.
  auto First = Create("two.db", "CREATE TABLE T (X INTEGER)");
  auto Second = SqliteDriver().Open(PathOf("two.db"), omReadWrite);
  // The first connection holds a write transaction with an uncommitted insert. The second
  // connection's Begin(true) must therefore raise DBIERR_DATABASELOCKED instead of blocking.
  First->Begin(true);
  Run(*First, "INSERT INTO T VALUES (1)");
  try {
    Second->Begin(true);
    FAIL() << "two writers at once";
  } catch (const EDBEngineError& E) {
    EXPECT_EQ(E.ErrorCode(), DBIERR_DATABASELOCKED);
  }
  // The rollback ends the first connection's transaction, so the second connection can now begin
  // and commit.
  First->Rollback();
  EXPECT_FALSE(First->InTransaction());
  Second->Begin(true);
  Second->Commit();

  // A connection opened with omReadOnly must refuse an insert with DBIERR_READONLY.
  auto Reader = SqliteDriver().Open(PathOf("two.db"), omReadOnly);
  try {
    Run(*Reader, "INSERT INTO T VALUES (2)");
    FAIL() << "a read-only connection wrote";
  } catch (const EDBEngineError& E) {
    EXPECT_EQ(E.ErrorCode(), DBIERR_READONLY);
  }
}

}  // namespace
}  // namespace framework::test
