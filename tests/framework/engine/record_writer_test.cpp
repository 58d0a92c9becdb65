/*
 * TRecordWriter turns record buffers into inserts, updates and deletes on one table. TShop opens
 * an engine database, takes its layout from the cursor schema, and builds a writer over them and a
 * held-blob store. The fixture keeps a separate plain connection to the same file. Through it the
 * tests dump every stored value quoted, read a record as a cursor would load it, and make changes
 * as another user. Fault injection counts and fails each call the writer makes through the driver
 * seam. Each failed write must leave both the file and the caller's buffers untouched.
 */
#include "framework/engine/record_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/engine/database.h"
#include "framework/engine/engine_cursor.h"
#include "framework/engine/engine_errors.h"
#include "framework/engine/fault_injection.h"
#include "framework/engine/held_blobs.h"
#include "framework/engine/record_layout.h"
#include "framework/engine/record_locks.h"
#include "framework/rtl/exceptions.h"
#include "tests/framework/engine/engine_fixture.h"

namespace framework::test {
namespace {

// Also used to restore the table to its seeded state between cases.
const std::string Rows =
    "INSERT INTO Customer VALUES (1, 'Ann', 'oslo', 10.5, x'0102');"
    "INSERT INTO Customer VALUES (2, 'Bob', NULL, NULL, NULL)";
// Id INTEGER PRIMARY KEY aliases the rowid, Name's NOT NULL UNIQUE drives the constraint test, and
// City's NOCASE collation matters in the conflict test.
const std::string Seed =
    "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(20) NOT NULL UNIQUE, "
    "City VARCHAR(20) COLLATE NOCASE, Balance FLOAT, Notes BLOB);" +
    Rows;

// An engine database over a file made from Seed, with a writer for its table.
class TShop {
 public:
  // Members are built in declaration order, and Writer keeps Db, Layout and Held, so those three
  // must be declared above it. The destructor body closes Db before the members themselves are
  // destroyed.
  explicit TShop(const std::string& Path)
      : Db(OpenDatabase(Path)),
        Layout(Db.CursorSchema("Customer")),
        Writer(Db, "Customer", Layout, Held) {}
  ~TShop() { CloseDatabase(Db); }

  TEngineDatabase& Db;
  TRecordLayout Layout;
  THeldBlobs Held;
  TRecordWriter Writer;
};

class RecordWriterTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Plain is a second connection, separate from the engine database's own.
    Plain = Create("shop.db", Seed);
    Shop = std::make_unique<TShop>(PathOf("shop.db"));
  }
  void TearDown() override {
    // The shop is destroyed before the base tear-down, so the engine database is closed first.
    Shop.reset();
    EngineTest::TearDown();
  }

  // The table as plain SQLite sees it, every stored value quoted.
  static std::string Dump(TDriverConnection& Connection) {
    // Every value is comma-terminated and each row ends in a newline, for example
    // "2,2,'Bob',NULL,NULL,NULL,\n".
    auto Rows = Connection.Prepare(
        "SELECT quote(rowid), quote(Id), quote(Name), quote(City), quote(Balance), quote(Notes) "
        "FROM Customer ORDER BY rowid");
    std::string Text;
    while (Rows->Step()) {
      for (int I = 0; I < Rows->ColumnCount(); ++I) Text += Rows->ColumnBytes(I) + ",";
      Text += "\n";
    }
    return Text;
  }
  std::string Dump() { return Dump(*Plain); }

  // Record Rowid as a cursor reads it.
  std::string Read(int64_t Rowid) const {
    // The columns are selected in field order with rowid last, as LoadRow expects.
    auto Row = Plain->Prepare(
        "SELECT Id, Name, City, Balance, Notes, rowid FROM Customer WHERE rowid = ?");
    Row->BindInteger(1, Rowid);
    EXPECT_TRUE(Row->Step());
    // The buffer starts zeroed, like NewRecord's, so byte-for-byte comparisons with built records
    // hold.
    std::string RecBuf(size_t(Shop->Layout.RecordSize()), '\0');
    Shop->Layout.LoadRow(*Row, 0, RecBuf.data(), "Customer");
    return RecBuf;
  }

  // Sets a string field (FieldNo 2 or 3), or nulls it.
  void SetText(std::string& RecBuf, int FieldNo, const char* Text) const {
    Shop->Layout.SetField(RecBuf.data(), FieldNo, Text);
  }
  void SetBalance(std::string& RecBuf, std::optional<double> Value) const {
    // nullopt becomes nullptr, which nulls the field.
    Shop->Layout.SetField(RecBuf.data(), 4, Value ? &*Value : nullptr);
  }
  std::string NewRecord(const char* Name) const {
    // A zeroed buffer has every field null and rowid 0; only Name is set, so Id is left for SQLite
    // to assign.
    std::string RecBuf(size_t(Shop->Layout.RecordSize()), '\0');
    SetText(RecBuf, 2, Name);
    return RecBuf;
  }

  // DBIERR_NONE means nothing was thrown; the message is copied only when asked for.
  static DBIResult CodeOf(const std::function<void()>& Write, std::string* Message = nullptr) {
    try {
      Write();
    } catch (const EDBEngineError& Error) {
      if (Message) *Message = Error.Message();
      return DBIResult(Error.ErrorCode());
    }
    return DBIERR_NONE;
  }

  std::unique_ptr<TDriverConnection> Plain;
  std::unique_ptr<TShop> Shop;
};

TEST_F(RecordWriterTest, InsertModifyAndDeleteRoundTripWithNullsStayingNull) {
  std::string Fresh = NewRecord("Cid");
  SetBalance(Fresh, 0.25);
  // Insert returns the new rowid and writes it into the buffer; the null Id takes the same value,
  // 3.
  EXPECT_EQ(Shop->Writer.Insert(Fresh.data()), 3);
  EXPECT_EQ(Shop->Layout.Rowid(Fresh.data()), 3);
  EXPECT_EQ(Dump(),
            "1,1,'Ann','oslo',10.5,X'0102',\n2,2,'Bob',NULL,NULL,NULL,\n"
            "3,3,'Cid',NULL,0.25,NULL,\n");

  const std::string Original = Read(3);
  std::string Changed = Original;
  SetText(Changed, 3, "Bergen");
  SetBalance(Changed, std::nullopt);
  // Modify receives both the image read earlier and the changed one.
  Shop->Writer.Modify(Original.data(), Changed.data());
  EXPECT_EQ(Read(3), Changed);
  EXPECT_NE(Dump().find("3,3,'Cid','Bergen',NULL,NULL,"), std::string::npos);

  Shop->Writer.Delete(Read(1).data());
  EXPECT_EQ(Dump(), "2,2,'Bob',NULL,NULL,NULL,\n3,3,'Cid','Bergen',NULL,NULL,\n");
}

// When both images are equal, no transaction is begun and no statement is prepared.
TEST_F(RecordWriterTest, AModifyWithNothingChangedRunsNoStatement) {
  const std::string Original = Read(1);
  Shop->Writer.Modify(Original.data(), Original.data());
  EXPECT_EQ(TFaultInjection::Calls(foBegin), 0);
  EXPECT_EQ(TFaultInjection::Calls(foPrepare), 0);
}

// A stored character the code page lacks reads as '?': the record can still be changed, and the
// field nobody changed keeps what was stored.
TEST_F(RecordWriterTest, AFieldReadLossilyIsNeitherRefusedNorRewritten) {
  // The engine reads this stored text lossily in the code page.
  Run(*Plain, "UPDATE Customer SET City = 'Łódź' WHERE rowid = 1");
  const std::string Original = Read(1);
  std::string Changed = Original;
  SetBalance(Changed, 11);
  Shop->Writer.Modify(Original.data(), Changed.data());
  // The unchanged City keeps its stored text, and 11 is stored as 11.0 in the FLOAT column.
  EXPECT_NE(Dump().find("1,1,'Ann','Łódź',11.0,X'0102',"), std::string::npos);
}

TEST_F(RecordWriterTest, AnInsertBreakingAConstraintRaisesItsCodeAndWritesNothing) {
  const std::string Before = Dump();
  struct TCase {
    const char* Name;
    DBIResult Code;
  };
  // "Ann" duplicates a unique Name, giving a key violation; a null Name breaks NOT NULL, giving a
  // required-field error.
  for (const TCase& Case : {TCase{"Ann", DBIERR_KEYVIOL}, TCase{nullptr, DBIERR_REQUIREDFIELD}}) {
    std::string Fresh = NewRecord(Case.Name);
    const std::string Given = Fresh;
    EXPECT_EQ(CodeOf([&] { Shop->Writer.Insert(Fresh.data()); }), Case.Code);
    // A failed insert writes no rowid into the buffer.
    EXPECT_EQ(Fresh, Given) << "no identity set";
    EXPECT_EQ(Dump(), Before);
    // The failed insert leaves no transaction open.
    EXPECT_FALSE(Shop->Db.Connection().InTransaction());
  }
}

// Another connection changed or deleted the record after it was read: no write overwrites it.
TEST_F(RecordWriterTest, ARecordChangedByAnotherUserIsNeverOverwritten) {
  struct TCase {
    const char* OtherSql;
    bool Delete;
  };
  // Even a change only in City's case counts, so the check compares stored values exactly rather
  // than by the column's collation.
  const TCase Cases[] = {
      {"UPDATE Customer SET City = 'Bergen' WHERE rowid = 1", false},
      {"UPDATE Customer SET City = 'OSLO' WHERE rowid = 1", false},
      {"UPDATE Customer SET Balance = 12 WHERE rowid = 1", false},
      {"DELETE FROM Customer WHERE rowid = 1", false},
      {"UPDATE Customer SET Name = 'Anne' WHERE rowid = 1", true},
      {"DELETE FROM Customer WHERE rowid = 1", true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.OtherSql + std::string(Case.Delete ? " then delete" : " then modify"));
    // Each case starts from the seeded rows.
    Run(*Plain, "DELETE FROM Customer;" + Rows);
    // Original is read before the other user's change, so it is stale by the time it is written.
    const std::string Original = Read(1);
    std::string Changed = Original;
    SetText(Changed, 3, "Trondheim");
    Run(*Plain, Case.OtherSql);
    const std::string Theirs = Dump();
    std::string Message;
    EXPECT_EQ(CodeOf(
                  [&] {
                    if (Case.Delete)
                      Shop->Writer.Delete(Original.data());
                    else
                      Shop->Writer.Modify(Original.data(), Changed.data());
                  },
                  &Message),
              DBIERR_RECORDCHANGED);
    EXPECT_NE(Message.find("Record changed by another user: record 1 in table 'Customer'"),
              std::string::npos)
        << Message;
    // The table stays exactly as the other user left it.
    EXPECT_EQ(Dump(), Theirs);
  }
}

TEST_F(RecordWriterTest, AnotherConnectionHoldingTheWriteLockMakesAWriteFailLockedNotHang) {
  auto Other = SqliteDriver().Open(PathOf("shop.db"), omReadWrite);
  // The other connection starts a write transaction and holds the lock until its Rollback.
  Other->Begin(true);
  std::string Fresh = NewRecord("Cid");
  // The insert fails at once with DBIERR_DATABASELOCKED instead of waiting, and the buffer's rowid
  // stays 0.
  EXPECT_EQ(CodeOf([&] { Shop->Writer.Insert(Fresh.data()); }), DBIERR_DATABASELOCKED);
  EXPECT_EQ(Shop->Layout.Rowid(Fresh.data()), 0);
  Other->Rollback();
  EXPECT_EQ(Shop->Writer.Insert(Fresh.data()), 3);
}

// Each write made to fail at each call it makes of the seam leaves the file and the buffers as
// they were; the same write then succeeds.
TEST_F(RecordWriterTest, AWriteFailingAtAnyCallLeavesFileAndBuffersAsTheyWere) {
  struct TBuffers {
    std::string Original, Changed, Fresh;
  };
  struct TCase {
    const char* Name;
    std::function<void(TShop&, TBuffers&)> Write;
  };
  const TCase Cases[] = {
      {"insert", [](TShop& S, TBuffers& B) { S.Writer.Insert(B.Fresh.data()); }},
      {"modify",
       [](TShop& S, TBuffers& B) { S.Writer.Modify(B.Original.data(), B.Changed.data()); }},
      {"delete", [](TShop& S, TBuffers& B) { S.Writer.Delete(B.Original.data()); }},
  };
  // Changed renames Ann and nulls her City; Fresh inserts Cid with balance 3.
  TBuffers Given{Read(1), Read(1), NewRecord("Cid")};
  SetText(Given.Changed, 2, "Anne");
  SetText(Given.Changed, 3, nullptr);
  SetBalance(Given.Fresh, 3);
  const std::string Before = Dump();
  int File = 0;
  for (const TCase& Case : Cases) {
    // A first run without faults counts every seam call and records the expected result, After;
    // the table is then restored.
    TFaultInjection::Reset();
    TBuffers Buffers = Given;
    Case.Write(*Shop, Buffers);
    const std::string After = Dump();
    Run(*Plain, "DELETE FROM Customer;" + Rows);
    std::vector<std::pair<TFaultOp, int>> Calls;
    // Each pair is one call to fail, for example the second prepare.
    for (const TFaultOp Op : {foBegin, foPrepare, foStep, foWrite, foCommit})
      for (int Nth = 1; Nth <= TFaultInjection::Calls(Op); ++Nth) Calls.push_back({Op, Nth});
    for (const auto& [Op, Nth] : Calls) {
      SCOPED_TRACE(std::string(Case.Name) + ", op " + std::to_string(Op) + " call " +
                   std::to_string(Nth));
      // Each fault runs on a fresh file built from Seed, with its own TShop, so Before also
      // describes the copy.
      const std::string Path = PathOf(std::to_string(++File) + ".db");
      auto Copy = Create(std::to_string(File) + ".db", Seed);
      TShop Twin(Path);
      TFaultInjection::Reset();
      // Only the Nth call of Op fails, with DBIERR_IO.
      TFaultInjection::FailAt(Op, Nth, DBIERR_IO);
      Buffers = Given;
      EXPECT_EQ(CodeOf([&] { Case.Write(Twin, Buffers); }), DBIERR_IO);
      EXPECT_EQ(Dump(*Copy), Before);
      EXPECT_EQ(Buffers.Original + Buffers.Changed + Buffers.Fresh,
                Given.Original + Given.Changed + Given.Fresh);
      EXPECT_FALSE(Twin.Db.Connection().InTransaction());
      TFaultInjection::Reset();
      // With no fault set, the same buffers must give the same result as the counting run.
      Case.Write(Twin, Buffers);
      EXPECT_EQ(Dump(*Copy), After);
    }
  }
}

// Names cross to SQL once as UTF-8, and the record identity goes by a name no column takes.
TEST_F(RecordWriterTest, TablesNamedAboveAsciiWithAColumnCalledRowidAreWalkedAndWritten) {
  // The table and column names are UTF-8 above ASCII, and a user column is called rowid.
  auto Plain = Create("caf\xC3\xA9.db",
                      "CREATE TABLE \"Caf\xC3\xA9\" (\"Gr\xC3\xB6\xC3\x9F"
                      "e\" VARCHAR(10), rowid "
                      "INTEGER); INSERT INTO \"Caf\xC3\xA9\" VALUES ('S', 7), ('L', 9)");
  TEngineDatabase& Db = OpenDatabase(PathOf("caf\xC3\xA9.db"));
  {
    // The cursor is opened with the code-page form of the table name.
    TEngineCursor Cursor(Db, "Caf\xE9");
    ASSERT_TRUE(Cursor.Keyset().Last());
    EXPECT_EQ(Cursor.Keyset().Row().ColumnBytes(0), "L");
    // Column 1 holds the user's rowid column, 9, not the record's identity.
    EXPECT_EQ(Cursor.Keyset().Row().ColumnInteger(1), 9) << "the column, not the identity";
    std::vector<char> Original(size_t(Cursor.Layout().RecordSize()));
    Cursor.GetRecord(Original.data());
    std::vector<char> Changed = Original;
    Cursor.Layout().SetField(Changed.data(), 1, "XL");
    TRecordWriter& Writer = Cursor.Writer();
    // The update still finds the row, although a user column named rowid hides the built-in name.
    Writer.Modify(Original.data(), Changed.data());
    EXPECT_EQ(Scalar(*Plain,
                     "SELECT rowid FROM \"Caf\xC3\xA9\" WHERE \"Gr\xC3\xB6\xC3\x9F"
                     "e\" = 'XL'"),
              9);
    // After the modify, Changed is the record's current image, so it is the one to delete.
    Writer.Delete(Changed.data());
  }
  CloseDatabase(Db);
  EXPECT_EQ(Scalar(*Plain, "SELECT count(*) FROM \"Caf\xC3\xA9\""), 1);
}

// Locks are keyed by file, table and record, with an owner pointer. The two paths are the same
// file, and table names match regardless of case. The same owner may lock a record it already
// holds.
TEST_F(RecordWriterTest, ARecordLockedByOneOwnerIsRefusedToAnother) {
  const std::string Path = PathOf("shop.db");
  const std::string SamePath = PathOf("./shop.db");
  int First = 0, Second = 0;
  TRecordLocks::Lock(Path, "Customer", 1, &First);
  TRecordLocks::Lock(SamePath, "CUSTOMER", 1, &First);
  std::string Message;
  // The message quotes the table name as the caller gave it.
  EXPECT_EQ(CodeOf([&] { TRecordLocks::Lock(SamePath, "customer", 1, &Second); }, &Message),
            DBIERR_RECORDLOCKED);
  EXPECT_NE(Message.find("record 1 in table 'customer'"), std::string::npos) << Message;
  TRecordLocks::Lock(Path, "Customer", 2, &Second);
  // An unlock by someone other than the owner leaves the lock in place.
  TRecordLocks::Unlock(Path, "Customer", 1, &Second);
  EXPECT_EQ(CodeOf([&] { TRecordLocks::Lock(Path, "Customer", 1, &Second); }), DBIERR_RECORDLOCKED)
      << "only the owner releases";
  TRecordLocks::Unlock(Path, "Customer", 1, &First);
  TRecordLocks::Lock(Path, "Customer", 1, &Second);
  TRecordLocks::Unlock(Path, "Customer", 1, &Second);
  TRecordLocks::Unlock(Path, "Customer", 2, &Second);
}

}  // namespace
}  // namespace framework::test
