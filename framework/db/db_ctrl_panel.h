#pragma once

#include "framework/controls/custom_panel.h"

namespace framework {

class TDBCtrlGrid;

// The panel of a control grid that holds the controls the user works with. It stands over the
// current record's place; the grid paints copies of it, with its controls, for the other records.
// It takes the focus, and while it has it the arrow and page keys move between records. Only
// controls that can be painted as copies may be put on it; their field links take the grid's
// data source. The data-aware controls know it by its class name, "TDBCtrlPanel".
class TDBCtrlPanel : public TCustomPanel {
  DECLARE_CLASS(TDBCtrlPanel, TCustomPanel)

 public:
  explicit TDBCtrlPanel(TDBCtrlGrid* Grid);

 protected:
  void WndProc(TMessage& Message) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  void WMGetDlgCode(TMessage& Message);
  void CMControlListChange(TMessage& Message);

  TDBCtrlGrid* FGrid;
};

}  // namespace framework
