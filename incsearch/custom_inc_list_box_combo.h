#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/classes/property.h"
#include "framework/classes/string_list.h"
#include "framework/controls/custom_list_box.h"
#include "incsearch/custom_quiklist.h"
#include "incsearch/given_order.h"
#include "incsearch/prefix_index.h"
#include "incsearch/value_list.h"

namespace tarvex {

using framework::TStrings;

class TCustomIncListBoxCombo;
class TDropDownList;
class TListBoxOptions;

using TNewItemEvent = framework::TEvent<void(TCustomIncListBoxCombo* Sender)>;

// The incremental combo over a list of strings: the text completes to the first entry of Items
// with the longest common prefix, and a drop-down list box shows the entries. An entry may carry
// a second string in the parallel Values; with UseValues the combo's Value is the selected
// entry's value rather than its text. Leaving with a text that is no entry asks OnNewItem.
class TCustomIncListBoxCombo : public TCustomQuiklist {
  DECLARE_CLASS(TCustomIncListBoxCombo, TCustomQuiklist)

 public:
  explicit TCustomIncListBoxCombo(TComponent* AOwner);
  ~TCustomIncListBoxCombo() override;

  TStrings* Items() const;
  void SetItems(const TStrings* Value);
  TStrings* Values() const { return FValues.get(); }
  void SetValues(const TStrings* Value);
  bool UseValues() const { return FUseValues; }
  void SetUseValues(bool Value);
  const std::string& Value() const { return FValue; }
  // Taken by copy: the value given may be this very combo's, which selecting an entry rewrites.
  void SetValue(std::string Value);
  int ItemIndex() const;
  void SetItemIndex(int Index);
  TListBoxOptions* DropDownOptions() const { return FDropDownOptions.get(); }
  TDropDownList* ListBox() const { return FDropDownList.get(); }

  // Sorts every entry, the values following their entries.
  void Sort();

  void DoSearch(bool Flag) override;
  void InitCombo() override;
  void TextChanged() override;
  void ReSyncGrid(bool Flag) override;
  void DoNewItem() override;
  void DoDropDown(TDropDownState State) override;
  void UndoChanges() override;
  framework::TWinControl* DropDownList() const override;
  TDropDownOptions* DropDownListOptions() const override;

  // The class's own virtual methods, after the base's last slot.
  virtual void QuickSort(int Left, int Right);
  // Called after Items, Values or UseValues change, for a descendant to bring its text in line.
  virtual void Refresh();

  TNewItemEvent OnNewItem;

 protected:
  // The properties both list combos publish from Items on, in their order, and the events.
  static std::vector<framework::TPropInfo> PublishedFromItems();

  void CreateWnd() override;
  void WndProc(TMessage& Message) override;
  void KeyDown(Word& Key, TShiftState Shift) override;

  // Cleared only while a data-aware descendant loads its field.
  bool FMarkEdits = true;

 private:
  friend class TDropDownList;

  // The entry's value: its text, or with UseValues its line of Values (empty past their end).
  std::string EntryValue(int Index) const;
  int IndexOfValue(const std::string& Value) const;
  int ChosenIndex();
  void LeaveEntry(int Chosen);
  // The index over Items, built when first needed and then following every change of Items.
  const TPrefixIndex& SearchIndex();
  void FollowItems(framework::TListChange Change, int Index);
  void Navigate(Word Key);
  // Takes the list's selected entry into the combo, as a press or release in the list does.
  void PickFromList();
  void ExchangeEntries(int I, int J);
  // The entries have not changed since FOrder last followed them.
  bool EntriesFollowOrder() const;
  // Nor have the values, which were sorted with the entries: FOrder tells where they were given.
  bool ValuesFollowOrder() const;
  void NoteOrder();

  int FBestIndex = 0;
  // The entry selected before the last search, when that search found none.
  int FLeftIndex = -1;
  std::unique_ptr<TDropDownList> FDropDownList;
  std::unique_ptr<TListBoxOptions> FDropDownOptions;
  std::string FEnterValue;
  bool FUseValues = false;
  std::string FValue;
  std::unique_ptr<TValueList> FValues;
  // How the last sort moved the entries from the order they were given in; it stands for the
  // lists as they were at FOrderedItems and FOrderedValues.
  TGivenOrder FOrder;
  unsigned FOrderedItems = 0;
  unsigned FOrderedValues = 0;
  // Grows with every change of the entries.
  unsigned FItemsChanges = 0;
  TPrefixIndex FIndex;
};

}  // namespace tarvex
