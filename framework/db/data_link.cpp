/*
 * Links a client to a data source and keeps the link's window of records in step with the
 * dataset's buffers. UpdateState derives FActive and FEditing from the source's state, and a
 * change of either calls the client's ActiveChanged or EditingChanged hook. DataEvent is called by
 * the source for each dataset event and turns it into the virtual hooks a client overrides. The
 * window's start, FFirstRecord, is relative to the dataset's buffers and is kept around the
 * dataset's active record by UpdateRange.
 */
#include "framework/db/data_link.h"

#include <algorithm>

#include "framework/db/data_source.h"
#include "framework/db/dataset.h"

namespace framework {

TDataLink::~TDataLink() {
  SetDataSource(nullptr);
}

void TDataLink::SetDataSource(TDataSource* Value) {
  if (Value == FDataSource) return;
  if (FDataSource) FDataSource->RemoveDataLink(this);
  FDataSource = Value;
  if (FDataSource) FDataSource->AddDataLink(this);
  UpdateState();
}

TDataSet* TDataLink::DataSet() const {
  return FDataSource ? FDataSource->DataSet() : nullptr;
}

void TDataLink::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  UpdateState();
}

void TDataLink::SetBufferCount(int Value) {
  if (Value == FBufferCount) return;
  FBufferCount = std::max(Value, 1);
  if (TDataSet* Data = DataSet(); Data && FActive) {
    Data->UpdateBufferCount();
    UpdateRange();
  }
}

int TDataLink::RecordCount() const {
  const TDataSet* Data = DataSet();
  if (!FActive || !Data) return 0;
  // With 10 filled records in the dataset's window, FFirstRecord 8 and BufferCount 5, the link
  // sees 2 records; a first record past the filled ones gives 0.
  return std::clamp(Data->WindowRecordCount() - FFirstRecord, 0, FBufferCount);
}

int TDataLink::ActiveRecord() const {
  const TDataSet* Data = DataSet();
  // Relative to the window: dataset active record 6 with FFirstRecord 4 gives 2.
  return FActive && Data ? Data->ActiveRecord() - FFirstRecord : 0;
}

void TDataLink::SetActiveRecord(int Value) {
  if (TDataSet* Data = DataSet(); FActive && Data) Data->SetActiveRecord(FFirstRecord + Value);
}

bool TDataLink::Edit() {
  if (!FReadOnly && FDataSource) FDataSource->Edit();
  return FEditing;
}

// The flag is cleared on an exception too, and the exception passes on.
void TDataLink::UpdateRecord() {
  FUpdating = true;
  try {
    UpdateData();
  } catch (...) {
    FUpdating = false;
    throw;
  }
  FUpdating = false;
}

void TDataLink::UpdateState() {
  const TDataSetState State = FDataSource ? FDataSource->State() : dsInactive;
  SetActive(State != dsInactive);
  // A read-only link never reports editing, even while the dataset is in edit or insert state.
  SetEditing((State == dsEdit || State == dsInsert) && !FReadOnly);
}

void TDataLink::SetActive(bool Value) {
  if (Value == FActive) return;
  FActive = Value;
  // The window restarts at the dataset's first buffer before UpdateRange moves it onto the active
  // record.
  FFirstRecord = 0;
  if (Value && DataSet()) UpdateRange();
  ActiveChanged();
}

void TDataLink::SetEditing(bool Value) {
  if (Value == FEditing) return;
  FEditing = Value;
  EditingChanged();
}

// The window moves as little as it must to keep the dataset's active record in it, and no
// further than the records there are.
int TDataLink::UpdateRange() {
  const TDataSet* Data = DataSet();
  const int Before = FFirstRecord;
  const int Active = Data->ActiveRecord();
  const int Last = std::max(0, Data->BufferCount() - FBufferCount);
  // Dataset buffers 10, link BufferCount 3, active record 7, FFirstRecord 0: the bounds are max(0,
  // 5) = 5 and min(7, 7) = 7, so the window starts at 5 and ends on the active record, and 5 is
  // returned.
  FFirstRecord =
      std::clamp(FFirstRecord, std::max(0, Active - FBufferCount + 1), std::min(Active, Last));
  FFirstRecord = std::max(FFirstRecord, 0);
  return FFirstRecord - Before;
}

// A scroll of the dataset's window moves the link's records by Info buffers; the link then
// scrolls by as many records as its own window had to move past them.
void TDataLink::DataEvent(TDataEvent Event, intptr_t Info) {
  switch (Event) {
    case deFieldChange:
    case deRecordChange:
      // While the link writes its own controls' values (UpdateRecord), the field changes those
      // writes raise are not sent back to it.
      if (!FUpdating) RecordChanged(reinterpret_cast<TField*>(Info));
      break;
    case deDataSetChange:
      UpdateRange();
      DataSetChanged();
      break;
    case deDataSetScroll:
      // The dataset's buffers shifted by Info, so the first record shifts with them. For example,
      // FFirstRecord 2 and Info -1 give 1; with active record 4 and BufferCount 3, UpdateRange
      // moves it to 2 and the link hears a scroll of 1.
      FFirstRecord += int(Info);
      DataSetScrolled(UpdateRange());
      break;
    case deLayoutChange:
    // Fields joining or leaving are handled as a layout change, so a link's default hooks redraw
    // from scratch.
    case deFieldListChange: LayoutChanged(); break;
    case deUpdateRecord: UpdateRecord(); break;
    case deCheckBrowseMode: CheckBrowseMode(); break;
    case deFocusControl: FocusControl(reinterpret_cast<TField*>(Info)); break;
    case deUpdateState: UpdateState(); break;
  }
}

void TDataLink::DataSetChanged() {
  RecordChanged(nullptr);
}

void TDataLink::DataSetScrolled(int) {
  DataSetChanged();
}

void TDataLink::LayoutChanged() {
  DataSetChanged();
}

}  // namespace framework
