/*
 * Turns engine result codes into EDBEngineError exceptions, and keeps a process-wide copy of the
 * entries of the last error that was remembered. DbiError and Check raise those entries again with
 * their detail when the code matches, and otherwise raise the code's bare text.
 */
#include "framework/engine/engine_errors.h"

#include <vector>

#include "framework/engine/last_error.h"
#include "framework/rtl/exceptions.h"

namespace framework {

namespace {

// One static list shared by all calls; each RememberDbiError replaces it whole.
std::vector<TDBError>& LastEntries() {
  static std::vector<TDBError> Entries;
  return Entries;
}

}  // namespace

std::string DbiErrorText(DBIResult Code) {
  // Codes not listed fall through to the general text.
  switch (Code) {
    case DBIERR_NONE: return "No error";
    case DBIERR_BOF: return "At beginning of table";
    case DBIERR_EOF: return "At end of table";
    case DBIERR_RECNOTFOUND: return "Record not found";
    case DBIERR_ENDOFBLOB: return "End of blob";
    case DBIERR_INVALIDBLOBOFFSET: return "Invalid offset into the blob";
    case DBIERR_INVALIDHANDLE: return "Invalid handle to the function";
    case DBIERR_NOTSUPPORTED: return "Capability not supported";
    case DBIERR_INDEXNOTFOUND: return "Index does not exist";
    case DBIERR_TABLENOTFOUND: return "Table does not exist";
    case DBIERR_FIELDNOTFOUND: return "Field does not exist";
    case DBIERR_NOROWID: return "Table has no record identity";
    case DBIERR_OPENFAILED: return "Cannot open database";
    case DBIERR_NOTADATABASE: return "File is not a database";
    case DBIERR_IO: return "I/O error";
    case DBIERR_READONLY: return "Database is read only";
    case DBIERR_DATABASELOCKED: return "Database is locked by another user";
    case DBIERR_RECORDLOCKED: return "Record locked by another user";
    case DBIERR_TABLEEXCLUSIVE: return "Table is open exclusively";
    case DBIERR_RECORDCHANGED: return "Record changed by another user";
    case DBIERR_KEYVIOL: return "Key violation";
    case DBIERR_REQUIREDFIELD: return "Field value required";
    case DBIERR_CONSTRAINT: return "Constraint failed";
    case DBIERR_FIELDTOOLONG: return "Value too long for field";
    case DBIERR_INVALIDVALUE: return "Invalid value for field";
    case DBIERR_KEYVALUE: return "Key value cannot be set";
    case DBIERR_SQL: return "Invalid SQL statement";
    case DBIERR_INTERNAL: return "Internal engine error";
    default: return "Engine error";
  }
}

void RememberDbiError(const EDBEngineError& Error) {
  std::vector<TDBError>& Entries = LastEntries();
  // Cleared first, so an error with no entries leaves nothing remembered.
  Entries.clear();
  for (int I = 0; I < Error.ErrorCount(); ++I) Entries.push_back(Error.Errors(I));
}

void RaiseEngineError(DBIResult Code, const std::string& Detail) {
  // An empty Detail gives the text alone; DBIERR_EOF with "table 'A'" reads "At end of table:
  // table 'A'".
  throw EDBEngineError(Code,
                       Detail.empty() ? DbiErrorText(Code) : DbiErrorText(Code) + ": " + Detail);
}

void DbiError(DBIResult Code) {
  const std::vector<TDBError>& Last = LastEntries();
  // Only the first remembered entry's code is compared; when it differs, the older detail is not
  // reused.
  if (!Last.empty() && Last.front().ErrorCode == Code) throw EDBEngineError(Last);
  RaiseEngineError(Code);
}

void Check(DBIResult Code) {
  if (Code != DBIERR_NONE) DbiError(Code);
}

}  // namespace framework
