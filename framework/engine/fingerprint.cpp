/*
 * Hashes a byte run with a key drawn once per process and shared by every fingerprint. Bytes
 * gather into 64-bit words, each mixed with two rounds, and Value finishes on a copy so Add can go
 * on afterwards.
 */
#include "framework/engine/fingerprint.h"

#include <random>

namespace framework {

namespace {

struct TKey {
  uint64_t K0, K1;
};

const TKey& ProcessKey() {
  // A static local is initialised once, even with concurrent first calls, so the key never changes
  // within a process.
  static const TKey Key = [] {
    std::random_device Random;
    const auto Draw = [&] { return uint64_t(Random()) << 32 | Random(); };
    return TKey{Draw(), Draw()};
  }();
  return Key;
}

uint64_t Rotate(uint64_t X, int Bits) {
  return X << Bits | X >> (64 - Bits);
}

void Round(uint64_t (&V)[4]) {
  V[0] += V[1];
  V[1] = Rotate(V[1], 13) ^ V[0];
  V[0] = Rotate(V[0], 32);
  V[2] += V[3];
  V[3] = Rotate(V[3], 16) ^ V[2];
  V[0] += V[3];
  V[3] = Rotate(V[3], 21) ^ V[0];
  V[2] += V[1];
  V[1] = Rotate(V[1], 17) ^ V[2];
  V[2] = Rotate(V[2], 32);
}

}  // namespace

TFingerprint::TFingerprint() {
  const TKey& Key = ProcessKey();
  FState[0] = Key.K0 ^ 0x736f6d6570736575;
  FState[1] = Key.K1 ^ 0x646f72616e646f6d;
  FState[2] = Key.K0 ^ 0x6c7967656e657261;
  FState[3] = Key.K1 ^ 0x7465646279746573;
}

void TFingerprint::Mix(uint64_t Word) {
  FState[3] ^= Word;
  Round(FState);
  Round(FState);
  FState[0] ^= Word;
}

// Bytes gather little-endian into words; a word is mixed in once it is full.
void TFingerprint::Add(std::string_view Bytes) {
  for (const char Byte : Bytes) {
    // The eighth byte (FLength 7) goes in at shift 56. FLength then becomes 8, and the full word
    // is mixed.
    const int Shift = int(FLength % 8) * 8;
    FPending |= uint64_t(uint8_t(Byte)) << Shift;
    if (++FLength % 8 == 0) {
      Mix(FPending);
      FPending = 0;
    }
  }
}

uint64_t TFingerprint::Value() const {
  TFingerprint Last = *this;
  // The length's low byte fills the top byte of the last word, which holds at most 7 pending
  // bytes, so runs that differ only by trailing zero bytes differ here.
  Last.Mix(FPending | FLength << 56);
  Last.FState[2] ^= 0xff;
  for (int I = 0; I < 4; ++I) Round(Last.FState);
  const uint64_t Value = Last.FState[0] ^ Last.FState[1] ^ Last.FState[2] ^ Last.FState[3];
  return Value != 0 ? Value : 1;
}

}  // namespace framework
