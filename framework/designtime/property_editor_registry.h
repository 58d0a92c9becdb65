#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/designtime/property_editor.h"

namespace framework {

class TClass;
class TTypeInfo;

// A plain function, so that a registration repeated with the same factory can be recognised.
using TPropertyEditorFactory = std::unique_ptr<TPropertyEditor> (*)(
    IDesigner* ADesigner, std::vector<TEditedProperty> AEdited);

// The factory of editor class E: RegisterPropertyEditor(..., MakePropertyEditor<TMyProperty>).
template <class E>
std::unique_ptr<TPropertyEditor> MakePropertyEditor(IDesigner* ADesigner,
                                                    std::vector<TEditedProperty> AEdited) {
  return std::make_unique<E>(ADesigner, std::move(AEdited));
}

// Editors for the properties of type PropType named PropName (case of a to z ignored; empty for
// any name) of ComponentClass and its descendants (nullptr for any class). A registration for a
// more derived class wins; for the same class, the later one, whatever the names. Registering
// the same factory for the same type, class and name again changes nothing.
void RegisterPropertyEditor(const TTypeInfo& PropType, const TClass* ComponentClass,
                            const std::string& PropName, TPropertyEditorFactory Factory);

// The editor of the property PropName of the selected instances, made by the registration that
// serves the first instance, or a TStringProperty for a string property none serves. nullptr
// when the selection is empty, an instance lacks the property, another registration serves
// another instance, or several are selected and the editor does not edit several at once.
std::unique_ptr<TPropertyEditor> GetPropertyEditor(const std::vector<TPersistent*>& Selection,
                                                   std::string_view PropName,
                                                   IDesigner* Designer = nullptr);

}  // namespace framework
