#pragma once

#include <cstdint>

#include "framework/classes/type_info.h"

namespace tarvex {

// csIncSearch: the text is always an entry's text, and a character leading to no entry is
// refused. csIncSearchEdit: a typed text that matches no entry stays as typed.
enum TComboStyle : uint8_t { csIncSearch, csIncSearchEdit };
const framework::TTypeInfo& EnumTypeInfo(TComboStyle);

// When the combo button shows.
enum TShowComboButton : uint8_t { scNever, scAlways, scFocused };
const framework::TTypeInfo& EnumTypeInfo(TShowComboButton);

}  // namespace tarvex
