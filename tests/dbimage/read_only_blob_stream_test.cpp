/*
 * Checks the read-only blob stream against the bytes SQLite itself holds for the same column. Each
 * test opens a table through the fixture, builds a stream on a field, and then reads in pieces,
 * seeks, or arms an engine fault. The results are compared with a direct SELECT. The parameterised
 * suite walks piece sizes around the ends of a blob and the 16-bit size boundary. The other tests
 * cover seeking outside the blob, refused writes, memo text, records shown while inserting, and
 * engine failures.
 */
#include "dbimage/read_only_blob_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/db/active_record_guard.h"
#include "framework/db/data_link.h"
#include "framework/engine/fault_injection.h"
#include "framework/rtl/exceptions.h"
#include "tests/dbimage/pictavo_fixture.h"

namespace tarvex::test {
namespace {

std::string Bytes(size_t Size) {
  std::string Data(Size, '\0');
  for (size_t I = 0; I < Size; ++I) Data[I] = char(I * 7 % 253);
  return Data;
}

// Records holding blobs of chosen sizes, read back through the stream in pieces and compared
// with what SQLite itself holds.
class ReadOnlyBlobStreamTest : public PictavoTest {
 protected:
  // Opens the fixture's table with one record per blob, in order, so the first blob belongs to the
  // record Held(1) reads.
  void OpenBlobs(const std::vector<std::string>& Blobs) { OpenPhotos(Blobs); }
  // Reads the Photo column of record Id straight from SQLite, without the stream, as the reference
  // the stream is compared with.
  std::string Held(int Id) const {
    return Stored("SELECT Photo FROM Item WHERE Id = " + std::to_string(Id));
  }
  TField* Photo() const { return Field("Photo"); }
};

struct PieceCase {
  const char* Name;
  size_t Size;
  int64_t Piece;
};

class BlobPieces : public ReadOnlyBlobStreamTest,
                   public ::testing::WithParamInterface<PieceCase> {};

// Every read returns as many bytes as asked while the blob lasts, the last one may be short, and
// a read at the end returns 0, the position staying there.
TEST_P(BlobPieces, ReadTheStoredBytesInOrder) {
  const PieceCase& Case = GetParam();
  OpenBlobs({Bytes(Case.Size)});
  TReadOnlyBlobStream Stream(Photo());
  EXPECT_EQ(Stream.Size(), int64_t(Case.Size));
  std::string Read, Piece(size_t(Case.Piece), '\0');
  int64_t Got = 0;
  while ((Got = Stream.Read(Piece.data(), Case.Piece)) > 0) {
    Read.append(Piece, 0, size_t(Got));
    // Size - Position + Got is what was left before this read, so each read must give a full piece
    // or the rest: 250 bytes in pieces of 100 make the third read start at 200 and give 50.
    EXPECT_EQ(Got, std::min<int64_t>(Case.Piece, int64_t(Case.Size) - Stream.Position() + Got));
  }
  EXPECT_EQ(Read, Held(1));
  EXPECT_EQ(Stream.Position(), int64_t(Case.Size));
  // A read at the end returns 0 and leaves the position at Size.
  EXPECT_EQ(Stream.Read(Piece.data(), 1), 0);
  EXPECT_EQ(Stream.Position(), int64_t(Case.Size));
}

// The sizes sit on both sides of 65536: one piece of 65535, one read of 200000, pieces of 70000
// that cross it, and 131072 read as two exact pieces of 65536.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, BlobPieces,
    ::testing::Values(PieceCase{"Empty", 0, 100}, PieceCase{"ExactMultiple", 300, 100},
                      PieceCase{"ShortLastPiece", 250, 100},
                      PieceCase{"OnePieceOfSixteenBits", 65535, 65535},
                      PieceCase{"OneReadAboveSixteenBits", 200000, 200000},
                      PieceCase{"PiecesAcrossSixteenBits", 140000, 70000},
                      PieceCase{"ExactMultipleAboveSixteenBits", 131072, 65536}),
    [](const auto& I) { return std::string(I.param.Name); });

// Seek neither clamps nor refuses a position before the start or past the end, and a read there
// gives 0 bytes; Write returns 0 and leaves the stored blob as it was.
TEST_F(ReadOnlyBlobStreamTest, SeeksWithoutBoundsAndNeverWrites) {
  OpenBlobs({Bytes(1000)});
  TReadOnlyBlobStream Stream(Photo());
  EXPECT_EQ(Stream.Seek(0, soEnd), 1000);
  char Byte = 0;
  EXPECT_EQ(Stream.Read(&Byte, 1), 0);
  EXPECT_EQ(Stream.Seek(-10, soCurrent), 990);
  std::string Tail(20, '\0');
  // From position 990 only 10 of the 20 bytes asked for remain.
  EXPECT_EQ(Stream.Read(Tail.data(), 20), 10);
  EXPECT_EQ(Tail.substr(0, 10), Held(1).substr(990));
  EXPECT_EQ(Stream.Seek(5000, soBeginning), 5000);
  EXPECT_EQ(Stream.Read(&Byte, 1), 0);
  EXPECT_EQ(Stream.Seek(-3, soBeginning), -3);
  EXPECT_EQ(Stream.Read(&Byte, 1), 0);
  EXPECT_EQ(Stream.Write("xyz", 3), 0);
  EXPECT_EQ(Held(1), Bytes(1000));
}

// Memo text comes in the code page, as the field gives it.
TEST_F(ReadOnlyBlobStreamTest, ReadsAMemoInTheCodePage) {
  OpenTable(
      "CREATE TABLE Note (Id INTEGER PRIMARY KEY, Body TEXT);"
      "INSERT INTO Note (Body) VALUES ('Caf' || char(233) || ' ' || char(8364) || '5')",
      "Note");
  // The bytes read are compared both with a literal and with the field's own AsString, so the
  // stream must give the text exactly as the field converts it.
  TReadOnlyBlobStream Stream(Field("Body"));
  std::string Read(64, '\0');
  Read.resize(size_t(Stream.Read(Read.data(), 64)));
  EXPECT_EQ(Read,
            "Caf\xE9 \x80"
            "5");
  EXPECT_EQ(Read, Field("Body")->AsString());
}

// While the dataset inserts, a record painted through a link's window gives its stored blob; the
// record being inserted has none yet, so the stream is closed.
TEST_F(ReadOnlyBlobStreamTest, GivesStoredBlobsWhileInsertingAndNoneForTheNewRecord) {
  OpenBlobs({Bytes(10), Bytes(20000), Bytes(30)});
  TDataLink Window;
  // Three buffers let the link show the stored records as well as the one being inserted.
  Window.SetBufferCount(3);
  Window.SetDataSource(Source.get());
  Table->Insert();
  Photo()->SetAsString("new picture");
  int Closed = 0;
  for (int Record = 0; Record < Window.RecordCount(); ++Record) {
    // Makes Record the active record while the guard lives, so Photo() gives that record's value.
    TActiveRecordGuard Showing(Window, Record);
    TReadOnlyBlobStream Stream(Photo());
    SCOPED_TRACE(Record);
    // The inserted record is recognised by the text set on it above; its stream is not opened and
    // reports Size 0.
    if (Photo()->AsString() == "new picture") {
      EXPECT_FALSE(Stream.Opened());
      EXPECT_EQ(Stream.Size(), 0);
      ++Closed;
      continue;
    }
    std::string Read(size_t(Stream.Size()), '\0');
    EXPECT_EQ(Stream.Read(Read.data(), int64_t(Read.size())), int64_t(Read.size()));
    // Each stored record is checked against SQLite by its own Id.
    EXPECT_EQ(Read, Held(Field("Id")->AsInteger()));
  }
  // Exactly one shown record is the new one, and showing the records leaves the insert and its
  // unsaved value in place.
  EXPECT_EQ(Closed, 1);
  EXPECT_EQ(Table->State(), dsInsert);
  EXPECT_EQ(Photo()->AsString(), "new picture");
}

TEST_F(ReadOnlyBlobStreamTest, EngineFailuresRaiseAndTheStreamIsFreedCleanly) {
  struct TCase {
    const char* Name;
    TFaultOp Op;
    bool OnOpen;
  };
  for (const TCase& Case :
       {TCase{"blob open", foBlobOpen, true}, TCase{"blob read", foBlobRead, false}}) {
    SCOPED_TRACE(Case.Name);
    // TearDown and SetUp give each case a fresh fixture, so a fault armed in one case cannot reach
    // the next.
    TearDown();
    SetUp();
    OpenBlobs({Bytes(500)});
    // Arms a fault on Case.Op that makes the engine raise DBIERR_IO.
    TFaultInjection::FailAt(Case.Op, 1, DBIERR_IO, true);
    if (Case.OnOpen) {
      // When opening fails the constructor throws, so no stream is left to free.
      EXPECT_THROW(TReadOnlyBlobStream{Photo()}, EDBEngineError);
      continue;
    }
    TReadOnlyBlobStream Stream(Photo());
    char Piece[100];
    EXPECT_THROW(Stream.Read(Piece, 100), EDBEngineError);
    // After Reset the same stream reads again, and the 500-byte blob still has 100 bytes to give.
    TFaultInjection::Reset();
    EXPECT_EQ(Stream.Read(Piece, 100), 100) << "the stream stays usable";
  }
}

}  // namespace
}  // namespace tarvex::test
