#pragma once

#include "framework/db/field.h"

namespace framework {

class TComponent;

// A new field of the class that serves Type, owned by Owner.
TField* CreateField(TComponent* Owner, TFieldType Type);

// Registers the field classes, so that stored forms can create them by name.
void RegisterFieldClasses();

}  // namespace framework
