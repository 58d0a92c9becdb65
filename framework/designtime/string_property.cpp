/*
 * Reads a string property from the first selected instance and writes a typed value into every
 * instance, through GetStrProp and SetStrProp.
 */
#include "framework/designtime/string_property.h"

#include "framework/classes/persistent.h"
#include "framework/classes/property.h"

namespace framework {

std::string TStringProperty::GetValue() {
  return GetStrProp(GetComponent(0), GetPropInfo(0));
}

void TStringProperty::SetValue(const std::string& Value) {
  int Written = 0;
  try {
    for (; Written < PropCount(); ++Written)
      SetStrProp(GetComponent(Written), GetPropInfo(Written), Value);
  } catch (...) {
    // Written counts the instances already set, so the designer hears of a change only when at
    // least one was written before the exception goes on.
    if (Written > 0) Modified();
    throw;
  }
  Modified();
}

}  // namespace framework
