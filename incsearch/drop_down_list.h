#pragma once

#include "framework/controls/custom_list_box.h"

namespace tarvex {

class TCustomIncListBoxCombo;

// The list a string-list combo drops down: a popup of its own on the screen that draws and
// tracks its selection as a focused list while the keyboard stays in the combo. A press, a drag
// and the release over an entry pick it into the combo; the release closes the list.
class TDropDownList : public framework::TCustomListBox {
  DECLARE_CLASS(TDropDownList, TCustomListBox)

 public:
  explicit TDropDownList(framework::TComponent* AOwner);

  TCustomIncListBoxCombo* Combo() const { return FCombo; }

 protected:
  void CreateParams(framework::TCreateParams& Params) override;
  void CreateWnd() override;
  void WndProc(framework::TMessage& Message) override;
  void ItemsChanged(framework::TListChange Change, int Index) override;

 private:
  friend class TCustomIncListBoxCombo;

  // The combo may take a pick: it can be modified and the list has entries.
  bool CanPick() const;

  TCustomIncListBoxCombo* FCombo = nullptr;
};

}  // namespace tarvex
