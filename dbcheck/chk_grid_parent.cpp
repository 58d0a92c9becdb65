#include "dbcheck/chk_grid_parent.h"

#include "framework/controls/control.h"
#include "lodestem/floater.h"

namespace tarvex {

using namespace framework;

namespace {

constexpr int BoxWidth = 13;
constexpr int BoxHeight = 14;

}  // namespace

const TClass& TChkGridParent::StaticClass() {
  return TClass::Describe<TChkGridParent>("TChkGridParent");
}

TChkGridParent::TChkGridParent(TControl* Box) : TGridParent(Box) {
  SetResize(false);
  SetShowWhen(0);
  SetUsePanel(true);
}

const TPropertyList& TChkGridParent::Published() {
  using C = TChkGridParent;
  static const TPropertyList List(
      TGridParent::Published(),
      Join(Publish({"Bevel", "Color", "Field", "Grid"}),
           std::vector<TPropInfo>{Property("Shrink", &C::Shrink, &C::SetShrink, true)},
           Publish({"Visible"})));
  return List;
}

void TChkGridParent::Attach() {
  if (FShrink) ShrinkBox();
  TGridParent::Attach();
}

// The floater centres the box by its size, so a box shrunk while floating is placed again.
void TChkGridParent::SetShrink(bool Value) {
  FShrink = Value;
  if (!FShrink || !GetAttached()) return;
  ShrinkBox();
  GetFloater()->Follow();
}

void TChkGridParent::ShrinkBox() {
  Control()->SetHeight(BoxHeight);
  Control()->SetWidth(BoxWidth);
}

}  // namespace tarvex
