#pragma once

#include <vector>

#include "framework/classes/strings.h"

namespace tarvex {

// Where each entry of a list sorted by exchanges stood when the list was given. A parallel list
// given later in the order of the given entries can so be put beside the sorted entries, and a
// parallel list that was sorted with them can be put back in its given order. Holds nothing
// while no exchange has moved an entry.
class TGivenOrder {
 public:
  // The entries stand as given.
  void Clear() { FFrom.clear(); }
  // Records the exchange of two of Count entries.
  void Exchange(int Index1, int Index2, int Count);
  // Lines of another count than the entries are no parallel list: both leave them as they are.
  void Place(framework::TStrings& Lines) const;
  void Restore(framework::TStrings& Lines) const;

 private:
  void Rewrite(framework::TStrings& Lines, bool ToGiven) const;

  // The given position of the entry now at each position.
  std::vector<int> FFrom;
};

}  // namespace tarvex
