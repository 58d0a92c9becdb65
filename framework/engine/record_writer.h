#pragma once

#include <cstdint>
#include <string>

#include "framework/engine/database.h"
#include "framework/engine/record_layout.h"

namespace framework {

// Writes single records of one table, each in its own transaction that takes the write lock at
// its start: a failure anywhere rolls it back, leaving the file and the caller's buffers as they
// were, and raises the engine error. Buffers are of the table's layout. Blob fields are neither
// written nor compared: their bytes never pass through a record.
class TRecordWriter {
 public:
  TRecordWriter(TEngineDatabase& Database, std::string Table, const TRecordLayout& Layout);

  // Adds the record's fields (null as null) and sets its new identity into RecBuf once the
  // record is committed. A constraint the record breaks raises its code (key violation, field
  // value required).
  int64_t Insert(void* RecBuf);
  // Writes the fields Changed holds differently from Original, if any, to the record Original
  // was read as. A record that no longer holds Original's values, or is gone, raises
  // DBIERR_RECORDCHANGED naming it: another user's change is never overwritten.
  void Modify(const void* Original, const void* Changed);
  // Deletes the record Original was read as, checked as Modify checks it.
  void Delete(const void* Original);

 private:
  // Raises DBIERR_RECORDCHANGED unless the stored record holds Original's values.
  void CheckUnchanged(const void* Original);
  [[noreturn]] void RecordChanged(int64_t Rowid, const std::string& How) const;

  TEngineDatabase& FDatabase;
  std::string FTable;
  const TRecordLayout& FLayout;
  // The record identity's name in SQL, one that no field of the table takes.
  std::string FRowid;
};

}  // namespace framework
