/*
 * Records the list's permutation lazily: the first real exchange fills FFrom with 0 to Count-1,
 * and later exchanges swap two positions. Rewrite then moves a parallel list forward into the
 * sorted order or back into the given one.
 */
#include "incsearch/given_order.h"

#include <numeric>
#include <string>
#include <utility>

namespace tarvex {

using namespace framework;

void TGivenOrder::Exchange(int Index1, int Index2, int Count) {
  if (Index1 == Index2) return;
  if (FFrom.empty()) {
    FFrom.resize(size_t(Count));
    std::iota(FFrom.begin(), FFrom.end(), 0);
  }
  std::swap(FFrom[size_t(Index1)], FFrom[size_t(Index2)]);
}

void TGivenOrder::Place(TStrings& Lines) const {
  Rewrite(Lines, false);
}

void TGivenOrder::Restore(TStrings& Lines) const {
  Rewrite(Lines, true);
}

void TGivenOrder::Rewrite(TStrings& Lines, bool ToGiven) const {
  // A copy is taken before any write, since the writes overwrite entries still to be read.
  if (FFrom.empty() || int(FFrom.size()) != Lines.Count()) return;
  std::vector<std::string> Old(FFrom.size());
  for (size_t K = 0; K < Old.size(); ++K) Old[K] = Lines.Strings(int(K));
  Lines.BeginUpdate();
  for (size_t K = 0; K < Old.size(); ++K) {
    const size_t From = size_t(FFrom[K]);
    // With FFrom {2,0,1}, Place turns A B C into C A B, and Restore turns C A B back into A B C.
    if (ToGiven)
      Lines.SetStrings(int(From), Old[K]);
    else
      Lines.SetStrings(int(K), Old[From]);
  }
  Lines.EndUpdate();
}

}  // namespace tarvex
