#pragma once

#include "incsearch/drop_down_options.h"

namespace tarvex {

class TCustomIncListBoxCombo;

// The drop-down options of a string-list combo, with the order of its entries.
class TListBoxOptions : public TDropDownOptions {
  DECLARE_CLASS(TListBoxOptions, TDropDownOptions)

 public:
  explicit TListBoxOptions(TCustomIncListBoxCombo* ACombo);

  static const framework::TPropertyList& Published();

  // Switching on sorts the entries (their values follow). Without values the list box then keeps
  // itself sorted; with values only the combo's Sort orders them, so they stay together.
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);

 private:
  TCustomIncListBoxCombo* ListCombo() const;

  bool FSorted = false;
};

}  // namespace tarvex
