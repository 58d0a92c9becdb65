/*
 * Raises the data layer's errors, putting a named component's name before the message.
 */
#include "framework/db/db_errors.h"

#include "framework/classes/component.h"
#include "framework/rtl/string_functions.h"

namespace framework {

void DatabaseError(const std::string& Message, const TComponent* Component) {
  if (Component && !Component->Name().empty())
    throw EDatabaseError(Component->Name() + ": " + Message);
  throw EDatabaseError(Message);
}

void DatabaseErrorFmt(const char* Fmt, const std::string& Arg, const TComponent* Component) {
  // Fmt's one %s takes Arg.
  DatabaseError(Format(Fmt, Arg.c_str()), Component);
}

}  // namespace framework
