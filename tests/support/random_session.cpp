#include "tests/support/random_session.h"

#include <cstdlib>

#include "framework/controls/application.h"
#include "framework/rtl/exceptions.h"

namespace test_support {

using namespace framework;

namespace {

constexpr const char* MischiefText = "mischief";

}  // namespace

int SessionLength(int Default) {
  const char* Scale = std::getenv("TARVEX_RANDOM_SCALE");
  const int Factor = Scale ? std::atoi(Scale) : 1;
  return Default * (Factor > 0 ? Factor : 1);
}

unsigned SessionSeed(unsigned Default) {
  const char* Seed = std::getenv("TARVEX_RANDOM_SEED");
  return Seed ? unsigned(std::strtoul(Seed, nullptr, 10)) : Default;
}

TMischief::TMischief(std::mt19937& Random) : FRandom(Random) {
  InitApplication();
  Application->OnException = [this](TObject*, const std::exception& E) {
    if (std::string(E.what()) != MischiefText) FUnexpected.push_back(E.what());
  };
}

TMischief::~TMischief() {
  if (Application) Application->OnException = nullptr;
}

int TMischief::Roll(unsigned Choices, unsigned Odds) {
  if (!FArmed || FRandom() % Odds != 0) return -1;
  return int(FRandom() % Choices);
}

void TMischief::Raise() {
  throw Exception(MischiefText);
}

}  // namespace test_support
