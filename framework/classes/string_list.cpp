/*
 * Keeps a vector of strings that can be held sorted without regard to case, ordered by
 * AnsiCompareText. While sorted, Add puts each string at the position Find gives it, and the
 * positional edits (Insert, Exchange, Put) raise EStringListError. Every edit runs through Change,
 * which puts Changing before it and Changed after it, so OnChanging and OnChange fire only while
 * UpdateCount is zero. SetUpdateState runs when an update batch opens and closes, so it fires them
 * once around the whole batch.
 */
#include "framework/classes/string_list.h"

#include <algorithm>

#include "framework/classes/errors.h"
#include "framework/rtl/string_functions.h"

namespace framework {

const TClass& TStringList::StaticClass() {
  return TClass::Describe<TStringList>("TStringList");
}

int TStringList::Add(const std::string& S) {
  int Index = Count();
  // Unsorted, the string is appended at Count(). Sorted, Find sets Index to the first entry not
  // less than S: for ["a","c"], Add("b") finds no match with Index 1, so "b" goes between them.
  // With dupIgnore a match returns the index already there, and with dupError it throws; any other
  // setting inserts the duplicate in front of its equal.
  if (FSorted && Find(S, Index)) {
    if (FDuplicates == dupIgnore) return Index;
    if (FDuplicates == dupError) throw EStringListError("String list does not allow duplicates");
  }
  Change([&] { FList.insert(FList.begin() + Index, S); });
  return Index;
}

void TStringList::Insert(int Index, const std::string& S) {
  CheckUnsorted();
  if (Index < 0 || Index > Count()) IndexError(Index);
  Change([&] { FList.insert(FList.begin() + Index, S); });
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  Change([&] { FList.erase(FList.begin() + Index); });
}

// The memory goes with the strings: a list box that hands its saved strings to its window
// keeps no room for them.
void TStringList::Clear() {
  // An empty list returns here, before Change, so clearing it fires neither event.
  if (FList.empty()) return;
  Change([&] { FList = std::vector<std::string>(); });
}

void TStringList::Exchange(int Index1, int Index2) {
  CheckUnsorted();
  CheckIndex(Index1);
  CheckIndex(Index2);
  Change([&] { std::swap(FList[size_t(Index1)], FList[size_t(Index2)]); });
}

int TStringList::IndexOf(std::string_view S) const {
  if (!FSorted) return TStrings::IndexOf(S);
  int Index;
  return Find(S, Index) ? Index : -1;
}

bool TStringList::Find(std::string_view S, int& Index) const {
  // Finds the lower bound by binary search. For ["a","b","b","d"] and "b", the loop narrows to Low
  // 1 and returns true; for "c" it ends at Low 3, where "d" differs, so it returns false and 3 is
  // where "c" belongs. Low + (High - Low) / 2 cannot overflow the int.
  int Low = 0;
  int High = Count();
  while (Low < High) {
    const int Middle = Low + (High - Low) / 2;
    if (AnsiCompareText(FList[size_t(Middle)], S) < 0)
      Low = Middle + 1;
    else
      High = Middle;
  }
  Index = Low;
  return Low < Count() && AnsiCompareText(FList[size_t(Low)], S) == 0;
}

void TStringList::Sort() {
  // Sort does nothing once FSorted is set, so SetSorted must call it before setting the flag. The
  // stable sort keeps strings that compare equal in their old order.
  if (FSorted || FList.size() < 2) return;
  Change([&] {
    std::stable_sort(FList.begin(), FList.end(), [](const std::string& A, const std::string& B) {
      return AnsiCompareText(A, B) < 0;
    });
  });
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  // Turning Sorted off leaves the strings in their current order.
  if (Value) Sort();
  FSorted = Value;
}

std::string TStringList::Get(int Index) const {
  CheckIndex(Index);
  return FList[size_t(Index)];
}

void TStringList::Put(int Index, const std::string& S) {
  CheckUnsorted();
  CheckIndex(Index);
  Change([&] { FList[size_t(Index)] = S; });
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating)
    Changing();
  else
    Changed();
}

void TStringList::Changing() {
  // Inside a BeginUpdate batch, UpdateCount is above zero, so single edits stay silent.
  // BeginUpdate calls SetUpdateState while the count is still zero, and EndUpdate calls it after
  // the count is back at zero, so the batch's own pair does fire.
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) IndexError(Index);
}

void TStringList::CheckUnsorted() const {
  if (FSorted) throw EStringListError("Operation not allowed on sorted string list");
}

// Every change to FList is bracketed the same way: OnChanging fires, then the edit runs, then
// OnChange fires. If the edit throws, Changed is not reached.
template <class F>
void TStringList::Change(F Modify) {
  Changing();
  Modify();
  Changed();
}

}  // namespace framework
