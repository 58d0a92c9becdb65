#pragma once

#include <memory>
#include <string>

#include "incsearch/custom_inc_list_box_combo.h"
#include "incsearch/inc_grid_parent.h"
#include "incsearch/quiklist_field_data_link.h"

namespace framework {
class TDataSource;
class TField;
}  // namespace framework

namespace tarvex {

// The string-list combo bound to one field. It shows the field's value (with UseValues, the entry
// whose value the field holds), puts the dataset into edit mode at the first change of the text,
// and writes the text (or the entry's value) into the field when the record is updated, usually
// as the user leaves it. A text that is no entry goes through OnNewItem first. Where the dataset
// cannot be put into edit mode by a change (a read-only field or dataset, a source that does not
// edit by itself), the combo refuses keys and picks as a read-only combo does. Through GridParent
// it can float over a grid's cells as the editor of one column.
class TDBQuiklist : public TCustomIncListBoxCombo {
  DECLARE_CLASS(TDBQuiklist, TCustomIncListBoxCombo)

 public:
  explicit TDBQuiklist(TComponent* AOwner);
  ~TDBQuiklist() override;

  static const framework::TPropertyList& Published();

  const std::string& DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const std::string& Value);
  framework::TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(framework::TDataSource* Value);
  framework::TField* Field() const { return FDataLink->Field(); }
  // Floats the combo over a grid's cells; its properties are stored with the combo's.
  TIncGridParent* GridParent() const { return FGridParent.get(); }

  std::string GetDisplayText(bool PaintCopy) override;
  void TextChanged() override;
  void ReSyncGrid(bool Flag) override;
  void UndoChanges() override;
  bool CanModify() override;
  void Refresh() override;

 protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, framework::TOperation Operation) override;
  void WndProc(TMessage& Message) override;

 private:
  void DataFieldChange(framework::TObject* Sender);
  void DataFieldUpdate(framework::TObject* Sender);
  void DataFieldActive(framework::TObject* Sender);
  void SyncToDataField();
  void LoadField(const framework::TField& F);
  void MarkRecordEdited();
  void WriteField(framework::TField& F);
  void OfferNewItem();
  std::string ValueEntry(const std::string& Value) const;
  bool Destroying() const;
  void CMExit(TMessage& Message);

  std::unique_ptr<TIncGridParent> FGridParent;
  std::unique_ptr<TQuiklistFieldDataLink> FDataLink;
};

}  // namespace tarvex
