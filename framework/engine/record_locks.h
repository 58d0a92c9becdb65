#pragma once

#include <cstdint>
#include <string>

namespace framework {

// The process's locks on records being edited, each held by one owner (a dataset): a record is
// named by its database file, its table (ignoring letter case) and its identity. They keep two
// editors in this process apart; other processes meet the database's own lock when they write.
class TRecordLocks {
 public:
  // Takes the lock for Owner, or keeps it when Owner holds it already. Held by another owner:
  // raises EDBEngineError DBIERR_RECORDLOCKED naming the record.
  static void Lock(const std::string& Path, const std::string& Table, int64_t Rowid,
                   const void* Owner);
  // Releases Owner's lock; a lock Owner does not hold stays as it is.
  static void Unlock(const std::string& Path, const std::string& Table, int64_t Rowid,
                     const void* Owner);
};

}  // namespace framework
