#include <algorithm>
#include <utility>

#include "framework/db/data_link.h"
#include "framework/db/data_source.h"
#include "framework/db/dataset.h"
#include "framework/db/db_errors.h"
#include "framework/rtl/guards.h"

namespace framework {

// The window the largest link asks for, at least one record while open.
void TDataSet::UpdateBufferCount() {
  if (!Active()) return;
  int Count = 1;
  if (!IsUniDirectional())
    for (const TDataSource* Source : FDataSources)
      for (const TDataLink* Link : Source->DataLinks())
        Count = std::max(Count, Link->BufferCount());
  SetBufferCount(Count);
}

// A smaller window keeps its first records, the active one among them; a larger one is filled
// from the source.
void TDataSet::SetBufferCount(int Value) {
  if (Value == FBufferCount) return;
  const int Shrink = std::max(0, FActiveRecord - (Value - 1));
  if (Shrink > 0 && FRecordCount > 0) {
    FBuffers.erase(FBuffers.begin(), FBuffers.begin() + Shrink);
    FRecordCount -= Shrink;
    FActiveRecord -= Shrink;
    FCurrentRecord = -1;
  }
  FBufferCount = Value;
  FRecordCount = std::min(FRecordCount, FBufferCount);
  FBuffers.resize(size_t(FBufferCount + 1));
  for (TRecordSlot& Slot : FBuffers) Slot.Data.resize(size_t(Active() ? BufferSize() : 0));
  if (Active() && FState == dsBrowse && FRecordCount > 0)
    while (FRecordCount < FBufferCount && GetNextRecord()) {
    }
}

void TDataSet::ClearBuffers() {
  FRecordCount = 0;
  FActiveRecord = 0;
  FCurrentRecord = -1;
  FBOF = FEOF = true;
}

char* TDataSet::ActiveBuffer() const {
  if (FProbe) return FProbe;
  return FRecordCount > 0 ? Buffer(FActiveRecord) : nullptr;
}

// The spare buffer past the window takes the next record; a full window lets go of its first. A
// read that runs out leaves the cursor on the crack, off the window's edge record: a read the other
// way from that edge first goes back to it.
bool TDataSet::GetNextRecord() {
  TRecordSlot& Spare = FBuffers[size_t(FBufferCount)];
  if (ReadBeyond(Spare.Data.data(), true) != grOK) {
    FCurrentRecord = -1;
    return false;
  }
  Spare.Inserted = false;
  std::rotate(FBuffers.begin() + FRecordCount, FBuffers.end() - 1, FBuffers.end());
  if (FRecordCount == FBufferCount) {
    std::rotate(FBuffers.begin(), FBuffers.begin() + 1, FBuffers.end());
    --FActiveRecord;
  } else {
    ++FRecordCount;
  }
  FCurrentRecord = FRecordCount - 1;
  return true;
}

// The prior record comes first in the window; a full window lets go of its last.
bool TDataSet::GetPriorRecord() {
  TRecordSlot& Spare = FBuffers[size_t(FBufferCount)];
  if (ReadBeyond(Spare.Data.data(), false) != grOK) {
    FCurrentRecord = -1;
    return false;
  }
  Spare.Inserted = false;
  std::rotate(FBuffers.begin(), FBuffers.end() - 1, FBuffers.end());
  if (FRecordCount < FBufferCount) ++FRecordCount;
  ++FActiveRecord;
  FCurrentRecord = 0;
  return true;
}

// The cursor steps on from the window's edge record: from where it stands when it is there, else
// from that record's place, which holds even when another user deleted the record.
TDataSet::TGetResult TDataSet::ReadBeyond(char* Record, bool Forward) {
  const int Edge = Forward ? FRecordCount - 1 : 0;
  const TGetMode Mode = Forward ? gmNext : gmPrior;
  if (FRecordCount == 0 || FCurrentRecord == Edge) return ReadRecord(Record, Mode);
  const TGetResult Result = GetRecordFrom(Record, Buffer(Edge), Mode);
  if (Result == grOK) CalculateFields(Record);
  return Result;
}

TDataSet::TGetResult TDataSet::GetRecordFrom(char* Record, const char* From, TGetMode Mode) {
  if (!InternalSetToRecord(From)) DatabaseError("Record not found", this);
  return GetRecord(Record, Mode);
}

// The cursor stands on a record (or a crack): that record goes to buffer Active, or as near to it
// as the records before allow, and the window fills after it, then before it when the records
// after run out.
void TDataSet::FillWindow(int Active, bool Fresh) {
  ClearBuffers();
  TRecordSlot& First = FBuffers[0];
  if (ReadRecord(First.Data.data(), Fresh ? gmStanding : gmCurrent) != grOK &&
      ReadRecord(First.Data.data(), gmNext) != grOK)
    return;
  First.Inserted = false;
  FRecordCount = 1;
  FCurrentRecord = 0;
  FBOF = FEOF = false;
  TScopeExit Steady([&] { SetReadAhead(0); });
  SetReadAhead(Active);
  while (FActiveRecord < Active && GetPriorRecord()) {
  }
  SetReadAhead(FBufferCount - FRecordCount);
  while (FRecordCount < FBufferCount && GetNextRecord()) {
  }
  SetReadAhead(FBufferCount - FRecordCount);
  while (FRecordCount < FBufferCount && GetPriorRecord()) {
  }
}

void TDataSet::First() {
  CheckBrowseMode();
  Call(BeforeScroll);
  InternalFirst();
  FCurrentRecord = -1;
  FillWindow(0);
  FBOF = true;
  DataEvent(deDataSetChange, 0);
  Call(AfterScroll);
}

void TDataSet::Last() {
  CheckBrowseMode();
  Call(BeforeScroll);
  InternalLast();
  ClearBuffers();
  while (FRecordCount < FBufferCount && GetPriorRecord()) {
  }
  FActiveRecord = FRecordCount - 1;
  FBOF = FRecordCount == 0;
  FEOF = true;
  DataEvent(deDataSetChange, 0);
  Call(AfterScroll);
}

// Within the window only the active record moves; past its ends the window moves, and the links
// hear how far (a move of the whole window or more is a change of all records).
int TDataSet::MoveBy(int Distance) {
  CheckBrowseMode();
  if (Distance == 0 || FRecordCount == 0) return 0;
  Call(BeforeScroll);
  FBOF = FEOF = false;
  int Moved = 0, Scrolled = 0;
  const bool Forward = Distance > 0;
  while (Moved != Distance) {
    if (Forward ? FActiveRecord < FRecordCount - 1 : FActiveRecord > 0) {
      FActiveRecord += Forward ? 1 : -1;
    } else {
      const int Before = FActiveRecord;
      if (!(Forward ? GetNextRecord() : GetPriorRecord())) {
        (Forward ? FEOF : FBOF) = true;
        break;
      }
      Scrolled += Before - FActiveRecord;
      FActiveRecord = Forward ? FRecordCount - 1 : 0;
    }
    Moved += Forward ? 1 : -1;
  }
  NotifyScroll(-Scrolled);
  Call(AfterScroll);
  return Moved;
}

void TDataSet::NotifyScroll(int Scrolled) {
  if (std::abs(Scrolled) >= FBufferCount)
    DataEvent(deDataSetChange, 0);
  else
    DataEvent(deDataSetScroll, Scrolled);
}

bool TDataSet::IsEmpty() {
  CheckActive();
  return std::none_of(FBuffers.begin(), FBuffers.begin() + FRecordCount,
                      [](const TRecordSlot& Slot) { return !Slot.Inserted; });
}

int64_t TDataSet::RecordCount() {
  CheckActive();
  return InternalRecordCount();
}

void TDataSet::Resync(TResyncModes Mode) {
  CheckActive();
  std::vector<char> Probe(static_cast<size_t>(BufferSize()));
  if (Mode.Contains(rmExact) && ReadRecord(Probe.data(), gmCurrent) != grOK)
    DatabaseError("Record not found or changed by another user", this);
  FillWindow(Mode.Contains(rmCenter) ? (FBufferCount - 1) / 2 : FActiveRecord);
  DataEvent(deDataSetChange, 0);
}

// The record stood on when it is still there, else the nearest of the window's records after it,
// else before it, else the first.
void TDataSet::Refresh() {
  CheckBrowseMode();
  const int Active = FActiveRecord;
  FCurrentRecord = -1;
  bool Found = false;
  for (int Distance = 0; !Found && Distance < FRecordCount; ++Distance)
    for (const int Row : {Active + Distance, Active - Distance})
      if (!Found && Row >= 0 && Row < FRecordCount) Found = InternalSetToRecord(Buffer(Row));
  if (!Found) InternalFirst();
  FillWindow(Active);
  DataEvent(deDataSetChange, 0);
}

// An insert buffer's record is not stored yet: the cursor goes to the crack before the first.
void TDataSet::UpdateCursorPos() {
  if (FRecordCount == 0 || FCurrentRecord == FActiveRecord) return;
  if (FBuffers[size_t(FActiveRecord)].Inserted) {
    InternalFirst();
    FCurrentRecord = -1;
    return;
  }
  if (!InternalSetToRecord(Buffer(FActiveRecord))) DatabaseError("Record not found", this);
  FCurrentRecord = FActiveRecord;
}

TBookmark TDataSet::GetBookmark() {
  CheckActive();
  if (FRecordCount == 0 || FBuffers[size_t(FActiveRecord)].Inserted) return {};
  return BookmarkOf(Buffer(FActiveRecord));
}

void TDataSet::GotoBookmark(const TBookmark& Bookmark) {
  if (Bookmark.empty()) return;
  CheckBrowseMode();
  Call(BeforeScroll);
  if (!InternalGotoBookmark(Bookmark)) {
    FCurrentRecord = -1;
    DatabaseError("Record not found", this);
  }
  ShowFoundRecord();
  Call(AfterScroll);
}

void TDataSet::ShowFoundRecord() {
  FCurrentRecord = -1;
  FillWindow((FBufferCount - 1) / 2, true);
  DataEvent(deDataSetChange, 0);
}

}  // namespace framework
