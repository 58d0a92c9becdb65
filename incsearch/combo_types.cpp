/*
 * Type information naming each enumerator of the two combo enums, in declaration order, built once
 * on the first call and kept in a function-local static.
 */
#include "incsearch/combo_types.h"

namespace tarvex {

using framework::TTypeInfo;

const TTypeInfo& EnumTypeInfo(TComboStyle) {
  static const TTypeInfo Info =
      TTypeInfo::Enumeration("TComboStyle", {"csIncSearch", "csIncSearchEdit"});
  return Info;
}

const TTypeInfo& EnumTypeInfo(TShowComboButton) {
  static const TTypeInfo Info =
      TTypeInfo::Enumeration("TShowComboButton", {"scNever", "scAlways", "scFocused"});
  return Info;
}

}  // namespace tarvex
