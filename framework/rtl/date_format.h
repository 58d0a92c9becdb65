#pragma once

#include <string>

#include "framework/rtl/date_time.h"
#include "framework/rtl/format_settings.h"

namespace framework {

// Formats Value by the classic specifiers; letters may be written in either case unless said
// otherwise, and a run of one letter counts as one specifier.
//   d dd             day without / with a leading zero
//   ddd dddd         short / long day name
//   ddddd dddddd     ShortDateFormat / LongDateFormat
//   m mm M MM        month without / with a leading zero; a run of lowercase m whose last
//                    preceding letter is an h means minutes (quoted text and punctuation do not
//                    count), an uppercase M always means the month
//   mmm mmmm         short / long month name
//   yy yyyy          year in two / four digits (one or two letters give two, more give four)
//   h hh             hour without / with a leading zero; from 1 to 12 when the same format holds
//                    an am/pm specifier anywhere outside quotes, else from 0 to 23
//   n nn s ss        minutes, seconds without / with a leading zero
//   z zzz            milliseconds without / with leading zeros
//   t tt             ShortTimeFormat / LongTimeFormat
//   c                ShortDateFormat, then a blank and LongTimeFormat unless the time is 00:00:00
//   am/pm a/p        the first or second half, in the letters and case written ("Am/pM" gives
//                    "Am" or "pM")
//   ampm             TimeAMString or TimePMString
//   /  :             DateSeparator, TimeSeparator
//   '...' "..."      the text inside, as it stands
// Every other character stands as it is. The formats that ddddd, dddddd, t, tt and c bring in are
// read the same way, except that their own ddddd, dddddd, t, tt and c give nothing, so that a
// format naming itself cannot recurse. An empty Format reads as "c".
// Raises EConvertError for a value outside 1 January 0001 .. 31 December 9999.
std::string FormatDateTime(const std::string& Format, TDateTime Value);
std::string FormatDateTime(const std::string& Format, TDateTime Value,
                           const TFormatSettings& Settings);

// The date by ShortDateFormat, the time by LongTimeFormat, and both as "c" gives them.
std::string DateToStr(TDateTime Value);
std::string TimeToStr(TDateTime Value);
std::string DateTimeToStr(TDateTime Value);

}  // namespace framework
