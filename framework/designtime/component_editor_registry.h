#pragma once

#include <memory>

#include "framework/designtime/component_editor.h"

namespace framework {

class TClass;

// A plain function, so that a registration repeated with the same factory can be recognised.
using TComponentEditorFactory = std::unique_ptr<TComponentEditor> (*)(TComponent* AComponent,
                                                                      IDesigner* ADesigner);

// The factory of editor class E: RegisterComponentEditor(C, MakeComponentEditor<TMyEditor>).
template <class E>
std::unique_ptr<TComponentEditor> MakeComponentEditor(TComponent* AComponent,
                                                      IDesigner* ADesigner) {
  return std::make_unique<E>(AComponent, ADesigner);
}

// Editors for ComponentClass and its descendants. A registration for a more derived class wins;
// for the same class, the later one. Registering the same factory for the same class again
// changes nothing.
void RegisterComponentEditor(const TClass& ComponentClass, TComponentEditorFactory Factory);

// The editor made for Component by the registration that serves its class; nullptr when none
// does.
std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* Component,
                                                     IDesigner* Designer = nullptr);

}  // namespace framework
