#pragma once

#include <memory>

#include "dbcheck/chk_grid_parent.h"
#include "framework/db/db_check_box.h"

namespace tarvex {

// The data check box made fit to stand in a data grid cell. Through GridParent it floats over the
// current cell of one grid column, passes the navigation keys on to the grid, and toggles on a
// click only where the grid allows editing. In a grid the first Escape after a click is the box's
// own (it shows the field's value again); the next one goes to the grid. Outside a grid it is the
// framework's data check box.
class TTickwell : public framework::TDBCheckBox {
  DECLARE_CLASS(TTickwell, TDBCheckBox)

 public:
  explicit TTickwell(TComponent* AOwner);
  ~TTickwell() override;

  static const framework::TPropertyList& Published();

  // Floats the box over a grid's cells; its properties are stored with the box's.
  TChkGridParent* GridParent() const { return FGridParent.get(); }

 protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, framework::TOperation Operation) override;
  void WndProc(framework::TMessage& Message) override;

 private:
  bool Attached() const { return FGridParent->GetAttached(); }
  bool ForwardsToGrid(framework::Word Key) const;
  void CNCommand(framework::TMessage& Message);
  void WMKeyDown(framework::TMessage& Message);
  void WMGetDlgCode(framework::TMessage& Message);
  void WMMouseMove(framework::TMessage& Message);

  std::unique_ptr<TChkGridParent> FGridParent;
  // A click came since the box last handled Escape itself.
  bool FClicked = false;
};

}  // namespace tarvex
