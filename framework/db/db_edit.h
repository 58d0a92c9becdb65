#pragma once

#include "framework/controls/custom_edit.h"
#include "framework/db/db_field_control.h"
#include "framework/graphics/device_context.h"

namespace framework {

// An edit that shows and edits one field's text. The window takes keys only while the link is
// editing: a key that would change the text first asks the link's Edit, and when the dataset
// cannot be put into edit mode the key is refused, as is a character the field's type cannot
// hold. The text is written to the field when the record is updated (leaving the edit, a post);
// Escape shows the field's value again. Painted as a copy for a control grid, it shows the field's
// text of the record being painted.
class TDBEdit : public TDBFieldControl<TCustomEdit> {
  DECLARE_CLASS(TDBEdit, TCustomEdit)

 public:
  explicit TDBEdit(TComponent* AOwner);

  static const TPropertyList& Published();

 protected:
  void WndProc(TMessage& Message) override;
  void Change() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  // The text stays selected for the user to put right.
  void ExitRefused() override { SelectAll(); }

 private:
  void DataChange(TObject* Sender);
  void EditingChange(TObject* Sender);
  void UpdateData(TObject* Sender);
  void PaintCopy(HDC DC);
  // Whether the field can take Key as part of its text.
  bool IsValidChar(char Key) const;

  // Set while the field's value is put into the window: that change is not the user's.
  bool FShowingField = false;
};

}  // namespace framework
