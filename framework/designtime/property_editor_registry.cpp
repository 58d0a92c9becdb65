/*
 * Keeps the property editor registrations and finds the factory for each selected instance's
 * property. An entry serves when its type matches by kind, name and class type, the instance
 * inherits its class (or it names none), and its name matches (or is empty). FindRegistration then
 * prefers the most derived class and, among equals, the latest entry. GetPropertyEditor requires
 * the same factory for every instance before it builds the editor. A string property that no entry
 * serves falls back to TStringProperty.
 */
#include "framework/designtime/property_editor_registry.h"

#include "framework/classes/persistent.h"
#include "framework/classes/property.h"
#include "framework/designtime/registration_rank.h"
#include "framework/designtime/string_property.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

struct TPropertyEditorEntry {
  // Held by value, so the entry does not depend on the lifetime of the description passed to
  // RegisterPropertyEditor.
  TTypeInfo PropType;
  const TClass* ComponentClass;
  std::string PropName;
  TPropertyEditorFactory Factory;
};

std::vector<TPropertyEditorEntry>& Entries() {
  static std::vector<TPropertyEditorEntry> All;
  return All;
}

// A type may be described more than once (TTypeInfo::String() makes a new description each
// time), so types are compared by what describes them, not by address.
bool SameType(const TTypeInfo& A, const TTypeInfo& B) {
  return A.Kind() == B.Kind() && A.Name() == B.Name() && A.ClassType() == B.ClassType();
}

bool SameEntry(const TPropertyEditorEntry& A, const TPropertyEditorEntry& B) {
  return SameType(A.PropType, B.PropType) && A.ComponentClass == B.ComponentClass &&
         SameText(A.PropName, B.PropName) && A.Factory == B.Factory;
}

bool Serves(const TPropertyEditorEntry& Entry, const TPersistent& Instance, const TPropInfo& Prop) {
  return SameType(Entry.PropType, Prop.PropType()) &&
         (!Entry.ComponentClass || Instance.InheritsFrom(*Entry.ComponentClass)) &&
         (Entry.PropName.empty() || SameText(Entry.PropName, Prop.Name()));
}

TPropertyEditorFactory FactoryFor(const TPersistent& Instance, const TPropInfo& Prop) {
  const TPropertyEditorEntry* Found =
      FindRegistration(Entries(), [&Instance, &Prop](const TPropertyEditorEntry& Entry) {
        return Serves(Entry, Instance, Prop);
      });
  if (Found) return Found->Factory;
  // The fallback applies only to tkString properties; every other kind with no serving entry
  // yields nullptr.
  return Prop.PropType().Kind() == tkString ? MakePropertyEditor<TStringProperty> : nullptr;
}

}  // namespace

void RegisterPropertyEditor(const TTypeInfo& PropType, const TClass* ComponentClass,
                            const std::string& PropName, TPropertyEditorFactory Factory) {
  const TPropertyEditorEntry Added{PropType, ComponentClass, PropName, Factory};
  // SameEntry compares names with SameText, so re-registering "Caption" as "caption" with the same
  // factory is also skipped.
  for (const TPropertyEditorEntry& Entry : Entries())
    if (SameEntry(Entry, Added)) return;
  Entries().push_back(Added);
}

std::unique_ptr<TPropertyEditor> GetPropertyEditor(const std::vector<TPersistent*>& Selection,
                                                   std::string_view PropName, IDesigner* Designer) {
  std::vector<TEditedProperty> Edited;
  TPropertyEditorFactory Factory = nullptr;
  for (TPersistent* Instance : Selection) {
    // An instance without the property yields a null Prop, hence no factory, and the whole
    // selection gets no editor.
    const TPropInfo* Prop = GetPropInfo(Instance, PropName);
    const TPropertyEditorFactory Serving = Prop ? FactoryFor(*Instance, *Prop) : nullptr;
    // If the first instance is served by an entry for its own class and the second only by the
    // string fallback, the factories differ and nullptr is returned.
    if (!Serving || (Factory && Serving != Factory)) return nullptr;
    Factory = Serving;
    Edited.push_back({Instance, Prop});
  }
  // An empty selection never sets Factory.
  if (!Factory) return nullptr;
  auto Editor = Factory(Designer, std::move(Edited));
  // The editor is built before this check because GetAttributes is virtual and only the made
  // editor can answer it. A rejected editor is destroyed along with the list moved into it.
  if (Editor->PropCount() > 1 && !Editor->GetAttributes().Contains(paMultiSelect)) return nullptr;
  return Editor;
}

}  // namespace framework
