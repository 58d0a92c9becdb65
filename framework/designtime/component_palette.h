#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class TClass;

// Puts the classes on the palette page named Page (case of a to z ignored), after those already
// there, and registers them for streaming so that a form holding them can be read back (raising
// EInvalidOperation, as RegisterClass does, for a name another class has). A class already on the
// page keeps its place.
void RegisterComponents(const std::string& Page, std::initializer_list<const TClass*> Classes);

// The classes of a palette page in registration order; empty for a page nobody registered.
std::vector<const TClass*> PaletteClasses(std::string_view Page);

}  // namespace framework
