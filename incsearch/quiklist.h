#pragma once

#include "incsearch/custom_inc_list_box_combo.h"

namespace tarvex {

// The string-list combo as a form stores it: TCustomIncListBoxCombo with its properties and
// events published. Leaving it with a text that is no entry asks OnNewItem; without a handler,
// or when the handler fails, the text and value of entering come back.
class TQuiklist : public TCustomIncListBoxCombo {
  DECLARE_CLASS(TQuiklist, TCustomIncListBoxCombo)

 public:
  explicit TQuiklist(TComponent* AOwner) : TCustomIncListBoxCombo(AOwner) {}

  static const framework::TPropertyList& Published();

 protected:
  void WndProc(TMessage& Message) override;

 private:
  void OfferNewItem();
};

}  // namespace tarvex
