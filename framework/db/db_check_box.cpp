/*
 * Ties a check box's state to one field in both directions: the constructor hooks DataChange and
 * UpdateData to the field link's events, so a field change sets the box's state and an update
 * writes the box's state to the field. A toggle first asks the link for edit mode, then marks the
 * link modified. A copy painted for a control grid reads its state from the field instead of the
 * window.
 */
#include "framework/db/db_check_box.h"

#include "framework/db/boolean_field.h"
#include "framework/db/field_list.h"
#include "framework/rtl/string_functions.h"
#include "framework/win/button_control.h"

namespace framework {

const TClass& TDBCheckBox::StaticClass() {
  return TClass::Describe<TDBCheckBox>("TDBCheckBox");
}

const TPropertyList& TDBCheckBox::Published() {
  using C = TDBCheckBox;
  // Built once on first call: the base check box's properties, then these, then the focus, key and
  // mouse events.
  static const TPropertyList List(
      TCustomCheckBox::Published(),
      Join({Property("Alignment", &C::Alignment, &C::SetAlignment, taRightJustify),
            Property("AllowGrayed", &C::AllowGrayed, &C::SetAllowGrayed, false),
            Property("Caption", &C::Caption, &C::SetCaption, ""),
            Property("Color", &C::Color, &C::SetColor, clWindow).StoredIf(&C::IsColorStored),
            Property("Ctl3D", &C::Ctl3D, &C::SetCtl3D, true).StoredIf(&C::IsCtl3DStored),
            Property("DataField", &C::DataField, &C::SetDataField, ""),
            Property("DataSource", &C::DataSource, &C::SetDataSource),
            Property("Enabled", &C::Enabled, &C::SetEnabled, true),
            Property("Font", &C::Font).StoredIf(&C::IsFontStored),
            Property("ParentColor", &C::ParentColor, &C::SetParentColor, true),
            Property("ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D, true),
            Property("ParentFont", &C::ParentFont, &C::SetParentFont, true),
            Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly, false),
            Property("TabOrder", &C::TabOrder, &C::SetTabOrder, -1),
            Property("TabStop", &C::TabStop, &C::SetTabStop, true),
            Property("ValueChecked", &C::ValueChecked, &C::SetValueChecked, "True"),
            Property("ValueUnchecked", &C::ValueUnchecked, &C::SetValueUnchecked, "False"),
            Property("Visible", &C::Visible, &C::SetVisible, true),
            Property("OnClick", &C::OnClick)},
           PublishedFocusEvents(), PublishedKeyEvents(), PublishedMouseEvents()));
  return List;
}

TDBCheckBox::TDBCheckBox(TComponent* AOwner) : TDBFieldControl(AOwner) {
  DataLink().OnDataChange = TEvent<void(TObject*)>(this, &TDBCheckBox::DataChange);
  DataLink().OnUpdateData = TEvent<void(TObject*)>(this, &TDBCheckBox::UpdateData);
}

// The box's state is worked out again at once, so a new list takes effect on the shown record.
void TDBCheckBox::SetValueChecked(const std::string& Value) {
  FValueChecked = Value;
  DataChange(this);
}

void TDBCheckBox::SetValueUnchecked(const std::string& Value) {
  FValueUnchecked = Value;
  DataChange(this);
}

// The checked list is tried first, so a text found in both lists counts as checked; a text in
// neither shows grayed.
TCheckBoxState TDBCheckBox::GetFieldState() const {
  const TField* F = Field();
  if (!F) return cbUnchecked;
  if (F->IsNull()) return cbGrayed;
  if (F->DataType() == ftBoolean) return F->AsBoolean() ? cbChecked : cbUnchecked;
  const std::string Text = F->Text();
  if (ValueMatch(FValueChecked, Text)) return cbChecked;
  if (ValueMatch(FValueUnchecked, Text)) return cbUnchecked;
  return cbGrayed;
}

// Pos moves through the ";"-separated entries until it passes the end; an empty List matches
// nothing. For List "Yes;Y" and Value "y", "Yes" fails and "Y" matches, ignoring case.
bool TDBCheckBox::ValueMatch(const std::string& List, const std::string& Value) {
  int Pos = 0;
  while (Pos < int(List.size()))
    if (AnsiCompareText(ExtractFieldName(List, Pos), Value) == 0) return true;
  return false;
}

void TDBCheckBox::DataChange(TObject*) {
  SetState(GetFieldState());
}

// Grayed stands for null; otherwise a Boolean field takes the check, any other field the first
// text of the list that names the state.
void TDBCheckBox::UpdateData(TObject*) {
  TField* F = Field();
  if (State() == cbGrayed) return F->Clear();
  if (F->DataType() == ftBoolean) return F->SetAsBoolean(Checked());
  const std::string& List = Checked() ? FValueChecked : FValueUnchecked;
  int Pos = 0;
  // Pos starts at 0, so only the first entry is written: with ValueChecked "Yes;Y" a checked box
  // writes "Yes".
  F->SetText(ExtractFieldName(List, Pos));
}

void TDBCheckBox::Toggle() {
  // When the dataset refuses edit mode the box keeps its state; Modified afterwards lets
  // UpdateData write the new state.
  if (!DataLink().Edit()) return;
  TCustomCheckBox::Toggle();
  DataLink().Modified();
}

void TDBCheckBox::WndProc(TMessage& Message) {
  if (Message.Msg != WM_PAINT || !ControlState().Contains(csPaintCopy))
    return TDBFieldControl::WndProc(Message);
  // Indexed by the field's state, in the order unchecked, checked, grayed.
  static constexpr LRESULT Checks[] = {BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE};
  PaintCheckBoxCopy(Handle(), reinterpret_cast<HDC>(Message.WParam), Checks[GetFieldState()]);
}

void TDBCheckBox::KeyDown(Word& Key, TShiftState Shift) {
  TCustomCheckBox::KeyDown(Key, Shift);
  // Escape asks the link to Reset only after the base class has handled the key.
  if (Key == VK_ESCAPE) DataLink().Reset();
}

}  // namespace framework
