/*
 * Registers the date edit's grid binding under its class name, publishes four of the inherited
 * grid-parent properties by name, and has its constructor set the resizing, show-when and panel
 * settings that the binding starts with.
 */
#include "date/dovrel_grid_parent.h"

#include "date/custom_dovrel.h"

namespace tarvex {

using namespace framework;

const TClass& TDovrelGridParent::StaticClass() {
  return TClass::Describe<TDovrelGridParent>("TDovrelGridParent");
}

const TPropertyList& TDovrelGridParent::Published() {
  static const TPropertyList List(TGridParent::Published(),
                                  Publish({"AlwaysShowEditing", "Field", "Grid", "Visible"}));
  return List;
}

TDovrelGridParent::TDovrelGridParent(TCustomDovrel* Owner) : TGridParent(Owner) {
  SetResize(true);
  SetShowWhen(1);
  SetUsePanel(false);
}

}  // namespace tarvex
