#include "date/dovrel_field_data_link.h"

#include "framework/controls/win_control.h"
#include "framework/db/dataset.h"

namespace tarvex {

using namespace framework;

// The panel is known by its class name: the date edit does not depend on the control grid.
void TDovrelFieldDataLink::DataSetChanged() {
  auto* Edit = dynamic_cast<TWinControl*>(Control());
  TWinControl* Panel = Edit ? Edit->Parent() : nullptr;
  if (DataSet()->State() == dsBrowse && Panel && Panel->ClassName() == "TDBCtrlPanel" &&
      Edit->Focused())
    Panel->SetFocus();
  TFieldDataLink::DataSetChanged();
}

}  // namespace tarvex
