/*
 * Counts every change to the values before the string list's own change handling runs.
 */
#include "incsearch/value_list.h"

namespace tarvex {

using namespace framework;

const TClass& TValueList::StaticClass() {
  return TClass::Describe<TValueList>("TValueList");
}

void TValueList::Changed() {
  ++FChangeCount;
  TStringList::Changed();
}

}  // namespace tarvex
