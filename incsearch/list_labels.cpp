#include "incsearch/list_labels.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tarvex {

namespace {

// Twenty-four halvings fit between two entries labelled in one go; labels start far enough up
// that entries put before the first one take a step each for as long as anyone will insert them.
constexpr uint64_t Spacing = uint64_t(1) << 24;
constexpr uint64_t Origin = uint64_t(1) << 62;
// Blocks are kept small, as a block is what gets relabelled, and its entries are then found again
// in the index by their keys.
constexpr int BuiltBlock = 48, MostInBlock = 64;
// Relabelled entries are spread at least WantedStep apart where the labels around allow it; where
// not even LeastStep, relabelling is not worth it and the list is to be labelled anew.
constexpr uint64_t WantedStep = uint64_t(1) << 16, LeastStep = 256;

}  // namespace

uint64_t TListLabels::Assigned(int Position) {
  return Origin + uint64_t(Position + 1) * Spacing;
}

void TListLabels::Assign(int Count) {
  Clear();
  for (int First = 0; First < Count; First += BuiltBlock) {
    TBlock Block{Assigned(First), {}};
    Block.Offsets.resize(size_t(std::min(BuiltBlock, Count - First)));
    for (size_t I = 0; I < Block.Offsets.size(); ++I) Block.Offsets[I] = uint32_t(I * Spacing);
    FBlocks.push_back(std::move(Block));
    FStarts.push_back(First);
  }
  FCount = Count;
}

void TListLabels::Clear() {
  FBlocks = std::vector<TBlock>();
  FStarts = std::vector<int>();
  FCount = 0;
}

size_t TListLabels::BlockOf(int Position) const {
  return size_t(std::upper_bound(FStarts.begin(), FStarts.end(), Position) - FStarts.begin() - 1);
}

uint64_t TListLabels::At(int Position) const {
  const size_t Block = BlockOf(Position);
  return FBlocks[Block].Base + FBlocks[Block].Offsets[size_t(Position - FStarts[Block])];
}

// Halfway between the neighbours; a step past the last entry or before the first.
std::optional<uint64_t> TListLabels::Insert(int Position) {
  std::optional<uint64_t> Label;
  if (FCount == 0) {
    Label = Origin + Spacing;
  } else if (Position == FCount) {
    const uint64_t Prev = At(Position - 1);
    if (Prev <= std::numeric_limits<uint64_t>::max() - Spacing) Label = Prev + Spacing;
  } else if (Position == 0) {
    const uint64_t Next = At(0);
    if (Next > Spacing) Label = Next - Spacing;
  } else {
    const uint64_t Prev = At(Position - 1), Next = At(Position);
    if (Next - Prev >= 2) Label = Prev + (Next - Prev) / 2;
  }
  if (!Label) return Label;
  if (FBlocks.empty()) {
    FBlocks.push_back({*Label, {0}});
    FStarts.push_back(0);
    FCount = 1;
    return Label;
  }
  const size_t Block = BlockOf(Position);
  Place(Block, Position - FStarts[Block], *Label);
  return Label;
}

// A label that would stretch its block past four bytes of offset gets a block of its own.
void TListLabels::Place(size_t Block, int Offset, uint64_t Label) {
  TBlock& B = FBlocks[Block];
  const uint64_t Low = std::min(B.Base, Label), High = std::max(B.Base + B.Offsets.back(), Label);
  ++FCount;
  if (High - Low > std::numeric_limits<uint32_t>::max()) {
    Split(Block, Offset);
    const size_t Own = Offset == 0 ? Block : Block + 1;
    FBlocks.insert(FBlocks.begin() + long(Own), TBlock{Label, {0}});
    FStarts.insert(FStarts.begin() + long(Own), FStarts[Block] + Offset);
    return Shift(Own + 1, 1);
  }
  if (Label < B.Base) Rebase(B, Label);
  B.Offsets.insert(B.Offsets.begin() + Offset, uint32_t(Label - B.Base));
  Shift(Block + 1, 1);
  if (B.Offsets.size() > MostInBlock) Split(Block, MostInBlock / 2);
}

// The entries from Offset on move to a block of their own after Block.
void TListLabels::Split(size_t Block, int Offset) {
  TBlock& B = FBlocks[Block];
  if (Offset <= 0 || size_t(Offset) >= B.Offsets.size()) return;
  const uint32_t First = B.Offsets[size_t(Offset)];
  TBlock Upper{B.Base + First, {B.Offsets.begin() + Offset, B.Offsets.end()}};
  for (uint32_t& O : Upper.Offsets) O -= First;
  B.Offsets.resize(size_t(Offset));
  const int Start = FStarts[Block] + Offset;
  FBlocks.insert(FBlocks.begin() + long(Block) + 1, std::move(Upper));
  FStarts.insert(FStarts.begin() + long(Block) + 1, Start);
}

void TListLabels::Rebase(TBlock& Block, uint64_t Base) {
  for (uint32_t& O : Block.Offsets) O = uint32_t(Block.Base + O - Base);
  Block.Base = Base;
}

void TListLabels::Shift(size_t FromBlock, int By) {
  for (size_t I = FromBlock; I < FStarts.size(); ++I) FStarts[I] += By;
}

void TListLabels::Erase(int Position) {
  const size_t Block = BlockOf(Position);
  TBlock& B = FBlocks[Block];
  B.Offsets.erase(B.Offsets.begin() + (Position - FStarts[Block]));
  --FCount;
  if (B.Offsets.empty()) {
    FBlocks.erase(FBlocks.begin() + long(Block));
    FStarts.erase(FStarts.begin() + long(Block));
    return Shift(Block, -1);
  }
  if (B.Offsets.front() != 0) Rebase(B, B.Base + B.Offsets.front());
  Shift(Block + 1, -1);
}

// The blocks around the place, widened a block on each side at a time until their entries, spread
// evenly between the neighbour blocks' labels, stand far enough apart; a spacing apart at most,
// so that no block spans more than four bytes of offset.
std::vector<TListLabels::TRelabelled> TListLabels::Respace(int Position) {
  size_t From = BlockOf(Position), To = From;
  TSpread Spread = SpreadOver(From, To);
  while (Spread.Step < WantedStep && (From > 0 || To + 1 < FBlocks.size())) {
    if (From > 0) --From;
    if (To + 1 < FBlocks.size()) ++To;
    Spread = SpreadOver(From, To);
  }
  if (Spread.Step < LeastStep) return {};
  std::vector<TRelabelled> Relabelled;
  uint64_t Label = Spread.Low;
  for (size_t Block = From; Block <= To; ++Block) {
    TBlock& B = FBlocks[Block];
    const uint64_t OldBase = std::exchange(B.Base, Label + Spread.Step);
    for (size_t I = 0; I < B.Offsets.size(); ++I) {
      Label += Spread.Step;
      Relabelled.push_back({FStarts[Block] + int(I), OldBase + B.Offsets[I], Label});
      B.Offsets[I] = uint32_t(Label - B.Base);
    }
  }
  return Relabelled;
}

TListLabels::TSpread TListLabels::SpreadOver(size_t From, size_t To) const {
  const TBlock &First = FBlocks[From], &Last = FBlocks[To];
  const uint64_t Size = uint64_t(FStarts[To] - FStarts[From]) + Last.Offsets.size();
  const uint64_t Lowest = First.Base, Highest = Last.Base + Last.Offsets.back();
  const uint64_t Low = From > 0 ? FBlocks[From - 1].Base + FBlocks[From - 1].Offsets.back()
                                : Lowest - std::min(Lowest, Size * Spacing);
  const uint64_t Room = std::numeric_limits<uint64_t>::max() - Highest;
  const uint64_t High =
      To + 1 < FBlocks.size() ? FBlocks[To + 1].Base : Highest + std::min(Room, Size * Spacing);
  return {Low, std::min((High - Low) / (Size + 1), Spacing)};
}

int TListLabels::PositionOf(uint64_t Label) const {
  const auto After = std::upper_bound(FBlocks.begin(), FBlocks.end(), Label,
                                      [](uint64_t L, const TBlock& B) { return L < B.Base; });
  const size_t Block = size_t(After - FBlocks.begin() - 1);
  const std::vector<uint32_t>& Offsets = FBlocks[Block].Offsets;
  const auto At =
      std::lower_bound(Offsets.begin(), Offsets.end(), uint32_t(Label - FBlocks[Block].Base));
  return FStarts[Block] + int(At - Offsets.begin());
}

}  // namespace tarvex
