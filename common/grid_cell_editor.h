#pragma once

#include "framework/controls/win_control.h"

namespace framework {
class TCustomGrid;
}  // namespace framework

// What the library's editors do alike when their parent is a grid: they float over its current
// cell, take the grid's editing rights into account and hand Tab and Escape back to it.
namespace tarvex {

// The parent is a TCustomGrid or a descendant.
bool ParentIsGrid(const framework::TControl& Editor);

// The grid's options hold goEditing and, when its class publishes a Boolean "ReadOnly", that
// property is False. Only for an editor whose parent is a grid.
bool GridAllowsEditing(const framework::TControl& Editor);
// The same rights of a grid that holds the editor further down, in a panel of its own.
bool GridAllowsEditing(const framework::TCustomGrid& Grid);

// Unfocused in a grid at run time, an editor looks like the grid's selected cell.
bool PaintsAsGridCell(const framework::TWinControl& Editor);

// Sizes and places the editor over a rectangle of its parent's client area, shows it above its
// siblings and, with Focus, gives it the focus.
void FloatOverRect(framework::TWinControl& Editor, const framework::TRect& R, bool Focus);

// Hides the editor's window at once, as it leaves a grid's cell.
void HideFromGrid(framework::TWinControl& Editor);

// The grid takes the focus and then the key (its key-down message with Data), acting as though
// the key was pressed in it. An editor that keeps the focus as it is left (a value it refuses)
// keeps the grid in its cell: the key goes nowhere.
void KeyToGrid(framework::TCustomGrid& Grid, framework::WPARAM Key, framework::LPARAM Data);

// KeyToGrid with Tab, for an editor whose parent is the grid.
void TabToGrid(framework::TControl& Editor);

// The grid gets the Escape key and then the focus.
void EscapeToGrid(framework::TControl& Editor);

}  // namespace tarvex
