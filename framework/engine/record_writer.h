#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/engine/database.h"
#include "framework/engine/held_blobs.h"
#include "framework/engine/record_layout.h"

namespace framework {

// Writes single records of one table, each in its own transaction that takes the write lock at
// its start: a failure anywhere rolls it back, leaving the file and the caller's buffers as they
// were, and raises the engine error. Buffers are of the table's layout. A blob field is written
// from the value its slot refers to: a value held in Held, or another record's stored blob,
// copied in the database without passing through memory.
class TRecordWriter {
 public:
  TRecordWriter(TEngineDatabase& Database, std::string Table, const TRecordLayout& Layout,
                const THeldBlobs& Held);

  // Adds the record's fields (null as null; a null INTEGER PRIMARY KEY takes the next identity)
  // and, once it is committed, loads the record as stored into RecBuf. A constraint the record
  // breaks raises its code (key violation, field value required).
  int64_t Insert(void* RecBuf);
  // Writes the fields Changed holds differently from Original, if any, to the record Original
  // was read as. A record that no longer holds Original's values, or is gone, raises
  // DBIERR_RECORDCHANGED naming it: another user's change is never overwritten.
  void Modify(const void* Original, const void* Changed);
  // Deletes the record Original was read as, checked as Modify checks it.
  void Delete(const void* Original);
  // Notes in RecBuf, the record an edit starts from, the fingerprint of each stored blob it refers
  // to: Modify and Delete then refuse the record when another user changed one of them since,
  // whatever the new bytes. Without it a blob is checked only for being there or not. Raises
  // DBIERR_RECORDCHANGED when the record is gone.
  void FingerprintBlobs(void* RecBuf);

 private:
  // Raises DBIERR_RECORDCHANGED unless the stored record holds Original's values; a blob is read
  // for it only when Original holds its fingerprint.
  void CheckUnchanged(const void* Original);
  // The stored record holds Original's value of the field.
  bool SameStored(const void* Original, const void* Stored, int FieldNo);
  // Of the field's stored bytes; DBIERR_RECORDCHANGED when the record is gone.
  uint64_t StoredFingerprint(int64_t Rowid, int FieldNo);
  // The stored record of that identity into RecBuf; false when there is none.
  bool ReadStored(int64_t Rowid, void* RecBuf);
  // A field's value in a statement: a parameter, or a subquery copying another record's blob.
  std::string ValueSql(const void* RecBuf, int FieldNo) const;
  void BindValue(TDriverStatement& Statement, int Index, const void* RecBuf, int FieldNo) const;
  void BindFields(TDriverStatement& Statement, const void* RecBuf,
                  const std::vector<int>& Fields) const;
  [[noreturn]] void RecordChanged(int64_t Rowid, const std::string& How) const;

  TEngineDatabase& FDatabase;
  std::string FTable;
  const TRecordLayout& FLayout;
  const THeldBlobs& FHeld;
  // The record identity's name in SQL, one that no field of the table takes.
  std::string FRowid;
};

}  // namespace framework
