/*
 * Sets up the grid parent used by the data-aware incremental combos: the constructor sets its
 * resize, show and panel settings, and Published adds the four named properties to the base's
 * published list.
 */
#include "incsearch/inc_grid_parent.h"

namespace tarvex {

using namespace framework;

const TClass& TIncGridParent::StaticClass() {
  return TClass::Describe<TIncGridParent>("TIncGridParent");
}

TIncGridParent::TIncGridParent(TControl* Combo) : TGridParent(Combo) {
  SetResize(true);
  SetShowWhen(1);
  SetUsePanel(false);
}

const TPropertyList& TIncGridParent::Published() {
  static const TPropertyList List(TGridParent::Published(),
                                  Publish({"AlwaysShowEditing", "Field", "Grid", "Visible"}));
  return List;
}

}  // namespace tarvex
