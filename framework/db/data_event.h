#pragma once

#include <cstdint>

namespace framework {

// What a dataset tells the data links of its sources.
enum TDataEvent : uint8_t {
  deFieldChange,      // a field of the active record changed; Info is the field
  deRecordChange,     // the active record changed as a whole
  deDataSetChange,    // the records shown may all have changed
  deDataSetScroll,    // the window of records moved; Info is the distance
  deLayoutChange,     // fields or their display properties changed
  deUpdateRecord,     // links write their controls' values into the record
  deUpdateState,      // the state changed
  deCheckBrowseMode,  // the dataset is about to leave the record
  deFocusControl,     // a field's control should take the focus; Info is the field
  deFieldListChange,  // fields joined or left the dataset: a link lets go of one that left
};

// States a dataset is in.
enum TDataSetState : uint8_t { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields };

}  // namespace framework
