/*
 * Implements the base property editor's bookkeeping: it owns the edited instance and property
 * pairs, reaches each pair through one bounds-checked accessor, and passes change notices to the
 * designer when there is one.
 */
#include "framework/designtime/property_editor.h"

#include <string>

#include "framework/designtime/designer.h"
#include "framework/rtl/exceptions.h"

namespace framework {

TPropertyEditor::TPropertyEditor(IDesigner* ADesigner, std::vector<TEditedProperty> AEdited)
    : FDesigner(ADesigner), FEdited(std::move(AEdited)) {}

TPropertyEditor::~TPropertyEditor() = default;

TPersistent* TPropertyEditor::GetComponent(int Index) const {
  return Edited(Index).Instance;
}

const TPropInfo* TPropertyEditor::GetPropInfo(int Index) const {
  return Edited(Index).Prop;
}

const TEditedProperty& TPropertyEditor::Edited(int Index) const {
  // With two instances, both index 2 and index -1 raise, and the message names the bad index.
  if (Index < 0 || Index >= PropCount())
    throw EInvalidOperation("No edited instance " + std::to_string(Index));
  return FEdited[size_t(Index)];
}

void TPropertyEditor::Modified() {
  // Without a designer, as when the editor was made with nullptr, Modified does nothing.
  if (FDesigner) FDesigner->Modified();
}

}  // namespace framework
