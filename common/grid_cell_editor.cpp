/*
 * Helpers an editor calls when its parent is a grid. Every function that reaches the grid through
 * the parent casts without a check, so ParentIsGrid must hold first.
 */
#include "common/grid_cell_editor.h"

#include "framework/classes/type_info.h"
#include "framework/controls/custom_grid.h"
#include "framework/win/window_position.h"

namespace tarvex {

using namespace framework;

namespace {

TCustomGrid& Grid(const TControl& Editor) {
  return *static_cast<TCustomGrid*>(Editor.Parent());
}

}  // namespace

bool ParentIsGrid(const TControl& Editor) {
  return Editor.Parent() && Editor.Parent()->InheritsFrom(TCustomGrid::StaticClass());
}

bool GridAllowsEditing(const TControl& Editor) {
  return GridAllowsEditing(Grid(Editor));
}

bool GridAllowsEditing(const TCustomGrid& G) {
  // A ReadOnly property counts only when its type is exactly bool's; one of another type is
  // ignored, and goEditing alone decides.
  const TPropInfo* ReadOnly = GetPropInfo(&G, "ReadOnly");
  const bool GridReadOnly =
      ReadOnly && &ReadOnly->PropType() == &TypeInfo<bool>() && GetOrdProp(&G, ReadOnly);
  return !GridReadOnly && G.Options().Contains(goEditing);
}

bool PaintsAsGridCell(const TWinControl& Editor) {
  return ParentIsGrid(Editor) && !Editor.Focused() &&
         !Editor.ComponentState().Contains(csDesigning);
}

void FloatOverRect(TWinControl& Editor, const TRect& R, bool Focus) {
  Editor.SetWidth(R.Width());
  Editor.SetHeight(R.Height());
  Editor.SetTop(R.Top);
  Editor.SetLeft(R.Left);
  Editor.SetVisible(true);
  Editor.BringToFront();
  if (Focus && !Editor.Focused()) Editor.SetFocus();
}

void HideFromGrid(TWinControl& Editor) {
  // Without a window the call returns before Visible is touched.
  if (!Editor.HandleAllocated()) return;
  // The window is hidden at once, with no move, size, z-order change or activation; Visible then
  // updates the control's own state.
  SetWindowPos(Editor.Handle(), HWND(), 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  Editor.SetVisible(false);
}

void KeyToGrid(TCustomGrid& Grid, WPARAM Key, LPARAM Data) {
  Grid.SetFocus();
  if (Grid.Focused()) SendMessage(Grid.Handle(), WM_KEYDOWN, Key, Data);
}

void TabToGrid(TControl& Editor) {
  KeyToGrid(Grid(Editor), VK_TAB, 0);
}

void EscapeToGrid(TControl& Editor) {
  TCustomGrid& G = Grid(Editor);
  // Unlike KeyToGrid, the key is sent before the focus moves, and whether or not the grid takes
  // it.
  SendMessage(G.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  G.SetFocus();
}

}  // namespace tarvex
