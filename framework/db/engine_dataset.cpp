#include "framework/db/engine_dataset.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/db/db_errors.h"
#include "framework/db/field.h"
#include "framework/engine/record_locks.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

bool SameFields(const TRecordLayout& A, const TRecordLayout& B) {
  if (A.FieldCount() != B.FieldCount()) return false;
  for (int FieldNo = 1; FieldNo <= A.FieldCount(); ++FieldNo) {
    const TFieldDesc& Old = A.Field(FieldNo);
    const TFieldDesc& New = B.Field(FieldNo);
    if (Old.Name != New.Name || Old.Type != New.Type || Old.Size != New.Size) return false;
  }
  return true;
}

}  // namespace

const TClass& TEngineDataSet::StaticClass() {
  return TClass::Describe<TEngineDataSet>("TEngineDataSet");
}

const TPropertyList& TEngineDataSet::Published() {
  using C = TEngineDataSet;
  static const TPropertyList List(
      TDataSet::Published(), {Property("DatabaseName", &C::DatabaseName, &C::SetDatabaseName, "")});
  return List;
}

TEngineDataSet::~TEngineDataSet() {
  Destroying();
  try {
    Close();
  } catch (...) {
  }
}

void TEngineDataSet::SetDatabaseName(const std::string& Value) {
  if (Active()) DatabaseError("Cannot change the database of an open dataset", this);
  FDatabaseName = Value;
}

TField* TEngineDataSet::IndexFields(int) const {
  DatabaseError("No index field of that number", this);
}

// The database stays open with the cursor: a cursor that cannot be made closes it again.
void TEngineDataSet::InternalOpen() {
  FDatabase = &OpenDatabase(FDatabaseName);
  try {
    FCursor = CreateCursor(*FDatabase);
  } catch (...) {
    CloseDatabase(*FDatabase);
    FDatabase = nullptr;
    throw;
  }
}

bool TEngineDataSet::ReopenCursor() {
  auto Cursor = CreateCursor(*FDatabase);
  Unlock();
  const bool Same = SameFields(FCursor->Layout(), Cursor->Layout());
  FCursor = std::move(Cursor);
  return Same;
}

void TEngineDataSet::InternalClose() {
  Unlock();
  FCursor.reset();
  if (FDatabase) CloseDatabase(*FDatabase);
  FDatabase = nullptr;
}

// The record stood on is read again from the file: it may have changed or gone since the cursor
// moved onto it.
TEngineDataSet::TGetResult TEngineDataSet::GetRecord(char* Buffer, TGetMode Mode) {
  TRecordCursor& Records = FCursor->Records();
  if (Mode == gmNext && !Records.Next()) return grEOF;
  if (Mode == gmPrior && !Records.Prior()) return grBOF;
  if (!Records.OnRecord()) return Records.AtBegin() ? grBOF : grEOF;
  if (Mode == gmCurrent && !Records.GotoIdentity(Records.Identity())) return grEOF;
  FCursor->GetRecord(Buffer);
  return grOK;
}

TEngineDataSet::TGetResult TEngineDataSet::GetRecordFrom(char* Buffer, const char* From,
                                                         TGetMode Mode) {
  if (!FCursor->StepFrom(From, Mode == gmNext)) return Mode == gmNext ? grEOF : grBOF;
  FCursor->GetRecord(Buffer);
  return grOK;
}

// Steady scrolling reads a window at a time, at least the engine's own batch.
void TEngineDataSet::SetReadAhead(int Records) {
  constexpr int SteadyBatch = 32;
  FCursor->SetBatchSize(Records > 0 ? Records : std::max(SteadyBatch, BufferCount()));
}

bool TEngineDataSet::InternalSetToRecord(const char* Buffer) {
  return FCursor->Records().GotoIdentity(FCursor->Layout().Rowid(Buffer));
}

TBookmark TEngineDataSet::BookmarkOf(const char* Buffer) const {
  const int64_t Identity = FCursor->Layout().Rowid(Buffer);
  return TBookmark(reinterpret_cast<const char*>(&Identity), sizeof Identity);
}

bool TEngineDataSet::InternalGotoBookmark(const TBookmark& Bookmark) {
  int64_t Identity = 0;
  if (Bookmark.size() != sizeof Identity) return false;
  std::memcpy(&Identity, Bookmark.data(), sizeof Identity);
  return FCursor->Records().GotoIdentity(Identity);
}

// The record is locked, then sought again, so that the edit starts from what is stored now; a
// record another user deleted is not edited.
void TEngineDataSet::InternalEdit() {
  const int64_t Identity = FCursor->Records().Identity();
  TRecordLocks::Lock(FDatabase->Path(), FCursor->Table(), Identity, this);
  FLocked = Identity;
  if (FCursor->Records().GotoIdentity(Identity)) return;
  Unlock();
  DatabaseError("Record not found or changed by another user", this);
}

void TEngineDataSet::InternalPost(char* Buffer, const char* Original, bool Inserting) {
  if (Inserting)
    FCursor->Writer().Insert(Buffer);
  else
    FCursor->Writer().Modify(Original, Buffer);
  Unlock();
  FCursor->HeldBlobs().Clear();
}

void TEngineDataSet::InternalDelete(const char* Original) {
  FCursor->Writer().Delete(Original);
  Unlock();
}

void TEngineDataSet::InternalCancel() {
  Unlock();
  FCursor->HeldBlobs().Clear();
}

void TEngineDataSet::Unlock() {
  if (FLocked && FDatabase)
    TRecordLocks::Unlock(FDatabase->Path(), FCursor->Table(), FLocked, this);
  FLocked = 0;
}

std::string TEngineDataSet::ReadBlob(const TField* Field, const char* Record) const {
  TDriverBlob& Blob = FCursor->OpenBlob(Record, Field->FieldNo());
  std::string Bytes(Blob.Size(), '\0');
  if (!Bytes.empty()) Blob.Read(0, uint32_t(Bytes.size()), Bytes.data());
  FCursor->FreeBlob(Record, Field->FieldNo());
  return Bytes;
}

void TEngineDataSet::HoldBlob(const TField* Field, char* Record, std::string Bytes) {
  FCursor->HeldBlobs().Hold(FCursor->Layout(), Record, Field->FieldNo(), std::move(Bytes));
}

// The filter text is a condition of every statement of the cursor; OnFilterRecord then sees each
// record that meets it, with its calculated fields, as the active record. The text is translated
// first: one that does not parse changes nothing.
void TEngineDataSet::ApplyFilter() {
  TFilterSql Condition;
  if (Filtered() && !Filter().empty()) Condition = TranslateFilter(Filter(), FilterColumns());
  if (!Filtered() || !OnFilterRecord) {
    FCursor->SetRecordFilter(nullptr);
  } else {
    FCursor->SetRecordFilter([this, Probe = std::vector<char>()](const void* RecBuf) mutable {
      Probe.assign(size_t(BufferSize()), 0);
      std::memcpy(Probe.data(), RecBuf, size_t(FCursor->Layout().RecordSize()));
      return FilterAccepts(Probe.data());
    });
  }
  if (Condition.Where == FCondition.Where && Condition.Binds == FCondition.Binds) return;
  FCondition = std::move(Condition);
  ConditionChanged();
}

void TEngineDataSet::ConditionChanged() {
  FCursor->SetCondition(FCondition.Where, FCondition.Binds);
}

// The stored fields, each as its column with the column's collation.
TFilterColumns TEngineDataSet::FilterColumns() {
  FFilterColumns.clear();
  for (int I = 0; I < FieldCount(); ++I) {
    const TField* Field = Fields(I);
    if (Field->FieldNo() > 0)
      FFilterColumns.push_back(
          {Field->FieldName(), Field->DataType(), ColumnCollation(Field->FieldName())});
  }
  return [this](const std::string& Name) -> const TFilterColumn* {
    for (const TFilterColumn& Column : FFilterColumns)
      if (CompareText(Column.Column, Name) == 0) return &Column;
    return nullptr;
  };
}

}  // namespace framework
