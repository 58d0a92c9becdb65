#include <algorithm>
#include <utility>

#include "framework/db/data_source.h"
#include "framework/db/dataset.h"
#include "framework/db/db_errors.h"
#include "framework/db/field.h"
#include "framework/rtl/guards.h"

namespace framework {

// An empty dataset is edited by inserting. The record is read afresh under its lock, so that an
// edit starts from what is stored; a refused lock leaves the dataset browsing.
void TDataSet::Edit() {
  if (FState == dsEdit || FState == dsInsert) return;
  CheckBrowsing();
  if (!CanModify()) DatabaseError(SDataSetReadOnly, this);
  if (IsEmpty()) return Insert();
  Call(BeforeEdit);
  UpdateCursorPos();
  InternalEdit();
  try {
    if (ReadRecord(ActiveBuffer(), gmCurrent) != grOK)
      DatabaseError("Record not found or changed by another user", this);
    InternalEditRead(ActiveBuffer());
  } catch (...) {
    InternalCancel();
    throw;
  }
  FOriginal.assign(ActiveBuffer(), ActiveBuffer() + BufferSize());
  SetState(dsEdit);
  DataEvent(deDataSetChange, 0);
  Call(AfterEdit);
}

// The new record takes the active record's place in the window, the records from there on move
// down one buffer; a full window lets go of its last.
void TDataSet::Insert() {
  CheckBrowseMode();
  CheckActive();
  if (!CanModify()) DatabaseError(SDataSetReadOnly, this);
  Call(BeforeInsert);
  FBOF = FEOF = false;
  if (FRecordCount == 0) FActiveRecord = 0;
  std::rotate(FBuffers.begin() + FActiveRecord, FBuffers.end() - 1, FBuffers.end());
  FRecordCount = std::min(FRecordCount + 1, FBufferCount);
  FCurrentRecord = -1;
  TRecordSlot& Slot = FBuffers[size_t(FActiveRecord)];
  InitRecord(Slot.Data.data());
  Slot.Inserted = true;
  SetState(dsInsert);
  try {
    Call(OnNewRecord);
  } catch (...) {
    Cancel();
    throw;
  }
  FModified = false;
  DataEvent(deDataSetChange, 0);
  Call(AfterInsert);
}

void TDataSet::Append() {
  Last();
  if (FRecordCount == FBufferCount && FRecordCount > 0) {
    std::rotate(FBuffers.begin(), FBuffers.begin() + 1, FBuffers.end());
    --FRecordCount;
  }
  FActiveRecord = FRecordCount;
  Insert();
  FEOF = true;
}

void TDataSet::UpdateRecord() {
  if (FState != dsEdit && FState != dsInsert && FState != dsSetKey)
    DatabaseError(SNotEditing, this);
  DataEvent(deUpdateRecord, 0);
}

// Whatever fails keeps the state and the record as typed; only a whole write leaves them.
void TDataSet::Post() {
  UpdateRecord();
  if (FState != dsEdit && FState != dsInsert) return;
  Call(BeforePost);
  const bool Inserting = FState == dsInsert;
  InternalPost(ActiveBuffer(), FOriginal.data(), Inserting);
  FBuffers[size_t(FActiveRecord)].Inserted = false;
  FCurrentRecord = -1;
  SetState(dsBrowse);
  EndEdit();
  Call(AfterPost);
}

// After a write or a cancel the window is read again around the record: its key may have moved
// it, a range or filter may now leave it out (then the records from its place on show).
void TDataSet::EndEdit() {
  FOriginal.clear();
  if (FRecordCount > 0 && !FBuffers[size_t(FActiveRecord)].Inserted &&
      !InternalSetToRecord(Buffer(FActiveRecord)))
    ReadRecord(Buffer(FActiveRecord), gmNext);
  FillWindow(FActiveRecord);
  DataEvent(deDataSetChange, 0);
}

void TDataSet::Cancel() {
  if (FState != dsEdit && FState != dsInsert) return;
  Call(BeforeCancel);
  if (FState == dsInsert) {
    std::rotate(FBuffers.begin() + FActiveRecord, FBuffers.begin() + FActiveRecord + 1,
                FBuffers.end());
    --FRecordCount;
    FActiveRecord = std::clamp(FActiveRecord, 0, std::max(FRecordCount - 1, 0));
  } else {
    std::copy(FOriginal.begin(), FOriginal.end(), ActiveBuffer());
  }
  InternalCancel();
  FCurrentRecord = -1;
  SetState(dsBrowse);
  EndEdit();
  Call(AfterCancel);
}

// The record after the deleted one takes its place, or the one before at the end.
void TDataSet::Delete() {
  if (FState == dsInsert) return Cancel();
  CheckActive();
  if (IsEmpty()) DatabaseError("Cannot perform this operation on an empty dataset", this);
  if (!CanModify()) DatabaseError(SDataSetReadOnly, this);
  DataEvent(deCheckBrowseMode, 0);
  Call(BeforeDelete);
  Call(BeforeScroll);
  UpdateCursorPos();
  InternalDelete(FState == dsEdit ? FOriginal.data() : ActiveBuffer());
  FOriginal.clear();
  FCurrentRecord = -1;
  SetState(dsBrowse);
  std::vector<char> Probe(static_cast<size_t>(BufferSize()));
  if (ReadRecord(Probe.data(), gmNext) != grOK) ReadRecord(Probe.data(), gmPrior);
  FillWindow(FActiveRecord);
  DataEvent(deDataSetChange, 0);
  Call(AfterDelete);
  Call(AfterScroll);
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode, 0);
  if (FState == dsEdit || FState == dsInsert) {
    UpdateRecord();
    if (FModified)
      Post();
    else
      Cancel();
  } else if (FState == dsSetKey) {
    SetState(dsBrowse);
    DataEvent(deDataSetChange, 0);
  }
}

// Calculated and lookup fields sit after the stored record, in a layout of their own.
bool TDataSet::GetFieldData(const TField* Field, void* Native, const char* Record) const {
  if (!Record) Record = ActiveBuffer();
  if (!Record) return false;
  if (Field->CalcNo() > 0)
    return FCalcLayout.GetField(Record + Layout().RecordSize(), Field->CalcNo(), Native);
  return Field->FieldNo() > 0 && Layout().GetField(Record, Field->FieldNo(), Native);
}

void TDataSet::PutField(char* Record, const TField* Field, const void* Native) const {
  if (Field->CalcNo() > 0)
    FCalcLayout.SetField(Record + Layout().RecordSize(), Field->CalcNo(), Native);
  else
    Layout().SetField(Record, Field->FieldNo(), Native);
}

void TDataSet::SetFieldData(TField* Field, const void* Native) {
  SetFieldData(Field, [&](char* Record) { PutField(Record, Field, Native); });
}

// The value is set in a copy first: a value that does not fit, or that OnValidate refuses,
// leaves the record as it was. While fields are calculated, a calculated field is set as it
// stands.
void TDataSet::SetFieldData(TField* Field, const std::function<void(char* Record)>& Set) {
  if (FState == dsCalcFields) return Set(ActiveBuffer());
  if (FState != dsEdit && FState != dsInsert && FState != dsSetKey)
    DatabaseError(SNotEditing, this);
  char* Record = ActiveBuffer();
  std::vector<char> Changed(Record, Record + BufferSize());
  Set(Changed.data());
  Field->Validate(Changed.data());
  if (Field->FieldKind() == fkData && FState != dsSetKey) CalculateFields(Changed.data());
  std::copy(Changed.begin(), Changed.end(), Record);
  FModified = true;
  DataEvent(deFieldChange, reinterpret_cast<intptr_t>(Field));
  Field->Changed();
}

std::string TDataSet::GetBlobData(const TField* Field) const {
  const char* Record = ActiveBuffer();
  return Record && !Layout().IsNull(Record, Field->FieldNo()) ? ReadBlob(Field, Record) : "";
}

void TDataSet::SetBlobData(TField* Field, std::string Bytes) {
  SetFieldData(Field, [&](char* Record) { HoldBlob(Field, Record, std::move(Bytes)); });
}

}  // namespace framework
