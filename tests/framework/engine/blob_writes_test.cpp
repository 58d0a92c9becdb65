/*
 * Tests how the engine cursor's writer stores BLOB and TEXT fields. It covers values held in
 * memory before a record is written, buffers that refer to another record's stored blob, and
 * fingerprints that stop a write from overwriting a blob that another connection changed. Each
 * test gets a fresh album.db whose trigger logs, in PhotoWrites, every UPDATE that sets Photo,
 * whether or not the value changes. Counting those rows shows whether a write touched the picture.
 * Plain is a separate driver connection that sets up and checks rows in direct SQL, while Db and
 * Cursor go through the engine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/engine/database.h"
#include "framework/engine/engine_cursor.h"
#include "framework/engine/engine_errors.h"
#include "framework/rtl/exceptions.h"
#include "tests/framework/engine/engine_fixture.h"

namespace framework::test {
namespace {

// A table of pictures and notes, a log of the statements that write a picture, and a cursor over
// the table.
class BlobWritesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Row 1 starts as 'Sea' with the 3-byte photo 00FF00 and the note 'Calm'.
    Plain = Create("album.db",
                   "CREATE TABLE Album (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Photo BLOB, "
                   "Notes TEXT);"
                   "CREATE TABLE PhotoWrites (Id INTEGER);"
                   "INSERT INTO Album VALUES (1, 'Sea', x'00FF00', 'Calm')");
    // The trigger is prepared on its own because its body holds a ';', which Run would split on.
    Plain
        ->Prepare(
            "CREATE TRIGGER LogPhoto AFTER UPDATE OF Photo ON Album "
            "BEGIN INSERT INTO PhotoWrites VALUES (new.Id); END")
        ->Step();
    Picture.resize(70000);
    for (size_t I = 0; I < Picture.size(); ++I) Picture[I] = char(I % 253);
    Db = &OpenDatabase(PathOf("album.db"));
    Cursor = std::make_unique<TEngineCursor>(*Db, "Album");
  }
  void TearDown() override {
    // The cursor is released before the database it was made on is closed.
    Cursor.reset();
    CloseDatabase(*Db);
    EngineTest::TearDown();
  }

  const TRecordLayout& Layout() const { return Cursor->Layout(); }
  // Positions the cursor on the row with this rowid and copies its record into a buffer of the
  // layout's size. A missing row fails the test but still returns the buffer.
  std::vector<char> Stored(int64_t Rowid) {
    std::vector<char> RecBuf(size_t(Layout().RecordSize()));
    EXPECT_TRUE(Cursor->Keyset().GotoIdentity(Rowid));
    Cursor->GetRecord(RecBuf.data());
    return RecBuf;
  }
  // A blank record buffer with only field 2, Name, set. In these tests field 1 is Id, 2 is Name, 3
  // is Photo and 4 is Notes.
  std::vector<char> Fresh(const char* Name) {
    std::vector<char> RecBuf(size_t(Layout().RecordSize()));
    Layout().SetField(RecBuf.data(), 2, Name);
    return RecBuf;
  }
  // Opens the blob of this field of the buffer, reads it whole and frees it again.
  std::string BlobOf(const std::vector<char>& RecBuf, int FieldNo) {
    TDriverBlob& Blob = Cursor->OpenBlob(RecBuf.data(), FieldNo);
    std::string Bytes(Blob.Size(), '\0');
    Blob.Read(0, Blob.Size(), Bytes.data());
    Cursor->FreeBlob(RecBuf.data(), FieldNo);
    return Bytes;
  }
  std::string Text(const std::string& Sql) {
    auto Statement = Plain->Prepare(Sql);
    return Statement->Step() ? Statement->ColumnBytes(0) : "<none>";
  }

  std::unique_ptr<TDriverConnection> Plain;
  TEngineDatabase* Db = nullptr;
  std::unique_ptr<TEngineCursor> Cursor;
  std::string Picture;
};

TEST_F(BlobWritesTest, HeldValuesAreWrittenWholeAndTheRecordComesBackWithItsNewIdentity) {
  EXPECT_EQ(Layout().Field(1).Type, ftAutoInc);
  std::vector<char> RecBuf = Fresh("Alps");
  // Holding attaches the values to fields 3 and 4 of this buffer only. Nothing reaches the
  // database until the insert.
  Cursor->HeldBlobs().Hold(Layout(), RecBuf.data(), 3, Picture);
  Cursor->HeldBlobs().Hold(Layout(), RecBuf.data(), 4, "Caf\xE9 au lait");
  EXPECT_EQ(BlobOf(RecBuf, 3), Picture) << "a held value reads before it is written";

  // The insert returns the new row's identity and also writes it back into field 1 of the buffer.
  EXPECT_EQ(Cursor->Writer().Insert(RecBuf.data()), 2);
  int32_t Id = 0;
  ASSERT_TRUE(Layout().GetField(RecBuf.data(), 1, &Id));
  EXPECT_EQ(Id, 2) << "the identity the database gave";
  // Expected: the hex of the first four bytes, "00010203", followed by the length, "70000".
  EXPECT_EQ(Text("SELECT hex(substr(Photo, 1, 4)) || length(Photo) FROM Album WHERE Id = 2"),
            "0001020370000");
  // The memo is stored as UTF-8 (C3 A9) and reads back in the code page (E9).
  EXPECT_EQ(Text("SELECT Notes FROM Album WHERE Id = 2"), "Caf\xC3\xA9 au lait");
  EXPECT_EQ(BlobOf(RecBuf, 3), Picture) << "now read from the stored record";
  EXPECT_EQ(BlobOf(RecBuf, 4), "Caf\xE9 au lait") << "a memo reads in the code page";
}

// A picture nobody touched is never written again; one set or cleared is.
TEST_F(BlobWritesTest, AModifyWritesOnlyTheBlobsThatChanged) {
  // A modify that changes only Name leaves Photo out of the update, so the trigger logs nothing.
  const std::vector<char> Original = Stored(1);
  std::vector<char> Changed = Original;
  Layout().SetField(Changed.data(), 2, "Ocean");
  Cursor->Writer().Modify(Original.data(), Changed.data());
  EXPECT_EQ(Text("SELECT count(*) FROM PhotoWrites"), "0");
  EXPECT_EQ(Text("SELECT hex(Photo) FROM Album"), "00FF00");

  // Holds a new picture and sets Notes to null. Each modify is compared against the row as it is
  // stored now.
  std::vector<char> Renewed = Stored(1);
  Cursor->HeldBlobs().Hold(Layout(), Renewed.data(), 3, Picture);
  Layout().SetField(Renewed.data(), 4, nullptr);
  Cursor->Writer().Modify(Stored(1).data(), Renewed.data());
  EXPECT_EQ(Text("SELECT length(Photo) || '/' || quote(Notes) FROM Album"), "70000/NULL");

  std::vector<char> Cleared = Stored(1);
  Layout().SetField(Cleared.data(), 3, nullptr);
  Cursor->Writer().Modify(Stored(1).data(), Cleared.data());
  EXPECT_EQ(Text("SELECT quote(Photo) FROM Album"), "NULL") << "null stays null";
  // Two rows are logged: one for the held picture and one for the clear.
  EXPECT_EQ(Text("SELECT count(*) FROM PhotoWrites"), "2");
}

// A buffer copied from another record refers to that record's picture: the insert copies it in
// the database.
TEST_F(BlobWritesTest, AnInsertCopiesAnotherRecordsStoredBlob) {
  // The copied buffer still refers to row 1's stored Photo and Notes. A null Id lets the database
  // give the new row identity 2.
  std::vector<char> Copy = Stored(1);
  Layout().SetField(Copy.data(), 1, nullptr);
  Layout().SetField(Copy.data(), 2, "Sea again");
  Cursor->Writer().Insert(Copy.data());
  EXPECT_EQ(Text("SELECT hex(Photo) || Notes FROM Album WHERE Id = 2"), "00FF00Calm");
}

// Another user changed only a picture or a note after this edit started: neither a modify (of
// another field, or of the same blob) nor a delete overwrites it, and the error names the field.
TEST_F(BlobWritesTest, ABlobAnotherUserChangedAfterTheEditStartedIsNeverOverwritten) {
  // Theirs is the other user's statement, and Field is the name the error must contain. The
  // changes are as small as one byte, one extra byte, null against empty, the last of 70000 bytes,
  // an integer in the blob column, or one trailing space.
  struct TCase {
    const char* Before;  // the record as the edit finds it
    const char* Theirs;
    const char* Field;
  };
  const TCase Cases[] = {
      {"", "UPDATE Album SET Photo = x'00FE00'", "Photo"},
      {"", "UPDATE Album SET Photo = x'00FF0000'", "Photo"},
      {"", "UPDATE Album SET Photo = NULL", "Photo"},
      {"UPDATE Album SET Photo = NULL", "UPDATE Album SET Photo = x''", "Photo"},
      {"UPDATE Album SET Photo = zeroblob(70000)",
       "UPDATE Album SET Photo = substr(Photo, 1, 69999) || x'01'", "Photo"},
      {"UPDATE Album SET Photo = 1234", "UPDATE Album SET Photo = 1235", "Photo"},
      {"", "UPDATE Album SET Notes = 'Cold'", "Notes"},
      {"", "UPDATE Album SET Notes = 'Calm '", "Notes"},
  };
  // The three writes are a modify of Name alone, a modify that also holds a new value for the
  // contested field, and a delete.
  enum TWrite { wrOtherField, wrSameBlob, wrDelete };
  for (const TCase& Case : Cases) {
    for (const TWrite Write : {wrOtherField, wrSameBlob, wrDelete}) {
      SCOPED_TRACE(Case.Theirs + std::string(" then write ") + std::to_string(Write));
      // Each round starts from the same row 1.
      Run(*Plain, "DELETE FROM Album; INSERT INTO Album VALUES (1, 'Sea', x'00FF00', 'Calm')");
      if (*Case.Before) Run(*Plain, Case.Before);
      std::vector<char> Original = Stored(1);
      // The fingerprint records the blobs as the edit found them, before the other user's change.
      Cursor->Writer().FingerprintBlobs(Original.data());
      std::vector<char> Changed = Original;
      Layout().SetField(Changed.data(), 2, "Lake");
      if (Write == wrSameBlob)
        Cursor->HeldBlobs().Hold(Layout(), Changed.data(), Layout().FieldNoOf(Case.Field), "mine");
      // The other user's change goes through Plain, a separate connection.
      Run(*Plain, Case.Theirs);
      // A snapshot of the row after their change. It must still hold after the refused write, with
      // no transaction left open.
      const std::string Theirs = Text("SELECT quote(Photo) || Name || quote(Notes) FROM Album");
      try {
        if (Write == wrDelete)
          Cursor->Writer().Delete(Original.data());
        else
          Cursor->Writer().Modify(Original.data(), Changed.data());
        // Reached only when the write threw nothing.
        ADD_FAILURE() << "another user's blob overwritten";
      } catch (const EDBEngineError& Error) {
        EXPECT_EQ(Error.ErrorCode(), DBIERR_RECORDCHANGED);
        EXPECT_NE(Error.Message().find("(field '" + std::string(Case.Field) + "')"),
                  std::string::npos)
            << Error.Message();
      }
      EXPECT_EQ(Text("SELECT quote(Photo) || Name || quote(Notes) FROM Album"), Theirs);
      EXPECT_FALSE(Db->Connection().InTransaction());
    }
  }
}

// With nobody else writing, an edit that changed a blob, another field or nothing posts, and a
// blob it did not touch is not written again.
TEST_F(BlobWritesTest, AnEditOfThisUserAloneStillPostsAndKeepsTheBlobsItDidNotTouch) {
  std::vector<char> Original = Stored(1);
  // Each step fingerprints the row again, because the step before it changed the row.
  Cursor->Writer().FingerprintBlobs(Original.data());
  std::vector<char> Renamed = Original;
  Layout().SetField(Renamed.data(), 2, "Lake");
  Cursor->Writer().Modify(Original.data(), Renamed.data());
  EXPECT_EQ(Text("SELECT Name || hex(Photo) || Notes FROM Album"), "Lake00FF00Calm");
  // Renaming alone did not write Photo.
  EXPECT_EQ(Text("SELECT count(*) FROM PhotoWrites"), "0");

  Original = Stored(1);
  Cursor->Writer().FingerprintBlobs(Original.data());
  std::vector<char> Repictured = Original;
  Cursor->HeldBlobs().Hold(Layout(), Repictured.data(), 3, Picture);
  Cursor->Writer().Modify(Original.data(), Repictured.data());
  EXPECT_EQ(BlobOf(Stored(1), 3), Picture);

  Original = Stored(1);
  Cursor->Writer().FingerprintBlobs(Original.data());
  Cursor->Writer().Delete(Original.data());
  EXPECT_EQ(Text("SELECT count(*) FROM Album"), "0");
}

// Clear drops the held value, yet the buffer still refers to it. The insert is refused, no row is
// added, so the count stays 1, and no transaction is left open.
TEST_F(BlobWritesTest, AValueNoLongerHeldIsRefusedAndNothingIsWritten) {
  std::vector<char> RecBuf = Fresh("Lost");
  Cursor->HeldBlobs().Hold(Layout(), RecBuf.data(), 3, Picture);
  Cursor->HeldBlobs().Clear();
  try {
    Cursor->Writer().Insert(RecBuf.data());
    FAIL() << "written without its picture";
  } catch (const EDBEngineError& Error) {
    EXPECT_EQ(Error.ErrorCode(), DBIERR_INVALIDHANDLE);
  }
  EXPECT_EQ(Text("SELECT count(*) FROM Album"), "1");
  EXPECT_FALSE(Db->Connection().InTransaction());
}

}  // namespace
}  // namespace framework::test
