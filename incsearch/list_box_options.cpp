/*
 * Adds the Sorted option to a string-list combo's drop-down options. The base's combo pointer is
 * cast down, which holds because the constructor accepts only a TCustomIncListBoxCombo.
 */
#include "incsearch/list_box_options.h"

#include "incsearch/custom_inc_list_box_combo.h"
#include "incsearch/drop_down_list.h"

namespace tarvex {

using namespace framework;

const TClass& TListBoxOptions::StaticClass() {
  return TClass::Describe<TListBoxOptions>("TListBoxOptions");
}

TListBoxOptions::TListBoxOptions(TCustomIncListBoxCombo* ACombo) : TDropDownOptions(ACombo) {}

const TPropertyList& TListBoxOptions::Published() {
  using C = TListBoxOptions;
  static const TPropertyList List(TDropDownOptions::Published(),
                                  {Property("Sorted", &C::Sorted, &C::SetSorted, false)});
  return List;
}

TCustomIncListBoxCombo* TListBoxOptions::ListCombo() const {
  return static_cast<TCustomIncListBoxCombo*>(Combo());
}

void TListBoxOptions::SetSorted(bool Value) {
  TCustomIncListBoxCombo* C = ListCombo();
  // Only the change from off to on sorts: setting it on again leaves the order alone, and
  // switching off keeps the current order rather than bringing back the given one.
  if (!FSorted && Value) C->Sort();
  if (!C->UseValues()) C->ListBox()->SetSorted(Value);
  FSorted = Value;
}

}  // namespace tarvex
