#pragma once

#include "framework/controls/custom_edit.h"
#include "framework/graphics/canvas.h"

// The frame of a one-line edit with a drop-down button at its right end, as the date edit and
// the incremental combos draw it: the text's margins, the formatting rectangle that keeps the
// text clear of the button, where the button goes, and the flat border drawn by hand.
namespace tarvex {

// A single border without the 3-D look: the control draws it itself.
bool IsFlatSingle(const framework::TCustomEdit& Edit);

// The text's offset from the client origin; TextHeight becomes the height of one line of text
// with the margins and borders.
framework::TPoint ButtonEditTextMargins(framework::TCustomEdit& Edit, int& TextHeight);

// The formatting rectangle made from the edit's current one: one text line high and ending
// before the button. ButtonWidth is 0 while no button shows.
framework::TRect ButtonEditRect(const framework::TCustomEdit& Edit, framework::TRect Current,
                                int TextHeight, int ButtonWidth);

// Where the button is drawn.
framework::TRect ButtonEditButtonRect(const framework::TCustomEdit& Edit, int ButtonWidth);

// Frames R in clWindowFrame and returns the rectangle inside the frame.
framework::TRect DrawFlatFrame(framework::TCanvas& Canvas, const framework::TRect& R);

}  // namespace tarvex
