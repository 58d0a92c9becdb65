/*
 * Gives the grid's live panel focus and key handling: it asks for arrow keys, hands arrow and page
 * keys to the grid's MoveByKey, and reports each control added to it to the grid.
 */
#include "framework/db/db_ctrl_panel.h"

#include "framework/db/db_ctrl_grid.h"

namespace framework {

const TClass& TDBCtrlPanel::StaticClass() {
  return TClass::Describe<TDBCtrlPanel>("TDBCtrlPanel");
}

TDBCtrlPanel::TDBCtrlPanel(TDBCtrlGrid* Grid) : TCustomPanel(Grid), FGrid(Grid) {
  SetParent(Grid);
  SetTabStop(true);
}

void TDBCtrlPanel::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE: return WMGetDlgCode(Message);
    case CM_CONTROLLISTCHANGE: return CMControlListChange(Message);
    default: return TCustomPanel::WndProc(Message);
  }
}

void TDBCtrlPanel::WMGetDlgCode(TMessage& Message) {
  // Arrow keys reach KeyDown instead of moving the dialog's focus.
  Message.Result = DLGC_WANTARROWS;
}

void TDBCtrlPanel::CMControlListChange(TMessage& Message) {
  // The grid raises EInvalidOperation for a control it cannot copy.
  FGrid->ControlJoins(*reinterpret_cast<TControl*>(Message.WParam));
}

void TDBCtrlPanel::KeyDown(Word& Key, TShiftState Shift) {
  TCustomPanel::KeyDown(Key, Shift);
  // A Key set to 0 stops further handling once the grid has moved.
  if (Key != 0 && FGrid->MoveByKey(Key, Shift)) Key = 0;
}

void TDBCtrlPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && CanFocus()) SetFocus();
  TCustomPanel::MouseDown(Button, Shift, X, Y);
}

}  // namespace framework
