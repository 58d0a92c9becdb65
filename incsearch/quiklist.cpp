#include "incsearch/quiklist.h"

#include "framework/rtl/guards.h"
#include "incsearch/list_box_options.h"

namespace tarvex {

using namespace framework;

const TClass& TQuiklist::StaticClass() {
  return TClass::Describe<TQuiklist>("TQuiklist");
}

const TPropertyList& TQuiklist::Published() {
  using C = TQuiklist;
  static const TPropertyList List(
      TCustomIncListBoxCombo::Published(),
      Join({Property("AutoSize", &C::AutoSize, &C::SetAutoSize, true),
            Property("AutoDropDown", &C::AutoDropDown, &C::SetAutoDropDown, adNever),
            Property("BorderStyle", &C::BorderStyle, &C::SetBorderStyle, bsSingle),
            Property("CharCase", &C::CharCase, &C::SetCharCase, ecNormal),
            Property("ButtonCursor", &C::ButtonCursor, &C::SetButtonCursor, crDefault),
            Property("Color", &C::Color, &C::SetColor, clWindow).StoredIf(&C::IsColorStored),
            Property("Ctl3D", &C::Ctl3D, &C::SetCtl3D).StoredIf(&C::IsCtl3DStored),
            Property("CanBeBlank", &C::CanBeBlank, &C::SetCanBeBlank, false),
            Property("DragCursor", &C::DragCursor, &C::SetDragCursor, crDrag),
            Property("DragMode", &C::DragMode, &C::SetDragMode, dmManual),
            Property("DropDownOptions", &C::DropDownOptions),
            Property("Enabled", &C::Enabled, &C::SetEnabled, true),
            Property("Font", &C::Font).StoredIf(&C::IsFontStored)},
           PublishedFromItems()));
  return List;
}

// A text that is no entry is offered to OnNewItem first; a refusal takes the changes back. A
// blank text is no new item where blank is allowed. An OnChange that raises while the changes go
// back does not keep the combo from being left.
void TQuiklist::WndProc(TMessage& Message) {
  if (Message.Msg != CM_EXIT) return TCustomIncListBoxCombo::WndProc(Message);
  RunAllSteps([this] { OfferNewItem(); }, [&] { TCustomIncListBoxCombo::WndProc(Message); });
}

void TQuiklist::OfferNewItem() {
  if (Found() || (CanBeBlank() && Text().empty())) return;
  try {
    DoNewItem();
  } catch (...) {
    UndoChanges();
  }
}

}  // namespace tarvex
