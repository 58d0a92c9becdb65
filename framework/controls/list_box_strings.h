#pragma once

#include <string>

#include "framework/classes/strings.h"
#include "framework/win/messages.h"

namespace framework {

class TCustomListBox;

// The Items of a list box: the strings of its window while it has one, the list box's saved
// strings while it has none. A sorted list box places each added string itself; Insert, and so
// SetStrings, raise EStringListError on it as on a sorted string list. Exchange is allowed on it:
// a sort done by hand exchanges strings the list box has already placed.
class TListBoxStrings : public TStrings {
  DECLARE_CLASS(TListBoxStrings, TStrings)

 public:
  explicit TListBoxStrings(TCustomListBox& ListBox) : FListBox(ListBox) {}

  int Add(const std::string& S) override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;
  void Exchange(int Index1, int Index2) override;

 protected:
  std::string Get(int Index) const override;
  int GetCount() const override;
  // An update holds back the window's scroll bar and repaint until its end.
  void SetUpdateState(bool Updating) override;

 private:
  bool InWindow() const;
  // Where Add puts S, and Insert without its checks: the string placed, nothing told.
  int Place(const std::string& S);
  void InsertAt(int Index, const std::string& S);
  // The string at Index replaced in its place, as the window's insert never sorts.
  void Replace(int Index, const std::string& S);
  LRESULT Send(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0) const;

  TCustomListBox& FListBox;
};

}  // namespace framework
