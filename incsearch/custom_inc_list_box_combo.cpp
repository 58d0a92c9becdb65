#include "incsearch/custom_inc_list_box_combo.h"

#include <utility>

#include "framework/rtl/exceptions.h"
#include "framework/rtl/guards.h"
#include "framework/rtl/string_functions.h"
#include "incsearch/drop_down_list.h"
#include "incsearch/list_box_options.h"

namespace tarvex {

using namespace framework;

std::vector<TPropInfo> TCustomIncListBoxCombo::PublishedFromItems() {
  using C = TCustomIncListBoxCombo;
  return Join({Property("Items", &C::Items, &C::SetItems),
               Property("MaxLength", &C::MaxLength, &C::SetMaxLength, 0),
               Property("ParentColor", &C::ParentColor, &C::SetParentColor, false),
               Property("ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D, true),
               Property("ParentFont", &C::ParentFont, &C::SetParentFont, true),
               Property("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint, true),
               Property("PopupMenu", &C::PopupMenu, &C::SetPopupMenu),
               Property("ReadOnly", &C::GetReadOnly, &C::SetReadOnly, false),
               Property("ShowHint", &C::ShowHint, &C::SetShowHint).StoredIf(&C::IsShowHintStored),
               Property("ShowComboButton", &C::ShowComboButton, &C::SetShowComboButton, scAlways),
               Property("Style", &C::Style, &C::SetStyle, csIncSearch),
               Property("TabOrder", &C::TabOrder, &C::SetTabOrder, -1),
               Property("TabStop", &C::TabStop, &C::SetTabStop, true),
               Property("UseValues", &C::UseValues, &C::SetUseValues, false),
               Property("Values", &C::Values, &C::SetValues),
               Property("Visible", &C::Visible, &C::SetVisible, true),
               Property("OnChange", &C::OnChange),
               Property("OnClick", &C::OnClick),
               Property("OnCloseUp", &C::OnCloseUp),
               Property("OnDblClick", &C::OnDblClick),
               Property("OnDragDrop", &C::OnDragDrop),
               Property("OnDragOver", &C::OnDragOver),
               Property("OnDropDown", &C::OnDropDown),
               Property("OnEndDrag", &C::OnEndDrag)},
              PublishedFocusEvents(), PublishedKeyEvents(), PublishedMouseEvents(),
              std::vector<TPropInfo>{Property("OnNewItem", &C::OnNewItem)});
}

const TClass& TCustomIncListBoxCombo::StaticClass() {
  return TClass::Describe<TCustomIncListBoxCombo>("TCustomIncListBoxCombo");
}

TCustomIncListBoxCombo::TCustomIncListBoxCombo(TComponent* AOwner)
    : TCustomQuiklist(AOwner), FValues(std::make_unique<TValueList>()) {
  FDropDownList = std::make_unique<TDropDownList>(this);
  FDropDownList->SetWidth(0);
  FDropDownList->FCombo = this;
  FDropDownList->SetParent(this);
  FDropDownList->SetVisible(false);
  FDropDownOptions = std::make_unique<TListBoxOptions>(this);
}

TCustomIncListBoxCombo::~TCustomIncListBoxCombo() {
  FValues.reset();
  FDropDownOptions.reset();
  FDropDownList.reset();
}

TStrings* TCustomIncListBoxCombo::Items() const {
  return FDropDownList ? FDropDownList->Items() : nullptr;
}

TWinControl* TCustomIncListBoxCombo::DropDownList() const {
  return FDropDownList.get();
}

TDropDownOptions* TCustomIncListBoxCombo::DropDownListOptions() const {
  return FDropDownOptions.get();
}

int TCustomIncListBoxCombo::ItemIndex() const {
  return FDropDownList ? FDropDownList->ItemIndex() : -1;
}

std::string TCustomIncListBoxCombo::EntryValue(int Index) const {
  if (!FUseValues) return Items()->Strings(Index);
  return Index < FValues->Count() ? FValues->Strings(Index) : std::string();
}

void TCustomIncListBoxCombo::SetItemIndex(int Index) {
  if (!FDropDownList) return;
  // A row selected by a search of an empty text is not yet shown: selecting it again shows it.
  const bool Designing = ComponentState().Contains(csDesigning);
  const bool Shown = Index != -1 && Index == ItemIndex() && Text() == Items()->Strings(Index);
  if (!Designing && Shown) return;
  if (Index >= Items()->Count()) return;
  {
    TFlagGuard Busy(FIdle, false);
    if (Index <= -1) {
      SetFound(false);
      SetText("");
      FValue.clear();
      if (ItemIndex() != Index) {
        FDropDownList->SetItemIndex(0);
        FDropDownList->SetItemIndex(-1);
        NotifyChange();
      }
    } else {
      FDropDownList->SetItemIndex(Index);
      SetFound(true);
      SetText(Items()->Strings(Index));
      FValue = EntryValue(Index);
      TextChanged();
    }
  }
  SelectAll();
}

// Entries may differ in letter case only, and values may repeat: the entry chosen keeps a value
// it carries, and a value as written goes before one in another letter case.
int TCustomIncListBoxCombo::IndexOfValue(const std::string& Value) const {
  const TStrings& Lines = FUseValues ? *FValues : *Items();
  const int Chosen = ItemIndex();
  if (Chosen >= 0 && Chosen < Lines.Count() && Lines.Strings(Chosen) == Value) return Chosen;
  const int First = Lines.IndexOf(Value);
  if (First < 0) return First;
  for (int I = First; I < Lines.Count(); ++I)
    if (Lines.Strings(I) == Value) return I;
  return First;
}

// A value kept past the last entry belongs to no entry.
void TCustomIncListBoxCombo::SetValue(std::string Value) {
  const int Index = IndexOfValue(Value);
  SetItemIndex(Index < Items()->Count() ? Index : -1);
  FValue = std::move(Value);
}

const TPrefixIndex& TCustomIncListBoxCombo::SearchIndex() {
  if (!FIndex.Built())
    FIndex.Build(Items()->Count(), [this](int Index) { return Items()->Strings(Index); });
  return FIndex;
}

// The entry selected, or the one a search that found nothing took the selection from: a strict
// combo searches its text again after refusing the character, and comes back to that entry.
int TCustomIncListBoxCombo::ChosenIndex() {
  const int Left = std::exchange(FLeftIndex, -1);
  const int Selected = ItemIndex();
  if (Selected >= 0) return Selected;
  return Left < Items()->Count() ? Left : -1;
}

// Every change of the entries is counted, for the order the values follow. An index not built
// yet has nothing to follow: a list filled entry by entry is read once, at the next search.
void TCustomIncListBoxCombo::FollowItems(TListChange Change, int Index) {
  ++FItemsChanges;
  if (!FIndex.Built()) return;
  switch (Change) {
    case lcInserted: return FIndex.Insert(Index, Items()->Strings(Index));
    case lcDeleting: return FIndex.Erase(Index, Items()->Strings(Index));
    case lcCleared: return FIndex.Clear();
  }
}

// The first entry in list order with the longest common prefix, found through the index. An
// entry chosen from the list stays chosen while the text is exactly its own, though an earlier
// entry may begin with that text too. An empty text selects no entry and has no value: the first
// entry stays only the text a strict combo completes to.
void TCustomIncListBoxCombo::DoSearch(bool Flag) {
  if (Items()->Count() == 0) return FFoundText.clear();
  const int Chosen = ChosenIndex();
  int BestLength = 0;
  FBestIndex = SearchIndex().Find(FSearchText, BestLength);
  if (Chosen >= 0 && Items()->Strings(Chosen) == FSearchText) FBestIndex = Chosen;
  FFoundText = Items()->Strings(FBestIndex);
  if (FSearchText.empty()) {
    if (CanBeBlank()) FFoundText.clear();
    return LeaveEntry(Chosen);
  }
  const int SearchLength = int(FSearchText.size());
  if (Flag || SearchLength == BestLength) {
    FDropDownList->SetItemIndex(FBestIndex);
    FValue = EntryValue(FBestIndex);
  }
  if (SearchLength > BestLength) LeaveEntry(Chosen);
}

// A search that finds no entry selects none, and remembers the one it took the selection from.
void TCustomIncListBoxCombo::LeaveEntry(int Chosen) {
  FDropDownList->SetItemIndex(-1);
  FValue.clear();
  FLeftIndex = Chosen;
}

// A strict combo that may not be blank falls back to its first entry.
void TCustomIncListBoxCombo::TextChanged() {
  if (FMarkEdits) FEdited = true;
  TCustomQuiklist::TextChanged();
  if (Text().empty() && Style() == csIncSearch && Items()->Count() > 0 && !CanBeBlank()) {
    SetFound(true);
    SetText(Items()->Strings(0));
    FValue = EntryValue(0);
    FDropDownList->SetItemIndex(0);
    SelectAll();
    return;
  }
  FSearchText = Text();
  DoSearch(true);
}

// As in the base, nothing is re-synchronised while the control changes its own text. A free text
// has no value, and finding the entry by that empty value would wipe the text: the text finds it.
void TCustomIncListBoxCombo::ReSyncGrid(bool Flag) {
  if (!FIdle) return;
  if (Flag && FUseValues && (!FValue.empty() || Text().empty()))
    SetValue(FValue);
  else
    TCustomQuiklist::ReSyncGrid(Flag);
}

void TCustomIncListBoxCombo::InitCombo() {
  FEnterValue = FValue;
  TCustomQuiklist::InitCombo();
}

// An empty text of entering may have snapped to an entry on the way back; the value then stays
// the entry's, so that text and value never disagree.
void TCustomIncListBoxCombo::UndoChanges() {
  TCustomQuiklist::UndoChanges();
  if (Text() == FEnterText) FValue = FEnterValue;
}

void TCustomIncListBoxCombo::DoNewItem() {
  if (!OnNewItem) Abort();
  OnNewItem(this);
}

void TCustomIncListBoxCombo::KeyDown(Word& Key, TShiftState Shift) {
  TCustomQuiklist::KeyDown(Key, Shift);
  switch (Key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
      if (Items()->Count() == 0) return;
      Navigate(Key);
      Key = 0;
      return;
    default: return;
  }
}

// The arrows and page keys open a closed list, pick the best partial match in a list without a
// selection, and otherwise move the selection by a row or by a page of the rows shown.
void TCustomIncListBoxCombo::Navigate(Word Key) {
  if (!FDropDownList->Visible()) return DropDown(dsUserAction);
  const int I = ItemIndex();
  if (I < 0) {
    SetItemIndex(FBestIndex < Items()->Count() ? FBestIndex : 0);
  } else {
    const int Last = Items()->Count() - 1, Page = FListRows - 1;
    int Next = I;
    switch (Key) {
      case VK_PRIOR: Next = I - Page > 0 ? I - Page : 0; break;
      case VK_NEXT: Next = Last > I + Page ? I + Page : Last; break;
      case VK_UP: Next = I > 0 ? I - 1 : I; break;
      default: Next = I < Last ? I + 1 : I; break;
    }
    SetItemIndex(Next);
  }
  SetFound(true);
  SelectAll();
}

void TCustomIncListBoxCombo::DoDropDown(TDropDownState State) {
  if (!CanDropDown() || FDropDownList->Visible()) return;
  FDropDownOptions->InitDropDownList();
  const int MaxRows = FDropDownOptions->MaxRows(), Count = Items()->Count();
  FListRows = MaxRows == 0 ? 1 : Count < MaxRows ? Count : MaxRows;
  const int ItemHeight = FDropDownList->ItemHeight();
  FDropDownList->SetHeight(FListRows == 0 ? ItemHeight + 4 : ItemHeight * FListRows + 4);
  ReSyncGrid(true);
  TCustomQuiklist::DoDropDown(State);
}

void TCustomIncListBoxCombo::PickFromList() {
  const int Index = FDropDownList->ItemIndex();
  if (Index < 0) return;
  {
    TFlagGuard Busy(FIdle, false);
    SetFound(true);
    SetText(Items()->Strings(Index));
    FValue = EntryValue(Index);
    TextChanged();
  }
  SelectAll();
}

// A sort moves the entries on from where the last one left them, or from the lists as they stand
// when they changed since.
void TCustomIncListBoxCombo::Sort() {
  if (!ValuesFollowOrder()) FOrder.Clear();
  QuickSort(0, Items()->Count() - 1);
  NoteOrder();
}

void TCustomIncListBoxCombo::ExchangeEntries(int I, int J) {
  Items()->Exchange(I, J);
  if (FValues->Count() != Items()->Count()) return;
  FValues->Exchange(I, J);
  FOrder.Exchange(I, J, Items()->Count());
}

bool TCustomIncListBoxCombo::EntriesFollowOrder() const {
  return FOrderedItems == FItemsChanges;
}

bool TCustomIncListBoxCombo::ValuesFollowOrder() const {
  return EntriesFollowOrder() && FOrderedValues == FValues->ChangeCount() &&
         FValues->Count() == Items()->Count();
}

void TCustomIncListBoxCombo::NoteOrder() {
  FOrderedItems = FItemsChanges;
  FOrderedValues = FValues->ChangeCount();
}

void TCustomIncListBoxCombo::QuickSort(int Left, int Right) {
  if (Left < 0 || Right < 0) return;
  if (FUseValues && FValues->Count() != Items()->Count()) return;
  TStrings& S = *Items();
  int I;
  do {
    I = Left;
    int J = Right;
    const std::string Pivot = S.Strings((Left + Right) / 2);
    do {
      while (AnsiCompareText(S.Strings(I), Pivot) < 0) ++I;
      while (AnsiCompareText(S.Strings(J), Pivot) > 0) --J;
      if (I <= J) {
        ExchangeEntries(I, J);
        ++I;
        --J;
      }
    } while (I <= J);
    if (Left < J) QuickSort(Left, J);
    Left = I;
  } while (I < Right);
}

// An application gives Items and Values in matching order, either of them first. Values sorted
// with the old entries so go back to the order they were given in before new entries come, and
// values that come after the entries were sorted go where the sort moved the entry given at the
// same place.
void TCustomIncListBoxCombo::SetItems(const TStrings* Value) {
  if (Value != Items()) {
    if (ValuesFollowOrder()) FOrder.Restore(*FValues);
    Items()->Assign(Value);
    FOrder.Clear();
    NoteOrder();
  }
  if (FDropDownOptions->Sorted()) Sort();
  Refresh();
}

void TCustomIncListBoxCombo::SetValues(const TStrings* Value) {
  if (Value != FValues.get()) {
    if (!EntriesFollowOrder()) FOrder.Clear();
    FValues->Assign(Value);
    FOrder.Place(*FValues);
    NoteOrder();
  }
  if (FDropDownOptions->Sorted() && FUseValues) Sort();
  Refresh();
}

void TCustomIncListBoxCombo::SetUseValues(bool Value) {
  FUseValues = Value;
  FDropDownList->SetSorted(Value ? false : FDropDownOptions->Sorted());
  Refresh();
}

void TCustomIncListBoxCombo::Refresh() {}

// The hidden list gets its window with the combo's, so that the entries live in it from then on
// and the first drop-down does not have to move them there.
void TCustomIncListBoxCombo::CreateWnd() {
  TCustomQuiklist::CreateWnd();
  FDropDownList->HandleNeeded();
}

void TCustomIncListBoxCombo::WndProc(TMessage& Message) {
  TCustomQuiklist::WndProc(Message);
  if (Message.Msg != WM_SIZE || !FDropDownList) return;
  FDropDownList->SetWidth(0);
  FDropDownOptions->SetListWidth();
}

}  // namespace tarvex
