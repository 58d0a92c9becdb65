#include "lodestem/floater.h"

#include <algorithm>
#include <charconv>

#include "framework/controls/custom_grid.h"
#include "framework/controls/inplace_edit.h"
#include "framework/controls/panel.h"
#include "framework/db/custom_db_grid.h"
#include "framework/db/field.h"
#include "framework/rtl/string_functions.h"
#include "framework/win/keyboard.h"
#include "framework/win/window_procedure.h"
#include "lodestem/grid_hook.h"
#include "lodestem/grid_parent.h"

namespace lodestem {

using namespace framework;

namespace {

int DataGridColumn(const TCustomDBGrid& Grid, const std::string& FieldName) {
  const int FirstDataCol = Grid.ColCount() - Grid.FieldCount();
  for (int I = 0; I < Grid.FieldCount(); ++I)
    if (SameText(Grid.Fields(I)->FieldName(), FieldName)) return FirstDataCol + I;
  return -1;
}

int NumberedColumn(const TCustomGrid& Grid, const std::string& Number) {
  int Column = -1;
  const char* End = Number.data() + Number.size();
  if (std::from_chars(Number.data(), End, Column).ptr != End) return -1;
  return Column >= Grid.FixedCols() && Column < Grid.ColCount() ? Column : -1;
}

TRect Inset(TRect R, int Margin) {
  R.Left += Margin;
  R.Top += Margin;
  R.Right = std::max(R.Left, R.Right - Margin);
  R.Bottom = std::max(R.Top, R.Bottom - Margin);
  return R;
}

// Keeps Size, centred in Area.
TRect Centred(const TRect& Area, int Width, int Height) {
  const int Left = Area.Left + (Area.Width() - Width) / 2;
  const int Top = Area.Top + (Area.Height() - Height) / 2;
  return TRect(Left, Top, Left + Width, Top + Height);
}

bool KeyHeld(int VirtualKey) {
  return GetKeyState(VirtualKey) < 0;
}

}  // namespace

TFloater::TFloater(TGridParent& Parent)
    : FParent(Parent),
      FOldParent(Hosted()->Parent()),
      FOldBounds(Hosted()->BoundsRect()),
      FOldVisible(Hosted()->Visible()) {
  Hosted()->SetVisible(false);
  grid_hook::Add(Grid(), *this);
  try {
    if (Grid().Parent()) Grid().HandleNeeded();
    if (Grid().HandleAllocated()) EnterGrid();
    Follow();
  } catch (...) {
    grid_hook::Remove(FParent.Grid(), *this, false);
    PutBack();
    throw;
  }
}

// Only a grid with a window hears of its destruction (WM_DESTROY) in time to give its children
// back, so the control goes into the grid once the grid has one: at once when the grid is placed,
// else when the control first shows there.
void TFloater::EnterGrid() {
  TWinControl& Control = *Hosted();
  if (FPanel || Control.Parent() == &Grid()) return;
  if (!FParent.UsePanel()) return Control.SetParent(&Grid());
  FPanel = new TPanel(nullptr);
  FPanel->SetVisible(false);
  UpdatePanel();
  FPanel->SetParent(&Grid());
  Control.SetParent(FPanel);
  Control.SetVisible(true);
}

TFloater::~TFloater() {
  grid_hook::Remove(FParent.Grid(), *this, FGridGone);
  PutBack();
}

// The control goes back to its old parent, place and visibility; a panel being destroyed with
// the grid is left to it, after the control has left it.
void TFloater::PutBack() {
  TWinControl& Control = *Hosted();
  const bool ControlGoes = Control.ComponentState().Contains(csDestroying);
  Control.SetVisible(false);
  Control.SetParent(ControlGoes ? nullptr : FOldParent);
  if (!ControlGoes) {
    Control.SetBoundsRect(FOldBounds);
    Control.SetVisible(FOldVisible);
  }
  if (FPanel && !FPanel->ComponentState().Contains(csDestroying)) delete FPanel;
}

void TFloater::UpdatePanel() {
  if (!FPanel) return;
  FPanel->SetBevelOuter(FParent.Bevel());
  FPanel->SetColor(FParent.Color());
  Follow();
}

TCustomGrid& TFloater::Grid() const {
  return *FParent.Grid();
}

TWinControl* TFloater::Hosted() const {
  return static_cast<TWinControl*>(FParent.Control());
}

TWinControl& TFloater::Shown() const {
  return FPanel ? *FPanel : *Hosted();
}

int TFloater::Column() const {
  if (const auto* DataGrid = dynamic_cast<const TCustomDBGrid*>(&Grid()))
    return DataGridColumn(*DataGrid, FParent.Field());
  return NumberedColumn(Grid(), FParent.Field());
}

bool TFloater::InColumn() const {
  const int Column = this->Column();
  return Column >= 0 && Grid().Col() == Column;
}

bool TFloater::Floating() const {
  return Shown().Visible();
}

bool TFloater::GridHasFocus() const {
  const TInplaceEdit* Editor = Grid().InplaceEditor();
  return Grid().Focused() || (Editor && Editor->Focused());
}

bool TFloater::ShowsOnEntry() const {
  switch (FParent.AlwaysShowEditing()) {
    case aeAlways: return true;
    case aeNever: return FParent.ShowWhen() == 0;
    case aeGridOption: break;
  }
  return FParent.ShowWhen() == 0 || Grid().Options().Contains(goAlwaysShowEditor);
}

// A typed character, F2 or Enter in the column open the grid's editor there: with ShowWhen 1
// they open the floating control instead.
bool TFloater::AsksToEdit(const TMessage& Message) const {
  if (Message.Msg == WM_CHAR) return Message.WParam >= ' ';
  if (Message.Msg != WM_KEYDOWN || KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU)) return false;
  return Message.WParam == VK_F2 || Message.WParam == VK_RETURN;
}

// While the control floats over the cell, what would open the grid's own editor there (the
// character of the Enter that opened the control among them) is the control's: characters go on
// to it, the rest is dropped.
bool TFloater::GridMessageBefore(TMessage& Message) {
  if (!FParent.Visible() || !InColumn()) return false;
  if (Floating()) {
    if (Message.Msg != WM_CHAR && !AsksToEdit(Message)) return false;
  } else {
    if (FParent.ShowWhen() != 1 || !AsksToEdit(Message)) return false;
    ShowOver(Grid().CellRect(Grid().Col(), Grid().Row()), true);
  }
  if (Message.Msg == WM_CHAR && Message.WParam >= ' ' && Hosted()->Focused())
    SendMessage(Hosted()->Handle(), WM_CHAR, Message.WParam, Message.LParam);
  return true;
}

void TFloater::GridMessageAfter(TMessage& Message) {
  if (Message.Msg == WM_LBUTTONDBLCLK && FParent.ShowWhen() == 1 && FParent.Visible() && InColumn())
    ShowOver(Grid().CellRect(Grid().Col(), Grid().Row()), true);
  Follow();
  if (OnGridMessage) OnGridMessage(Message);
}

void TFloater::GridDestroyed() {
  FParent.SetAttached(false);
}

void TFloater::Follow() {
  if (FFollowing || !Grid().HandleAllocated()) return;
  FFollowing = true;
  const TRect Cell =
      FParent.Visible() && InColumn() ? Grid().CellRect(Grid().Col(), Grid().Row()) : TRect();
  if (Cell.IsEmpty())
    Hide();
  else if (Floating())
    Place(Cell);
  else if (ShowsOnEntry())
    ShowOver(Cell, GridHasFocus());
  FFollowing = false;
}

void TFloater::ShowOver(const TRect& Cell, bool Focus) {
  EnterGrid();
  Grid().SetEditorMode(false);
  Place(Cell);
  Shown().SetVisible(true);
  Shown().BringToFront();
  if (Focus && Hosted()->CanFocus() && !Hosted()->Focused()) Hosted()->SetFocus();
}

void TFloater::Place(const TRect& Cell) {
  const TRect Area = Inset(Cell, FParent.Margin());
  TWinControl& Control = *Hosted();
  if (!FPanel) {
    Control.SetBoundsRect(FParent.Resize() ? Area
                                           : Centred(Area, Control.Width(), Control.Height()));
    return;
  }
  FPanel->SetBoundsRect(Area);
  const TRect Inside =
      Inset(FPanel->ClientRect(), FPanel->BevelOuter() == bvNone ? 0 : FPanel->BevelWidth());
  Control.SetBoundsRect(FParent.Resize() ? Inside
                                         : Centred(Inside, Control.Width(), Control.Height()));
}

// A control that has the focus gives it to the grid first, so that its exit runs as usual.
void TFloater::Hide() {
  if (!Floating()) return;
  if (Hosted()->Focused() && Grid().CanFocus()) Grid().SetFocus();
  Shown().SetVisible(false);
}

}  // namespace lodestem
