#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the table benchmarks store and look for: a word of five letters per record, distinct for
// every record up to 26^5 even with letter case folded, every third one capitalised.
inline std::string WordOf(int64_t Record) {
  constexpr int64_t Words = 26 * 26 * 26 * 26 * 26;
  int64_t Code = Record * 7368787 % Words;
  std::string Word(5, 'a');
  for (char& Ch : Word) {
    Ch = char('a' + Code % 26);
    Code /= 26;
  }
  if (Record % 3 == 0) Word[0] = char(Word[0] - 'a' + 'A');
  return Word;
}

// Identities (rowids from 1) spread over a table of Rows records.
inline int64_t RecordOf(size_t Probe, int64_t Rows) {
  return int64_t(Probe * 104729 % size_t(Rows)) + 1;
}
