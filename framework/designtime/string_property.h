#pragma once

#include "framework/designtime/property_editor.h"

namespace framework {

// Edits a string property through its RTTI: shows the first selected instance's value and
// writes a typed text into every selected instance.
class TStringProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;

  TPropertyAttributes GetAttributes() override { return {paMultiSelect}; }
  std::string GetValue() override;
  // Writes Value into the instances in selection order; when one refuses it, those before it
  // keep it and the designer still hears of them.
  void SetValue(const std::string& Value) override;
};

}  // namespace framework
