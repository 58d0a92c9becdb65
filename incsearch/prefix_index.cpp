#include "incsearch/prefix_index.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "framework/rtl/string_functions.h"

namespace tarvex {

namespace {

constexpr size_t BuiltLeaf = 192, MostInLeaf = 256;
constexpr uint64_t NoLabel = std::numeric_limits<uint64_t>::max();

// The first eight bytes of a key, big-end first and padded with 0: most comparisons of a build's
// sort are settled by these without reaching the keys.
uint64_t HeadOf(std::string_view Key) {
  uint64_t Head = 0;
  for (size_t I = 0; I < 8; ++I) Head = Head << 8 | (I < Key.size() ? uint8_t(Key[I]) : 0);
  return Head;
}

}  // namespace

std::string_view TPrefixIndex::TLeaf::Key(size_t Slot) const {
  const size_t Begin = Slot ? Ends[Slot - 1] : 0;
  return std::string_view(Keys).substr(Begin, Ends[Slot] - Begin);
}

void TPrefixIndex::TLeaf::Insert(size_t Slot, std::string_view Key, uint64_t Label) {
  const size_t Begin = Slot ? Ends[Slot - 1] : 0;
  Keys.insert(Begin, Key);
  Ends.insert(Ends.begin() + long(Slot), uint32_t(Begin));
  for (size_t I = Slot; I < Ends.size(); ++I) Ends[I] += uint32_t(Key.size());
  Labels.insert(Labels.begin() + long(Slot), Label);
}

void TPrefixIndex::TLeaf::Erase(size_t Slot) {
  const size_t Begin = Slot ? Ends[Slot - 1] : 0, Length = Ends[Slot] - Begin;
  Keys.erase(Begin, Length);
  Ends.erase(Ends.begin() + long(Slot));
  for (size_t I = Slot; I < Ends.size(); ++I) Ends[I] -= uint32_t(Length);
  Labels.erase(Labels.begin() + long(Slot));
}

uint64_t TPrefixIndex::TLeaf::LowestLabel(size_t From, size_t To) const {
  uint64_t Lowest = NoLabel;
  for (size_t I = From; I < To; ++I) Lowest = std::min(Lowest, Labels[I]);
  return Lowest;
}

TPrefixIndex::TLeaf TPrefixIndex::TLeaf::TakeUpperHalf() {
  const size_t Half = Size() / 2, Begin = Ends[Half - 1];
  TLeaf Upper;
  Upper.Keys.assign(Keys, Begin);
  Upper.Ends.assign(Ends.begin() + long(Half), Ends.end());
  for (uint32_t& End : Upper.Ends) End -= uint32_t(Begin);
  Upper.Labels.assign(Labels.begin() + long(Half), Labels.end());
  Keys.resize(Begin);
  Ends.resize(Half);
  Labels.resize(Half);
  return Upper;
}

TPrefixIndex::TPrefixIndex(const std::vector<std::string>& Entries) {
  Build(int(Entries.size()), [&](int I) { return Entries[size_t(I)]; });
}

// The keys are read once into one block in list order and sorted by head, key and list index
// (equal keys in list order, as their labels go); the leaves are then filled in that order.
void TPrefixIndex::Build(int Count, TEntries Entries) {
  Clear();
  FEntries = std::move(Entries);
  std::string Keys;
  std::vector<size_t> Ends(static_cast<size_t>(Count));
  for (size_t I = 0; I < Ends.size(); ++I) {
    Keys += framework::UpperCase(FEntries(int(I)));
    Ends[I] = Keys.size();
  }
  const auto KeyOf = [&](uint32_t I) {
    const size_t Begin = I ? Ends[I - 1] : 0;
    return std::string_view(Keys).substr(Begin, Ends[I] - Begin);
  };
  struct TOrdered {
    uint64_t Head;
    uint32_t Index;
  };
  std::vector<TOrdered> Order(Ends.size());
  for (uint32_t I = 0; I < Order.size(); ++I) Order[I] = {HeadOf(KeyOf(I)), I};
  std::sort(Order.begin(), Order.end(), [&](const TOrdered& A, const TOrdered& B) {
    if (A.Head != B.Head) return A.Head < B.Head;
    const int Compared = KeyOf(A.Index).compare(KeyOf(B.Index));
    return Compared != 0 ? Compared < 0 : A.Index < B.Index;
  });
  FLeaves.reserve((Order.size() + BuiltLeaf - 1) / BuiltLeaf);
  for (size_t First = 0; First < Order.size(); First += BuiltLeaf) {
    const size_t Last = std::min(First + BuiltLeaf, Order.size());
    size_t Bytes = 0;
    for (size_t I = First; I < Last; ++I) Bytes += KeyOf(Order[I].Index).size();
    TLeaf& Leaf = FLeaves.emplace_back();
    Leaf.Keys.reserve(Bytes);
    Leaf.Ends.reserve(Last - First);
    Leaf.Labels.reserve(Last - First);
    for (size_t I = First; I < Last; ++I)
      Leaf.Insert(Leaf.Size(), KeyOf(Order[I].Index), TListLabels::Assigned(int(Order[I].Index)));
  }
  FLabels.Assign(Count);
  RebuildTree();
  FBuilt = true;
}

void TPrefixIndex::Clear() {
  FLeaves = std::vector<TLeaf>();
  FTree = std::vector<uint64_t>();
  FLabels.Clear();
  FBuilt = false;
  FChangesUnused = 0;
}

// Changes that pile up with no search in between (a list filled or sorted entry by entry) cost
// more followed one by one than a build at the next search: past a share of the entries, the
// index lets them go.
bool TPrefixIndex::Follows() {
  if (!FBuilt) return false;
  if (++FChangesUnused <= Count() / 8 + 64) return true;
  Clear();
  return false;
}

void TPrefixIndex::Insert(int Position, std::string_view Entry) {
  if (!Follows()) return;
  auto Label = FLabels.Insert(Position);
  if (!Label && Respace(Position)) Label = FLabels.Insert(Position);
  if (!Label) return Clear();
  AddKey(framework::UpperCase(Entry), *Label);
}

// Each relabelled key is found by its old label before any label changes, as old and new ones
// mixed need not stand in the same order. The list already holds the entry being inserted.
bool TPrefixIndex::Respace(int Position) {
  const auto Relabelled = FLabels.Respace(Position);
  std::vector<TPlace> Places;
  for (const TListLabels::TRelabelled& R : Relabelled) {
    const int Index = R.Position < Position ? R.Position : R.Position + 1;
    Places.push_back(PlaceOf(framework::UpperCase(FEntries(Index)), R.Old));
  }
  for (size_t I = 0; I < Places.size(); ++I) {
    FLeaves[Places[I].Leaf].Labels[Places[I].Slot] = Relabelled[I].New;
    UpdateTree(Places[I].Leaf);
  }
  return !Relabelled.empty();
}

void TPrefixIndex::Erase(int Position, std::string_view Entry) {
  if (!Follows()) return;
  const uint64_t Label = FLabels.At(Position);
  FLabels.Erase(Position);
  RemoveKey(framework::UpperCase(Entry), Label);
}

void TPrefixIndex::AddKey(std::string_view Key, uint64_t Label) {
  if (FLeaves.empty()) {
    FLeaves.emplace_back().Insert(0, Key, Label);
    return RebuildTree();
  }
  TPlace At = PlaceOf(Key, Label);
  if (At.Leaf == FLeaves.size()) At = {At.Leaf - 1, FLeaves.back().Size()};
  TLeaf& Leaf = FLeaves[At.Leaf];
  Leaf.Insert(At.Slot, Key, Label);
  if (Leaf.Size() <= MostInLeaf) return UpdateTree(At.Leaf);
  FLeaves.insert(FLeaves.begin() + long(At.Leaf) + 1, Leaf.TakeUpperHalf());
  RebuildTree();
}

void TPrefixIndex::RemoveKey(std::string_view Key, uint64_t Label) {
  const TPlace At = PlaceOf(Key, Label);
  TLeaf& Leaf = FLeaves[At.Leaf];
  Leaf.Erase(At.Slot);
  if (Leaf.Size() > 0) return UpdateTree(At.Leaf);
  FLeaves.erase(FLeaves.begin() + long(At.Leaf));
  RebuildTree();
}

void TPrefixIndex::RebuildTree() {
  const size_t N = FLeaves.size();
  FTree.assign(2 * N, NoLabel);
  for (size_t I = 0; I < N; ++I) FTree[N + I] = FLeaves[I].LowestLabel(0, FLeaves[I].Size());
  for (size_t I = N - 1; I > 0 && N > 1; --I) FTree[I] = std::min(FTree[2 * I], FTree[2 * I + 1]);
}

void TPrefixIndex::UpdateTree(size_t Leaf) {
  const size_t N = FLeaves.size();
  size_t I = N + Leaf;
  FTree[I] = FLeaves[Leaf].LowestLabel(0, FLeaves[Leaf].Size());
  for (I /= 2; I > 0; I /= 2) FTree[I] = std::min(FTree[2 * I], FTree[2 * I + 1]);
}

template <class F>
TPrefixIndex::TPlace TPrefixIndex::PartitionPoint(F Below) const {
  const auto After = std::partition_point(
      FLeaves.begin(), FLeaves.end(), [&](const TLeaf& L) { return Below(L.Key(0), L.Labels[0]); });
  if (After == FLeaves.begin()) return {0, 0};
  const size_t Leaf = size_t(After - FLeaves.begin()) - 1;
  const TLeaf& L = FLeaves[Leaf];
  size_t Low = 1, High = L.Size();
  while (Low < High) {
    const size_t Middle = (Low + High) / 2;
    if (Below(L.Key(Middle), L.Labels[Middle]))
      Low = Middle + 1;
    else
      High = Middle;
  }
  return Low < L.Size() ? TPlace{Leaf, Low} : TPlace{Leaf + 1, 0};
}

TPrefixIndex::TPlace TPrefixIndex::PlaceOf(std::string_view Key, uint64_t Label) const {
  return PartitionPoint([&](std::string_view K, uint64_t L) {
    const int Compared = K.compare(Key);
    return Compared != 0 ? Compared < 0 : L < Label;
  });
}

int TPrefixIndex::SharedLength(TPlace At, std::string_view Key) const {
  if (At.Leaf == FLeaves.size()) return 0;
  const std::string_view Entry = FLeaves[At.Leaf].Key(At.Slot);
  const size_t Most = std::min(Entry.size(), Key.size());
  size_t Shared = 0;
  while (Shared < Most && Entry[Shared] == Key[Shared]) ++Shared;
  return int(Shared);
}

uint64_t TPrefixIndex::LowestLabel(TPlace From, TPlace To) const {
  if (From.Leaf == To.Leaf) return FLeaves[From.Leaf].LowestLabel(From.Slot, To.Slot);
  uint64_t Lowest = FLeaves[From.Leaf].LowestLabel(From.Slot, FLeaves[From.Leaf].Size());
  if (To.Leaf < FLeaves.size()) Lowest = std::min(Lowest, FLeaves[To.Leaf].LowestLabel(0, To.Slot));
  const size_t N = FLeaves.size();
  for (size_t L = From.Leaf + 1 + N, R = To.Leaf + N; L < R; L /= 2, R /= 2) {
    if (L & 1) Lowest = std::min(Lowest, FTree[L++]);
    if (R & 1) Lowest = std::min(Lowest, FTree[--R]);
  }
  return Lowest;
}

// The longest shared prefix is found next to where the text would stand in key order; the keys
// that share that much form one run in key order, beginning where the prefix itself would stand,
// whose lowest label is the answer.
int TPrefixIndex::Find(std::string_view Text, int& Length) const {
  FChangesUnused = 0;
  Length = 0;
  if (Count() == 0) return -1;
  const std::string Key = framework::UpperCase(Text);
  const auto Below = [](std::string_view Bound) {
    return [Bound](std::string_view K, uint64_t) { return K < Bound; };
  };
  const TPlace At = PartitionPoint(Below(Key));
  Length = SharedLength(At, Key);
  if (At.Slot > 0) Length = std::max(Length, SharedLength({At.Leaf, At.Slot - 1}, Key));
  if (At.Slot == 0 && At.Leaf > 0)
    Length = std::max(Length, SharedLength({At.Leaf - 1, FLeaves[At.Leaf - 1].Size() - 1}, Key));
  if (Length == 0) return 0;
  const std::string_view Prefix = std::string_view(Key).substr(0, size_t(Length));
  const TPlace First = Length == int(Key.size()) ? At : PartitionPoint(Below(Prefix));
  const TPlace End = PartitionPoint(
      [Prefix](std::string_view K, uint64_t) { return K.substr(0, Prefix.size()) <= Prefix; });
  return FLabels.PositionOf(LowestLabel(First, End));
}

}  // namespace tarvex
