#include <algorithm>
#include <utility>

#include "framework/db/db_errors.h"
#include "framework/db/field.h"
#include "framework/db/table.h"
#include "framework/rtl/code_page.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

// The number a text stands for when it is an integer field's own text for it: a locate compares
// texts, so "007" is no match for 7.
std::optional<TStoredValue> IntegerKey(const TField& Field, const std::string& Text) {
  switch (Field.DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint: break;
    default: return std::nullopt;
  }
  int64_t Number = 0;
  if (!TryStrToInt(Text, Number) || IntToStr(Number) != Text) return std::nullopt;
  return TStoredValue::Of(Number);
}

}  // namespace

// While a key is edited the fields read and write it.
char* TTable::ActiveBuffer() const {
  if (State() == dsSetKey) return const_cast<char*>(EditedKey().Data.data());
  return TEngineDataSet::ActiveBuffer();
}

TTable::TKeyBuffer& TTable::EditedKey() {
  return FKeys[FEditedKey];
}

const TTable::TKeyBuffer& TTable::EditedKey() const {
  return FKeys[FEditedKey];
}

void TTable::ClearKeys() {
  for (TKeyBuffer& Key : FKeys) Key = TKeyBuffer{};
  FRangeApplied = false;
}

// A new key edit: the count set in an earlier one no longer decides which fields a search uses.
void TTable::StartKeyEdit(TKeyIndex Key, bool Clear) {
  CheckBrowseMode();
  TKeyBuffer& Buffer = FKeys[Key];
  if (Clear || Buffer.Data.empty()) {
    Buffer = TKeyBuffer{};
    Buffer.Data.assign(size_t(BufferSize()), 0);
    Handle()->Layout().Clear(Buffer.Data.data());
  }
  Buffer.FieldCountSet = false;
  FEditedKey = Key;
  SetState(dsSetKey);
  DataEvent(deDataSetChange, 0);
}

void TTable::SetKey() {
  StartKeyEdit(kiLookup, true);
}

void TTable::EditKey() {
  StartKeyEdit(kiLookup, false);
}

int TTable::KeyFieldCount() const {
  return State() == dsSetKey ? EditedKey().FieldCount : FKeys[kiLookup].FieldCount;
}

void TTable::SetKeyFieldCount(int Value) {
  if (State() != dsSetKey) DatabaseError(SNotEditing, this);
  EditedKey().FieldCount = std::clamp(Value, 0, IndexFieldCount());
  EditedKey().FieldCountSet = true;
}

bool TTable::KeyExclusive() const {
  return State() == dsSetKey ? EditedKey().Exclusive : FKeys[kiLookup].Exclusive;
}

void TTable::SetKeyExclusive(bool Value) {
  if (State() != dsSetKey) DatabaseError(SNotEditing, this);
  EditedKey().Exclusive = Value;
}

// The count set in this edit, else the index fields from the first on that hold a value.
int TTable::UsedFieldCount(const TKeyBuffer& Key) const {
  if (Key.FieldCountSet) return Key.FieldCount;
  int Count = 0;
  while (Count < IndexFieldCount() &&
         !Handle()->Layout().IsNull(Key.Data.data(), IndexFields(Count)->FieldNo()))
    ++Count;
  return Count;
}

// A count set under an index of more fields is cut to the index in use (KeyOf takes no more
// columns than the order has): the range buffers, and their counts, outlive an index change.
TKey TTable::KeyOf(const TKeyBuffer& Key) const {
  if (Key.Data.empty()) return {};
  return Handle()->KeyOf(Key.Data.data(), size_t(UsedFieldCount(Key)));
}

// Leaving the key edit, the key keeps the count it was searched with.
bool TTable::GotoKey() {
  if (State() == dsSetKey) FKeys[kiLookup].FieldCount = UsedFieldCount(FKeys[kiLookup]);
  CheckBrowseMode();
  const TKey Key = KeyOf(FKeys[kiLookup]);
  if (!Handle()->Keyset().FindKey(Key)) return false;
  ShowFoundRecord();
  return true;
}

void TTable::GotoNearest() {
  if (State() == dsSetKey) FKeys[kiLookup].FieldCount = UsedFieldCount(FKeys[kiLookup]);
  CheckBrowseMode();
  const TKeyBuffer& Lookup = FKeys[kiLookup];
  if (Handle()->Keyset().FindNearest(KeyOf(Lookup), Lookup.Exclusive))
    ShowFoundRecord();
  else
    Last();
}

// Values go to the index fields in order, as their texts.
// A key that cannot be written ends the key edit: the table browses again.
void TTable::WriteKey(const std::vector<std::string>& Values) {
  try {
    if (int(Values.size()) > IndexFieldCount())
      DatabaseError("More key values than index fields", this);
    for (size_t I = 0; I < Values.size(); ++I) IndexFields(int(I))->SetAsString(Values[I]);
  } catch (...) {
    SetState(dsBrowse);
    DataEvent(deDataSetChange, 0);
    throw;
  }
}

bool TTable::FindKey(const std::vector<std::string>& Values) {
  SetKey();
  WriteKey(Values);
  return GotoKey();
}

void TTable::FindNearest(const std::vector<std::string>& Values) {
  SetKey();
  WriteKey(Values);
  GotoNearest();
}

void TTable::SetRangeStart() {
  StartKeyEdit(kiRangeStart, true);
}

void TTable::SetRangeEnd() {
  StartKeyEdit(kiRangeEnd, true);
}

void TTable::EditRangeStart() {
  StartKeyEdit(kiRangeStart, false);
}

void TTable::EditRangeEnd() {
  StartKeyEdit(kiRangeEnd, false);
}

int TTable::RangeStartKeyFieldCount() const {
  const TKeyBuffer& Start = FKeys[kiRangeStart];
  return Start.Data.empty() ? 0 : UsedFieldCount(Start);
}

// The range key buffers become the cursor's range and the table goes to its first record.
void TTable::ApplyRange() {
  for (const TKeyIndex Key : {kiRangeStart, kiRangeEnd})
    if (!FKeys[Key].Data.empty()) FKeys[Key].FieldCount = UsedFieldCount(FKeys[Key]);
  CheckBrowseMode();
  FKeys[kiCurRangeStart] = FKeys[kiRangeStart];
  FKeys[kiCurRangeEnd] = FKeys[kiRangeEnd];
  ApplyCursorRange();
  First();
}

bool TTable::ApplyCursorRange() {
  const auto Bound = [&](const TKeyBuffer& Key) -> std::optional<TRangeBound> {
    TKey Values = KeyOf(Key);
    if (Values.empty()) return std::nullopt;
    return TRangeBound{std::move(Values), !Key.Exclusive};
  };
  auto Start = Bound(FKeys[kiCurRangeStart]), End = Bound(FKeys[kiCurRangeEnd]);
  FRangeApplied = Start || End;
  Handle()->Keyset().SetRange(std::move(Start), std::move(End));
  return FRangeApplied;
}

void TTable::CancelRange() {
  CheckBrowseMode();
  FKeys[kiCurRangeStart] = FKeys[kiCurRangeEnd] = TKeyBuffer{};
  if (ResetCursorRange()) First();
}

bool TTable::ResetCursorRange() {
  if (!FRangeApplied) return false;
  Handle()->Keyset().SetRange(std::nullopt, std::nullopt);
  FRangeApplied = false;
  return true;
}

void TTable::SetRange(const std::vector<std::string>& StartValues,
                      const std::vector<std::string>& EndValues) {
  SetRangeStart();
  WriteKey(StartValues);
  SetRangeEnd();
  WriteKey(EndValues);
  ApplyRange();
}

// A text field the index leads with under BINARY compares byte by byte, as a case-sensitive
// locate does; in ascending order a prefix's matches lie together from the value on. An integer
// field is sought by its number when the value is the number's own text. An empty value also
// matches null fields, which sort apart: it is left to the scan.
std::optional<bool> TTable::LocateByIndex(const std::vector<TField*>& Fields,
                                          const std::vector<std::string>& Values,
                                          TLocateOptions Options) {
  if (Fields.size() != 1 || Values.size() != 1 || Values[0].empty() ||
      Options.Contains(loCaseInsensitive) || IndexFieldCount() == 0 || IndexFields(0) != Fields[0])
    return std::nullopt;
  TKeysetCursor& Keys = Handle()->Keyset();
  const TIndexColumnSchema& Column = Handle()->Index()->Columns[0];
  if (const auto Number = IntegerKey(*Fields[0], Values[0]))
    return Options.Contains(loPartialKey) ? std::nullopt
                                          : std::optional<bool>(Keys.FindKey({*Number}));
  if (Fields[0]->DataType() != ftString || Column.Collation != "BINARY") return std::nullopt;
  const TStoredValue Value = TStoredValue::OfText(AnsiToUtf8(Values[0]));
  if (!Options.Contains(loPartialKey)) return Keys.FindKey({Value});
  if (Column.Descending) return std::nullopt;
  return Keys.FindNearest({Value}) && Keys.Key()[0].Bytes.starts_with(Value.Bytes);
}

}  // namespace framework
