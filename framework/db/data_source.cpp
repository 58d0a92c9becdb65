/*
 * Sits between one dataset and any number of data links. The dataset calls DataEvent, which passes
 * each event to every link and then to OnDataChange or OnUpdateData. The source caches the
 * dataset's state in FState, and only a real change of it reaches the links and OnStateChange.
 * Links join and leave through AddDataLink and RemoveDataLink, and each join or leave has the
 * dataset resize its window. A free notification on the dataset lets the source drop it when the
 * dataset goes.
 */
#include "framework/db/data_source.h"

#include <algorithm>

#include "framework/db/data_link.h"
#include "framework/db/dataset.h"
#include "framework/rtl/guards.h"

namespace framework {

const TClass& TDataSource::StaticClass() {
  return TClass::Describe<TDataSource>("TDataSource");
}

const TPropertyList& TDataSource::Published() {
  using C = TDataSource;
  static const TPropertyList List(
      TComponent::Published(),
      {Property("AutoEdit", &C::AutoEdit, &C::SetAutoEdit, true),
       Property("DataSet", &C::DataSet, &C::SetDataSet),
       Property("Enabled", &C::Enabled, &C::SetEnabled, true),
       Property("OnDataChange", &C::OnDataChange), Property("OnStateChange", &C::OnStateChange),
       Property("OnUpdateData", &C::OnUpdateData)});
  return List;
}

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
  Destroying();
  SetDataSet(nullptr);
  // The loop runs over a copy because each SetDataSource(nullptr) erases that link from
  // FDataLinks.
  for (TDataLink* Link : std::vector<TDataLink*>(FDataLinks)) Link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* Value) {
  if (Value == FDataSet) return;
  if (FDataSet) {
    FDataSet->RemoveFreeNotification(this);
    FDataSet->RemoveDataSource(this);
  }
  FDataSet = Value;
  if (FDataSet) {
    FDataSet->FreeNotification(this);
    FDataSet->AddDataSource(this);
  }
  UpdateState();
}

void TDataSource::SetEnabled(bool Value) {
  // There is no early return here because UpdateState already skips when the effective state is
  // unchanged.
  FEnabled = Value;
  UpdateState();
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDataSet) SetDataSet(nullptr);
}

void TDataSource::Edit() {
  if (FAutoEdit && FDataSet && FDataSet->State() == dsBrowse) FDataSet->Edit();
}

void TDataSource::AddDataLink(TDataLink* Link) {
  FDataLinks.push_back(Link);
  // The dataset's window follows the largest link's BufferCount, so it is recomputed on each join
  // and leave.
  if (FDataSet) FDataSet->UpdateBufferCount();
}

void TDataSource::RemoveDataLink(TDataLink* Link) {
  std::erase(FDataLinks, Link);
  if (FDataSet) FDataSet->UpdateBufferCount();
}

// Every link hears a change of state even when one of them raises; the first error goes on.
void TDataSource::UpdateState() {
  const TDataSetState State = FEnabled && FDataSet ? FDataSet->State() : dsInactive;
  if (State == FState) return;
  FState = State;
  std::exception_ptr Error;
  // The loop runs over a copy so that a link leaving the source during its own state change does
  // not upset the loop.
  for (TDataLink* Link : std::vector<TDataLink*>(FDataLinks)) {
    try {
      Link->UpdateState();
    } catch (...) {
      if (!Error) Error = std::current_exception();
    }
  }
  if (OnStateChange) OnStateChange(this);
  if (Error) std::rethrow_exception(Error);
}

void TDataSource::DataEvent(TDataEvent Event, intptr_t Info) {
  if (Event == deUpdateState) return UpdateState();
  // A source that is disabled, or has no open dataset, passes nothing on but state changes.
  if (FState == dsInactive) return;
  for (TDataLink* Link : std::vector<TDataLink*>(FDataLinks)) Link->DataEvent(Event, Info);
  if (Event == deFieldChange || Event == deRecordChange || Event == deDataSetChange ||
      Event == deDataSetScroll || Event == deLayoutChange) {
    if (OnDataChange)
      OnDataChange(this, Event == deFieldChange ? reinterpret_cast<TField*>(Info) : nullptr);
  } else if (Event == deUpdateRecord && OnUpdateData) {
    OnUpdateData(this);
  }
}

}  // namespace framework
