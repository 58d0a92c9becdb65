#include "dbimage/img_grid_parent.h"

namespace tarvex {

using namespace framework;

const TClass& TImgGridParent::StaticClass() {
  return TClass::Describe<TImgGridParent>("TImgGridParent");
}

TImgGridParent::TImgGridParent(TControl* Image) : TGridParent(Image) {
  SetResize(true);
  SetShowWhen(0);
  SetUsePanel(false);
}

const TPropertyList& TImgGridParent::Published() {
  static const TPropertyList List(TGridParent::Published(), Publish({"Field", "Grid", "Visible"}));
  return List;
}

}  // namespace tarvex
