#pragma once

#include <cstdint>
#include <vector>

#include "framework/classes/stream.h"
#include "framework/engine/dbi.h"
#include "framework/engine/native_text.h"

namespace framework {
class TDataSet;
class TField;
}  // namespace framework

namespace tarvex {

// Reads the stored blob of one field of the record the dataset's cursor stands on, straight from
// the engine through a record buffer of its own. The dataset's record buffers are never touched,
// so that while the dataset inserts, the blob of a record painted in a control grid is still the
// stored one. When the cursor stands on no record (the record being inserted) the stream is
// closed: it reads nothing and has size 0. Engine errors other than the end of the blob raise
// EDBEngineError.
class TReadOnlyBlobStream : public framework::TStream {
  DECLARE_CLASS(TReadOnlyBlobStream, TStream)

 public:
  explicit TReadOnlyBlobStream(framework::TField* Field);
  ~TReadOnlyBlobStream() override;
  TReadOnlyBlobStream(const TReadOnlyBlobStream&) = delete;
  TReadOnlyBlobStream& operator=(const TReadOnlyBlobStream&) = delete;

  // Reads of any size: the engine is asked for at most 65,535 bytes at a time.
  int64_t Read(void* Buffer, int64_t Count) override;
  // Writes nothing.
  int64_t Write(const void* Buffer, int64_t Count) override;
  // Moves without bounds tests; a read outside the blob gives 0 bytes.
  int64_t Seek(int64_t Offset, framework::TSeekOrigin Origin) override;
  // The blob keeps its size.
  void SetSize(int64_t) override {}

  int64_t GetBlobSize();
  bool Opened() const { return FOpened; }

  // The engine's handle and locale of a dataset over the engine, null for any other dataset.
  // The constructor uses this class's own.
  virtual framework::hDBICur GetDataSetHandle(framework::TDataSet* DataSet);
  virtual framework::TDBLocale GetDataSetLocale(framework::TDataSet* DataSet);

 private:
  // One engine read of at most Count bytes at the position; false at or past the end.
  bool ReadPiece(char* Dest, uint32_t Count, uint32_t& Read);
  framework::hDBICur Handle() { return GetDataSetHandle(FDataSet); }

  framework::TField* FField;
  framework::TDataSet* FDataSet;
  std::vector<char> FRecordBuffer;
  uint16_t FFieldNo;
  bool FOpened = false;
  int64_t FPosition = 0;
};

}  // namespace tarvex
