/*
 * Query result rows are served through the engine's Dbi calls as record buffers, the same way a
 * table's rows are. The fixture builds a three-row Customer file and opens it as an engine
 * database. Query wraps a TQueryCursor on that database's connection in a TEngineCursor. The tests
 * walk rows with Records(), copy each row into a buffer sized by Layout().RecordSize(), and read
 * fields back with DbiGetField and the blob calls. A query row's identity is its 1-based position
 * in the result order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/engine/database.h"
#include "framework/engine/dbi.h"
#include "framework/rtl/exceptions.h"
#include "tests/framework/engine/engine_fixture.h"

namespace framework::test {
namespace {

// Query rows served as record buffers through the engine calls, as a table's are.
class QueryRecordsTest : public EngineTest {
 protected:
  // The base SetUp must run first, because Create and OpenDatabase rely on the fixture it
  // prepares; TearDown closes the database before the base tear-down for the same reason.
  void SetUp() override {
    EngineTest::SetUp();
    Create("shop.db",
           "CREATE TABLE Customer (Name VARCHAR(20), City VARCHAR(20), Photo BLOB);"
           "INSERT INTO Customer VALUES ('Ann', 'Caf\xC3\xA9 town', x'0001'), "
           "('Bob', 'Oslo', NULL), ('Cid', 'Rome', x'FF')");
    Db = &OpenDatabase(PathOf("shop.db"));
  }
  void TearDown() override {
    CloseDatabase(*Db);
    EngineTest::TearDown();
  }

  // Each call makes a fresh cursor on the one open connection, so two cursors over the same SQL
  // move independently.
  std::unique_ptr<TEngineCursor> Query(const std::string& Sql, bool UniDirectional = false) {
    return std::make_unique<TEngineCursor>(
        *Db, std::make_unique<TQueryCursor>(Db->Connection(), Sql, UniDirectional));
  }
  // Opens the blob read-only, sizes a string to the reported size and reads it from offset 0, then
  // frees the blob; a null or empty blob reports size 0, the read is skipped and the result is
  // empty.
  static std::string Blob(hDBICur Cursor, std::vector<char>& RecBuf, uint16_t FieldNo) {
    Check(DbiOpenBlob(Cursor, RecBuf.data(), FieldNo, dbiREADONLY));
    uint32_t Size = 0;
    Check(DbiGetBlobSize(Cursor, RecBuf.data(), FieldNo, Size));
    std::string Bytes(Size, '\0');
    uint32_t Read = 0;
    if (Size) DbiGetBlob(Cursor, RecBuf.data(), FieldNo, 0, Size, Bytes.data(), Read);
    Check(DbiFreeBlob(Cursor, RecBuf.data(), FieldNo));
    return Bytes;
  }
  // Field 1 goes through a 256-byte buffer; a blank (null) field is shown as "<null>".
  static std::string Name(hDBICur Cursor, const std::vector<char>& RecBuf) {
    char Value[256] = {};
    bool Blank = true;
    Check(DbiGetField(Cursor, 1, RecBuf.data(), Value, Blank));
    return Blank ? "<null>" : Value;
  }

  TEngineDatabase* Db = nullptr;
};

// An expression's text is a memo read in the code page, whatever kind its later rows hold.
TEST_F(QueryRecordsTest, RowsBecomeRecordsWithTheirBlobsAndExpressionsReadFromTheRow) {
  // The CASE yields text, an integer or a real depending on the row, so the Info column has no
  // single kind and is served as a memo.
  auto Cursor = Query(
      "SELECT Name, Photo, CASE Name WHEN 'Ann' THEN City WHEN 'Bob' THEN 42 ELSE 2.0 END AS Info "
      "FROM Customer ORDER BY Name");
  EXPECT_EQ(Cursor->Layout().Field(3).Type, ftMemo);
  std::vector<char> RecBuf(size_t(Cursor->Layout().RecordSize()));
  std::vector<std::string> Seen;
  // Positions before the first row, so the first Next lands on row 1.
  Check(DbiSetToBegin(Cursor.get()));
  while (Cursor->Records().Next()) {
    Check(DbiGetRecord(Cursor.get(), dbiNOLOCK, RecBuf.data(), nullptr));
    // Each entry is identity, name, Info's bytes read as a blob, and Photo's length: Ann's x'0001'
    // gives 2, Bob's NULL gives 0, Cid's x'FF' gives 1.
    Seen.push_back(std::to_string(Cursor->Layout().Rowid(RecBuf.data())) + " " +
                   Name(Cursor.get(), RecBuf) + " " + Blob(Cursor.get(), RecBuf, 3) + " " +
                   std::to_string(Blob(Cursor.get(), RecBuf, 2).size()));
  }
  // 42 and 2.0 read as their SQL text, and the stored UTF-8 city comes back as code-page bytes.
  EXPECT_EQ(Seen, (std::vector<std::string>{"1 Ann Caf\xE9 town 2", "2 Bob 42 0", "3 Cid 2.0 1"}));
}

TEST_F(QueryRecordsTest, AnImageFindsItsRowInATwinQueryAndFiltersRejectRows) {
  const std::string Sql = "SELECT Name, City FROM Customer ORDER BY Name DESC";
  // Twin runs the same SQL, so its identities are the same positions as Cursor's.
  auto Cursor = Query(Sql), Twin = Query(Sql);
  std::vector<char> Image(size_t(Cursor->Layout().RecordSize()));
  // Under DESC the order is Cid, Bob, Ann, so Last is Ann at position 3.
  ASSERT_TRUE(Cursor->Records().Last());
  Check(DbiGetRecord(Cursor.get(), dbiNOLOCK, Image.data(), nullptr));
  std::vector<char> Found(Image.size());
  // The image carries identity 3, and the twin finds its own row 3, Ann's, by that identity.
  Check(DbiGetRecordForKey(Twin.get(), false, 0, 0, Image.data(), Found.data()));
  EXPECT_EQ(Name(Twin.get(), Found), "Ann");

  struct TLog {
    hDBICur Cursor;
    std::vector<int32_t> Seen;
  } Log{Twin.get(), {}};
  // Data carries the TLog address. Every number the filter receives is logged, and a nonzero
  // return keeps the row, so only the row whose field 1 is "Bob" is rejected.
  const pfGENFilter NotBob = [](uintptr_t Data, void* RecBuf, int32_t Number) -> int16_t {
    auto* Log = reinterpret_cast<TLog*>(Data);
    Log->Seen.push_back(Number);
    char Value[256] = {};
    bool Blank = true;
    DbiGetField(Log->Cursor, 1, RecBuf, Value, Blank);
    return std::string(Value) != "Bob";
  };
  hDBIFilter Filter = nullptr;
  // The Log handed over as Data must live as long as the filter is in use.
  Check(DbiAddFilter(Twin.get(), reinterpret_cast<uintptr_t>(&Log), 1, false, nullptr, NotBob,
                     Filter));
  Check(DbiActivateFilter(Twin.get(), Filter));
  ASSERT_TRUE(Twin->Records().First());
  // First is Cid at position 1; Next passes over Bob at 2 and stops at Ann at 3.
  ASSERT_TRUE(Twin->Records().Next());
  EXPECT_EQ(Twin->Records().Identity(), 3) << "Bob's row passed over";
  // Only two of the three rows pass the filter.
  EXPECT_EQ(Twin->Records().RecordCount(), 2);
  EXPECT_EQ(DbiGetRecordForKey(Twin.get(), false, 0, 0, Found.data(), nullptr), DBIERR_NONE);
  // Identity 2 is Bob's position, which the filter rejects, so the lookup fails.
  Cursor->Layout().SetRowid(Found.data(), 2);
  EXPECT_EQ(DbiGetRecordForKey(Twin.get(), false, 0, 0, Found.data(), nullptr), DBIERR_RECNOTFOUND)
      << "filtered out";
  EXPECT_EQ(Twin->Records().Identity(), 3) << "stays where it stood";
  // The filter sees row numbers that count from 1.
  EXPECT_EQ(Log.Seen.front(), 1);
}

TEST_F(QueryRecordsTest, AQuerysRecordsCannotBeWrittenAndPassedRowsOfAStreamAreGone) {
  // The cursor is uni-directional, so rows come as a forward stream.
  auto Cursor = Query("SELECT Name, Photo FROM Customer", true);
  // Query records have neither a writer nor a keyset, so asking for either throws.
  EXPECT_THROW(Cursor->Writer(), EDBEngineError);
  EXPECT_THROW(Cursor->Keyset(), EDBEngineError);
  std::vector<char> First(size_t(Cursor->Layout().RecordSize()));
  ASSERT_TRUE(Cursor->Records().Next());
  Check(DbiGetRecord(Cursor.get(), dbiNOLOCK, First.data(), nullptr));
  ASSERT_TRUE(Cursor->Records().Next());
  // Next has moved the stream to row 2, so First's buffer now names a row the stream has passed,
  // and its blob is no longer found.
  EXPECT_EQ(DbiOpenBlob(Cursor.get(), First.data(), 2, dbiREADONLY), DBIERR_RECNOTFOUND);
}

}  // namespace
}  // namespace framework::test
