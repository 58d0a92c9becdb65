/*
 * Ties the enlarging image to a grid, floating the image itself, resized to the cell. Attach runs
 * the base attach first, then drops the border and sends the floater's grid messages to the
 * image's GridMessage.
 */
#include "dbimage/img_grid_parent.h"

#include "dbimage/pictavo.h"
#include "lodestem/floater.h"

namespace tarvex {

using namespace framework;

const TClass& TImgGridParent::StaticClass() {
  return TClass::Describe<TImgGridParent>("TImgGridParent");
}

TImgGridParent::TImgGridParent(TPictavo* Image) : TGridParent(Image) {
  SetResize(true);
  SetShowWhen(0);
  SetUsePanel(false);
}

const TPropertyList& TImgGridParent::Published() {
  static const TPropertyList List(TGridParent::Published(), Publish({"Field", "Grid", "Visible"}));
  return List;
}

void TImgGridParent::Attach() {
  TGridParent::Attach();
  Image()->SetBorderStyle(bsNone);
  GetFloater()->OnGridMessage = TWndMethod(Image(), &TPictavo::GridMessage);
  // A window needs a parent. Creating the window here lets CreateWnd start the fly-over timer at
  // once.
  if (Image()->Parent()) Image()->HandleNeeded();
}

TPictavo* TImgGridParent::Image() const {
  return static_cast<TPictavo*>(Control());
}

}  // namespace tarvex
