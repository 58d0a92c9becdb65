#include "incsearch/drop_down_list.h"

#include "common/drop_down_window.h"
#include "framework/win/focus.h"
#include "incsearch/custom_inc_list_box_combo.h"

namespace tarvex {

using namespace framework;

const TClass& TDropDownList::StaticClass() {
  return TClass::Describe<TDropDownList>("TDropDownList");
}

TDropDownList::TDropDownList(TComponent* AOwner) : TCustomListBox(AOwner) {
  TControlStyle Style = ControlStyle();
  Style.Include(csReplicatable);
  SetControlStyle(Style);
  SetTabStop(false);
  SetVisible(false);
}

void TDropDownList::CreateParams(TCreateParams& Params) {
  TCustomListBox::CreateParams(Params);
  SetDropDownParams(Params);
}

void TDropDownList::CreateWnd() {
  TCustomListBox::CreateWnd();
  DetachDropDown(*this, DefWndProc());
}

void TDropDownList::ItemsChanged(TListChange Change, int Index) {
  if (FCombo) FCombo->FollowItems(Change, Index);
}

bool TDropDownList::CanPick() const {
  return FCombo->CanModify() && Items()->Count() > 0;
}

void TDropDownList::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
      if (!CanPick()) return;
      TCustomListBox::WndProc(Message);
      return FCombo->PickFromList();
    case WM_LBUTTONUP: {
      // A press the list took ends with its release and closes it, though the combo may since
      // have become read-only or lost its entries; only the pick needs the right to pick.
      const bool Pick = CanPick();
      if (!Pick && GetCapture() != Handle()) return;
      TCustomListBox::WndProc(Message);
      if (Pick) FCombo->PickFromList();
      return FCombo->CloseUp();
    }
    default: return TCustomListBox::WndProc(Message);
  }
}

}  // namespace tarvex
