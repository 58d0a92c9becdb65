/*
 * Out-of-line constructors of EDBEngineError, whose message is its first entry's, and Abort,
 * raising the silent EAbort.
 */
#include "framework/rtl/exceptions.h"

#include <utility>

namespace framework {

EDBEngineError::EDBEngineError(int ErrorCode, std::string Message, int NativeError)
    : EDBEngineError(std::vector<TDBError>{{ErrorCode, std::move(Message), NativeError}}) {}

// at(0) throws std::out_of_range for empty Entries before the base is built.
EDBEngineError::EDBEngineError(std::vector<TDBError> Entries)
    : EDatabaseError(Entries.at(0).Message), FErrors(std::move(Entries)) {}

void Abort() {
  throw EAbort("Operation aborted");
}

}  // namespace framework
