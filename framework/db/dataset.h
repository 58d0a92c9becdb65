#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/classes/component.h"
#include "framework/classes/event.h"
#include "framework/classes/strings.h"
#include "framework/db/data_event.h"
#include "framework/engine/record_layout.h"
#include "framework/rtl/set.h"

namespace framework {

class TDataSource;
class TField;
class TDataSet;

using TDataSetNotifyEvent = TEvent<void(TDataSet*)>;
using TFilterRecordEvent = TEvent<void(TDataSet*, bool& Accept)>;

enum TLocateOption : uint8_t { loCaseInsensitive, loPartialKey };
using TLocateOptions = TSet<TLocateOption>;
enum TResyncMode : uint8_t { rmExact, rmCenter };
using TResyncModes = TSet<TResyncMode>;

// A record's place that survives moves: valid in this dataset and in a twin over the same table
// or statement. Empty is no bookmark.
using TBookmark = std::string;

// Records of some source, seen through a window of record buffers, in states of browsing, editing
// and inserting, with fields that read and write the active record and data sources whose links
// hear every change.
//
// The window holds BufferCount buffers (the largest window a link asks for); the active record is
// one of them. The cursor of the source below follows the window lazily: it is put on a buffer's
// record (UpdateCursorPos) only when a move or write starts from it.
class TDataSet : public TComponent {
  DECLARE_CLASS(TDataSet, TComponent)

 public:
  explicit TDataSet(TComponent* AOwner);
  ~TDataSet() override;

  static const TPropertyList& Published();

  bool Active() const { return FState != dsInactive; }
  void SetActive(bool Value);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  TDataSetState State() const { return FState; }

  void Edit();
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  // Edit or insert: the links' values into the record, then Post if anything changed, else
  // Cancel. Every move does this first, so leaving a record writes what was typed.
  void CheckBrowseMode();
  // Asks the links to write their controls' values into the record.
  void UpdateRecord();
  bool Modified() const { return FModified; }
  virtual bool CanModify() const { return Active(); }

  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  // The distance moved, with Distance's sign.
  int MoveBy(int Distance);
  bool Bof() const { return FBOF; }
  bool Eof() const { return FEOF; }
  // No record in the range and filters; costs one step, never a count.
  bool IsEmpty();
  // Every record in the range and filters: may cost a pass over them.
  virtual int64_t RecordCount();

  // Reads the window again around the cursor's record: the active record where it stood, or in
  // the middle with rmCenter. rmExact raises when the record is gone.
  void Resync(TResyncModes Mode);
  // Reads the records again from the source; stays on the record, else the nearest.
  void Refresh();
  // Puts the source's cursor on the active record.
  void UpdateCursorPos();

  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }

  TBookmark GetBookmark();
  // Raises EDatabaseError when the record is gone or filtered out, the dataset staying where it
  // was. An empty bookmark does nothing.
  void GotoBookmark(const TBookmark& Bookmark);
  void FreeBookmark(TBookmark& Bookmark) { Bookmark.clear(); }

  // Fields: the default ones made at Open from the source's columns, or the persistent ones the
  // dataset owns' form holds.
  int FieldCount() const { return int(FFields.size()); }
  TField* Fields(int Index) const { return FFields.at(size_t(Index)); }
  // Raises EDatabaseError "Field 'X' not found".
  TField* FieldByName(const std::string& Name) const;
  TField* FindField(const std::string& Name) const;
  void GetFieldNames(TStrings& List) const;

  // Moves to the first record, in the current order, within the range and filters, whose fields
  // named in KeyFields (";"-separated) hold Values: their texts compared ignoring case with
  // loCaseInsensitive, and only as far as each value goes with loPartialKey. A failed locate leaves
  // the dataset where it was.
  bool Locate(const std::string& KeyFields, const std::vector<std::string>& Values,
              TLocateOptions Options);
  // The text of ResultField in the first record that Locate would find, without moving; none when
  // there is no such record.
  std::optional<std::string> Lookup(const std::string& KeyFields,
                                    const std::vector<std::string>& Values,
                                    const std::string& ResultField);

  // The filter text (a condition on fields) and OnFilterRecord select the records while Filtered.
  // A change takes effect at once and moves to the first record; OnFilterRecord is taken up when
  // Filtered, Filter or Active is set.
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& Value);
  bool Filtered() const { return FFiltered; }
  void SetFiltered(bool Value);
  TFilterRecordEvent OnFilterRecord;

  // The data source that drives this dataset (a master, a parameter source); none by default.
  virtual TDataSource* GetDataSource() const { return nullptr; }

  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeInsert, AfterInsert,
      BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete,
      AfterDelete, BeforeScroll, AfterScroll, OnNewRecord, OnCalcFields;

  // For fields, data sources and links.
  void AddField(TField* Field);
  void RemoveField(TField* Field);
  int IndexOfField(const TField* Field) const;
  // Moves Field to Index among the fields, a layout change; raises EDatabaseError for an index
  // outside them.
  void MoveField(TField* Field, int Index);
  void AddDataSource(TDataSource* Source);
  // The window the largest link asks for.
  void UpdateBufferCount();
  void RemoveDataSource(TDataSource* Source);
  // The record buffer fields read and write: the active record's, or the key being edited.
  virtual char* ActiveBuffer() const;
  // The native value of Field in Record (the active buffer when null) into Native; false for null.
  bool GetFieldData(const TField* Field, void* Native, const char* Record = nullptr) const;
  // Sets Field in the active buffer from a native value, or to null; checks the state, the
  // field's rights, the value and OnValidate, then notifies the field's links.
  void SetFieldData(TField* Field, const void* Native);
  void SetFieldData(TField* Field, const std::function<void(char* Record)>& Set);
  // A blob field's bytes in the active buffer (a memo's in the code page), and a new value for
  // it, checked and told as any field's.
  std::string GetBlobData(const TField* Field) const;
  void SetBlobData(TField* Field, std::string Bytes);
  void DataEvent(TDataEvent Event, intptr_t Info);
  int BufferCount() const { return FBufferCount; }
  int WindowRecordCount() const { return FRecordCount; }
  int ActiveRecord() const { return FActiveRecord; }
  void SetActiveRecord(int Value) { FActiveRecord = Value; }

 protected:
  // gmCurrent reads the record the cursor stands on afresh; gmStanding takes it as the move that
  // just landed on it read it.
  enum TGetMode : uint8_t { gmCurrent, gmStanding, gmNext, gmPrior };
  enum TGetResult : uint8_t { grOK, grBOF, grEOF };

  // The source below.
  virtual void InternalOpen() = 0;
  virtual void InternalClose() = 0;
  virtual const TRecordLayout& Layout() const = 0;
  // Moves the cursor (or reads where it stands) and loads the record into Buffer.
  virtual TGetResult GetRecord(char* Buffer, TGetMode Mode) = 0;
  virtual void InternalFirst() = 0;
  virtual void InternalLast() = 0;
  // The records the source should read at a time for the moves that follow: as many as a window
  // fill needs; 0 for its steady choice.
  virtual void SetReadAhead(int /*Records*/) {}
  // Reads the record after (gmNext) or before (gmPrior) From's record into Buffer, moving the
  // cursor there.
  virtual TGetResult GetRecordFrom(char* Buffer, const char* From, TGetMode Mode);
  // Puts the cursor on Buffer's record; false when it is gone or filtered out.
  virtual bool InternalSetToRecord(const char* Buffer) = 0;
  virtual TBookmark BookmarkOf(const char* Buffer) const = 0;
  virtual bool InternalGotoBookmark(const TBookmark& Bookmark) = 0;
  virtual void InternalEdit() {}
  // Buffer holds the record an edit starts from, just read under its lock: the source may note
  // in it what its write will need to find unchanged.
  virtual void InternalEditRead(char* /*Buffer*/) {}
  // Writes the insert or edit buffer; Original holds the record as it was read.
  virtual void InternalPost(char* Buffer, const char* Original, bool Inserting) = 0;
  virtual void InternalDelete(const char* Original) = 0;
  // The edit or insert ended without a write.
  virtual void InternalCancel() {}
  virtual int64_t InternalRecordCount() = 0;
  virtual std::string ReadBlob(const TField* Field, const char* Record) const = 0;
  // Makes Field in Record refer to Bytes, held until the record is written.
  virtual void HoldBlob(const TField* Field, char* Record, std::string Bytes) = 0;
  // Puts the source's cursor on the first record Locate would find, when an index serves the
  // search exactly: whether there is one; nothing when no index does.
  virtual std::optional<bool> LocateByIndex(const std::vector<TField*>&,
                                            const std::vector<std::string>&, TLocateOptions) {
    return std::nullopt;
  }
  // Called once the dataset is open, its window filled and its links told.
  virtual void Opened() {}
  // Makes the source below select the records of Filter and OnFilterRecord, or all records.
  virtual void ApplyFilter() {}
  // A source below that holds only the record it stands on: the window is that one record.
  virtual bool IsUniDirectional() const { return false; }
  // The source below was opened anew while the dataset is open (a statement run again). With
  // LayoutChanged the fields are made or bound again (an error closes the dataset); the window is
  // read from the first record and the links hear LayoutChanged, else DataSetChanged.
  void SourceReopened(bool LayoutChanged);
  // Whether OnFilterRecord accepts the record in Record (a stored record, calculated here).
  bool FilterAccepts(char* Record);
  // Shows the record a search just put the cursor on, in the middle of the window.
  void ShowFoundRecord();
  // Reads a record as GetRecord does and calculates its calculated and lookup fields.
  TGetResult ReadRecord(char* Buffer, TGetMode Mode);
  // Record buffers: the stored record, then the calculated and lookup fields.
  int BufferSize() const { return Layout().RecordSize() + FCalcLayout.RecordSize(); }
  // Runs Body with the fields reading and writing Record.
  void WithRecord(char* Record, const std::function<void()>& Body);
  void CalculateFields(char* Record);

  void SetState(TDataSetState Value);
  void CheckActive() const;
  void CheckBrowsing() const;
  void Loaded() override;

 private:
  struct TRecordSlot {
    std::vector<char> Data;
    bool Inserted = false;
  };

  void OpenCursor();
  // Tells the links that the dataset opened or closed, also while controls are disabled.
  void ActivityChanged();
  void CloseCursor();
  void RenewDefaultFields();
  bool DefaultFieldsFit() const;
  void CreateFields();
  void BindFields(bool Binding);
  void BindCalcFields();
  void InitRecord(char* Record) const;
  void PutField(char* Record, const TField* Field, const void* Native) const;
  std::vector<TField*> FieldList(const std::string& Names) const;
  // Record holds Values in Fields, compared as Locate compares.
  bool Matches(char* Record, const std::vector<TField*>& Fields,
               const std::vector<std::string>& Values, TLocateOptions Options);
  // Reads the records from the first on into Probe until one matches; false when none does.
  void Refilter(const std::function<void()>& Undo);
  bool FindMatch(const std::vector<TField*>& Fields, const std::vector<std::string>& Values,
                 TLocateOptions Options, std::vector<char>& Probe);
  void SetBufferCount(int Value);
  void ClearBuffers();
  // Fills the window from the cursor's record, with it at Active (or as near as the records allow);
  // Fresh when a move has just read that record.
  void FillWindow(int Active, bool Fresh = false);
  bool GetNextRecord();
  bool GetPriorRecord();
  TGetResult ReadBeyond(char* Record, bool Forward);
  void NotifyScroll(int Scrolled);
  void EndEdit();
  void Call(const TDataSetNotifyEvent& Event);
  char* Buffer(int Index) const { return const_cast<char*>(FBuffers[size_t(Index)].Data.data()); }

  TDataSetState FState = dsInactive;
  std::vector<TField*> FFields;
  std::vector<TField*> FDefaultFields;
  std::vector<TDataSource*> FDataSources;

  std::vector<TRecordSlot> FBuffers;
  int FBufferCount = 0;
  int FRecordCount = 0;
  int FActiveRecord = 0;
  // The buffer the cursor stands on, -1 when unknown.
  int FCurrentRecord = -1;
  std::vector<char> FOriginal;
  TRecordLayout FCalcLayout;
  // Set while fields read a record other than the active one.
  char* FProbe = nullptr;
  bool FBOF = true;
  bool FEOF = true;
  bool FModified = false;
  int FDisableCount = 0;
  bool FDisabledChange = false;
  bool FOpeningOrClosing = false;
  bool FStreamedActive = false;
  std::string FFilter;
  bool FFiltered = false;
};

}  // namespace framework
