#pragma once

#include <cstdint>
#include <vector>

#include "framework/classes/component.h"
#include "framework/classes/event.h"
#include "framework/db/data_event.h"

namespace framework {

class TDataLink;
class TDataSet;
class TField;

// Connects data links (of controls) to a dataset, and tells them what it does.
class TDataSource : public TComponent {
  DECLARE_CLASS(TDataSource, TComponent)

 public:
  explicit TDataSource(TComponent* AOwner);
  ~TDataSource() override;

  static const TPropertyList& Published();

  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  // Without AutoEdit a link's Edit does not put the dataset into edit mode.
  bool AutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool Value) { FAutoEdit = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  TDataSetState State() const { return FState; }
  // Puts the dataset into edit mode when AutoEdit allows it and it is browsing.
  void Edit();

  TEvent<void(TObject*)> OnStateChange;
  TEvent<void(TObject*, TField*)> OnDataChange;
  TEvent<void(TObject*)> OnUpdateData;

  const std::vector<TDataLink*>& DataLinks() const { return FDataLinks; }
  // Called by the dataset for each event.
  void DataEvent(TDataEvent Event, intptr_t Info);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TDataLink;
  void AddDataLink(TDataLink* Link);
  void RemoveDataLink(TDataLink* Link);
  void UpdateState();

  TDataSet* FDataSet = nullptr;
  std::vector<TDataLink*> FDataLinks;
  TDataSetState FState = dsInactive;
  bool FAutoEdit = true;
  bool FEnabled = true;
};

}  // namespace framework
