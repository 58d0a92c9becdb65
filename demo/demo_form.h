// What the demo's forms share: a captioned row of the form's layout and a screenshot of a form
// together with its open drop-down.

#pragma once

#include <string>

#include "tarvex.h"

// A caption at the left of row Top of Form and a new control of class T beside it.
template <class T>
T* PlaceCaptioned(framework::TForm* Form, int Top, const std::string& Caption) {
  auto* Label = new framework::TPanel(Form);
  Label->SetParent(Form);
  Label->SetBounds(10, Top, 120, 24);
  Label->SetBevelOuter(framework::bvNone);
  Label->SetAlignment(framework::taLeftJustify);
  Label->SetCaption(Caption);
  auto* Control = new T(Form);
  Control->SetParent(Form);
  Control->SetBounds(140, Top, 230, 24);
  return Control;
}

// The column of Grid that shows the field FieldName; -1 when none does.
int GridColumnOf(const framework::TDBGrid* Grid, const std::string& FieldName);

// A drop-down is a top-level window of its own, so the shot is taken from the screen: the part
// that holds the form and the drop-down, written to File as a PNG.
void SaveFormAndDropDown(framework::HWND Form, framework::HWND DropDown, const std::string& File);
