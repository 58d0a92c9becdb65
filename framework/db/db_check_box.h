#pragma once

#include <string>

#include "framework/controls/custom_check_box.h"
#include "framework/db/db_field_control.h"

namespace framework {

// A check box that shows and edits one field. A Boolean field is checked when True; any other
// field is checked when its text is one of ValueChecked's entries, unchecked when it is one of
// ValueUnchecked's, and grayed when it is null or neither. A click goes through the link's Edit:
// when the dataset cannot be put into edit mode the box keeps its state.
class TDBCheckBox : public TDBFieldControl<TCustomCheckBox> {
  DECLARE_CLASS(TDBCheckBox, TCustomCheckBox)

 public:
  explicit TDBCheckBox(TComponent* AOwner);

  static const TPropertyList& Published();

  // ";"-separated lists of the texts that mean checked and unchecked; the first entry is the one
  // written.
  const std::string& ValueChecked() const { return FValueChecked; }
  void SetValueChecked(const std::string& Value);
  const std::string& ValueUnchecked() const { return FValueUnchecked; }
  void SetValueUnchecked(const std::string& Value);

 protected:
  void Toggle() override;
  // A copy shows the state of the field of the record painted.
  void WndProc(TMessage& Message) override;
  void KeyDown(Word& Key, TShiftState Shift) override;

  TCheckBoxState GetFieldState() const;
  // Whether Value equals one of List's ";"-separated entries, letter case ignored as the locale
  // does.
  static bool ValueMatch(const std::string& List, const std::string& Value);

 private:
  void DataChange(TObject* Sender);
  void UpdateData(TObject* Sender);

  std::string FValueChecked = "True";
  std::string FValueUnchecked = "False";
};

}  // namespace framework
