#include "dbimage/pictavo.h"
#include "framework/controls/custom_form.h"
#include "framework/controls/custom_grid.h"
#include "framework/controls/screen.h"
#include "framework/db/active_record_guard.h"
#include "framework/db/data_link.h"
#include "framework/graphics/picture.h"
#include "framework/rtl/guards.h"
#include "framework/win/mouse.h"
#include "framework/win/painting.h"
#include "lodestem/floater.h"
#include "lodestem/lodestem.h"

namespace tarvex {

using namespace framework;

namespace {

bool InClient(const TControl& Control, TPoint ScreenPoint) {
  return Control.ClientRect().Contains(Control.ScreenToClient(ScreenPoint));
}

// Whether a control above Control among its siblings lies over the point.
bool Covered(const TControl& Control, TPoint ScreenPoint) {
  const TWinControl& Parent = *Control.Parent();
  bool Above = false;
  for (int I = 0; I < Parent.ControlCount(); ++I) {
    const TControl* Sibling = Parent.Controls(I);
    if (Above && Sibling->Visible() && InClient(*Sibling, ScreenPoint)) return true;
    Above = Above || Sibling == &Control;
  }
  return false;
}

bool VisibleInWindow(TControl& Control, TPoint ScreenPoint) {
  auto* Windowed = dynamic_cast<TWinControl*>(&Control);
  if (!Windowed || !Windowed->HandleAllocated()) return false;
  const TPoint P = Control.ScreenToClient(ScreenPoint);
  const HWND Wnd = Windowed->Handle();
  const HDC DC = GetDC(Wnd);
  if (!DC) return false;
  const bool Visible = DC->PtVisible(P.X, P.Y);
  ReleaseDC(Wnd, DC);
  return Visible;
}

}  // namespace

bool TPictavo::IsFlyOver(TControl* Control, TPoint ScreenPoint) {
  if (!Control || !Control->Parent() || !InClient(*Control, ScreenPoint)) return false;
  if (FEnlargeImage) return !Covered(*Control, ScreenPoint);
  return VisibleInWindow(*Control, ScreenPoint);
}

// The pointer (in Pointer) lies over Control on the active form, where nothing covers it.
bool TPictavo::PointerOverActiveForm(TControl* Control, TPoint& Pointer) {
  TCustomForm* Form = GetParentForm(this);
  if (!Form || !Form->Active() || !GetCursorPos(Pointer)) return false;
  return InClient(*Form, Pointer) && IsFlyOver(Control, Pointer);
}

void TPictavo::WMTimer(TMessage& Message) {
  if (Message.WParam != FlyOverTimer()) return TDBImage::WndProc(Message);
  if (!Parent()) return;
  lodestem::TLodestem* Source = FGridParent->GetAttached() ? FGridParent->GetLodestem() : nullptr;
  TDataLink* Link = Source ? Source->GetDataLink() : nullptr;
  if (Link ? FlyOverInGrid(*Link) : FlyOverHere()) return;
  if (FFlyOverShown) CloseUp();
  FFlyOverReady = true;
}

// False when the pointer rests over no row of the image's column.
bool TPictavo::FlyOverInGrid(TDataLink& Link) {
  TPoint Pointer;
  if (!PointerOverActiveForm(Parent(), Pointer)) return false;
  TCustomGrid& Grid = *FGridParent->Grid();
  if (Grid.GridState() == gsColSizing || Grid.GridState() == gsColMoving) return true;
  const TPoint P = Grid.ScreenToClient(Pointer);
  const TGridCoord Cell = Grid.MouseCoord(P.X, P.Y);
  const int Row = Cell.Y - Grid.FixedRows();
  if (Cell.X != FGridParent->GetFloater()->Column() || Row < 0 || Row >= Link.RecordCount())
    return false;
  FFlyOverCell = Grid.CellRect(Cell.X, Cell.Y);
  ShowFlyOverRow(Link, Row, Grid.ClientToScreen({FFlyOverCell.Left, FFlyOverCell.Top}));
  return true;
}

// Reads the row's record through the grid's link for a moment: no one is told, and the grid's
// current record comes back whatever happens.
void TPictavo::ShowFlyOverRow(TDataLink& Link, int Row, TPoint Corner) {
  if (!FFlyOverReady && Row == FFlyOverRecord) return;
  FFlyOverRecord = Row;
  const bool Other = Row != Link.ActiveRecord();
  TActiveRecordGuard Showing(Link, Row);
  TFlagGuard OtherRecord(FShowingOtherRecord, Other);
  RefreshEnlargement();
  Enlarge(esFlyOver, Corner);
  FFlyOverShown = true;
}

// False when the pointer is not over the image.
bool TPictavo::FlyOverHere() {
  TPoint Pointer;
  if (!PointerOverActiveForm(this, Pointer)) return false;
  if (!FFlyOverReady) return true;
  RefreshEnlargement();
  TPoint Corner = TopLeftOnScreen();
  Enlarge(esFlyOver, Corner);
  FFlyOverShown = true;
  return true;
}

}  // namespace tarvex
