/*
 * Describes each date-edit enumeration to the type system by its type name and its value names,
 * each built once on the first call; the names stand in the order of the enumerators.
 */
#include "date/dovrel_types.h"

namespace tarvex {

const TTypeInfo& EnumTypeInfo(TButtonDisplay) {
  static const TTypeInfo Info =
      TTypeInfo::Enumeration("TButtonDisplay", {"bdNever", "bdAlways", "bdFocused"});
  return Info;
}

const TTypeInfo& EnumTypeInfo(TDropDownButtonStyle) {
  static const TTypeInfo Info =
      TTypeInfo::Enumeration("TDropDownButtonStyle",
                             {"bsCalendar", "bsComboAuto", "bsComboNew", "bsComboOld", "bsCustom"});
  return Info;
}

const TTypeInfo& EnumTypeInfo(TDisplayFormat) {
  static const TTypeInfo Info = TTypeInfo::Enumeration(
      "TDisplayFormat", {"dfCustom", "dfEditFormat", "dfWindowsLong", "dfWindowsShort"});
  return Info;
}

const TTypeInfo& EnumTypeInfo(TEditFormat) {
  static const TTypeInfo Info =
      TTypeInfo::Enumeration("TEditFormat", {"efCustom", "efWindowsLong", "efWindowsShort"});
  return Info;
}

// The first four names repeat TDisplayFormat's, so a stored display format reads the same for both
// edits, and dfFieldDisplayFormat comes fifth, matching the value dfWindowsShort + 1 = 4 it is
// declared with.
const TTypeInfo& EnumTypeInfo(TDBDisplayFormat) {
  static const TTypeInfo Info = TTypeInfo::Enumeration(
      "TDBDisplayFormat",
      {"dfCustom", "dfEditFormat", "dfWindowsLong", "dfWindowsShort", "dfFieldDisplayFormat"});
  return Info;
}

// efFieldDisplayFormat comes fourth, after TEditFormat's three names, matching the value
// efWindowsShort + 1 = 3 it is declared with.
const TTypeInfo& EnumTypeInfo(TDBEditFormat) {
  static const TTypeInfo Info = TTypeInfo::Enumeration(
      "TDBEditFormat", {"efCustom", "efWindowsLong", "efWindowsShort", "efFieldDisplayFormat"});
  return Info;
}

const TTypeInfo& EnumTypeInfo(TBadDateAction) {
  static const TTypeInfo Info = TTypeInfo::Enumeration("TBadDateAction", {"daContinue", "daAbort"});
  return Info;
}

}  // namespace tarvex
