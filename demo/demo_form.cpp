/*
 * Screenshots a form with its open drop-down by cropping a rendering of the whole screen to the
 * smallest rectangle holding both windows, and finds the grid column that shows a field.
 */
#include "demo/demo_form.h"

#include <algorithm>

using namespace framework;

void SaveFormAndDropDown(HWND Form, HWND DropDown, const std::string& File) {
  TRect Frame, Open;
  GetWindowRect(Form, Frame);
  GetWindowRect(DropDown, Open);
  const TRect Part = Rect(std::min(Frame.Left, Open.Left), std::min(Frame.Top, Open.Top),
                          std::max(Frame.Right, Open.Right), std::max(Frame.Bottom, Open.Bottom));
  const TSurface Screen = RenderScreen();
  TSurface Shot(Part.Width(), Part.Height());
  for (int Y = 0; Y < Part.Height(); ++Y)
    std::copy_n(Screen.Row(Part.Top + Y) + Part.Left, Part.Width(), Shot.Row(Y));
  WritePngFile(Shot, File);
}

int GridColumnOf(const TDBGrid* Grid, const std::string& FieldName) {
  // Grid columns ahead of the fields are skipped: with 9 columns and 8 fields, field 0 is column
  // 1.
  const int First = Grid->ColCount() - Grid->FieldCount();
  for (int I = 0; I < Grid->FieldCount(); ++I)
    if (Grid->Fields(I)->FieldName() == FieldName) return First + I;
  return -1;
}
