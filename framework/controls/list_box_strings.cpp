/*
 * Reads and changes a list box's strings, through list box messages while its window exists and
 * otherwise in the control's saved strings, where the saved selection is kept on the same string
 * as strings come and go. Each change through Add, Insert, Delete, Replace or Clear is reported to
 * ItemsChanged.
 */
#include "framework/controls/list_box_strings.h"

#include "framework/classes/errors.h"
#include "framework/controls/custom_list_box.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

// Where the window of a sorted list box puts S: after the strings that collate before it or
// equal to it.
int SortedPlace(const TStrings& Strings, const std::string& S) {
  // A binary search for the upper bound: "b" into [a, b, b, c] goes at 3, after the equal strings,
  // as the stable sort in SortItems also keeps them.
  int Low = 0, High = Strings.Count();
  while (Low < High) {
    const int Middle = (Low + High) / 2;
    if (AnsiCompareText(S, Strings.Strings(Middle)) < 0)
      High = Middle;
    else
      Low = Middle + 1;
  }
  return Low;
}

}  // namespace

const TClass& TListBoxStrings::StaticClass() {
  return TClass::Describe<TListBoxStrings>("TListBoxStrings");
}

bool TListBoxStrings::InWindow() const {
  return FListBox.HandleAllocated();
}

LRESULT TListBoxStrings::Send(UINT Msg, WPARAM WParam, LPARAM LParam) const {
  return FListBox.Perform(Msg, WParam, LParam);
}

std::string TListBoxStrings::Get(int Index) const {
  if (!InWindow()) return FListBox.FSaveItems.Strings(Index);
  const LRESULT Length = Send(LB_GETTEXTLEN, WPARAM(Index));
  // A negative length is the window's error answer for an index outside the items.
  if (Length < 0) IndexError(Index);
  std::string Text(size_t(Length) + 1, '\0');
  Send(LB_GETTEXT, WPARAM(Index), LPARAM(Text.data()));
  Text.resize(size_t(Length));
  return Text;
}

int TListBoxStrings::GetCount() const {
  if (!InWindow()) return FListBox.FSaveItems.Count();
  return int(Send(LB_GETCOUNT));
}

void TListBoxStrings::SetUpdateState(bool Updating) {
  // Without a window there is nothing to redraw.
  if (InWindow()) Send(WM_SETREDRAW, Updating ? 0 : 1);
}

int TListBoxStrings::Add(const std::string& S) {
  const int Index = Place(S);
  FListBox.ItemsChanged(lcInserted, Index);
  return Index;
}

int TListBoxStrings::Place(const std::string& S) {
  if (InWindow()) return int(Send(LB_ADDSTRING, 0, LPARAM(S.c_str())));
  const int Index = FListBox.Sorted() ? SortedPlace(FListBox.FSaveItems, S) : Count();
  FListBox.FSaveItems.Insert(Index, S);
  // The saved selection follows its string when one lands at or before it.
  if (FListBox.FSaveIndex >= Index) ++FListBox.FSaveIndex;
  return Index;
}

void TListBoxStrings::Insert(int Index, const std::string& S) {
  // A sorted list chooses the place itself, so a place given by the caller is refused.
  if (FListBox.Sorted()) throw EStringListError("Operation not allowed on sorted string list");
  if (Index < 0 || Index > Count()) IndexError(Index);
  InsertAt(Index, S);
  FListBox.ItemsChanged(lcInserted, Index);
}

void TListBoxStrings::InsertAt(int Index, const std::string& S) {
  if (InWindow()) {
    Send(LB_INSERTSTRING, WPARAM(Index), LPARAM(S.c_str()));
    return;
  }
  FListBox.FSaveItems.Insert(Index, S);
  if (FListBox.FSaveIndex >= Index) ++FListBox.FSaveIndex;
}

void TListBoxStrings::Delete(int Index) {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  FListBox.ItemsChanged(lcDeleting, Index);
  if (InWindow()) {
    Send(LB_DELETESTRING, WPARAM(Index));
    return;
  }
  FListBox.FSaveItems.Delete(Index);
  // The saved selection drops when its string goes and moves down by one when a string before it
  // goes.
  int& Selected = FListBox.FSaveIndex;
  if (Selected == Index)
    Selected = -1;
  else if (Selected > Index)
    --Selected;
}

// The selection goes with its string, with or without a window.
void TListBoxStrings::Exchange(int Index1, int Index2) {
  const std::string First = Get(Index1), Second = Get(Index2);
  const int Selected = FListBox.ItemIndex();
  BeginUpdate();
  Replace(Index1, Second);
  Replace(Index2, First);
  // Sets the selection from the index read before the replacements, so it moves to where its
  // string went.
  if (Selected == Index1) FListBox.SetItemIndex(Index2);
  if (Selected == Index2) FListBox.SetItemIndex(Index1);
  EndUpdate();
}

void TListBoxStrings::Replace(int Index, const std::string& S) {
  FListBox.ItemsChanged(lcDeleting, Index);
  if (InWindow()) {
    Send(LB_DELETESTRING, WPARAM(Index));
    // InsertAt places by index without sorting, so the replacement stays at Index even in a sorted
    // list.
    InsertAt(Index, S);
  } else {
    FListBox.FSaveItems.SetStrings(Index, S);
  }
  FListBox.ItemsChanged(lcInserted, Index);
}

void TListBoxStrings::Clear() {
  if (InWindow()) {
    Send(LB_RESETCONTENT);
  } else {
    FListBox.FSaveItems.Clear();
    // The saved selection and top row go with the strings.
    FListBox.FSaveIndex = -1;
    FListBox.FSaveTop = 0;
  }
  FListBox.ItemsChanged(lcCleared, -1);
}

}  // namespace framework
