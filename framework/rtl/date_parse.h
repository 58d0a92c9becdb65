#pragma once

#include <string>

#include "framework/rtl/date_time.h"

namespace framework {

// Reading dates and times written by a person or by DateToStr, TimeToStr and DateTimeToStr, with
// the current format settings.
//
// A date is two or three numbers in the order of day, month and year that ShortDateFormat gives.
// Between them stands '/', '.', '-' or DateSeparator, with or without blanks around it, or blanks
// alone, and the same one both times; a date with full stops may end with one ("5.1.", Korean
// "24. 1. 5."). Without its year a date is in the current year. A year of one or two digits falls
// in the hundred years that begin 50 years before the current year (in 2024: 1974 to 2073); a
// year of three or four digits stands as written.
//
// A time is h, h:mm or h:mm:ss, with TimeSeparator or ':' between the numbers: hours from 0 to 23,
// or from 1 to 12 with AM, PM, TimeAMString or TimePMString before or after them (in any case of
// the letters a to z).
//
// Blanks may stand around the text, and between a date and its time. A date and time may also be
// a time alone, on 30 December 1899. Each StrTo function raises EConvertError for a text it cannot
// read ("'13/45/24' is not a valid date", "... valid time", "... valid date and time"); each
// TryStrTo function gives false and leaves Value as it was.
TDateTime StrToDate(const std::string& S);
TDateTime StrToTime(const std::string& S);
TDateTime StrToDateTime(const std::string& S);
bool TryStrToDate(const std::string& S, TDateTime& Value);
bool TryStrToTime(const std::string& S, TDateTime& Value);
bool TryStrToDateTime(const std::string& S, TDateTime& Value);

}  // namespace framework
