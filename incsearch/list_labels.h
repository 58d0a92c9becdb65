#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tarvex {

// A label for each entry of a list, increasing in list order and kept while other entries come
// and go, as list indexes are not: what an index over the entries stores of an entry's place. A
// new entry gets a label between its neighbours' labels; once some twenty entries have been
// placed between the same two neighbours there is no label left between them, and the labels of
// the few dozen entries around are spaced anew.
class TListLabels {
 public:
  // Labels for Count entries, evenly spaced: Assigned(I) for the entry at I.
  void Assign(int Count);
  static uint64_t Assigned(int Position);
  void Clear();
  int Count() const { return FCount; }
  uint64_t At(int Position) const;
  // The label of a new entry placed at Position (0 to Count); nothing when none is left there.
  std::optional<uint64_t> Insert(int Position);
  void Erase(int Position);
  // The list index of the entry that has the label.
  int PositionOf(uint64_t Label) const;

  struct TRelabelled {
    int Position;
    uint64_t Old, New;
  };
  // Spaces the labels of the entries around the place of an Insert at Position that found no
  // label, so that one is found there again; the entries relabelled, none when there is no room.
  std::vector<TRelabelled> Respace(int Position);

 private:
  // A run of entries in list order whose labels are Base (the first's) plus Offsets: a run spans
  // less than 2^32, so four bytes keep an entry's label.
  struct TBlock {
    uint64_t Base;
    std::vector<uint32_t> Offsets;
  };

  // The label below a run of blocks, and the spacing that their entries would have spread
  // between the labels around them.
  struct TSpread {
    uint64_t Low, Step;
  };
  TSpread SpreadOver(size_t From, size_t To) const;
  // The block holding Position and the entry's place in it; the end of the last block for Count.
  size_t BlockOf(int Position) const;
  void Place(size_t Block, int Offset, uint64_t Label);
  void Split(size_t Block, int Offset);
  void Rebase(TBlock& Block, uint64_t Base);
  void Shift(size_t FromBlock, int By);

  std::vector<TBlock> FBlocks;
  // The list index of each block's first entry.
  std::vector<int> FStarts;
  int FCount = 0;
};

}  // namespace tarvex
