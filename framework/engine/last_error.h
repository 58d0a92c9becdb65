#pragma once

#include "framework/engine/engine_errors.h"
#include "framework/rtl/exceptions.h"

namespace framework {

// The engine calls report a failure as a code; the error behind it is kept so that Check and
// DbiError raise it whole.
void RememberDbiError(const EDBEngineError& Error);

// Runs an engine call's body: DBIERR_NONE, or the code of the engine error it raised (which is
// remembered). Other errors, a callback's among them, go on to the caller.
template <class F>
DBIResult DbiCall(F Body) {
  try {
    Body();
    return DBIERR_NONE;
  } catch (const EDBEngineError& Error) {
    RememberDbiError(Error);
    return DBIResult(Error.ErrorCode());
  }
}

}  // namespace framework
