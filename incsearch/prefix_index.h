#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "incsearch/list_labels.h"

namespace tarvex {

// Answers, for a search text, what a scan of a string list in list order finds: the first entry
// that shares the most leading characters with the text, letters a to z compared upper-cased and
// every other byte as it is (entry 0 when no entry shares even the first character). The entries'
// upper-cased keys are kept in key order, in leaves of a few hundred, each key with its entry's
// list label; the lowest label of a run of keys is the run's first entry in list order. An entry
// added or deleted moves one leaf, not the whole index.
class TPrefixIndex {
 public:
  // Reads the list's entry at a list index: all of them for a build, and later the few whose
  // labels are spaced anew.
  using TEntries = std::function<std::string(int)>;

  TPrefixIndex() = default;
  // Built over the entries, which it reads again while it follows their changes.
  explicit TPrefixIndex(const std::vector<std::string>& Entries);

  void Build(int Count, TEntries Entries);
  // From Build until Clear, or until it lets go: of changes piling up with no search between, or
  // of labels crowded too close to be spaced anew.
  bool Built() const { return FBuilt; }
  void Clear();
  int Count() const { return FLabels.Count(); }
  // The list's changes, followed while the index is built: Entry is the inserted entry, or the
  // one that Erase takes out.
  void Insert(int Position, std::string_view Entry);
  void Erase(int Position, std::string_view Entry);

  // The entry's list index, -1 for an empty list; Length gets the count of shared characters.
  int Find(std::string_view Text, int& Length) const;

 private:
  // Keys back to back, each with its entry's label.
  struct TLeaf {
    std::string Keys;
    std::vector<uint32_t> Ends;
    std::vector<uint64_t> Labels;

    size_t Size() const { return Ends.size(); }
    std::string_view Key(size_t Slot) const;
    void Insert(size_t Slot, std::string_view Key, uint64_t Label);
    void Erase(size_t Slot);
    uint64_t LowestLabel(size_t From, size_t To) const;
    // The upper half, taken out into a leaf of its own.
    TLeaf TakeUpperHalf();
  };

  // A place in key order: the end of the index is {leaf count, 0}.
  struct TPlace {
    size_t Leaf, Slot;
  };

  // The first place whose key and label Below no longer holds for (Below holds up to a place).
  template <class F>
  TPlace PartitionPoint(F Below) const;
  TPlace PlaceOf(std::string_view Key, uint64_t Label) const;
  int SharedLength(TPlace At, std::string_view Key) const;
  uint64_t LowestLabel(TPlace From, TPlace To) const;
  // Whether a change is to be followed; counts it.
  bool Follows();
  bool Respace(int Position);
  void AddKey(std::string_view Key, uint64_t Label);
  void RemoveKey(std::string_view Key, uint64_t Label);
  void RebuildTree();
  void UpdateTree(size_t Leaf);

  std::vector<TLeaf> FLeaves;
  // The lowest label of each leaf, and of each pair of nodes above them.
  std::vector<uint64_t> FTree;
  TListLabels FLabels;
  TEntries FEntries;
  bool FBuilt = false;
  // Insertions and erasures since the last search.
  mutable int FChangesUnused = 0;
};

}  // namespace tarvex
