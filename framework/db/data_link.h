#pragma once

#include <cstdint>

#include "framework/db/data_event.h"

namespace framework {

class TDataSet;
class TDataSource;
class TField;

// A connection from a control (or any client) to a data source: it hears what the source's
// dataset does, and sees a window of BufferCount records of the dataset's buffers, its own active
// record among them. The client owns the link; source and link forget each other whichever goes
// first.
class TDataLink {
 public:
  TDataLink() = default;
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return FDataSource; }
  // A new source sends ActiveChanged when the link's activity changes with it.
  void SetDataSource(TDataSource* Value);
  TDataSet* DataSet() const;
  // The source has a dataset and it is open.
  bool Active() const { return FActive; }
  // The dataset is in edit or insert state (and the link is not read-only).
  bool Editing() const { return FEditing; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);

  // The link's window: its first record among the dataset's buffers, its size, and the records
  // in it that are filled.
  int BufferCount() const { return FBufferCount; }
  void SetBufferCount(int Value);
  int RecordCount() const;
  // The active record within the window. Setting it makes field reads return that record, sends
  // no notification and leaves an edit or insert buffer intact; set it back when done.
  int ActiveRecord() const;
  void SetActiveRecord(int Value);

  // Puts the dataset into edit mode through its source; true when the link is editing afterwards.
  // The dataset's exception passes.
  bool Edit();
  void UpdateRecord();

  // Called by the source for each event of its dataset.
  void DataEvent(TDataEvent Event, intptr_t Info);

 protected:
  virtual void ActiveChanged() {}
  virtual void CheckBrowseMode() {}
  // The default calls RecordChanged(nullptr).
  virtual void DataSetChanged();
  // The default calls DataSetChanged.
  virtual void DataSetScrolled(int Distance);
  virtual void FocusControl(TField*) {}
  virtual void EditingChanged() {}
  // The default calls DataSetChanged.
  virtual void LayoutChanged();
  virtual void RecordChanged(TField*) {}
  virtual void UpdateData() {}

 private:
  friend class TDataSource;
  void UpdateState();
  void SetActive(bool Value);
  void SetEditing(bool Value);
  // Keeps the dataset's active record inside the window; the distance the window moved.
  int UpdateRange();
  void Detach() { FDataSource = nullptr; }

  TDataSource* FDataSource = nullptr;
  int FFirstRecord = 0;
  int FBufferCount = 1;
  bool FActive = false;
  bool FEditing = false;
  bool FReadOnly = false;
  bool FUpdating = false;
};

}  // namespace framework
