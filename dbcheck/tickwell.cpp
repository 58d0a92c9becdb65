#include "dbcheck/tickwell.h"

#include "common/grid_cell_editor.h"
#include "framework/controls/custom_grid.h"
#include "framework/controls/new_style_controls.h"

namespace tarvex {

using namespace framework;

namespace {

// A coordinate outside the box, Extent long, but inside its parent, ParentExtent long, Offset
// from the parent's start, moves onto the box's first pixels.
int IntoBox(int Value, int Offset, int Extent, int ParentExtent) {
  const bool Outside = Value < 0 || Value >= Extent;
  const bool InParent = Offset + Value >= 0 && Offset + Value < ParentExtent;
  return Outside && InParent ? 1 : Value;
}

}  // namespace

const TClass& TTickwell::StaticClass() {
  return TClass::Describe<TTickwell>("TTickwell");
}

const TPropertyList& TTickwell::Published() {
  static const TPropertyList List(TDBCheckBox::Published(),
                                  {Property("GridParent", &TTickwell::GridParent)});
  return List;
}

TTickwell::TTickwell(TComponent* AOwner)
    : TDBCheckBox(AOwner), FGridParent(std::make_unique<TChkGridParent>(this)) {}

// The grid parent puts the box back before the box goes.
TTickwell::~TTickwell() {
  FGridParent.reset();
}

// The grid named in a stored form is there by now: the box floats from here on.
void TTickwell::Loaded() {
  if (!ComponentState().Contains(csDesigning) && FGridParent->Grid() &&
      !FGridParent->Field().empty())
    FGridParent->SetAttached(true);
  TDBCheckBox::Loaded();
}

void TTickwell::Notification(TComponent* AComponent, TOperation Operation) {
  TDBCheckBox::Notification(AComponent, Operation);
  if (Operation == opRemove && FGridParent &&
      AComponent == static_cast<TComponent*>(FGridParent->Grid()))
    FGridParent->SetGrid(nullptr);
}

void TTickwell::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND: return CNCommand(Message);
    case WM_KEYDOWN: return WMKeyDown(Message);
    case WM_GETDLGCODE: return WMGetDlgCode(Message);
    case WM_MOUSEMOVE: return WMMouseMove(Message);
    case WM_ERASEBKGND:
      // The button fills its whole face as it paints; erasing it first only makes it flicker.
      if (NewStyleControls) return;
      return TDBCheckBox::WndProc(Message);
    default: return TDBCheckBox::WndProc(Message);
  }
}

// Floating, the box toggles only where the grid would let its own editor change the cell.
void TTickwell::CNCommand(TMessage& Message) {
  if (HIWORD(Message.WParam) != BN_CLICKED) return TDBCheckBox::WndProc(Message);
  FClicked = true;
  if (Attached() && !GridAllowsEditing(*FGridParent->Grid())) return;
  TDBCheckBox::WndProc(Message);
}

bool TTickwell::ForwardsToGrid(Word Key) const {
  switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_TAB:
    case VK_DELETE: return true;
    case VK_ESCAPE: return !FClicked;
    default: return false;
  }
}

void TTickwell::WMKeyDown(TMessage& Message) {
  const Word Key = Word(Message.WParam);
  if (Attached() && ForwardsToGrid(Key))
    return KeyToGrid(*FGridParent->Grid(), Message.WParam, Message.LParam);
  TDBCheckBox::WndProc(Message);
  if (Key == VK_ESCAPE) FClicked = false;
}

void TTickwell::WMGetDlgCode(TMessage& Message) {
  TDBCheckBox::WndProc(Message);
  if (Attached()) Message.Result |= DLGC_WANTARROWS | DLGC_WANTTAB;
}

// Floating, a press held over the rest of the box's panel (its cell) keeps the box drawn pressed.
// On a form the button's own rule stands: leaving the box lets the press go.
void TTickwell::WMMouseMove(TMessage& Message) {
  if (Attached()) {
    const TPoint P = LParamToPoint(Message.LParam);
    Message.LParam = PointToLParam({IntoBox(P.X, Left(), Width(), Parent()->Width()),
                                    IntoBox(P.Y, Top(), Height(), Parent()->Height())});
  }
  TDBCheckBox::WndProc(Message);
}

}  // namespace tarvex
