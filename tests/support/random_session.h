#pragma once

#include <random>
#include <string>
#include <vector>

namespace test_support {

// How many events a randomized session runs: Default, times TARVEX_RANDOM_SCALE when that is set
// (a long run: TARVEX_RANDOM_SCALE=200 ctest -R Random).
int SessionLength(int Default);
// The seed of a randomized session: Default, or TARVEX_RANDOM_SEED when that is set.
unsigned SessionSeed(unsigned Default);

// Handlers of a randomized session misbehave now and then, while armed: they move the focus or
// raise the error "mischief". Every error that reaches the application is collected; one that is
// not mischief is a fault of the control under test.
class TMischief {
 public:
  explicit TMischief(std::mt19937& Random);
  ~TMischief();
  TMischief(const TMischief&) = delete;
  TMischief& operator=(const TMischief&) = delete;

  void Arm(bool Value) { FArmed = Value; }
  // While armed, one of Choices (0 to Choices - 1) about once in every Odds calls, else -1.
  int Roll(unsigned Choices, unsigned Odds = 6);
  [[noreturn]] static void Raise();
  const std::vector<std::string>& Unexpected() const { return FUnexpected; }

 private:
  std::mt19937& FRandom;
  bool FArmed = false;
  std::vector<std::string> FUnexpected;
};

}  // namespace test_support
