#pragma once

#include <cstdint>
#include <string>

namespace framework {

// The result of an engine call: 0 for success, else one of the codes below.
using DBIResult = uint16_t;

// The engine's error codes, grouped by kind in the high byte. 0x2723, a key value that cannot be
// set, is the one code callers test for by number.
constexpr DBIResult DBIERR_NONE = 0;
constexpr DBIResult DBIERR_BOF = 0x2201;
constexpr DBIResult DBIERR_EOF = 0x2202;
constexpr DBIResult DBIERR_RECNOTFOUND = 0x2203;
constexpr DBIResult DBIERR_ENDOFBLOB = 0x2204;
constexpr DBIResult DBIERR_INVALIDBLOBOFFSET = 0x2205;
constexpr DBIResult DBIERR_INVALIDHANDLE = 0x2301;
constexpr DBIResult DBIERR_NOTSUPPORTED = 0x2302;
constexpr DBIResult DBIERR_INDEXNOTFOUND = 0x2303;
constexpr DBIResult DBIERR_TABLENOTFOUND = 0x2304;
constexpr DBIResult DBIERR_FIELDNOTFOUND = 0x2305;
constexpr DBIResult DBIERR_NOROWID = 0x2306;
constexpr DBIResult DBIERR_OPENFAILED = 0x2401;
constexpr DBIResult DBIERR_NOTADATABASE = 0x2402;
constexpr DBIResult DBIERR_IO = 0x2403;
constexpr DBIResult DBIERR_READONLY = 0x2404;
constexpr DBIResult DBIERR_DATABASELOCKED = 0x2501;
constexpr DBIResult DBIERR_RECORDLOCKED = 0x2502;
constexpr DBIResult DBIERR_TABLEEXCLUSIVE = 0x2503;
constexpr DBIResult DBIERR_RECORDCHANGED = 0x2504;
constexpr DBIResult DBIERR_KEYVIOL = 0x2601;
constexpr DBIResult DBIERR_REQUIREDFIELD = 0x2602;
constexpr DBIResult DBIERR_CONSTRAINT = 0x2603;
constexpr DBIResult DBIERR_FIELDTOOLONG = 0x2604;
constexpr DBIResult DBIERR_INVALIDVALUE = 0x2605;
constexpr DBIResult DBIERR_KEYVALUE = 0x2723;
constexpr DBIResult DBIERR_SQL = 0x2801;
constexpr DBIResult DBIERR_INTERNAL = 0x2901;

// What a code means, as the first words of its message.
std::string DbiErrorText(DBIResult Code);

// Raises EDBEngineError with Code alone: its text, and Detail (what and where) after it.
[[noreturn]] void RaiseEngineError(DBIResult Code, const std::string& Detail = "");

// Raises EDBEngineError for Code: its entries are the engine's last error when that was Code (with
// the table, record and field it names and the driver's cause), else Code's own text alone.
[[noreturn]] void DbiError(DBIResult Code);
// Raises as DbiError does for anything but DBIERR_NONE.
void Check(DBIResult Code);

}  // namespace framework
