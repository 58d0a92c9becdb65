#include "incsearch/prefix_index.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "framework/rtl/string_functions.h"

namespace tarvex {

namespace {

// Byte order, as unsigned bytes: the order in which keys sharing a prefix stand together.
bool Less(std::string_view A, std::string_view B) {
  return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(),
                                      [](char X, char Y) { return uint8_t(X) < uint8_t(Y); });
}

uint64_t HeadOf(std::string_view Key) {
  uint64_t Head = 0;
  for (size_t I = 0; I < 8; ++I) Head = Head << 8 | (I < Key.size() ? uint8_t(Key[I]) : 0);
  return Head;
}

}  // namespace

void TPrefixIndex::Build(const std::vector<std::string>& Entries) {
  FKeys.clear();
  FKeys.reserve(Entries.size());
  for (const std::string& Entry : Entries) FKeys.push_back(framework::UpperCase(Entry));
  FOrder.resize(Entries.size());
  for (size_t I = 0; I < FKeys.size(); ++I) FOrder[I] = {HeadOf(FKeys[I]), int(I)};
  std::sort(FOrder.begin(), FOrder.end(), [this](const TOrdered& A, const TOrdered& B) {
    if (A.Head != B.Head) return A.Head < B.Head;
    return Less(FKeys[size_t(A.Index)], FKeys[size_t(B.Index)]);
  });
  const size_t N = FOrder.size();
  FTree.assign(2 * N, 0);
  for (size_t I = 0; I < N; ++I) FTree[N + I] = FOrder[I].Index;
  for (size_t I = N - 1; I > 0 && N > 1; --I) FTree[I] = std::min(FTree[2 * I], FTree[2 * I + 1]);
}

int TPrefixIndex::LowerBound(std::string_view Key, uint64_t KeyHead) const {
  const auto At = std::partition_point(FOrder.begin(), FOrder.end(), [&](const TOrdered& E) {
    if (E.Head != KeyHead) return E.Head < KeyHead;
    return Less(FKeys[size_t(E.Index)], Key);
  });
  return int(At - FOrder.begin());
}

int TPrefixIndex::FirstInRange(int From, int To) const {
  const int N = Count();
  int Best = N;
  for (int L = From + N, R = To + N; L < R; L /= 2, R /= 2) {
    if (L & 1) Best = std::min(Best, FTree[size_t(L++)]);
    if (R & 1) Best = std::min(Best, FTree[size_t(--R)]);
  }
  return Best;
}

int TPrefixIndex::SharedLength(int Position, std::string_view Key) const {
  const std::string& Entry = FKeys[size_t(FOrder[size_t(Position)].Index)];
  const size_t Most = std::min(Entry.size(), Key.size());
  size_t Shared = 0;
  while (Shared < Most && Entry[Shared] == Key[Shared]) ++Shared;
  return int(Shared);
}

// The longest shared prefix is found next to where the text would stand in key order; the entries
// that share that much form one run in key order, beginning where the prefix itself would stand,
// whose first in list order is the answer.
int TPrefixIndex::Find(std::string_view Text, int& Length) const {
  Length = 0;
  if (FOrder.empty()) return -1;
  const std::string Key = framework::UpperCase(Text);
  const int At = LowerBound(Key, HeadOf(Key));
  if (At < Count()) Length = SharedLength(At, Key);
  if (At > 0) Length = std::max(Length, SharedLength(At - 1, Key));
  if (Length == 0) return 0;
  const std::string_view Prefix = std::string_view(Key).substr(0, size_t(Length));
  const int First = Length == int(Key.size()) ? At : LowerBound(Prefix, HeadOf(Prefix));
  int Last = First;
  for (int Step = 1; Last < Count() && SharedLength(Last, Prefix) == Length; Step *= 2)
    Last = std::min(Last + Step, Count());
  const auto End = std::partition_point(
      FOrder.begin() + First, FOrder.begin() + Last,
      [&](const TOrdered& E) { return SharedLength(int(&E - FOrder.data()), Prefix) == Length; });
  return FirstInRange(First, int(End - FOrder.begin()));
}

}  // namespace tarvex
