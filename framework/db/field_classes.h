#pragma once

#include "framework/db/field.h"

namespace framework {

class TComponent;

// The field class that serves Type; raises EDatabaseError for a type no class serves.
const TClass& FieldClassOf(TFieldType Type);

// A new field of the class that serves Type, owned by Owner.
TField* CreateField(TComponent* Owner, TFieldType Type);

// Registers the field classes, so that stored forms can create them by name.
void RegisterFieldClasses();

}  // namespace framework
