/*
 * Tests the Dbi call layer over an engine cursor. It covers reading records and fields into a
 * record buffer, filter callbacks, finding a record again from its image, reading blobs in pieces,
 * and rejecting bad handles. SetUp builds shop.db with four customers through a plain connection,
 * stores a 70000-byte picture on Cole and closes that connection. It then opens the database with
 * a cursor in ByName order, and Buffer holds one record of that cursor's layout. Dbi calls return
 * a DBIResult, and Check raises an EDBEngineError for a failing one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/engine/database.h"
#include "framework/engine/dbi.h"
#include "framework/rtl/date_time.h"
#include "framework/rtl/exceptions.h"
#include "tests/framework/engine/engine_fixture.h"

namespace framework::test {
namespace {

// A customer table with a name index, a date and a picture, opened through the engine.
class DbiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // ByName collates NOCASE, so the order is alder, Berg, Cole, Drake.
    auto Plain = Create("shop.db",
                        "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(20), "
                        "Born DATE, Photo BLOB);"
                        "CREATE INDEX ByName ON Customer (Name COLLATE NOCASE);"
                        "INSERT INTO Customer (Name, Born) VALUES ('Berg', '1970-05-01'), "
                        "('alder', NULL), ('Cole', '1999-12-31'), ('Drake', '1981-02-03')");
    Picture.resize(70000);
    for (size_t I = 0; I < Picture.size(); ++I) Picture[I] = char(I % 251);
    auto Insert = Plain->Prepare("UPDATE Customer SET Photo = ? WHERE Name = 'Cole'");
    Insert->BindBlob(1, Picture);
    Insert->Step();
    // The plain connection is closed before the engine opens the file.
    Plain.reset();
    Db = &OpenDatabase(PathOf("shop.db"));
    Cursor = std::make_unique<TEngineCursor>(*Db, "Customer", "ByName");
    Buffer.resize(size_t(Cursor->Layout().RecordSize()));
  }
  void TearDown() override {
    Cursor.reset();
    CloseDatabase(*Db);
    EngineTest::TearDown();
  }

  // Reads field 2, Name, from Buffer, giving "<null>" when the field is blank.
  std::string Name() {
    char Value[256] = {};
    bool Blank = true;
    Check(DbiGetField(Cursor.get(), 2, Buffer.data(), Value, Blank));
    return Blank ? "<null>" : Value;
  }

  // Starts from before the first record and reads each record the cursor's keyset steps to, so an
  // active filter decides what is listed.
  std::vector<std::string> Names() {
    std::vector<std::string> List;
    Check(DbiSetToBegin(Cursor.get()));
    while (Cursor->Keyset().Next()) {
      Check(DbiGetRecord(Cursor.get(), dbiNOLOCK, Buffer.data(), nullptr));
      List.push_back(Name());
    }
    return List;
  }

  TEngineDatabase* Db = nullptr;
  std::unique_ptr<TEngineCursor> Cursor;
  std::vector<char> Buffer;
  std::string Picture;
};

// Carries what the callback needs through ClientData: the cursor to read fields with, the name to
// reject, and each physical record number offered.
struct TFilterLog {
  hDBICur Cursor;
  std::string Rejected;
  std::vector<int32_t> Seen;
};

// Rejects the record of one name, read as the lookup search reads its fields.
int16_t RejectByName(uintptr_t ClientData, void* RecBuf, int32_t PhyRecNum) {
  // Returns 0 to reject the record and 1 to keep it.
  auto* Log = reinterpret_cast<TFilterLog*>(ClientData);
  Log->Seen.push_back(PhyRecNum);
  char Name[256] = {};
  bool Blank = true;
  DbiGetField(Log->Cursor, 2, RecBuf, Name, Blank);
  return Log->Rejected == Name ? 0 : 1;
}

TEST_F(DbiTest, FiltersSeeEveryRecordTheirCursorConsidersAndNoOtherCursor) {
  EXPECT_EQ(Names(), (std::vector<std::string>{"alder", "Berg", "Cole", "Drake"}));
  TFilterLog Log{Cursor.get(), "Cole", {}};
  hDBIFilter Filter = nullptr;
  Check(DbiAddFilter(Cursor.get(), reinterpret_cast<uintptr_t>(&Log), 1, false, nullptr,
                     RejectByName, Filter));
  // An added filter has no effect until it is activated, and its callback is not called.
  EXPECT_EQ(Names().size(), 4u) << "added, not yet active";
  EXPECT_TRUE(Log.Seen.empty());
  Check(DbiActivateFilter(Cursor.get(), Filter));
  EXPECT_EQ(Names(), (std::vector<std::string>{"alder", "Berg", "Drake"}));
  EXPECT_EQ(Log.Seen.size(), 4u) << "each record once, the rejected one too";
  // The record count goes through the filter too.
  EXPECT_EQ(Cursor->Keyset().RecordCount(), 3);

  TEngineCursor Twin(*Db, "Customer", "ByName");
  EXPECT_EQ(Twin.Keyset().RecordCount(), 4) << "another cursor on the table";
  Check(DbiDeactivateFilter(Cursor.get(), Filter));
  Log.Seen.clear();
  EXPECT_EQ(Names().size(), 4u);
  EXPECT_TRUE(Log.Seen.empty()) << "a deactivated filter is never called";
  Check(DbiDropFilter(Cursor.get(), Filter));
  EXPECT_EQ(DbiActivateFilter(Cursor.get(), Filter), DBIERR_INVALIDHANDLE) << "dropped";
}

TEST_F(DbiTest, FieldsComeInNativeFormatAndABlobFieldGivesNothing) {
  // The NOCASE index lets "cole" find Cole.
  ASSERT_TRUE(Cursor->Keyset().FindKey({TStoredValue::OfText("cole")}));
  Check(DbiGetRecord(Cursor.get(), dbiNOLOCK, Buffer.data(), nullptr));
  EXPECT_EQ(Name(), "Cole");
  TDateTime Born = 0;
  bool Blank = true;
  Check(DbiGetField(Cursor.get(), 3, Buffer.data(), &Born, Blank));
  EXPECT_FALSE(Blank);
  EXPECT_EQ(Born, EncodeDate(1999, 12, 31));
  char Dest[256];
  // A blob field cannot be read through DbiGetField. The call fails and reports the field as
  // blank.
  EXPECT_EQ(DbiGetField(Cursor.get(), 4, Buffer.data(), Dest, Blank), DBIERR_NOTSUPPORTED);
  EXPECT_TRUE(Blank);
  ASSERT_TRUE(Cursor->Keyset().FindKey({TStoredValue::OfText("ALDER")}));
  Check(DbiGetRecord(Cursor.get(), dbiNOLOCK, Buffer.data(), nullptr));
  Check(DbiGetField(Cursor.get(), 3, Buffer.data(), &Born, Blank));
  EXPECT_TRUE(Blank) << "null stays null";
}

TEST_F(DbiTest, ARecordImageFindsItsRecordAgainUntilItIsGone) {
  ASSERT_TRUE(Cursor->Keyset().FindKey({TStoredValue::OfText("Drake")}));
  std::vector<char> Image(Buffer.size());
  Check(DbiGetRecord(Cursor.get(), dbiNOLOCK, Image.data(), nullptr));
  Cursor->Keyset().First();
  // The cursor has moved to the first record, and the saved image brings it back to Drake.
  Check(DbiGetRecordForKey(Cursor.get(), false, 0, 0, Image.data(), nullptr));
  Check(DbiGetRecord(Cursor.get(), dbiNOLOCK, Buffer.data(), nullptr));
  EXPECT_EQ(Name(), "Drake");

  TEngineCursor Twin(*Db, "Customer");
  // Twin uses no index. Passing Buffer as the destination copies the found record into it.
  Check(DbiGetRecordForKey(&Twin, false, 0, 0, Image.data(), Buffer.data()));
  EXPECT_EQ(Name(), "Drake") << "found in a cursor of another order";

  Run(Db->Connection(), "DELETE FROM Customer WHERE Name = 'Drake'");
  EXPECT_EQ(DbiGetRecordForKey(Cursor.get(), false, 0, 0, Image.data(), nullptr),
            DBIERR_RECNOTFOUND);
  try {
    Check(DBIERR_RECNOTFOUND);
  } catch (const EDBEngineError& E) {
    EXPECT_EQ(E.ErrorCode(), DBIERR_RECNOTFOUND);
  }
  // Right after DbiSetToBegin the cursor sits before the first record, so reading a record gives
  // BOF.
  Check(DbiSetToBegin(Cursor.get()));
  EXPECT_EQ(DbiGetRecord(Cursor.get(), dbiNOLOCK, Buffer.data(), nullptr), DBIERR_BOF);
}

TEST_F(DbiTest, BlobsAreReadInPiecesPastSixtyFourKilobytes) {
  ASSERT_TRUE(Cursor->Keyset().FindKey({TStoredValue::OfText("Cole")}));
  Check(DbiGetRecord(Cursor.get(), dbiNOLOCK, Buffer.data(), nullptr));
  Check(DbiOpenBlob(Cursor.get(), Buffer.data(), 4, dbiREADONLY));
  uint32_t Size = 0;
  Check(DbiGetBlobSize(Cursor.get(), Buffer.data(), 4, Size));
  EXPECT_EQ(Size, 70000u);
  std::string Read(70000, '\0');
  uint32_t Count = 0;
  // The first piece fills its 65536 bytes exactly.
  EXPECT_EQ(DbiGetBlob(Cursor.get(), Buffer.data(), 4, 0, 65536, Read.data(), Count), DBIERR_NONE);
  EXPECT_EQ(Count, 65536u);
  // Only 70000 - 65536 = 4464 bytes remain, so the second read returns them with ENDOFBLOB.
  EXPECT_EQ(DbiGetBlob(Cursor.get(), Buffer.data(), 4, 65536, 65536, Read.data() + 65536, Count),
            DBIERR_ENDOFBLOB);
  EXPECT_EQ(Count, 70000u - 65536u);
  EXPECT_EQ(Read, Picture);
  // Offset 70000 equals the size, which is past the last byte, so nothing is read.
  EXPECT_EQ(DbiGetBlob(Cursor.get(), Buffer.data(), 4, 70000, 10, Read.data(), Count),
            DBIERR_INVALIDBLOBOFFSET);
  EXPECT_EQ(Count, 0u);
  Check(DbiFreeBlob(Cursor.get(), Buffer.data(), 4));
  EXPECT_EQ(DbiGetBlobSize(Cursor.get(), Buffer.data(), 4, Size), DBIERR_INVALIDHANDLE) << "freed";

  ASSERT_TRUE(Cursor->Keyset().FindKey({TStoredValue::OfText("Berg")}));
  Check(DbiGetRecord(Cursor.get(), dbiNOLOCK, Buffer.data(), nullptr));
  Check(DbiOpenBlob(Cursor.get(), Buffer.data(), 4, dbiREADONLY));
  Check(DbiGetBlobSize(Cursor.get(), Buffer.data(), 4, Size));
  // A null blob has size 0, so even offset 0 is past its end.
  EXPECT_EQ(Size, 0u) << "a null blob reads as empty";
  EXPECT_EQ(DbiGetBlob(Cursor.get(), Buffer.data(), 4, 0, 10, Read.data(), Count),
            DBIERR_INVALIDBLOBOFFSET);
}

TEST_F(DbiTest, NullAndStaleHandlesAreInvalid) {
  // A null cursor and the address of a destroyed cursor are both refused.
  EXPECT_EQ(DbiSetToBegin(nullptr), DBIERR_INVALIDHANDLE);
  auto Gone = std::make_unique<TEngineCursor>(*Db, "Customer");
  // Kept as a number: the address of a cursor that is gone, as a stale handle holds it.
  volatile uintptr_t Address = reinterpret_cast<uintptr_t>(Gone.get());
  Gone.reset();
  const auto Stale = reinterpret_cast<hDBICur>(Address);
  EXPECT_EQ(DbiGetRecord(Stale, dbiNOLOCK, Buffer.data(), nullptr), DBIERR_INVALIDHANDLE);
  uint32_t Size = 0;
  EXPECT_EQ(DbiGetBlobSize(Cursor.get(), Buffer.data(), 4, Size), DBIERR_INVALIDHANDLE)
      << "no blob opened";
  // Naming an index the table lacks throws when the cursor is constructed.
  EXPECT_THROW(TEngineCursor(*Db, "Customer", "ByCity"), EDBEngineError);
}

}  // namespace
}  // namespace framework::test
