#pragma once

#include <string>
#include <string_view>

#include "framework/engine/field_types.h"
#include "framework/rtl/date_time.h"

namespace framework {

// A date field's value as the database stores it: 'YYYY-MM-DD' for ftDate, 'HH:MM:SS' for ftTime,
// 'YYYY-MM-DD HH:MM:SS' for ftDateTime, a time with '.mmm' when its milliseconds are not 0. False
// for a date outside 1 January 0001 to 31 December 9999, which has no such text.
bool FormatIsoDate(TFieldType Type, TDateTime Value, std::string& Text);
// Reads what FormatIsoDate writes; a date and its time may also be parted by a 'T', and ftDateTime
// also takes a date alone. Digits of a second past the milliseconds are dropped. False for any
// other text.
bool ParseIsoDate(TFieldType Type, std::string_view Text, TDateTime& Value);

}  // namespace framework
