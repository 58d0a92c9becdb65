#include "framework/db/db_edit.h"

#include <string_view>

#include "framework/db/field.h"
#include "framework/graphics/canvas.h"
#include "framework/rtl/guards.h"
#include "framework/win/system_metrics.h"

namespace framework {

namespace {

// The characters a number of each kind may hold; empty for a field that takes any text.
std::string_view NumberChars(TFieldType Type) {
  switch (Type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint: return "+-0123456789";
    case ftFloat:
    case ftCurrency:
    case ftBCD: return "+-0123456789.eE";
    default: return {};
  }
}

bool ChangesText(char Key) {
  return static_cast<unsigned char>(Key) >= ' ' || Key == '\b' || Key == 'V' - '@' ||
         Key == 'X' - '@';
}

}  // namespace

const TClass& TDBEdit::StaticClass() {
  return TClass::Describe<TDBEdit>("TDBEdit");
}

const TPropertyList& TDBEdit::Published() {
  using C = TDBEdit;
  static const TPropertyList List(
      TCustomEdit::Published(),
      Join({Property("AutoSelect", &C::AutoSelect, &C::SetAutoSelect, true),
            Property("AutoSize", &C::AutoSize, &C::SetAutoSize, true),
            Property("BorderStyle", &C::BorderStyle, &C::SetBorderStyle, bsSingle),
            Property("CharCase", &C::CharCase, &C::SetCharCase, ecNormal),
            Property("Color", &C::Color, &C::SetColor, clWindow).StoredIf(&C::IsColorStored),
            Property("Ctl3D", &C::Ctl3D, &C::SetCtl3D, true).StoredIf(&C::IsCtl3DStored),
            Property("DataField", &C::DataField, &C::SetDataField, ""),
            Property("DataSource", &C::DataSource, &C::SetDataSource),
            Property("Enabled", &C::Enabled, &C::SetEnabled, true),
            Property("Font", &C::Font).StoredIf(&C::IsFontStored),
            Property("MaxLength", &C::MaxLength, &C::SetMaxLength, 0),
            Property("ParentColor", &C::ParentColor, &C::SetParentColor, false),
            Property("ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D, true),
            Property("ParentFont", &C::ParentFont, &C::SetParentFont, true),
            Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly, false),
            Property("TabOrder", &C::TabOrder, &C::SetTabOrder, -1),
            Property("TabStop", &C::TabStop, &C::SetTabStop, true),
            Property("Visible", &C::Visible, &C::SetVisible, true),
            Property("OnChange", &C::OnChange),
            Property("OnClick", &C::OnClick),
            Property("OnDblClick", &C::OnDblClick)},
           PublishedFocusEvents(), PublishedKeyEvents(), PublishedMouseEvents()));
  return List;
}

TDBEdit::TDBEdit(TComponent* AOwner) : TDBFieldControl(AOwner) {
  TCustomEdit::SetReadOnly(true);
  DataLink().OnDataChange = TEvent<void(TObject*)>(this, &TDBEdit::DataChange);
  DataLink().OnEditingChange = TEvent<void(TObject*)>(this, &TDBEdit::EditingChange);
  DataLink().OnUpdateData = TEvent<void(TObject*)>(this, &TDBEdit::UpdateData);
}

// A string field limits the text to its size, so that nothing typed is too long to be written.
// The focused edit shows the text to edit, the unfocused one the field's display text. The same
// text is left alone: entering edit mode on a key press must keep the caret where the key goes.
void TDBEdit::DataChange(TObject*) {
  const TField* F = Field();
  const std::string Shown = !F ? std::string() : Focused() ? F->Text() : F->DisplayText();
  TFlagGuard Showing(FShowingField, true);
  SetMaxLength(F && F->DataType() == ftString ? F->Size() : 0);
  if (Shown == Text()) return;
  SetText(Shown);
  if (Focused() && AutoSelect()) SelectAll();
}

void TDBEdit::EditingChange(TObject*) {
  TCustomEdit::SetReadOnly(!DataLink().Editing());
}

void TDBEdit::UpdateData(TObject*) {
  Field()->SetText(Text());
}

void TDBEdit::Change() {
  if (!FShowingField) DataLink().Modified();
  TCustomEdit::Change();
}

bool TDBEdit::IsValidChar(char Key) const {
  const std::string_view Allowed = Field() ? NumberChars(Field()->DataType()) : std::string_view();
  return Allowed.empty() || Allowed.find(Key) != std::string_view::npos;
}

void TDBEdit::KeyDown(Word& Key, TShiftState Shift) {
  TCustomEdit::KeyDown(Key, Shift);
  if (Key == VK_DELETE || (Key == VK_INSERT && Shift == TShiftState{ssShift})) DataLink().Edit();
}

// A key that would change the text puts the dataset into edit mode first; the window stays
// read-only, and refuses the key, when that is refused.
void TDBEdit::KeyPress(char& Key) {
  TCustomEdit::KeyPress(Key);
  if (static_cast<unsigned char>(Key) >= ' ' && !IsValidChar(Key)) {
    MessageBeep(MB_OK);
    Key = 0;
  }
  if (Key == '\x1b') {
    DataLink().Reset();
    SelectAll();
    Key = 0;
  }
  if (ChangesText(Key)) DataLink().Edit();
}

// Entering and leaving switch between the text to edit and the display text, unless the user's
// own text is on show, not yet written.
void TDBEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_ENTER:
    case CM_EXIT:
      TDBFieldControl::WndProc(Message);
      if (!DataLink().IsModified()) DataChange(this);
      return;
    case WM_CUT:
    case WM_PASTE: DataLink().Edit(); return TDBFieldControl::WndProc(Message);
    case WM_PAINT:
      if (ControlState().Contains(csPaintCopy))
        return PaintCopy(reinterpret_cast<HDC>(Message.WParam));
      return TDBFieldControl::WndProc(Message);
    default: return TDBFieldControl::WndProc(Message);
  }
}

// The window's text is the current record's: a copy shows the field's display text of the record
// being painted, where the window draws its own.
void TDBEdit::PaintCopy(HDC DC) {
  TCanvas Canvas;
  Canvas.SetHandle(DC);
  Canvas.SetFont(Font());
  Canvas.Brush()->SetColor(Color());
  TRect Format;
  Perform(EM_GETRECT, 0, LPARAM(&Format));
  const TField* F = Field();
  Canvas.TextRect(ClientRect(), Format.Left, Format.Top, F ? F->DisplayText() : std::string());
}

}  // namespace framework
