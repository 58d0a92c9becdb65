#pragma once

#include "framework/db/field_data_link.h"

namespace tarvex {

// The field link of the data-aware list combo. Back in browse, a focused combo on a control
// grid's panel must hand the focus to the panel, which follows the current record, before the
// combo shows the new record; the framework's field link does exactly that already.
class TQuiklistFieldDataLink : public framework::TFieldDataLink {};

}  // namespace tarvex
