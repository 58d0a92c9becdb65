#pragma once

#include <string>

#include "framework/classes/event.h"
#include "framework/db/data_link.h"

namespace framework {

class TComponent;
class TObject;

// The link of a control that shows and edits one field. The field is found by name before
// OnActiveChange fires as the dataset opens, and is null before it fires as it closes.
class TFieldDataLink : public TDataLink {
 public:
  const std::string& FieldName() const { return FFieldName; }
  // An unknown name raises "Field 'X' not found" while the dataset is open.
  void SetFieldName(const std::string& Value);
  TField* Field() const { return FField; }
  TComponent* Control() const { return FControl; }
  void SetControl(TComponent* Value) { FControl = Value; }

  // Not read-only, a field, and the field may be modified.
  bool CanModify() const;
  // Puts the dataset into edit mode when the field can be modified; true when the link is
  // editing afterwards.
  bool Edit();
  // The control's value differs from the field's: written on UpdateRecord.
  void Modified() { FModified = true; }
  // Forgets the control's change and shows the field's value again.
  void Reset();
  bool IsModified() const { return FModified; }

  TEvent<void(TObject*)> OnDataChange;
  TEvent<void(TObject*)> OnUpdateData;
  TEvent<void(TObject*)> OnActiveChange;
  TEvent<void(TObject*)> OnEditingChange;

 protected:
  void ActiveChanged() override;
  // Back in browse, a focused control in a control grid's panel hands the focus to the panel,
  // which follows the current record, before the control shows the new record.
  void DataSetChanged() override;
  void EditingChanged() override;
  void LayoutChanged() override;
  void RecordChanged(TField* Field) override;
  void UpdateData() override;

 private:
  void UpdateField();
  void FocusControlGridPanel();
  void Fire(const TEvent<void(TObject*)>& Event);

  std::string FFieldName;
  TField* FField = nullptr;
  TComponent* FControl = nullptr;
  bool FModified = false;
};

}  // namespace framework
