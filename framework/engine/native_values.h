#pragma once

#include <cstdint>

#include "framework/engine/driver.h"
#include "framework/engine/engine_errors.h"
#include "framework/engine/record_layout.h"
#include "framework/engine/stored_value.h"

namespace framework {

// A field's native value and the value the database stores for it. Each call answers
// DBIERR_NONE, or the code of a value the field cannot take, having done nothing then.

// Copies a native value into a field's slot, reading no further than the value itself (a
// string's terminator, a byte string's length): DBIERR_FIELDTOOLONG for a longer string.
DBIResult CopyNativeValue(const TFieldDesc& Field, const void* Native, void* Slot);

// Reads the stored value of column Column of Row, which is not null, into the field's zeroed
// slot: DBIERR_FIELDTOOLONG for a longer text, DBIERR_INVALIDVALUE for a value of the wrong kind
// or range. A blob field gets a reference to record Rowid's blob.
DBIResult ReadStoredValue(const TColumnReader& Row, int Column, const TFieldDesc& Field,
                          int64_t Rowid, void* Slot);

// The value the database stores for a native value (null when Native is null), with the codes
// BindStoredValue gives.
DBIResult StoredValueOf(const TFieldDesc& Field, const void* Native, TStoredValue& Value);

// Binds a native value as the field stores it (null when Native is null) to parameter Index:
// DBIERR_FIELDTOOLONG for a longer string, DBIERR_INVALIDVALUE for a value without a stored form
// (a date beyond year 9999, a real that is not a number), DBIERR_NOTSUPPORTED for a blob field,
// whose bytes never pass through a record.
DBIResult BindStoredValue(TDriverStatement& Statement, int Index, const TFieldDesc& Field,
                          const void* Native);

}  // namespace framework
