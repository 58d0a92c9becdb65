#pragma once

#include "framework/db/field_data_link.h"

namespace tarvex {

// The field link of the data-aware date edit. Back in browse, a focused edit in a control grid's
// panel hands the focus to the panel before the new record shows: the panel follows the current
// record, the edit would stay in the copy of the record it was left in.
class TDovrelFieldDataLink : public framework::TFieldDataLink {
 protected:
  void DataSetChanged() override;
};

}  // namespace tarvex
