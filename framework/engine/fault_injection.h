#pragma once

#include <cstdint>
#include <memory>

#include "framework/engine/driver.h"
#include "framework/engine/engine_errors.h"

namespace framework {

// The operations of the driver seam that a test can make fail. A step of a statement that
// changes the database is a write; any other step is a read step.
enum TFaultOp : uint8_t {
  foOpen,
  foPrepare,
  foStep,
  foWrite,
  foBegin,
  foCommit,
  foBlobOpen,
  foBlobRead,
  foSchema
};
constexpr int FaultOpCount = int(foSchema) + 1;

// Failures made on purpose at the driver seam, for tests: the Nth call of an operation (counted
// from 1 since the last Reset) fails before it reaches the database, once or from then on, with
// an engine error of a chosen code. One plan per operation.
class TFaultInjection {
 public:
  static void FailAt(TFaultOp Op, int Nth, DBIResult Code, bool FromThenOn = false);
  // No failure planned, every count back to 0.
  static void Reset();
  static int Calls(TFaultOp Op);
  // Counts a call of Op; raises the planned failure when it is due.
  static void Hit(TFaultOp Op);
};

// Inner seen through the fault injection: every operation is counted and may be made to fail.
std::unique_ptr<TDriver> MakeFaultInjectingDriver(TDriver& Inner);

}  // namespace framework
