#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/rtl/set.h"

namespace framework {

class IDesigner;
class TPersistent;
class TPropInfo;

// How the property inspector offers a property: with a drop-down list of values, sorted, and
// still when several instances are selected.
enum TPropertyAttribute : uint8_t { paValueList, paSortList, paMultiSelect };
using TPropertyAttributes = TSet<TPropertyAttribute>;

using TGetStrProc = std::function<void(const std::string& S)>;

// One selected instance and its property of the edited name.
struct TEditedProperty {
  TPersistent* Instance;
  const TPropInfo* Prop;
};

// Edits one property of one or more selected instances (components or their persistent
// sub-objects) for the property inspector: the value shown, the text typed, the values offered.
// The base offers no values.
class TPropertyEditor {
 public:
  TPropertyEditor(IDesigner* ADesigner, std::vector<TEditedProperty> AEdited);
  virtual ~TPropertyEditor();
  TPropertyEditor(const TPropertyEditor&) = delete;
  TPropertyEditor& operator=(const TPropertyEditor&) = delete;

  virtual TPropertyAttributes GetAttributes() { return {}; }
  // Passes each value offered to Proc, in the editor's order.
  virtual void GetValues(const TGetStrProc&) {}
  virtual std::string GetValue() = 0;
  virtual void SetValue(const std::string& Value) = 0;

  // The Index-th selected instance, 0 being the first.
  TPersistent* GetComponent(int Index) const;
  // How many instances are edited.
  int PropCount() const { return int(FEdited.size()); }
  IDesigner* Designer() const { return FDesigner; }

 protected:
  // The edited property as the Index-th instance's class publishes it.
  const TPropInfo* GetPropInfo(int Index) const;
  // Tells the designer that the edited instances changed.
  void Modified();

 private:
  // Raises EInvalidOperation for an index outside 0..PropCount() - 1.
  const TEditedProperty& Edited(int Index) const;

  IDesigner* FDesigner;
  std::vector<TEditedProperty> FEdited;
};

}  // namespace framework
