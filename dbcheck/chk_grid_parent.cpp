#include "dbcheck/chk_grid_parent.h"

#include "framework/controls/custom_grid.h"
#include "framework/controls/win_control.h"
#include "framework/win/keyboard.h"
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

// The box is shrunk once it floats: the floating keeps the box's own bounds to give them back
// when it ends, and a box that went back to its form shrunk would hide its caption.
void TChkGridParent::Attach() {
  TGridParent::Attach();
  GetFloater()->OnGridMessage = TWndMethod(this, &TChkGridParent::GridMessage);
  if (FShrink) ShrinkBox();
}

void TChkGridParent::SetShrink(bool Value) {
  FShrink = Value;
  if (FShrink && GetAttached()) ShrinkBox();
}

// The floater focuses the box as the current cell enters the column; moving along it, by the
// box's keys handed on or by a press on another row, or coming to the grid from elsewhere would
// leave the focus in the grid, where a typed character edits the cell's text under the box. A
// focus that the box itself handed on stays for the message it was handed on for; while the
// left button is held the grid keeps the focus its press needs, and the press's own message
// hands it on.
void TChkGridParent::GridMessage(TMessage& Message) {
  auto* Box = static_cast<TWinControl*>(Control());
  switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN: break;
    case WM_SETFOCUS:
      if (Box->HandleAllocated() && HWND(Message.WParam) == Box->Handle()) return;
      if (GetKeyState(VK_LBUTTON) < 0) return;
      break;
    default: return;
  }
  if (Grid()->Focused() && Box->Parent()->Visible() && Box->CanFocus()) Box->SetFocus();
}

// The floater centres the box by its size, so the shrunk box is placed again.
void TChkGridParent::ShrinkBox() {
  Control()->SetHeight(BoxHeight);
  Control()->SetWidth(BoxWidth);
  GetFloater()->Follow();
}

}  // namespace tarvex
