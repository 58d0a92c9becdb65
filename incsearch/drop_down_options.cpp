/*
 * Keeps how a combo's drop-down looks and passes each setting on at once to the drop-down list
 * when the combo has one; without a list only the field changes. Setting the colour or the 3-D
 * look clears its Parent flag, except while the combo is loading. The Low setters change the value
 * and the list but leave the flags alone. InitDropDownList gives all the stored options to a newly
 * made list.
 */
#include "incsearch/drop_down_options.h"

#include "incsearch/custom_quiklist.h"

namespace tarvex {

using namespace framework;

const TClass& TDropDownOptions::StaticClass() {
  return TClass::Describe<TDropDownOptions>("TDropDownOptions");
}

TDropDownOptions::TDropDownOptions(TCustomQuiklist* ACombo)
    : FFont(std::make_unique<TFont>()), FCombo(ACombo) {
  FFont->OnChange = TNotifyEvent(this, &TDropDownOptions::FontChanged);
}

TDropDownOptions::~TDropDownOptions() = default;

const TPropertyList& TDropDownOptions::Published() {
  using C = TDropDownOptions;
  // The defaults given here match the field initialisers in the header, and Font is stored only
  // while it does not follow the combo.
  static const TPropertyList List(
      {Property("AlignHorizontally", &C::AlignHorizontally, &C::SetAlignHorizontally, daLeft),
       Property("AlignVertically", &C::AlignVertically, &C::SetAlignVertically, daBottom),
       Property("Color", &C::Color, &C::SetColor, clWindow),
       Property("MaxRows", &C::MaxRows, &C::SetMaxRows, 7),
       Property("Ctl3D", &C::Ctl3D, &C::SetCtl3D, true),
       Property("Cursor", &C::Cursor, &C::SetCursor, crDefault),
       Property("Font", &C::Font, &C::SetFont).StoredIf(&C::IsFontStored),
       Property("ParentColor", &C::ParentColor, &C::SetParentColor, false),
       Property("ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D, true),
       Property("ParentFont", &C::ParentFont, &C::SetParentFont, true),
       Property("Width", &C::Width, &C::SetWidth, 0)});
  return List;
}

TWinControl* TDropDownOptions::DropDown() const {
  return FCombo->DropDownList();
}

bool TDropDownOptions::ComboLoading() const {
  return FCombo->ComponentState().Contains(csLoading);
}

void TDropDownOptions::SetColor(TColor Value) {
  // The check keeps a ParentColor read from the stream, in whatever order the two properties
  // arrive.
  if (!ComboLoading()) FParentColor = false;
  SetColorLow(Value);
}

void TDropDownOptions::SetColorLow(TColor Value) {
  FColor = Value;
  if (TWinControl* D = DropDown()) D->SetColor(Value);
}

void TDropDownOptions::SetCtl3D(bool Value) {
  if (!ComboLoading()) FParentCtl3D = false;
  SetCtl3DLow(Value);
}

void TDropDownOptions::SetCtl3DLow(bool Value) {
  FCtl3D = Value;
  if (TWinControl* D = DropDown()) D->SetCtl3D(Value);
}

void TDropDownOptions::SetCursor(TCursor Value) {
  FCursor = Value;
  if (TWinControl* D = DropDown()) D->SetCursor(Value);
}

void TDropDownOptions::SetFont(const TFont* Value) {
  FFont->Assign(Value);
  if (TWinControl* D = DropDown()) D->SetFont(Value);
}

// Any change to the font makes it the options' own, so it is stored and no longer follows the
// combo.
void TDropDownOptions::FontChanged(TObject*) {
  FParentFont = false;
}

void TDropDownOptions::SetParentColor(bool Value) {
  // Following the combo also copies its colour into the option, so the stored value matches what
  // the list shows.
  if (Value) FColor = FCombo->Color();
  if (TWinControl* D = DropDown()) {
    D->SetParentColor(Value);
    if (Value) D->SetColor(FCombo->Color());
  }
  FParentColor = Value;
}

void TDropDownOptions::SetParentCtl3D(bool Value) {
  if (Value) FCtl3D = FCombo->Ctl3D();
  if (TWinControl* D = DropDown()) {
    D->SetParentCtl3D(Value);
    if (Value) D->SetCtl3D(FCombo->Ctl3D());
  }
  FParentCtl3D = Value;
}

void TDropDownOptions::SetParentFont(bool Value) {
  if (Value) FFont->Assign(FCombo->Font());
  if (TWinControl* D = DropDown()) {
    D->SetParentFont(Value);
    if (Value) D->SetFont(FCombo->Font());
  }
  // The flag is set last, after the Assign above, which can raise OnChange and so clear it through
  // FontChanged.
  FParentFont = Value;
}

void TDropDownOptions::SetWidth(int Value) {
  FWidth = Value;
  SetListWidth();
}

void TDropDownOptions::SetListWidth() {
  TWinControl* D = DropDown();
  if (!D) return;
  // With Width 0 a list already 120 wide keeps 120, while a new list of width 0 gets the
  // calculated width; -1 recalculates on each call, and 200 gives 200.
  if (FWidth == 0) {
    if (D->Width() == 0) D->SetWidth(FCombo->CalculateListWidth());
  } else if (FWidth == -1) {
    D->SetWidth(FCombo->CalculateListWidth());
  } else {
    D->SetWidth(FWidth);
  }
}

// The Low setters come first so they clear no Parent flag; the Parent setters then put the combo's
// own colour, 3-D look and font over the stored ones where a flag is set.
void TDropDownOptions::InitDropDownList() {
  SetColorLow(FColor);
  SetCtl3DLow(FCtl3D);
  SetCursor(FCursor);
  SetFont(FFont.get());
  SetParentColor(FParentColor);
  SetParentCtl3D(FParentCtl3D);
  SetParentFont(FParentFont);
  SetListWidth();
}

}  // namespace tarvex
