/*
 * Counts X errors process-wide instead of ending the process. TXErrorTrap compares the count
 * across synced requests.
 */
#include "framework/display/x_errors.h"

namespace framework {

namespace {

unsigned long ErrorCount = 0;

int Count(Display*, XErrorEvent*) {
  ++ErrorCount;
  return 0;
}

}  // namespace

void CountXErrors() {
  XSetErrorHandler(Count);
}

TXErrorTrap::TXErrorTrap(Display* Connection) : FConnection(Connection) {
  CountXErrors();
  // Syncing first lets errors from earlier requests land before the count is taken.
  XSync(Connection, False);
  FErrorsBefore = ErrorCount;
}

bool TXErrorTrap::Failed() const {
  XSync(FConnection, False);
  return ErrorCount != FErrorsBefore;
}

}  // namespace framework
