/*
 * Holds this process's record locks in one map from the database file key, the upper-cased table
 * name and the rowid to the owning pointer.
 */
#include "framework/engine/record_locks.h"

#include <map>
#include <tuple>

#include "framework/engine/database.h"
#include "framework/engine/engine_errors.h"
#include "framework/rtl/exceptions.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

using TRecordKey = std::tuple<std::string, std::string, int64_t>;

std::map<TRecordKey, const void*>& Owners() {
  static std::map<TRecordKey, const void*> Locks;
  return Locks;
}

TRecordKey KeyOf(const std::string& Path, const std::string& Table, int64_t Rowid) {
  // Upper-casing the table makes 'Customer' and 'CUSTOMER' one key.
  return {DatabaseFileKey(Path), UpperCase(Table), Rowid};
}

}  // namespace

void TRecordLocks::Lock(const std::string& Path, const std::string& Table, int64_t Rowid,
                        const void* Owner) {
  // try_emplace leaves an existing entry as it was, so the holder's repeated Lock passes and
  // another owner's raises.
  const auto [Found, Taken] = Owners().try_emplace(KeyOf(Path, Table, Rowid), Owner);
  if (!Taken && Found->second != Owner)
    RaiseEngineError(DBIERR_RECORDLOCKED,
                     "record " + std::to_string(Rowid) + " in table '" + Table + "'");
}

void TRecordLocks::Unlock(const std::string& Path, const std::string& Table, int64_t Rowid,
                          const void* Owner) {
  const auto Found = Owners().find(KeyOf(Path, Table, Rowid));
  // An entry of another owner, or none, is left alone.
  if (Found != Owners().end() && Found->second == Owner) Owners().erase(Found);
}

}  // namespace framework
