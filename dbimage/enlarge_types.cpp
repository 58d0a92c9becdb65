/*
 * Gives each enlargement enum its type information. Names are listed in declaration order, so each
 * name matches its value. Each is built once, on the first call, and kept in a function-local
 * static.
 */
#include "dbimage/enlarge_types.h"

namespace tarvex {

const TTypeInfo& EnumTypeInfo(TEnlargeState) {
  static const TTypeInfo Info =
      TTypeInfo::Enumeration("TEnlargeState", {"esClick", "esDblClick", "esFlyOver", "esFocus"});
  return Info;
}

const TTypeInfo& EnumTypeInfo(TEnlargeWhen) {
  static const TTypeInfo Info =
      TTypeInfo::Enumeration("TEnlargeWhen", {"ewClick", "ewDblClick", "ewFlyOver", "ewFocus"});
  return Info;
}

const TTypeInfo& EnumTypeInfo(TEnlargeMethod) {
  static const TTypeInfo Info =
      TTypeInfo::Enumeration("TEnlargeMethod", {"emOriginalSize", "emPercentage", "emFixed"});
  return Info;
}

}  // namespace tarvex
