/*
 * Keeps a process-wide list of component editor registrations and finds the factory that serves a
 * component. Registering skips an exact repeat of class and factory. Lookup hands the list to
 * FindRegistration with an inheritance test, so the most derived matching class wins, and among
 * entries for the same class the later one wins.
 */
#include "framework/designtime/component_editor_registry.h"

#include <vector>

#include "framework/classes/component.h"
#include "framework/designtime/registration_rank.h"

namespace framework {

namespace {

struct TComponentEditorEntry {
  const TClass* ComponentClass;
  TComponentEditorFactory Factory;
};

// A function-local static is built on its first call, so registrations made from other files'
// static initialisers find the list ready.
std::vector<TComponentEditorEntry>& Entries() {
  static std::vector<TComponentEditorEntry> All;
  return All;
}

}  // namespace

void RegisterComponentEditor(const TClass& ComponentClass, TComponentEditorFactory Factory) {
  for (const TComponentEditorEntry& Entry : Entries())
    if (Entry.ComponentClass == &ComponentClass && Entry.Factory == Factory) return;
  Entries().push_back({&ComponentClass, Factory});
}

std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* Component, IDesigner* Designer) {
  const TComponentEditorEntry* Found =
      FindRegistration(Entries(), [Component](const TComponentEditorEntry& Entry) {
        // Component is dereferenced for each entry, so it must not be null once anything is
        // registered.
        return Component->InheritsFrom(*Entry.ComponentClass);
      });
  return Found ? Found->Factory(Component, Designer) : nullptr;
}

}  // namespace framework
