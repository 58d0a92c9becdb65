#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <vector>

// What the list benchmarks search: entries of 4 to 12 letters, mixed case, in no order.
inline std::vector<std::string> Entries(size_t Count) {
  std::mt19937 Random(42);
  std::vector<std::string> Result(Count);
  for (std::string& S : Result) {
    S.resize(4 + Random() % 9);
    for (char& C : S) C = char((Random() % 2 ? 'a' : 'A') + Random() % 26);
  }
  return Result;
}

// The first three letters of entries spread over the list: what the user types.
inline std::vector<std::string> Typed(const std::vector<std::string>& From) {
  std::vector<std::string> Result;
  for (size_t I = 0; I < 64; ++I) Result.push_back(From[I * 7919 % From.size()].substr(0, 3));
  return Result;
}

inline char UpperAZ(char C) {
  return C >= 'a' && C <= 'z' ? char(C - 'a' + 'A') : C;
}
