/*
 * Finds records by the texts of named fields. FieldList turns a list of names into fields, and
 * FindMatch scans the cursor from the first record into a probe buffer. Matches tests each probe
 * through WithRecord, so the fields read the probe and not the window. Locate and Lookup try
 * LocateByIndex first and scan only when it gives no answer; Locate then rebuilds the window
 * around the found record, while Lookup only reads one field's text. The filter setters change
 * their value and reapply it through Refilter, putting the old value back when applying fails.
 */
#include <string>
#include <utility>
#include <vector>

#include "framework/db/dataset.h"
#include "framework/db/db_errors.h"
#include "framework/db/field.h"
#include "framework/db/field_list.h"
#include "framework/rtl/string_functions.h"

namespace framework {

std::vector<TField*> TDataSet::FieldList(const std::string& Names) const {
  std::vector<TField*> Fields;
  // ExtractFieldName advances Pos past each name it returns; an empty name adds no field.
  for (int Pos = 0; Pos < int(Names.size());)
    if (const std::string Name = ExtractFieldName(Names, Pos); !Name.empty())
      Fields.push_back(FieldByName(Name));
  return Fields;
}

bool TDataSet::Matches(char* Record, const std::vector<TField*>& Fields,
                       const std::vector<std::string>& Values, TLocateOptions Options) {
  bool Match = true;
  WithRecord(Record, [&] {
    for (size_t I = 0; I < Fields.size() && Match; ++I) {
      std::string Text = Fields[I]->AsString();
      // With a partial key the field's text is cut to the sought value's length, so a value of Smi
      // matches a field holding Smith.
      if (Options.Contains(loPartialKey)) Text = Text.substr(0, Values[I].size());
      Match = (Options.Contains(loCaseInsensitive) ? AnsiCompareText(Text, Values[I])
                                                   : AnsiCompareStr(Text, Values[I])) == 0;
    }
  });
  return Match;
}

// An ordered scan through the cursor, from the first record; the window stays as it is.
bool TDataSet::FindMatch(const std::vector<TField*>& Fields, const std::vector<std::string>& Values,
                         TLocateOptions Options, std::vector<char>& Probe) {
  if (Fields.size() != Values.size()) DatabaseError("One value is needed per key field", this);
  Probe.assign(size_t(BufferSize()), 0);
  InternalFirst();
  // InternalFirst has moved the cursor, so no window buffer may still be taken for where it
  // stands.
  FCurrentRecord = -1;
  while (ReadRecord(Probe.data(), gmNext) == grOK)
    if (Matches(Probe.data(), Fields, Values, Options)) return true;
  return false;
}

// An index that orders the records by the field as the comparison does finds the record in a
// seek; otherwise the records are read in order.
bool TDataSet::Locate(const std::string& KeyFields, const std::vector<std::string>& Values,
                      TLocateOptions Options) {
  CheckBrowseMode();
  const std::vector<TField*> Fields = FieldList(KeyFields);
  const std::optional<bool> Sought = LocateByIndex(Fields, Values, Options);
  FCurrentRecord = -1;
  std::vector<char> Probe;
  if (!(Sought ? *Sought : FindMatch(Fields, Values, Options, Probe))) return false;
  Call(BeforeScroll);
  ShowFoundRecord();
  Call(AfterScroll);
  return true;
}

std::optional<std::string> TDataSet::Lookup(const std::string& KeyFields,
                                            const std::vector<std::string>& Values,
                                            const std::string& ResultField) {
  CheckActive();
  TField* Result = FieldByName(ResultField);
  const std::vector<TField*> Fields = FieldList(KeyFields);
  const std::optional<bool> Sought = LocateByIndex(Fields, Values, {});
  FCurrentRecord = -1;
  std::vector<char> Probe(static_cast<size_t>(BufferSize()));
  // An index seek only positions the cursor; the record it stands on is then read into the probe.
  if (Sought ? !*Sought || ReadRecord(Probe.data(), gmStanding) != grOK
             : !FindMatch(Fields, Values, {}, Probe))
    return std::nullopt;
  std::string Text;
  WithRecord(Probe.data(), [&] { Text = Result->AsString(); });
  return Text;
}

// The old filter stays when the new one cannot be applied.
void TDataSet::SetFilter(const std::string& Value) {
  if (Value == FFilter) return;
  const std::string Old = std::exchange(FFilter, Value);
  Refilter([&] { FFilter = Old; });
}

void TDataSet::SetFiltered(bool Value) {
  if (Value == FFiltered) return;
  FFiltered = Value;
  Refilter([&] { FFiltered = !Value; });
}

void TDataSet::Refilter(const std::function<void()>& Undo) {
  if (!Active()) return;
  CheckBrowseMode();
  try {
    ApplyFilter();
  } catch (...) {
    // The old value goes back and is applied again, so the records shown match it before the error
    // goes on; First runs only after a success.
    Undo();
    ApplyFilter();
    throw;
  }
  First();
}

bool TDataSet::FilterAccepts(char* Record) {
  // Calculated and lookup fields are set first so that OnFilterRecord can test them; a handler
  // that leaves Accept alone keeps the record.
  CalculateFields(Record);
  bool Accept = true;
  WithRecord(Record, [&] { OnFilterRecord(this, Accept); });
  return Accept;
}

}  // namespace framework
