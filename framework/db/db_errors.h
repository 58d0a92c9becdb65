#pragma once

#include <string>

#include "framework/rtl/exceptions.h"

namespace framework {

class TComponent;

// The data layer's messages; %s stands for a name.
inline constexpr const char* SFieldNotFound = "Field '%s' not found";
inline constexpr const char* SNotEditing = "Not in edit or insert mode";
inline constexpr const char* SFieldReadOnly = "Field '%s' cannot be modified";
inline constexpr const char* SFieldValueTooLong = "Value too long for field '%s'";
inline constexpr const char* SDataSetClosed = "Cannot perform this operation on a closed dataset";
inline constexpr const char* SDataSetReadOnly = "Cannot modify a read-only dataset";

// Raises EDatabaseError with Message; a component with a name prefixes it as "Name: ".
[[noreturn]] void DatabaseError(const std::string& Message, const TComponent* Component = nullptr);
// Raises EDatabaseError with Fmt, its one %s replaced by Arg.
[[noreturn]] void DatabaseErrorFmt(const char* Fmt, const std::string& Arg,
                                   const TComponent* Component = nullptr);

}  // namespace framework
