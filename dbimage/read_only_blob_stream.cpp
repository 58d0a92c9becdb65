/*
 * Implements the stream over the engine's blob calls. The constructor copies the current record
 * into its own buffer and opens the blob read-only on it. Read splits each request into
 * engine-sized pieces that advance FPosition, and the destructor frees the blob only when it was
 * opened.
 */
#include "dbimage/read_only_blob_stream.h"

#include <algorithm>
#include <limits>

#include "framework/db/engine_dataset.h"
#include "framework/db/field.h"

namespace tarvex {

using namespace framework;

namespace {

// The engine takes a 16-bit count per read.
constexpr int64_t MaxPiece = 0xFFFF;

// Zero for a dataset that is not over the engine, which leaves the record buffer empty.
int RecordSizeOf(TDataSet* DataSet) {
  const auto* Engine = dynamic_cast<const TEngineDataSet*>(DataSet);
  return Engine ? Engine->RecordSize() : 0;
}

// Only in these states is the engine cursor moved to the active record before the record is
// fetched.
bool CursorFollows(TDataSetState State) {
  return State == dsBrowse || State == dsEdit || State == dsInsert;
}

}  // namespace

const TClass& TReadOnlyBlobStream::StaticClass() {
  return TClass::Describe<TReadOnlyBlobStream>("TReadOnlyBlobStream");
}

TReadOnlyBlobStream::TReadOnlyBlobStream(TField* Field)
    : FField(Field),
      FDataSet(Field->DataSet()),
      FRecordBuffer(size_t(RecordSizeOf(FDataSet)), '\0'),
      FFieldNo(uint16_t(Field->FieldNo())) {
  if (CursorFollows(FDataSet->State())) FDataSet->UpdateCursorPos();
  // A failed fetch, such as no record under the cursor for the one being inserted, leaves the
  // stream closed instead of raising. Opening the blob after a good fetch raises through Check on
  // failure.
  if (DbiGetRecord(Handle(), dbiNOLOCK, FRecordBuffer.data(), nullptr) != DBIERR_NONE) return;
  Check(DbiOpenBlob(Handle(), FRecordBuffer.data(), FFieldNo, dbiREADONLY));
  FOpened = true;
}

TReadOnlyBlobStream::~TReadOnlyBlobStream() {
  if (FOpened) DbiFreeBlob(Handle(), FRecordBuffer.data(), FFieldNo);
}

hDBICur TReadOnlyBlobStream::GetDataSetHandle(TDataSet* DataSet) {
  const auto* Engine = dynamic_cast<const TEngineDataSet*>(DataSet);
  return Engine ? Engine->Handle() : nullptr;
}

TDBLocale TReadOnlyBlobStream::GetDataSetLocale(TDataSet* DataSet) {
  const auto* Engine = dynamic_cast<const TEngineDataSet*>(DataSet);
  return Engine ? Engine->Locale() : nullptr;
}

int64_t TReadOnlyBlobStream::Read(void* Buffer, int64_t Count) {
  if (!FOpened) return 0;
  auto* Dest = static_cast<char*>(Buffer);
  int64_t Total = 0;
  // Example: Count 150,000 asks for 65,535, then 65,535, then 18,930. A short piece ends the loop
  // early, and a false ReadPiece returns what was read so far.
  while (Total < Count) {
    const auto Piece = uint32_t(std::min(Count - Total, MaxPiece));
    uint32_t Got = 0;
    if (!ReadPiece(Dest + Total, Piece, Got)) break;
    Total += Got;
    if (Got < Piece) break;
  }
  return Total;
}

bool TReadOnlyBlobStream::ReadPiece(char* Dest, uint32_t Count, uint32_t& Read) {
  // A position the engine's 32-bit offset cannot hold, negative or too large after a Seek, reads
  // nothing.
  if (FPosition < 0 || FPosition > std::numeric_limits<uint32_t>::max()) return false;
  const DBIResult Result =
      DbiGetBlob(Handle(), FRecordBuffer.data(), FFieldNo, uint32_t(FPosition), Count, Dest, Read);
  // An offset past the blob counts as the end, not an error; an end-of-blob result still delivers
  // the bytes it read.
  if (Result == DBIERR_INVALIDBLOBOFFSET) return false;
  if (Result != DBIERR_NONE && Result != DBIERR_ENDOFBLOB) DbiError(Result);
  // Memo text is converted in place over just the bytes fetched, using the dataset's engine
  // locale.
  if (FField->DataType() == ftMemo && FField->Transliterate())
    NativeToAnsiBuf(GetDataSetLocale(FDataSet), Dest, Dest, int(Read));
  FPosition += Read;
  return true;
}

int64_t TReadOnlyBlobStream::Write(const void*, int64_t) {
  return 0;
}

int64_t TReadOnlyBlobStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  switch (Origin) {
    case soBeginning: FPosition = Offset; break;
    case soCurrent: FPosition += Offset; break;
    // A closed stream has size 0, so soEnd then counts from 0.
    case soEnd: FPosition = GetBlobSize() + Offset; break;
  }
  return FPosition;
}

// The engine is asked on every call; a failure raises through Check.
int64_t TReadOnlyBlobStream::GetBlobSize() {
  if (!FOpened) return 0;
  uint32_t Size = 0;
  Check(DbiGetBlobSize(Handle(), FRecordBuffer.data(), FFieldNo, Size));
  return Size;
}

}  // namespace tarvex
